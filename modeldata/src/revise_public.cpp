// Revision of the public fields. A field is revised only when the incoming
// device mode names it in dmFields (and both device modes are long enough
// to hold it); it then names it in out's dmFields too. Fields the input
// does not name stay in out as the caller gave them.
#include "defaults.h"
#include "model_answers.h"
#include "revise.h"

#include <modeldata/model_records.h>

namespace modeldata {

namespace {

bool Named(const ReviseContext& r, DWORD bit, const PublicField& field) {
  return (r.in.fields() & bit) && r.in.has(field) && r.out.has(field);
}

// The input's value when `valid` accepts it, else the default.
template <typename Valid>
void ReviseValue(const ReviseContext& r, DWORD bit, const PublicField& field, Valid&& valid) {
  if (!Named(r, bit, field)) return;
  r.out.addFields(bit);
  const int32_t value = r.in.get(field);
  r.out.set(field, valid(value) ? value : r.defaults.get(field));
}

void TakeAsIs(const ReviseContext& r, DWORD bit, const PublicField& field) {
  ReviseValue(r, bit, field, [](int32_t) { return true; });
}

void RevisePaper(const ReviseContext& r) {
  const DWORD in = r.in.fields();
  if (!(in & (DM_PAPERSIZE | DM_FORMNAME)) || !r.in.has(pub::PaperWidth) || !r.out.has(pub::PaperWidth)) {
    return;
  }
  const uint16_t paper = static_cast<uint16_t>(r.in.get(pub::PaperSize));
  const int16_t width = static_cast<int16_t>(r.in.get(pub::PaperWidth));
  const int16_t length = static_cast<int16_t>(r.in.get(pub::PaperLength));
  int kind = 0;
  if ((in & DM_PAPERLENGTH) && (in & DM_PAPERWIDTH) && width > 0 && length > 0) {
    kind = CheckPaperSize(r.image, paper, width, length);
  } else if (in & DM_PAPERSIZE) {
    kind = CheckPaperSize(r.image, paper, 0, 0);
    if (kind == 0) kind = CheckPaperSize(r.image, paper, width, length);
  }
  const AnsiDevmode& out = r.out;
  if (kind == 2) {
    out.set(pub::PaperSize, static_cast<int16_t>(paper));
    out.set(pub::PaperLength, length);
    out.set(pub::PaperWidth, width);
    out.addFields(DM_PAPERLENGTH | DM_PAPERWIDTH);
  } else {
    out.set(pub::PaperSize, kind == 1 ? static_cast<int16_t>(paper) : r.defaults.get(pub::PaperSize));
    out.set(pub::PaperLength, 0);
    out.set(pub::PaperWidth, 0);
    out.clearFields(DM_PAPERLENGTH | DM_PAPERWIDTH);
  }
  out.clearFields(DM_FORMNAME);
  out.addFields(DM_PAPERSIZE);
  uint16_t standardWidth = 0;
  uint16_t standardLength = 0;
  if (GetPaperDimensions(r.image, static_cast<uint16_t>(out.get(pub::PaperSize)), &standardWidth,
                         &standardLength)) {
    out.set(pub::PaperLength, standardLength);
    out.set(pub::PaperWidth, standardWidth);
  }
}

void ReviseCopies(const ReviseContext& r) {
  if (!Named(r, DM_COPIES, pub::Copies)) return;
  r.out.addFields(DM_COPIES);
  const Reply most = Ask(r.image, kMaxCopies, 1);
  if (!most.ok()) {
    r.out.set(pub::Copies, 1);
    return;
  }
  const int16_t copies = static_cast<int16_t>(r.in.get(pub::Copies));
  const int16_t limit = most.i16(0);
  r.out.set(pub::Copies, (copies >= 1 && copies <= limit) ? copies : r.defaults.get(pub::Copies));
}

// The resolution follows the incoming private QualityMode: its quality
// mode record, else the resolution record of the same id.
void RevisePrintQuality(const ReviseContext& r) {
  if (!Named(r, DM_PRINTQUALITY, pub::PrintQuality) || !r.out.has(pub::YResolution)) return;
  const AnsiDevmode& out = r.out;
  out.addFields(DM_PRINTQUALITY);
  // Only a signed private part is taken; otherwise out's private part
  // stays exactly as the caller gave it.
  PrivateDevmodeView outPrivate = out.privatePart();
  const uint16_t mode = r.in.privatePart().QualityMode();
  bool found = false;
  uint32_t x = 0;
  uint32_t y = 0;
  if (mode >= 1 && mode <= 4) {
    QualityModeRecord quality{};
    ResolutionRecord resolution{};
    if (AskRecord(r.image, kQualityModes, mode, 1, &quality) == ERROR_SUCCESS) {
      found = true;
      x = quality.xDpi;
      y = quality.yDpi;
    } else if (AskRecord(r.image, kResolutions, mode, 2, &resolution) == ERROR_SUCCESS) {
      found = true;
      x = resolution.xDpi;
      y = resolution.yDpi;
    }
  }
  if (!found) {
    out.set(pub::PrintQuality, r.defaults.get(pub::PrintQuality));
    out.set(pub::YResolution, r.defaults.get(pub::YResolution));
    if (r.inSigned) outPrivate.SetQualityMode(r.defaults.privatePart().QualityMode());
    return;
  }
  out.set(pub::PrintQuality, static_cast<int32_t>(x));
  out.set(pub::YResolution, static_cast<int32_t>(y));
  if (r.inSigned) outPrivate.SetQualityMode(mode);
  if (out.layout() == PrivateLayout::k908 && x == y) {
    out.clearFields(DM_YRESOLUTION);
  } else {
    out.addFields(DM_YRESOLUTION);
  }
}

void ReviseColorManagement(const ReviseContext& r) {
  ReviseValue(r, DM_ICMMETHOD, pub::ICMMethod, [](int32_t v) { return v == 1 || v == 2; });
  const bool windows95 = r.facts.windows95;
  ReviseValue(r, DM_ICMINTENT, pub::ICMIntent,
              [&](int32_t v) { return (v >= 1 && v <= 3) || (v == 4 && !windows95); });
}

}  // namespace

void RevisePublicFields(const ReviseContext& r) {
  ReviseValue(r, DM_ORIENTATION, pub::Orientation, [](int32_t v) { return v == 1 || v == 2; });
  RevisePaper(r);
  ReviseValue(r, DM_SCALE, pub::Scale, [](int32_t v) { return v >= 1 && v <= 1000; });
  ReviseCopies(r);
  ReviseValue(r, DM_DEFAULTSOURCE, pub::DefaultSource, [&](int32_t v) {
    return IsValidPaperSource(r.image, static_cast<uint16_t>(v)) != 0;
  });
  RevisePrintQuality(r);
  ReviseValue(r, DM_COLOR, pub::Color, [](int32_t v) { return v == 1 || v == 2; });
  ReviseValue(r, DM_DUPLEX, pub::Duplex, [](int32_t v) { return v >= 1 && v <= 3; });
  TakeAsIs(r, DM_TTOPTION, pub::TTOption);
  ReviseValue(r, DM_COLLATE, pub::Collate, [](int32_t v) { return v == 0 || v == 1; });
  if (Named(r, DM_LOGPIXELS, pub::LogPixels)) {
    r.out.addFields(DM_LOGPIXELS);
    r.out.set(pub::LogPixels, r.out.get(pub::PrintQuality));
  }
  TakeAsIs(r, DM_BITSPERPEL, pub::BitsPerPel);
  TakeAsIs(r, DM_PELSWIDTH, pub::PelsWidth);
  TakeAsIs(r, DM_PELSHEIGHT, pub::PelsHeight);
  TakeAsIs(r, DM_DISPLAYFLAGS, pub::DisplayFlags);
  TakeAsIs(r, DM_DISPLAYFREQUENCY, pub::DisplayFrequency);
  ReviseColorManagement(r);
  ReviseValue(r, DM_MEDIATYPE, pub::MediaType, [&](int32_t v) {
    return IsValidMediaType(r.image, static_cast<uint32_t>(v)) != 0;
  });
  ReviseValue(r, DM_DITHERTYPE, pub::DitherType, [](int32_t v) {
    const uint32_t d = static_cast<uint32_t>(v);
    return (d >= 1 && d <= 5) || d == 10 || d >= 256;
  });
}

}  // namespace modeldata

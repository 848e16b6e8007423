// Revision of the private part, once the incoming signed private part has
// been copied over out's. A field guarded by a feature bit is checked only
// when the model offers the feature; the feature words tested are the
// model's own (made with the defaults), never the ones the incoming device
// mode brings, so a device mode cannot switch its own checks off. A value
// outside its rule takes the default.
#include "model_answers.h"
#include "revise.h"

#include <modeldata/model_records.h>

#include <cstring>

namespace modeldata {

namespace {

constexpr uint16_t kMinLayoutResolution = 72;
constexpr uint16_t kMaxLayoutResolution = 2400;

struct PrivateRevision {
  const ReviseContext& r;
  PrivateDevmodeView out;
  ConstPrivateDevmodeView in;
  PrivateDevmodeView defaults;
  uint32_t f1, f2, f3;  // the model's feature words

  template <typename Valid>
  void Check(const PrivateField& field, Valid&& valid) const {
    if (!valid(out.get(field))) out.set(field, defaults.get(field));
  }
  template <typename Valid>
  void CheckIf(uint32_t word, uint32_t bit, const PrivateField& field, Valid&& valid) const {
    if (word & bit) Check(field, valid);
  }
  void CheckRange(uint32_t word, uint32_t bit, const PrivateField& field, uint32_t low, uint32_t high) const {
    CheckIf(word, bit, field, [&](uint32_t v) { return v >= low && v <= high; });
  }
};

bool IsOutputBinCode(uint32_t v) {
  switch (v) {
    case 0: case 1: case 2: case 0x101: case 0x102: case 0x201: case 0x202: case 0x301: case 0x302:
    case 0x303:
      return true;
    default:
      return false;
  }
}

bool IsLayoutMode(uint32_t v) { return v == 0 || v == 1 || v == 2 || v == 4 || v == 8 || v == 16; }

void ReviseFeatureWords(const PrivateRevision& p) {
  p.out.SetFeatureFlags1(p.defaults.FeatureFlags1());
  p.out.SetFeatureFlags2(p.defaults.FeatureFlags2());
  p.out.SetFeatureFlags3(p.defaults.FeatureFlags3());
  p.out.SetFeatureFlags4(p.defaults.FeatureFlags4());
  p.out.SetFeatureFlags5(p.defaults.FeatureFlags5());
}

void SetCustomOutputPaper(const PrivateRevision& p, bool custom) {
  const uint32_t f1 = p.out.FeatureFlags1();
  p.out.SetFeatureFlags1(custom ? (f1 | feature1::kCustomOutputPaper) : (f1 & ~feature1::kCustomOutputPaper));
}

void ReviseOutputPaper(const PrivateRevision& p) {
  const PrivateDevmodeView& out = p.out;
  const uint16_t paper = out.OutputPaperSize();
  if (paper == 0) {
    out.SetOutputPaperWidth(0);
    out.SetOutputPaperLength(0);
    SetCustomOutputPaper(p, false);
    return;
  }
  if (p.in.LayoutMode() == 0) {
    // Without a layout mode the output paper is the page's own paper.
    const AnsiDevmode& dm = p.r.out;
    out.SetOutputPaperSize(static_cast<uint16_t>(dm.get(pub::PaperSize)));
    const bool dimensions = (dm.fields() & DM_PAPERLENGTH) != 0;
    out.SetOutputPaperWidth(dimensions ? static_cast<uint16_t>(dm.get(pub::PaperWidth)) : 0);
    out.SetOutputPaperLength(dimensions ? static_cast<uint16_t>(dm.get(pub::PaperLength)) : 0);
    SetCustomOutputPaper(p, dimensions);
    return;
  }
  const int kind = CheckPaperSize(p.r.image, paper, static_cast<int16_t>(out.OutputPaperWidth()),
                                  static_cast<int16_t>(out.OutputPaperLength()));
  if (kind == 0) out.SetOutputPaperSize(0);
  if (kind != 2) {
    out.SetOutputPaperWidth(0);
    out.SetOutputPaperLength(0);
  }
  SetCustomOutputPaper(p, kind == 2);
}

void ReviseZoom(const PrivateRevision& p) {
  if (!(p.f2 & feature2::kZoom)) return;
  int32_t low = 25;
  int32_t high = 400;
  ZoomRangeRecord range{};
  if (AskRecord(p.r.image, kZoomRange, 0, 1, &range) == ERROR_SUCCESS && (range.flags & 0x1) &&
      range.minPercent > 0 && range.maxPercent > range.minPercent) {
    low = range.minPercent;
    high = range.maxPercent;
  }
  p.Check(pdm::ZoomPercent, [&](uint32_t v) {
    const int16_t percent = static_cast<int16_t>(v);
    return percent >= low && percent <= high;
  });
  p.Check(pdm::ZoomAnchor, [](uint32_t v) { return (v & 0xF) <= 8; });
}

void ReviseColorQuality(const PrivateRevision& p) {
  if (!(p.f2 & feature2::kColorQuality)) return;
  p.Check(pdm::ColorQuality, [](uint32_t v) { return v <= 3; });
  const AnsiDevmode& dm = p.r.out;
  if ((dm.fields() & DM_ICMMETHOD) && dm.has(pub::ICMMethod) && p.out.ColorQuality() != 3) {
    dm.set(pub::ICMMethod, DMICMMETHOD_NONE);
  }
}

void ReviseLevels(const PrivateRevision& p) {
  if (p.f2 & feature2::kItem45Level) {
    uint32_t low = 1;
    uint32_t high = 5;
    LevelRangeRecord range{};
    if ((ItemFlags(p.r.image, kLevelRange45) & 0x1) &&
        AskRecord(p.r.image, kLevelRange45, 0, 2, &range) == ERROR_SUCCESS && range.minimum > 0 &&
        range.maximum > range.minimum) {
      low = range.minimum;
      high = range.maximum;
    }
    p.CheckRange(p.f2, feature2::kItem45Level, pdm::Item45Level, low, high);
  }
  if ((p.f2 & feature2::kItem78Level) && p.out.is1100()) {
    LevelRange78Record range{};
    if (AskRecord(p.r.image, kLevelRange78, 0, 1, &range) == ERROR_SUCCESS && (range.flags & 0x1)) {
      p.CheckRange(p.f2, feature2::kItem78Level, pdm::Item78Level, range.minimum, range.maximum);
    }
  }
}

// Every text field ends inside its field, whatever the incoming bytes held.
void TerminateTexts(const PrivateDevmodeView& out) {
  for (const PrivateField& f : kPrivateFields) {
    if (f.type != PrivateFieldType::Text || !f.in(out.layout())) continue;
    uint8_t* text = out.data() + f.offset(out.layout());
    const size_t size = f.size(out.layout());
    if (std::memchr(text, 0, size) == nullptr) text[size - 1] = 0;
  }
}

}  // namespace

void RevisePrivateFields(const ReviseContext& r) {
  const PrivateDevmodeView defaults = r.defaults.privatePart();
  const PrivateRevision p{r,
                          r.out.privatePart(),
                          ConstPrivateDevmodeView(r.in.privatePart().data(), r.in.layout()),
                          defaults,
                          defaults.FeatureFlags1(),
                          defaults.FeatureFlags2(),
                          defaults.FeatureFlags3()};
  const PrivateDevmodeView& out = p.out;
  ReviseFeatureWords(p);
  out.SetEmfProcessingFlags(p.in.EmfProcessingFlags());
  p.CheckIf(p.f1, feature1::kPrivateSource, pdm::PrivateSource,
            [&](uint32_t v) { return IsValidPaperSource(r.image, static_cast<uint16_t>(v)) != 0; });
  p.CheckIf(p.f1, feature1::kPrivateMediaType, pdm::PrivateMediaType,
            [&](uint32_t v) { return IsValidMediaType(r.image, v) != 0; });
  ReviseOutputPaper(p);
  out.SetUnitFlags(defaults.UnitFlags());
  if (out.Resolution() == 0) out.SetResolution(static_cast<uint16_t>(r.out.get(pub::PrintQuality)));
  p.CheckRange(p.f1, feature1::kItem79Switch, pdm::Item79Switch, 0, 1);
  p.CheckRange(p.f1, feature1::kDuplexOption, pdm::DuplexOption, 0, 1);
  p.CheckRange(p.f1, feature1::kReverseOrder, pdm::ReverseOrder, 0, 1);
  p.CheckRange(p.f1, feature1::kItem49Option, pdm::Item49Option, 0, 2);
  p.CheckRange(p.f1, feature1::kFinisherMode, pdm::FinisherMode, 0, 6);
  p.CheckIf(p.f1, feature1::kOutputBin, pdm::OutputBin, IsOutputBinCode);
  p.CheckRange(p.f1, feature1::kPunchMode, pdm::PunchMode, 0, 3);
  p.CheckRange(p.f1, feature1::kSortMode, pdm::SortMode, 0, 5);
  p.Check(pdm::LayoutMode, IsLayoutMode);
  // The layout lengths (gutter, overlap) are dots at this resolution in
  // 16-bit fields: one no printer has would make them overflow.
  if (out.LayoutResolution() < kMinLayoutResolution || out.LayoutResolution() > kMaxLayoutResolution) {
    out.SetLayoutResolution(static_cast<uint16_t>(r.out.get(pub::PrintQuality)));
  }
  p.CheckRange(p.f2, feature2::kNup, pdm::NupOrder, 0, 3);
  p.CheckRange(p.f2, feature2::kNup, pdm::NupBorder, 0, 2);
  p.CheckRange(p.f2, feature2::kBooklet, pdm::BookletBinding, 0, 2);
  ReviseZoom(p);
  ReviseColorQuality(p);
  ReviseLevels(p);
  p.CheckRange(p.f2, feature2::kItem66Switch, pdm::Item66Switch, 0, 1);
  p.CheckRange(p.f2, feature2::kItem52Option, pdm::Item52Option, 0, 2);
  p.CheckRange(p.f2, feature2::kItem77Switch, pdm::Item77Switch, 0, 1);
  if (p.f2 & feature2::kItem79Switch8) {
    p.Check(pdm::Item79Switch8, [](uint32_t v) { return v <= 1; });
  } else {
    out.SetItem79Switch8(defaults.Item79Switch8());
  }
  p.CheckRange(p.f3, feature3::kAuxOption840, pdm::AuxOption840, 0, 3);
  p.CheckRange(p.f3, feature3::kErrorReportMode, pdm::ErrorReportMode, 1, 3);
  TerminateTexts(out);
}

}  // namespace modeldata

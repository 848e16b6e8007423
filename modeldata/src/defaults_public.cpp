// The public fields of the default device mode.
#include "defaults.h"
#include "model_answers.h"

#include <modeldata/model_records.h>

namespace modeldata {

namespace {

// found stays false only when neither lookup in DefaultResolution succeeds; the caller then uses
// 600 by 600.
struct Resolution {
  bool found = false;
  uint32_t xDpi = 0;
  uint32_t yDpi = 0;
  uint16_t id = 0;
};

// The default quality mode's resolution, else the default resolution's.
Resolution DefaultResolution(const ModelData* image) {
  Resolution r;
  const Reply mode = Ask(image, kQualityModes, 2);
  if (mode.ok()) {
    // A default id of 0 is looked up as mode 1. If that mode has no record, control falls through
    // to the default resolution below.
    const uint16_t id = mode.u16(0) == 0 ? 1 : mode.u16(0);
    QualityModeRecord record{};
    if (AskRecord(image, kQualityModes, id, 1, &record) == ERROR_SUCCESS) {
      return {true, record.xDpi, record.yDpi, record.id};
    }
  }
  DefaultResolutionRecord fallback{};
  if (AskRecord(image, kResolutions, 0, 1, &fallback) == ERROR_SUCCESS) {
    return {true, fallback.xDpi, fallback.yDpi, fallback.id};
  }
  return r;
}

// Ids 1, 3 and 4 pass unchanged, and others become 2.
uint16_t QualityModeFor(uint16_t id) { return (id == 1 || id == 3 || id == 4) ? id : 2; }

void SetResolutionDefaults(const ModelData* image, const AnsiDevmode& dm) {
  const Resolution r = DefaultResolution(image);
  dm.addFields(DM_PRINTQUALITY);
  PrivateDevmodeView pv = dm.privatePart();
  // The fallback fills YResolution but marks only DM_PRINTQUALITY, in both layouts.
  if (!r.found) {
    dm.set(pub::PrintQuality, 600);
    dm.set(pub::YResolution, 600);
    pv.SetQualityMode(2);
    return;
  }
  dm.set(pub::PrintQuality, static_cast<int32_t>(r.xDpi));
  dm.set(pub::YResolution, static_cast<int32_t>(r.yDpi));
  // The older layout marks only a resolution whose x and y differ.
  if (!(dm.layout() == PrivateLayout::k908 && r.xDpi == r.yDpi)) dm.addFields(DM_YRESOLUTION);
  pv.SetQualityMode(QualityModeFor(r.id));
}

// Has to follow SetResolutionDefaults, because LogPixels copies PrintQuality. The method and
// intent set first remain when the model has no colour record.
void SetColorManagementDefaults(const ModelData* image, const AnsiDevmode& dm, const SystemFacts& facts) {
  dm.addFields(DM_ICMMETHOD | DM_ICMINTENT);
  dm.set(pub::LogPixels, dm.get(pub::PrintQuality));
  dm.set(pub::BitsPerPel, 0);
  dm.set(pub::PelsWidth, 0);
  dm.set(pub::PelsHeight, 0);
  dm.set(pub::DisplayFlags, 0);
  dm.set(pub::DisplayFrequency, 0);
  dm.set(pub::ICMMethod, DMICMMETHOD_NONE);
  dm.set(pub::ICMIntent, 2);
  ColorSettingsRecord color{};
  if (AskRecord(image, kColorSettings, 0, 1, &color) != ERROR_SUCCESS) return;
  // System colour matching needs both quality bit 0x8 and a default colour quality of 3; either
  // one alone leaves it at none.
  if ((color.quality & 0x8) && color.colorQuality == 3) dm.set(pub::ICMMethod, DMICMMETHOD_SYSTEM);
  // Intents 1 to 3 are taken as they are, 4 only outside Windows 95. On Windows 95 a model asking
  // for 4 keeps the 2 set above, as does an out-of-range value.
  if (color.icmIntent >= 1 && color.icmIntent <= 3) {
    dm.set(pub::ICMIntent, color.icmIntent);
  } else if (color.icmIntent == 4 && !facts.windows95) {
    dm.set(pub::ICMIntent, 4);
  }
}

}  // namespace

// Paper and source defaults are required: a failure there returns at once, with the fields written
// so far left in the device mode. The other model questions have fallbacks and do not stop the
// work.
DWORD SetPublicDefaults(const ModelData* image, const AnsiDevmode& dm, const SystemFacts& facts) {
  // Replaces the whole field mask, discarding earlier bits, so it must come before the addFields
  // calls.
  dm.setFields(DM_ORIENTATION);
  dm.set(pub::Orientation, DMORIENT_PORTRAIT);

  PaperDefaultsRecord papers{};
  const DWORD paperResult = AskRecord(image, kPaperSizes, 0, 1, &papers);
  if (paperResult != ERROR_SUCCESS) return paperResult;
  dm.addFields(DM_PAPERSIZE);
  const uint16_t paper = facts.metric ? papers.metricDefault : papers.inchDefault;
  dm.set(pub::PaperSize, paper);
  uint16_t width = 0;
  uint16_t length = 0;
  GetPaperDimensions(image, paper, &width, &length);
  // The dimensions are filled in for information: only DM_PAPERSIZE is marked, not the length and
  // width bits. Scale below is likewise set without its bit.
  dm.set(pub::PaperLength, length);
  dm.set(pub::PaperWidth, width);

  dm.addFields(DM_COPIES);
  dm.set(pub::Scale, 100);
  dm.set(pub::Copies, 1);

  const Reply source = Ask(image, kPaperSources, 2);
  if (!source.ok()) return source.result;
  dm.addFields(DM_DEFAULTSOURCE);
  dm.set(pub::DefaultSource, source.u16(0));

  SetResolutionDefaults(image, dm);

  dm.addFields(DM_COLOR);
  dm.set(pub::Color, ItemFlags(image, kColorSupport) != 0 ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME);

  dm.addFields(DM_DUPLEX | DM_TTOPTION);
  dm.set(pub::Duplex, DMDUP_SIMPLEX);
  dm.set(pub::TTOption, DMTT_DOWNLOAD);
  dm.set(pub::Collate, DMCOLLATE_TRUE);
  // The collate value is written for each model, but marked as valid only for those that support
  // it.
  if (ItemFlags(image, kCollateSupport) != 0) dm.addFields(DM_COLLATE);

  SetColorManagementDefaults(image, dm, facts);

  const Reply media = Ask(image, kMediaTypes, 2);
  if (media.ok()) {
    dm.addFields(DM_MEDIATYPE);
    dm.set(pub::MediaType, media.i16(0));
  }
  const Reply mediaFlags = Ask(image, kMediaTypes, 8);
  // This can withdraw the bit added just above. The MediaType value itself stays, and the private
  // defaults still copy it.
  if (mediaFlags.ok() && (mediaFlags.u32(0) & 0x1)) dm.clearFields(DM_MEDIATYPE);

  dm.set(pub::DitherType, 1);
  return ERROR_SUCCESS;
}

}  // namespace modeldata

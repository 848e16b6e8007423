#include "private_validation.h"

#include "layout_helpers.h"
#include "measure_units.h"
#include "model_query.h"
#include "paper_helpers.h"

#include <modeldata/exports.h>
#include <modeldata/model_records.h>

#include <algorithm>
#include <iterator>

namespace uicore {
namespace {

using modeldata::PrivateDevmodeView;
namespace f1 = modeldata::feature1;

// Duplex limits of the model when it gives none: 2 inches (in 1/100 inch)
// and 50 mm (in 0.1 mm).
constexpr int kDefaultMarginLimitInch100 = 200;
constexpr int kDefaultMarginLimitMm10 = 500;
constexpr double kInchesPerTenthMillimetre = 0.003937007874015748;

constexpr WORD kJobOptionRevised = 0x2;
constexpr DWORD kDuplexNotSimplex = 0x1;
constexpr DWORD kDeptAsked = 0x10;
constexpr DWORD kDeptAskedAlways = 0x20;
constexpr DWORD kDeptPrompt = 0x40;
// Watermark support flag 0x400: new device modes start with the watermark
// record's last word (its pass) at 1.
constexpr DWORD kWatermarkOwnPass = 0x400;
constexpr WORD kCoverSourceManual = 4;
constexpr uint16_t kWatermarkPassOffset = 742 - 528;  // the record's last word

constexpr WORD kOutputBins[] = {0, 1, 2, 0x101, 0x102, 0x201, 0x202, 0x301, 0x302, 0x303};
constexpr WORD kMaxFinisherMode = 6;
constexpr WORD kMaxPunchMode = 3;

// The six switch words of the colour-adjust block (words 12 to 17) and
// their defaults.
constexpr int kColorSwitchFirstWord = 12;
constexpr WORD kColorSwitchDefaults[] = {0, 1, 0, 1, 0, 0};

bool IsDefaults(DWORD mode) { return mode == modeldata::kReviseModeDefaults; }

bool ReadDuplexLimits(const ModelContext* model, modeldata::DuplexLimitsRecord* limits) {
  return ReadFirstRecord(model, modeldata::kDuplexUnit, 0, 4, limits);
}

void ReviseDuplexMargin(const ModelContext* model, WorkingDevmode* devmode) {
  const auto p = PrivateOf(devmode);
  const short margin = static_cast<short>(p.DuplexMargin());
  if (margin <= 0) {
    p.SetDuplexMargin(0);
    return;
  }
  const int limit = GetDuplexMarginLimit(model, devmode);
  if (margin > limit) p.SetDuplexMargin(static_cast<WORD>(limit));
}

void MarkDeptCodePrompt(const ModelContext* model, PrivateDevmodeView p, DWORD mode) {
  if (!(p.FeatureFlags1() & f1::kDeptCode)) return;
  DWORD flags = 0;
  if (!ReadFirstDword(model, modeldata::kDeptCodeSettings, 1, &flags)) return;
  if ((flags & kDeptAsked) && (flags & kDeptPrompt) && (IsDefaults(mode) || (flags & kDeptAskedAlways))) {
    p.SetJobOptionFlags(p.JobOptionFlags() | modeldata::job_option::kAskDeptCode);
  }
}

void ReviseLayout(const ReviseContext* context, WorkingDevmode* devmode) {
  const auto p = PrivateOf(devmode);
  SetOutputPaperForOversizePaper(context->printer, context->model, context->paperList, devmode);
  SyncLayoutModeWithOutputPaper(devmode);
  NormalizePosterGrid(devmode);
  short minimum = 0;
  short maximum = 0;
  if (GetZoomRange(context->model, context->paperList, devmode, devmode->dm.dmPrintQuality, &minimum, &maximum)) {
    ClampZoomValue(devmode, minimum, maximum);
  }
  if (p.FrontCoverMediaType() == 0) p.SetFrontCoverMediaType(devmode->dm.dmMediaType);
  if (p.BackCoverMediaType() == 0) p.SetBackCoverMediaType(devmode->dm.dmMediaType);
}

void SetLayoutDefaults(const ModelContext* model, PrivateDevmodeView p) {
  p.SetOverlayPageVariant(0);
  p.SetFrontCoverSource(kCoverSourceManual);
  p.SetBackCoverSource(kCoverSourceManual);
  DWORD support = 0;
  const bool ownPass = ReadFirstDword(model, modeldata::kWatermarkSupport, 1, &support) && (support & kWatermarkOwnPass);
  modeldata::store_u16(p.Watermark() + kWatermarkPassOffset, ownPass ? 1 : 0);
}

void ReviseFinishing(PrivateDevmodeView p) {
  if (std::find(std::begin(kOutputBins), std::end(kOutputBins), p.OutputBin()) == std::end(kOutputBins)) {
    p.SetOutputBin(0);
  }
  if (p.FinisherMode() > kMaxFinisherMode) p.SetFinisherMode(0);
  if (p.PunchMode() > kMaxPunchMode) p.SetPunchMode(0);
}

void ReviseColor(WorkingDevmode* devmode, DWORD mode) {
  const auto p = PrivateOf(devmode);
  if (p.ColorMode() < 1 || p.ColorMode() > 3) p.SetColorMode(2);
  const WORD quality = p.ColorQuality();
  if ((quality == 3 && p.ColorMode() == 3) || (quality != 0 && quality != 3)) p.SetColorQuality(0);
  if (p.ColorMode() == 1) {
    p.SetMonoQuality(1);
    devmode->dm.dmICMMethod = DMICMMETHOD_NONE;
  } else {
    p.SetMonoQuality(0);
    devmode->dm.dmICMMethod = p.ColorQuality() == 3 ? DMICMMETHOD_SYSTEM : DMICMMETHOD_NONE;
  }
  uint8_t* adjust = p.ColorAdjust();
  const WORD kind = modeldata::load_u16(adjust);
  if (kind == 0 || kind > 3) modeldata::store_u16(adjust, 1);
  for (int i = 0; i < static_cast<int>(std::size(kColorSwitchDefaults)); ++i) {
    uint8_t* word = adjust + 2 * (kColorSwitchFirstWord + i);
    const WORD value = modeldata::load_u16(word);
    if (IsDefaults(mode) || (value != 0 && value != 1)) modeldata::store_u16(word, kColorSwitchDefaults[i]);
  }
}

void SetDefaultDuplexMargin(const ModelContext* model, WorkingDevmode* devmode) {
  const auto p = PrivateOf(devmode);
  modeldata::DuplexLimitsRecord limits{};
  if (p.DuplexMargin() != 0 || !ReadDuplexLimits(model, &limits)) return;
  CMeasureValue margin;
  margin.SetResolution(kDefaultDpi);
  if (ShowsMillimetres(devmode)) {
    margin.SetMillimetres(limits.limits[2] * 0.1, 1);
  } else {
    margin.SetInches(limits.limits[0] * 0.01, 1);
  }
  p.SetDuplexMargin(static_cast<WORD>(margin.GetDots()));
}

void ReviseSortForCollation(WorkingDevmode* devmode) {
  const auto p = PrivateOf(devmode);
  if (!(devmode->dm.dmFields & DM_COLLATE) || !(p.FeatureFlags1() & f1::kSortMode)) return;
  const WORD sort = p.SortMode();
  if (sort == 1 || sort == 3 || sort == 5) p.SetSortMode(sort - 1);
}

}  // namespace

int GetDuplexMarginLimit(const ModelContext* model, const WorkingDevmode* devmode) {
  const auto p = PrivateOf(devmode);
  modeldata::DuplexLimitsRecord limits{};
  int inch100 = kDefaultMarginLimitInch100;
  int mm10 = kDefaultMarginLimitMm10;
  if (ReadDuplexLimits(model, &limits)) {
    inch100 = limits.limits[1];
    mm10 = limits.limits[3];
  }
  const short layoutDpi = static_cast<short>(p.LayoutResolution());
  const double dpi = layoutDpi > 0 ? layoutDpi : kDefaultDpi;
  if (ShowsMillimetres(devmode)) return static_cast<int>(dpi * mm10 * kInchesPerTenthMillimetre + 0.5);
  return static_cast<int>(inch100 * dpi * 0.01);
}

int ValidatePrivateDevmode(const ReviseContext* context, WorkingDevmode* devmode, DWORD mode) {
  if (context == nullptr || devmode == nullptr) return 1;
  const ModelContext* model = context->model;
  const auto p = PrivateOf(devmode);
  p.SetJobOptionFlags(p.JobOptionFlags() | kJobOptionRevised);
  p.SetDuplexStateFlags(p.DuplexStateFlags() | kDuplexNotSimplex);
  if (!IsDefaults(mode)) ReviseDuplexMargin(model, devmode);
  MarkDeptCodePrompt(model, p, mode);
  ReviseLayout(context, devmode);
  if (IsDefaults(mode)) SetLayoutDefaults(model, p);
  ReviseFinishing(p);
  ReviseColor(devmode, mode);
  if (devmode->dm.dmDuplex == DMDUP_SIMPLEX) p.SetDuplexStateFlags(p.DuplexStateFlags() & ~kDuplexNotSimplex);
  if (IsDefaults(mode)) SetDefaultDuplexMargin(model, devmode);
  ReviseSortForCollation(devmode);
  return 1;
}

}  // namespace uicore

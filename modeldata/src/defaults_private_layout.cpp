// Private defaults of the layout modes: N-up, booklet, zoom, fit to
// paper and poster. Lengths in dots are made at LayoutResolution.
#include "defaults_private.h"
#include "model_answers.h"

#include <modeldata/model_records.h>

namespace modeldata {

namespace {

// The choice words of items 28 and 29 kind 3 (their u32 at 20).
uint16_t ChoiceFrom(uint32_t stored) { return stored == 1 ? 0 : stored == 2 ? 1 : 2; }

// The plain values are written before the support test, so a model without N-up still leaves these
// fields defined; only the feature bit and the model's own values depend on support.
void SetNupDefaults(PrivateDefaults& d) {
  const PrivateDevmodeView& pv = d.pv;
  pv.SetNupPages(2);
  pv.SetNupOrder(0);
  pv.SetNupBorder(1);
  pv.SetNupAux(1);
  if (!(ItemFlags(d.image, kNupSupport) & 0x1)) return;
  d.Add(pdm::FeatureFlags2, feature2::kNup);
  const Reply nup = Ask(d.image, kNupSupport, 2);
  if (nup.ok() && (nup.u32(0) & 0x1)) {
    // A border above 5 is ignored and the 1 set earlier stays; in the same way an aux value of 0
    // keeps its 1.
    if (nup.u16(4) <= 5) pv.SetNupBorder(nup.u16(4));
    if (nup.u16(6) > 0) pv.SetNupAux(nup.u16(6));
  }
  const Reply choice = Ask(d.image, kNupSupport, 3);
  // Only the 1100-byte layout takes this word. Stored 1 becomes 0, stored 2 becomes 1, and other
  // values become 2.
  if (d.is1100() && choice.ok() && (choice.u32(0) & 0x1)) pv.SetNupItem28Choice(ChoiceFrom(choice.u32(20)));
}

// The gutter is settled by overwriting: half the resolution first, then the kind 2 length, then
// the kind 3 length, so the last usable answer wins. At 600 dpi the start is 300 dots; a kind 2
// answer of 25 gives 600 * 25 / 100 = 150.
void SetBookletDefaults(PrivateDefaults& d, int32_t resolution) {
  const PrivateDevmodeView& pv = d.pv;
  pv.SetBookletBinding(1);
  pv.SetBookletSheetsPerSignature(0);
  pv.SetBookletGutter(0);
  if (!(ItemFlags(d.image, kBookletSupport) & 0x1)) return;
  d.Add(pdm::FeatureFlags2, feature2::kBooklet);
  pv.SetBookletGutter(static_cast<uint16_t>(resolution / 2));
  const Reply inches = Ask(d.image, kBookletSupport, 2);
  // The length is read as signed, and a negative one leaves the half-inch gutter in place.
  if (inches.ok() && (inches.u32(0) & 0x1) && inches.i16(4) >= 0) {
    pv.SetBookletGutter(static_cast<uint16_t>(HundredthInchToDots(resolution, inches.i16(4))));
  }
  const Reply gutter = Ask(d.image, kBookletSupport, 3);
  if (gutter.ok() && (gutter.u32(0) & 0x1)) {
    // Kind 3 carries both units side by side, 0.1 mm at 12 and 1/100 inch at 8. At 600 dpi, 127
    // tenths of a millimetre give 600 * 127 * 567 / 144000 = 300 dots, the same as 50 hundredths
    // of an inch.
    const int32_t dots = d.facts.metric ? TenthMmToDots(resolution, gutter.u16(12))
                                        : HundredthInchToDots(resolution, gutter.u16(8));
    pv.SetBookletGutter(static_cast<uint16_t>(dots));
    if (d.is1100()) pv.SetBookletItem29Choice(ChoiceFrom(gutter.u32(20)));
  }
}

void SetZoomDefaults(PrivateDefaults& d) {
  const PrivateDevmodeView& pv = d.pv;
  pv.SetZoomPercent(100);
  pv.SetZoomAnchor(4);
  // Zoom has no early return as the other modes have: the anchor is still asked for, and fit to
  // paper still tested, on a model without zoom.
  if (ItemFlags(d.image, kZoomRange) & 0x1) d.Add(pdm::FeatureFlags2, feature2::kZoom);
  const Reply anchor = Ask(d.image, kZoomRange, 2);
  if (anchor.ok() && (anchor.u32(0) & 0x1) && anchor.u16(4) <= 8) pv.SetZoomAnchor(anchor.u16(4));
  pv.SetFitOption(0);
  if (ItemFlags(d.image, kFitToPaperSupport) & 0x1) d.Add(pdm::FeatureFlags2, feature2::kFitToPaper);
}

// Works like the booklet gutter, with later answers overwriting earlier ones, but the kind 3
// lengths sit elsewhere: metric at 8, inch at 4.
void SetPosterDefaults(PrivateDefaults& d, int32_t resolution) {
  const PrivateDevmodeView& pv = d.pv;
  pv.SetPosterColumns(2);
  pv.SetPosterRows(2);
  pv.SetPosterOverlap(0);
  if (!(ItemFlags(d.image, kPosterSupport) & 0x1)) return;
  d.Add(pdm::FeatureFlags2, feature2::kPoster);
  pv.SetPosterOverlap(static_cast<uint16_t>(resolution / 2));
  const Reply inches = Ask(d.image, kPosterSupport, 2);
  if (inches.ok() && (inches.u32(0) & 0x1) && inches.i16(4) >= 0) {
    pv.SetPosterOverlap(static_cast<uint16_t>(HundredthInchToDots(resolution, inches.i16(4))));
  }
  const Reply overlap = Ask(d.image, kPosterSupport, 3);
  if (overlap.ok() && (overlap.u32(0) & 0x1)) {
    const int32_t dots = d.facts.metric ? TenthMmToDots(resolution, overlap.u16(8))
                                        : HundredthInchToDots(resolution, overlap.u16(4));
    pv.SetPosterOverlap(static_cast<uint16_t>(dots));
  }
}

}  // namespace

void SetLayoutDefaults(PrivateDefaults& d) {
  const PrivateDevmodeView& pv = d.pv;
  pv.SetLayoutMode(0);
  pv.SetLayoutResolution(static_cast<uint16_t>(d.dm.get(pub::PrintQuality)));
  // A public part too short to hold PrintQuality reads as 0, which makes the gutter and overlap 0
  // dots as well.
  const int32_t resolution = pv.LayoutResolution();
  SetNupDefaults(d);
  SetBookletDefaults(d, resolution);
  SetZoomDefaults(d);
  SetPosterDefaults(d, resolution);
}

}  // namespace modeldata

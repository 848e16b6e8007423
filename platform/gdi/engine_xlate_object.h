// Engine-made colour translations: the XLATEOBJ a drawing call hands the
// driver or the engine, from a source surface's colours to a target's.
// A source with a colour table gets an XO_TABLE translation (the target
// value of each entry); other sources are translated one value at a time
// by XLATEOBJ_iXlate through the two colour formats kept here, registered
// by the object's address for its lifetime.
#pragma once

#include <win/ddi.h>

#include "gdi/color_format.h"

#include <optional>
#include <vector>

namespace winplat::engine {

class XlateObject {
 public:
  // monoBackground: the target is a monochrome device-dependent bitmap:
  // a source colour equal to it becomes 1 (white), any other 0.
  XlateObject(const gdi::ColorFormat& source, const gdi::ColorFormat& target,
              std::optional<COLORREF> monoBackground = std::nullopt);
  ~XlateObject();
  XlateObject(const XlateObject&) = delete;
  XlateObject& operator=(const XlateObject&) = delete;

  XLATEOBJ* get() { return &xo_; }
  ULONG translate(ULONG color) const;
  const gdi::ColorFormat& source() const { return source_; }
  const gdi::ColorFormat& target() const { return target_; }

 private:
  XLATEOBJ xo_{};
  gdi::ColorFormat source_, target_;
  std::optional<COLORREF> monoBackground_;
  std::vector<ULONG> table_;
};

// The engine-made translation behind an XLATEOBJ, or null.
const XlateObject* find_xlate(const XLATEOBJ* pxlo);

}  // namespace winplat::engine

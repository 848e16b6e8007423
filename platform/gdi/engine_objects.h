// Engine-made clip and transform objects. The driver sees only the public
// CLIPOBJ / XFORMOBJ; the engine keeps what lies behind them (the region's
// rectangles, the matrix) here, registered by the object's address for the
// object's lifetime. A CLIPOBJ that the engine did not make can still be
// enumerated when it is trivial or a single rectangle (rclBounds).
#pragma once

#include <win/ddi.h>

#include <vector>

namespace winplat::engine {

// A clip region of rectangles (top-to-bottom, then left-to-right, as
// regions keep them). complexity follows from the count: DC_RECT for one
// rectangle, DC_COMPLEX for more, DC_TRIVIAL when made with trivial.
class ClipObject {
 public:
  explicit ClipObject(std::vector<RECTL> rects);
  // A trivial clip: nothing is clipped; bounds is the drawing's extent.
  struct Trivial {};
  ClipObject(Trivial, RECTL bounds);
  ~ClipObject();
  ClipObject(const ClipObject&) = delete;
  ClipObject& operator=(const ClipObject&) = delete;

  CLIPOBJ* get() { return &co_; }
  const std::vector<RECTL>& rects() const { return rects_; }

 private:
  CLIPOBJ co_{};
  std::vector<RECTL> rects_;
};

// A world-to-device transform.
class TransformObject {
 public:
  explicit TransformObject(const XFORML& xform);
  ~TransformObject();
  TransformObject(const TransformObject&) = delete;
  TransformObject& operator=(const TransformObject&) = delete;

  XFORMOBJ* get() { return &xo_; }

 private:
  XFORMOBJ xo_{};
};

}  // namespace winplat::engine

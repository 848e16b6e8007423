#include "overlay/watermark_text.h"

#include <cmath>

namespace emfprint {
namespace {

constexpr int64_t kLongestRun = 30001;

LONG Round(double v) { return static_cast<LONG>(std::lround(v)); }

}  // namespace

bool NeedsCharacterLayout(int length, int widthOfW) {
  return length > 0 && widthOfW > 0 && int64_t{length} * widthOfW >= kLongestRun;
}

std::vector<PlacedCharacter> LayOutCharacters(const std::vector<SIZE>& sizes, POINT origin, int totalWidth, double angle,
                                              const RECT& bounds) {
  std::vector<PlacedCharacter> out;
  out.reserve(sizes.size());
  // Device y grows downwards, so a counter-clockwise turn goes up.
  const double ux = std::cos(angle), uy = -std::sin(angle);
  double along = -totalWidth / 2.0;
  for (const SIZE& size : sizes) {
    PlacedCharacter c;
    c.at = POINT{Round(origin.x + along * ux), Round(origin.y + along * uy)};
    c.drawn = c.at.x >= bounds.left - size.cx && c.at.x <= bounds.right + size.cx &&
              c.at.y >= bounds.top - size.cy && c.at.y <= bounds.bottom + size.cy;
    out.push_back(c);
    along += size.cx;
  }
  return out;
}

void DrawTextByCharacter(HDC dc, const RECT& bounds, const char* text, int length, POINT origin, int totalWidth,
                         double angle) {
  std::vector<SIZE> sizes(static_cast<size_t>(length > 0 ? length : 0));
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (!GetTextExtentPoint32A(dc, text + i, 1, &sizes[i])) sizes[i] = SIZE{};
  }
  const auto placed = LayOutCharacters(sizes, origin, totalWidth, angle, bounds);
  SetTextAlign(dc, TA_BOTTOM | TA_LEFT);
  for (size_t i = 0; i < placed.size(); ++i) {
    if (placed[i].drawn) TextOutA(dc, placed[i].at.x, placed[i].at.y, text + i, 1);
  }
}

}  // namespace emfprint

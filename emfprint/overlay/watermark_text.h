// A watermark's text drawn one character at a time. The 16-bit graphics
// of Windows 9x cannot take one text run whose width passes their
// coordinate range, so there a long watermark is laid out character by
// character along its turned baseline, and characters far outside the
// slot are left out.
#pragma once

#include <win/windows.h>

#include <vector>

namespace emfprint {

// True when a text of `length` characters, each as wide as a "W" of
// `widthOfW`, is too wide to be drawn as one run on Windows 9x.
bool NeedsCharacterLayout(int length, int widthOfW);

struct PlacedCharacter {
  POINT at{};          // the character's bottom-left point
  bool drawn = false;  // inside the bounds widened by the character's size
};

// Places characters of the given sizes along the baseline through
// `origin` turned by `angle` (radians, counter-clockwise), the first one
// starting `totalWidth` / 2 before the origin.
std::vector<PlacedCharacter> LayOutCharacters(const std::vector<SIZE>& sizes, POINT origin, int totalWidth, double angle,
                                              const RECT& bounds);

// Measures and draws `text` one character at a time, bottom-aligned, as
// LayOutCharacters places it. The DC's text alignment is left as
// TA_BOTTOM | TA_LEFT.
void DrawTextByCharacter(HDC dc, const RECT& bounds, const char* text, int length, POINT origin, int totalWidth,
                         double angle);

}  // namespace emfprint

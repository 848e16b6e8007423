// The values the layout dialogs read from their fields and show: typed
// numbers, spin positions, range texts, and lengths kept in dots at the
// layout resolution. No window is needed for any of them.
#pragma once

#include "measure_units.h"
#include "working_devmode.h"

#include <uicore/model_context.h>

#include <win/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace uicore {

// Lengths of the layouts are kept in dots at the device mode's layout
// resolution. A resolution nobody prints at (0, or above the highest
// resolution a model offers) counts as the default 600 dpi.
inline constexpr WORD kMinLayoutDpi = 72;
inline constexpr WORD kMaxLayoutDpi = 2400;
WORD UsableLayoutResolution(const WorkingDevmode* devmode);
// Dots as they fit the 16-bit length fields (0 up to 32767).
WORD DotsField(int dots);

// The integer a user typed (an optional sign, digits), clamped to the
// range; a text with no number gives nullopt. Huge numbers saturate.
std::optional<int> ReadClampedInteger(const std::u16string& text, int minimum, int maximum);

// The position of an up-down control for a value, clamped to its range
// first, so that no pasted value overflows the 16-bit position.
int16_t SpinPosition(double value, WORD scale, double minimum, double maximum);

// ---- the range texts ----

// Formats a range text such as "(%d - %d mm)" with the two limits: whole
// numbers when `integers`, else doubles. The format comes from the
// resource module or a translation, so it is checked first: exactly two
// conversions of the kind the arguments are (flags, width and precision
// allowed, "%%" too); any other format gives the built-in text instead.
// Decimal points become the user's separator.
std::u16string FormatRangeText(const std::u16string& format, bool integers, double minimum, double maximum,
                               const std::u16string& separator);

// ---- the gutter and overlap limits ----

struct LengthRange {
  double minimum = 0.0;
  double maximum = 0.0;
  WORD scale = 1;  // spin steps per unit: 1 per millimetre, 10 per inch
};
// 0 up to 50 mm or 2 inches, unless the model's item gives the maxima: in
// 0.1 mm at byte `mmOffset` and in 1/100 inch at `inchOffset` of its kind-3
// record of `recordSize` bytes, when the record's flag bit 0 is set and the
// maximum is not 0.
LengthRange ModelLengthRange(const ModelContext* context, WORD item, size_t recordSize, size_t mmOffset,
                             size_t inchOffset, bool metric);

// Brings a length into its range. Only a length outside it is set again
// (with conversion), so that one inside keeps its dots exactly.
void ClampLength(CMeasureValue* value, const LengthRange& range, bool metric);

}  // namespace uicore

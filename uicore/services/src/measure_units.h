// Lengths in millimetres, inches and device dots.
//
// CMeasureValue holds one length in all three units at a resolution. Its
// text side (formats, the locale's decimal separator, edit windows) comes
// with the pages; the revision only converts.
#pragma once

#include <win/types.h>

namespace uicore {

inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kInchesPerMillimetre = 0.03937007874015748;
inline constexpr WORD kDefaultDpi = 600;

double InchesToMillimetres(double inches);
double MillimetresToInches(double millimetres);
// dots at dpi to millimetres (metric) or inches; a dpi that is not positive
// counts as 600.
double DotsToLength(int dots, int dpi, int metric);
// millimetres (metric, rounded) or inches (truncated) to dots.
int LengthToDots(double value, int dpi, int metric);

class CMeasureValue {
 public:
  CMeasureValue() = default;
  virtual ~CMeasureValue() = default;

  // The caps keep the dots below 2^31 at 600 dpi.
  void SetMillimetres(double millimetres, int convert);
  void SetInches(double inches, int convert);
  void SetDots(int dots, int convert);
  void SetValue(double value, int metric, int convert);
  void SetResolution(int dpi) { resolution_ = static_cast<WORD>(dpi > 0 ? dpi : kDefaultDpi); }

  // The stored value + 0.00001, so that a later truncation or rounding to
  // one decimal does not fall one step short.
  double GetMillimetres() const { return millimetres_ + 0.00001; }
  double GetInches() const { return inches_ + 0.00001; }
  double GetValue(int metric) const { return metric ? GetMillimetres() : GetInches(); }
  int GetDots() const { return dots_; }
  WORD GetResolution() const { return resolution_; }

 private:
  double millimetres_ = 0.0;
  double inches_ = 0.0;
  int dots_ = 0;
  WORD resolution_ = kDefaultDpi;
};

}  // namespace uicore

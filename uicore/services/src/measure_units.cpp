#include "measure_units.h"

namespace uicore {
namespace {

constexpr double kMaxMillimetres = 90910130.6;
constexpr double kMaxInches = 3579139.0;

int PositiveDpi(int dpi) { return dpi > 0 ? dpi : kDefaultDpi; }

}  // namespace

double InchesToMillimetres(double inches) { return inches * kMillimetresPerInch; }

double MillimetresToInches(double millimetres) { return millimetres * kInchesPerMillimetre; }

double DotsToLength(int dots, int dpi, int metric) {
  const double resolution = PositiveDpi(dpi);
  return metric ? dots * kMillimetresPerInch / resolution : dots / resolution;
}

int LengthToDots(double value, int dpi, int metric) {
  const double resolution = PositiveDpi(dpi);
  return static_cast<int>(metric ? value * resolution * kInchesPerMillimetre + 0.5 : value * resolution);
}

void CMeasureValue::SetMillimetres(double millimetres, int convert) {
  millimetres_ = millimetres > kMaxMillimetres ? kMaxMillimetres : millimetres;
  if (!convert) return;
  inches_ = MillimetresToInches(millimetres_);
  dots_ = LengthToDots(millimetres_, resolution_, 1);
}

void CMeasureValue::SetInches(double inches, int convert) {
  inches_ = inches > kMaxInches ? kMaxInches : inches;
  dots_ = LengthToDots(inches_, resolution_, 0);
  if (convert) millimetres_ = InchesToMillimetres(inches_);
}

void CMeasureValue::SetDots(int dots, int convert) {
  dots_ = dots;
  if (!convert) return;
  millimetres_ = DotsToLength(dots, resolution_, 1);
  inches_ = DotsToLength(dots, resolution_, 0);
}

void CMeasureValue::SetValue(double value, int metric, int convert) {
  if (metric) {
    SetMillimetres(value, convert);
  } else {
    SetInches(value, convert);
  }
}

}  // namespace uicore

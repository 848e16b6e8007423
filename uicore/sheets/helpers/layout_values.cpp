#include "layout_values.h"

#include "decimal_text.h"
#include "model_query.h"

#include <modeldata/le.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace uicore {

namespace {

// One conversion of a range format, as plain ASCII printf text.
struct FormatPiece {
  std::u16string literal;  // text before the conversion
  std::string conversion;  // "%5.1f"; empty for the tail
};

// Splits a format into literal text and conversions of the wanted kind.
// nullopt for anything but exactly two such conversions.
std::optional<std::vector<FormatPiece>> ParseRangeFormat(const std::u16string& format, bool integers) {
  std::vector<FormatPiece> pieces(1);
  size_t conversions = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char16_t c = format[i];
    if (c != u'%') {
      pieces.back().literal.push_back(c);
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == u'%') {
      pieces.back().literal.push_back(u'%');
      ++i;
      continue;
    }
    std::string conversion = "%";
    size_t j = i + 1;
    while (j < format.size() && std::u16string_view(u"-+ #0").find(format[j]) != std::u16string_view::npos) {
      conversion.push_back(static_cast<char>(format[j++]));
    }
    // Widths and precisions of two digits at most keep every text short.
    auto digits = [&](std::string& out) {
      size_t n = 0;
      while (j < format.size() && format[j] >= u'0' && format[j] <= u'9') {
        if (++n > 2) return false;
        out.push_back(static_cast<char>(format[j++]));
      }
      return true;
    };
    if (!digits(conversion)) return std::nullopt;
    if (j < format.size() && format[j] == u'.') {
      conversion.push_back('.');
      ++j;
      if (!digits(conversion)) return std::nullopt;
    }
    if (j >= format.size()) return std::nullopt;
    const char16_t kind = format[j];
    const bool integerKind = kind == u'd' || kind == u'i';
    const bool floatKind = kind == u'f' || kind == u'e' || kind == u'g' || kind == u'E' || kind == u'G';
    if (integers ? !integerKind : !floatKind) return std::nullopt;
    conversion.push_back(static_cast<char>(kind));
    pieces.back().conversion = conversion;
    pieces.emplace_back();
    ++conversions;
    i = j;
  }
  if (conversions != 2) return std::nullopt;
  return pieces;
}

std::u16string Widen(const char* text) {
  std::u16string out;
  for (const char* p = text; *p != 0; ++p) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
  return out;
}

int ToInt(double value) {
  if (!std::isfinite(value)) return 0;
  const double limited = std::clamp(value, -1e9, 1e9);
  return static_cast<int>(limited);
}

std::u16string FormatPieces(const std::vector<FormatPiece>& pieces, bool integers, double minimum, double maximum) {
  std::u16string out;
  const double values[2] = {minimum, maximum};
  size_t next = 0;
  for (const FormatPiece& piece : pieces) {
    out += piece.literal;
    if (piece.conversion.empty() || next >= 2) continue;
    char buffer[64] = {};
    const double value = values[next++];
    if (integers) {
      std::snprintf(buffer, sizeof(buffer), piece.conversion.c_str(), ToInt(value));
    } else {
      std::snprintf(buffer, sizeof(buffer), piece.conversion.c_str(), std::isfinite(value) ? value : 0.0);
    }
    out += Widen(buffer);
  }
  return out;
}

}  // namespace

WORD UsableLayoutResolution(const WorkingDevmode* dm) {
  const WORD dpi = dm != nullptr ? PrivateOf(dm).LayoutResolution() : 0;
  return dpi >= kMinLayoutDpi && dpi <= kMaxLayoutDpi ? dpi : kDefaultDpi;
}

WORD DotsField(int dots) { return static_cast<WORD>(std::clamp(dots, 0, 0x7FFF)); }

std::optional<int> ReadClampedInteger(const std::u16string& text, int minimum, int maximum) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  if (i >= text.size() || text[i] < u'0' || text[i] > u'9') return std::nullopt;
  long long value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = std::min<long long>(value * 10 + (text[i] - u'0'), 1LL << 40);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, minimum, maximum));
}

int16_t SpinPosition(double value, WORD scale, double minimum, double maximum) {
  const double bounded = std::isnan(value) ? minimum : std::clamp(value, minimum, maximum);
  const double position = bounded * scale + 0.000001;
  return static_cast<int16_t>(std::clamp(position, -32768.0, 32767.0));
}

std::u16string FormatRangeText(const std::u16string& format, bool integers, double minimum, double maximum,
                               const std::u16string& separator) {
  auto pieces = ParseRangeFormat(format, integers);
  if (!pieces) pieces = ParseRangeFormat(integers ? u"(%d - %d)" : u"(%.1f - %.1f)", integers);
  std::u16string text = FormatPieces(*pieces, integers, minimum, maximum);
  if (!integers) ConvertToLocaleDecimal(&text, separator);
  return text;
}

LengthRange ModelLengthRange(const ModelContext* context, WORD item, size_t recordSize, size_t mmOffset,
                             size_t inchOffset, bool metric) {
  LengthRange range;
  range.maximum = metric ? 50 : 2;
  range.scale = metric ? 1 : 10;
  CModelDataQuery query(context, item, 0, 3);
  const auto* data = static_cast<const uint8_t*>(query.GetData());
  const size_t offset = metric ? mmOffset : inchOffset;
  // A record whose first flag is clear gives no limits (the device-mode
  // defaults read it the same way); without this a record of zeros would
  // allow no length but 0.
  if (data != nullptr && query.GetCount() > 0 && query.GetSize() >= recordSize && offset + 2 <= recordSize &&
      (modeldata::load_u32(data) & 0x1) != 0) {
    // A maximum of 0 would leave no length to choose: the record gives
    // no limit then.
    const WORD word = modeldata::load_u16(data + offset);
    const int maximum = metric ? word / 10 : word / 100;
    if (maximum > 0) range.maximum = maximum;
  }
  return range;
}

void ClampLength(CMeasureValue* value, const LengthRange& range, bool metric) {
  if (value == nullptr) return;
  // The value reads a hair above what was stored; a length at the limit is
  // inside.
  constexpr double kTolerance = 0.0001;
  const double length = value->GetValue(metric ? 1 : 0);
  if (!std::isfinite(length) || length < range.minimum - kTolerance || length > range.maximum + kTolerance) {
    const double bounded = std::isfinite(length) ? std::clamp(length, range.minimum, range.maximum) : range.minimum;
    value->SetValue(bounded, metric ? 1 : 0, 1);
  }
  if (value->GetDots() < 0) value->SetDots(0, 1);
}

}  // namespace uicore

// The A functions of the file, profile and shell areas take and give
// texts in the ANSI code page (CP_ACP) and do their work through the W
// functions. These helpers keep a NULL argument NULL and apply the size
// protocol to the converted result, counted in bytes.
#pragma once

#include "kernel/codepage.h"
#include "kernel/text_out.h"

#include <optional>
#include <string>

namespace winplat::ansi {

// An ANSI argument widened; c_str() is NULL when the argument was.
class Arg {
 public:
  explicit Arg(const char* text) {
    if (text != nullptr) wide_ = codepage::to_wide(text, CP_ACP);
  }
  const WCHAR* c_str() const { return wide_ ? wide_->c_str() : nullptr; }

 private:
  std::optional<std::u16string> wide_;
};

inline std::string narrow(std::u16string_view wide) { return codepage::from_wide(wide, CP_ACP); }

// The size protocol of Windows' path functions, in bytes of the ANSI form.
inline DWORD put_sized(std::u16string_view wide, char* buffer, DWORD capacity) {
  return text::put_sized<char>(narrow(wide), buffer, capacity);
}

// Where a position of the wide text falls in its ANSI form.
inline size_t narrow_offset(std::u16string_view wide, size_t widePosition) {
  return narrow(wide.substr(0, widePosition)).size();
}

// Copies an ANSI text into a fixed field, cut at a character boundary so
// that it fits with its terminator.
void copy_field(std::u16string_view wide, char* field, size_t capacity);

}  // namespace winplat::ansi

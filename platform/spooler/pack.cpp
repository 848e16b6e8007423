/*
 * Lays texts, lists and byte blocks one after another behind the fixed records of an answer
 * buffer. They all go through place, which moves the offset on in both passes but copies only in
 * the writing one, so the measured size fits what is written later.
 */
#include "spooler/pack.h"

#include "kernel/codepage.h"

#include <win/kernel.h>

namespace winplat::spooler {

void* Packer::place(const void* data, size_t size, size_t align) {
  // Rounds up, counted from the start of the buffer: offset 13 becomes 14 for align 2 and 16 for
  // align 8.
  offset_ = (offset_ + align - 1) / align * align;
  void* at = nullptr;
  if (write_) {
    at = base_ + offset_;
    std::memcpy(at, data, size);
  }
  offset_ += size;
  return at;
}

LPWSTR Packer::wide(const OptText& text) {
  if (!text) return nullptr;
  return static_cast<LPWSTR>(place(text->c_str(), (text->size() + 1) * sizeof(WCHAR), alignof(WCHAR)));
}

LPSTR Packer::ansi(const OptText& text) {
  if (!text) return nullptr;
  std::string converted = codepage::from_wide(*text);
  return static_cast<LPSTR>(place(converted.c_str(), converted.size() + 1, 1));
}

// The items a and bc become a, NUL, b, c, NUL, NUL: 6 units, 12 bytes. An empty item would read as
// the end of the list.
LPWSTR Packer::wide_list(const std::vector<std::u16string>& items) {
  if (items.empty()) return nullptr;
  std::u16string joined;
  for (const auto& item : items) {
    joined += item;
    joined += u'\0';
  }
  joined += u'\0';
  return static_cast<LPWSTR>(place(joined.data(), joined.size() * sizeof(WCHAR), alignof(WCHAR)));
}

LPSTR Packer::ansi_list(const std::vector<std::u16string>& items) {
  if (items.empty()) return nullptr;
  std::string joined;
  for (const auto& item : items) {
    joined += codepage::from_wide(item);
    joined += '\0';
  }
  joined += '\0';
  return static_cast<LPSTR>(place(joined.data(), joined.size(), 1));
}

void* Packer::bytes(const std::vector<BYTE>& data) {
  if (data.empty()) return nullptr;
  return place(data.data(), data.size(), 8);
}

BOOL answer_failed(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace winplat::spooler

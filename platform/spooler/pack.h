// The answer buffer of a Get/Enum call, laid out as Windows lays it out:
// the fixed records first, then the strings and device modes they point
// to, all in the caller's one block.
//
// A layout function is run twice: once to measure (nothing is written,
// every pointer it gets is null) and, when the caller's buffer is large
// enough, once to write. Both runs must ask for the same things.
#pragma once

#include <win/types.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace winplat::spooler {

using OptText = std::optional<std::u16string>;

class Packer {
 public:
  Packer(BYTE* base, size_t fixedBytes, bool write) : base_(base), offset_(fixedBytes), write_(write) {}

  bool writing() const { return write_; }
  size_t size() const { return offset_; }

  // A NUL-terminated text; null when absent (or measuring).
  LPWSTR wide(const OptText& text);
  LPSTR ansi(const OptText& text);
  // A list of NUL-terminated texts closed by an empty one; null when empty.
  LPWSTR wide_list(const std::vector<std::u16string>& items);
  LPSTR ansi_list(const std::vector<std::u16string>& items);
  // A block of bytes (device modes), aligned for its DWORD fields; null
  // when empty.
  void* bytes(const std::vector<BYTE>& data);

  // The fixed record at an index of the array at the start.
  template <typename T>
  void record(size_t index, const T& value) {
    if (write_) std::memcpy(base_ + index * sizeof(T), &value, sizeof(T));
  }

 private:
  void* place(const void* data, size_t size, size_t align);

  BYTE* base_;
  size_t offset_;
  bool write_;
};

// The text writers a layout for the W or the A form takes.
inline LPWSTR wide_text(Packer& p, const OptText& t) { return p.wide(t); }
inline LPSTR ansi_text(Packer& p, const OptText& t) { return p.ansi(t); }

// A stored text whose empty value means "none": a null pointer in the
// answer, not an empty string.
inline OptText unless_empty(const std::u16string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// Runs the two-call protocol for `count` records of `recordSize` bytes:
// sets *pcbNeeded, fails with ERROR_INSUFFICIENT_BUFFER (buffer too
// small), ERROR_INVALID_USER_BUFFER (no buffer but a size) or
// ERROR_INVALID_PARAMETER (no pcbNeeded), else writes. Sets the last
// error on failure.
template <typename Layout>
BOOL answer(BYTE* buffer, DWORD cbBuf, DWORD* pcbNeeded, size_t recordSize, size_t count, Layout&& layout);

BOOL answer_failed(DWORD error);

template <typename Layout>
BOOL answer(BYTE* buffer, DWORD cbBuf, DWORD* pcbNeeded, size_t recordSize, size_t count, Layout&& layout) {
  if (pcbNeeded == nullptr) return answer_failed(87 /* ERROR_INVALID_PARAMETER */);
  Packer measure(nullptr, recordSize * count, false);
  layout(measure);
  if (measure.size() > 0xFFFFFFFFu) return answer_failed(8 /* ERROR_NOT_ENOUGH_MEMORY */);
  *pcbNeeded = static_cast<DWORD>(measure.size());
  if (buffer == nullptr && cbBuf != 0) return answer_failed(1784 /* ERROR_INVALID_USER_BUFFER */);
  if (buffer == nullptr || cbBuf < measure.size()) return answer_failed(122 /* ERROR_INSUFFICIENT_BUFFER */);
  Packer write(buffer, recordSize * count, true);
  std::memset(buffer, 0, recordSize * count);
  layout(write);
  return TRUE;
}

}  // namespace winplat::spooler

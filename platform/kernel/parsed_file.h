// The host's small settings files (machine.ini and its kind): the text of
// a line without its surrounding blanks, and a file's parse kept until the
// file changes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace winplat::ini {

// The text without the blanks (space, tab, CR, LF) at either end.
inline std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// What `parse(std::istream&)` makes of a file, parsed again only when the
// file's time stamp or size changes. Not locked: its owner holds the lock.
template <typename T>
class ParsedFile {
 public:
  // The parse of `file`; a default T (and the kept parse untouched) when
  // the file cannot be examined.
  template <typename Parse>
  T get(const std::filesystem::path& file, Parse&& parse) {
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(file, ec);
    if (ec) return T{};
    uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return T{};
    if (!loaded_ || path_ != file || stamp_ != stamp || size_ != size) {
      std::ifstream in(file);
      value_ = parse(in);
      path_ = file;
      stamp_ = stamp;
      size_ = size;
      loaded_ = true;
    }
    return value_;
  }

 private:
  std::filesystem::path path_;
  std::filesystem::file_time_type stamp_{};
  uintmax_t size_ = 0;
  bool loaded_ = false;
  T value_{};
};

}  // namespace winplat::ini

// The readable text form of the spooler's state files.
//
//   ; comment
//   [section name]
//   key = value
//
// Section names, keys and values are UTF-8; a backslash, '=', '[', ']',
// control characters and blanks at either end are written as escapes
// (\\, \xHH) so any text survives a round trip. Binary data is written as
// repeated "hex = 00 11 22 ..." lines. Files are replaced through a
// temporary file and a rename, so a reader in another process sees either
// the old or the new whole file.
#pragma once

#include <win/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace winplat::spooler {

struct RecordSection {
  std::string name;
  std::vector<std::pair<std::string, std::string>> entries;

  // The first value of a key, or null.
  const std::string* find(std::string_view key) const;
  std::string get(std::string_view key, std::string_view fallback = {}) const;
  DWORD number(std::string_view key, DWORD fallback = 0) const;
  std::u16string text(std::string_view key) const;
  // Every value of a repeated key, in file order.
  std::vector<std::string> all(std::string_view key) const;
  // The bytes of the repeated "hex" lines; false when one is malformed.
  bool bytes(std::vector<BYTE>& out) const;

  void add(std::string key, std::string value);
  void add_text(std::string key, std::u16string_view value);
  void add_number(std::string key, DWORD value, bool hex = false);
  void add_bytes(const std::vector<BYTE>& data);
};

struct RecordFile {
  std::vector<RecordSection> sections;

  RecordSection& add(std::string name);
  const RecordSection* find(std::string_view name) const;
};

std::string format_records(const RecordFile& file);
RecordFile parse_records(std::string_view text);

// Hex text of bytes ("00 1a ff"), and back; false on a malformed text.
std::string to_hex(const BYTE* data, size_t size);
bool from_hex(std::string_view text, std::vector<BYTE>& out);

// False when the file is missing or unreadable.
bool read_records(const std::filesystem::path& path, RecordFile& out);
// Writes through "<name>.tmp.<pid>" and a rename; a Win32 error code.
DWORD write_records(const std::filesystem::path& path, const RecordFile& file);
// The same for raw bytes (job output files).
DWORD write_file_atomic(const std::filesystem::path& path, const std::string& bytes);

}  // namespace winplat::spooler

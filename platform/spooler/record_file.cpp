/*
 * Turns sections of key and value strings into text and back, and moves that text to and from
 * disk. Writing goes from format_records through escape to write_file_atomic; reading goes from
 * read_records to parse_records, which trims and splits each line and only then unescapes the
 * parts. A section is one ordered list of string pairs, so a key may repeat, and binary data
 * relies on that order. Nothing here takes a lock, so a read followed by a write needs the caller
 * to hold one.
 */
#include "spooler/record_file.h"

#include "kernel/file_host.h"
#include "kernel/text.h"

#include <win/errors.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace winplat::spooler {
namespace {

constexpr size_t kHexBytesPerLine = 32;

// Bytes from 0x80 up pass through, so UTF-8 text stays readable. A blank matters only at an edge,
// where trim would remove it on reading.
bool needs_escape(unsigned char c, bool edge) {
  return c < 0x20 || c == 0x7F || c == '\\' || c == '=' || c == '[' || c == ']' || (edge && c == ' ');
}

std::string escape(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    auto c = static_cast<unsigned char>(in[i]);
    bool edge = i == 0 || i + 1 == in.size();
    if (c == '\\') {
      out += "\\\\";
    } else if (needs_escape(c, edge)) {
      // For example, " a=b" becomes "\x20a\x3db"; unescape reads exactly two digits, so the final
      // b is not taken into the escape.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string unescape(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\' || i + 1 >= in.size()) {
      out += in[i];
    } else if (in[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (in[i + 1] == 'x' && i + 3 < in.size() && hex_digit(in[i + 2]) >= 0 &&
               hex_digit(in[i + 3]) >= 0) {
      out += static_cast<char>(hex_digit(in[i + 2]) * 16 + hex_digit(in[i + 3]));
      i += 3;
    } else {
      out += in[i];
    }
  }
  return out;
}

std::string_view trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

const std::string* RecordSection::find(std::string_view key) const {
  for (const auto& [k, v] : entries) {
    if (k == key) return &v;
  }
  return nullptr;
}

std::string RecordSection::get(std::string_view key, std::string_view fallback) const {
  const std::string* value = find(key);
  return value ? *value : std::string(fallback);
}

DWORD RecordSection::number(std::string_view key, DWORD fallback) const {
  const std::string* value = find(key);
  if (value == nullptr || value->empty()) return fallback;
  char* end = nullptr;
  errno = 0;
  // Base 0 reads both forms add_number writes, so "0x00000010" and "16" both give 16, while a
  // leading zero means octal. The whole value must be a number that fits a DWORD: "12a" stops at
  // the a and "-1" wraps to a huge value, so both give the fallback.
  unsigned long long v = std::strtoull(value->c_str(), &end, 0);
  if (errno != 0 || end == nullptr || *end != 0 || v > 0xFFFFFFFFull) return fallback;
  return static_cast<DWORD>(v);
}

std::u16string RecordSection::text(std::string_view key) const {
  return text::from_utf8(get(key));
}

std::vector<std::string> RecordSection::all(std::string_view key) const {
  std::vector<std::string> out;
  for (const auto& [k, v] : entries) {
    if (k == key) out.push_back(v);
  }
  return out;
}

// Joins the "hex" entries in order. No entries give true and an empty result; on false, out keeps
// what was decoded before the bad pair.
bool RecordSection::bytes(std::vector<BYTE>& out) const {
  out.clear();
  for (const auto& line : all("hex")) {
    if (!from_hex(line, out)) return false;
  }
  return true;
}

void RecordSection::add(std::string key, std::string value) {
  entries.emplace_back(std::move(key), std::move(value));
}

void RecordSection::add_text(std::string key, std::u16string_view value) {
  add(std::move(key), text::to_utf8(value));
}

void RecordSection::add_number(std::string key, DWORD value, bool hex) {
  char buf[16];
  std::snprintf(buf, sizeof buf, hex ? "0x%08x" : "%u", value);
  add(std::move(key), buf);
}

void RecordSection::add_bytes(const std::vector<BYTE>& data) {
  // 70 bytes become entries of 32, 32 and 6 bytes. Empty data adds no entry, which bytes() reads
  // back as empty.
  for (size_t at = 0; at < data.size(); at += kHexBytesPerLine) {
    size_t n = std::min(kHexBytesPerLine, data.size() - at);
    add("hex", to_hex(data.data() + at, n));
  }
}

// The reference points into the vector, so the next add may leave it dangling.
RecordSection& RecordFile::add(std::string name) {
  sections.push_back(RecordSection{std::move(name), {}});
  return sections.back();
}

const RecordSection* RecordFile::find(std::string_view name) const {
  for (const auto& section : sections) {
    if (section.name == name) return &section;
  }
  return nullptr;
}

std::string format_records(const RecordFile& file) {
  std::string out = "; spooler state, written by the platform layer\n";
  for (const auto& section : file.sections) {
    out += "\n[" + escape(section.name) + "]\n";
    for (const auto& [key, value] : section.entries) {
      out += escape(key);
      out += " = ";
      out += escape(value);
      out += '\n';
    }
  }
  return out;
}

RecordFile parse_records(std::string_view text) {
  RecordFile file;
  RecordSection* current = nullptr;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(at, end - at));
    at = end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      current = &file.add(unescape(line.substr(1, line.size() - 2)));
      continue;
    }
    // The first raw '=' is the separator, since escape writes one inside a key as \x3d. Trimming
    // comes before unescaping, or an escaped blank at an edge would be lost. Entries ahead of the
    // first section are dropped.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos || current == nullptr) continue;
    current->add(unescape(trim(line.substr(0, eq))), unescape(trim(line.substr(eq + 1))));
  }
  return file;
}

std::string to_hex(const BYTE* data, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 3);
  for (size_t i = 0; i < size; ++i) {
    if (i) out += ' ';
    out += digits[data[i] >> 4];
    out += digits[data[i] & 0xF];
  }
  return out;
}

// Appends to out, which lets bytes() join several lines. Blanks may stand between pairs but not
// inside one: "001a" and "00 1a" both give two bytes, while "0 1" fails.
bool from_hex(std::string_view text, std::vector<BYTE>& out) {
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    if (i + 1 >= text.size()) return false;
    int hi = hex_digit(text[i]), lo = hex_digit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<BYTE>(hi * 16 + lo));
    i += 2;
  }
  return true;
}

bool read_records(const fs::path& path, RecordFile& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return false;
  out = parse_records(text.str());
  return true;
}

DWORD write_file_atomic(const fs::path& path, const std::string& bytes) {
  static std::atomic<unsigned> counter{0};
  fs::path temp = path;
  // The temporary file sits in the target's own folder, so the rename stays within one file
  // system. The pid separates processes and the counter separates calls within one.
  temp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return files::error_from_errno(errno);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The error is taken before close and unlink, which can change errno. A write that returns 0
      // sets no errno, so it is reported as a full disk.
      DWORD error = files::error_from_errno(n < 0 ? errno : ENOSPC);
      ::close(fd);
      ::unlink(temp.c_str());
      return error;
    }
    done += static_cast<size_t>(n);
  }
  // A failed close skips the rename, so the old file stays in place.
  if (::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
    DWORD error = files::error_from_errno(errno);
    ::unlink(temp.c_str());
    return error;
  }
  return ERROR_SUCCESS;
}

DWORD write_records(const fs::path& path, const RecordFile& file) {
  return write_file_atomic(path, format_records(file));
}

}  // namespace winplat::spooler

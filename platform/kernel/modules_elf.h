// Reading module files: is a file one of our ELF modules, and the bytes of
// one of its sections. Module files are outside input (anything can be
// copied into the machine folder under a DLL's name), so every offset and
// size read from them is checked against the file before use.
#pragma once

#include <win/types.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace winplat::modules {

// The section the build puts a module's compiled resources (.res image) in.
inline constexpr std::string_view kResourceSection = ".winres";

// Resource images larger than this are refused as damaged.
inline constexpr uint64_t kMaxResourceImageBytes = 64u << 20;

// Where the bytes of a module come from: a file, or memory in tests and
// fuzz targets.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t size() const = 0;
  // Reads exactly `count` bytes at `offset`; false when they are not there.
  virtual bool read(uint64_t offset, void* out, size_t count) const = 0;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint64_t size() const override { return size_; }
  bool read(uint64_t offset, void* out, size_t count) const override;

 private:
  const uint8_t* data_;
  size_t size_;
};

// An open host file; ok() is false when it could not be opened.
class FileSource : public ByteSource {
 public:
  explicit FileSource(const std::filesystem::path& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  bool ok() const { return fd_ >= 0; }
  uint64_t size() const override { return size_; }
  bool read(uint64_t offset, void* out, size_t count) const override;

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

// NO_ERROR when the bytes start a 64-bit little-endian ELF file of this
// machine that can be loaded (a shared object); ERROR_BAD_EXE_FORMAT
// otherwise.
DWORD check_module_image(const ByteSource& file);

// Reads the named section into `out`. NO_ERROR with `out` empty when the
// file has no such section; ERROR_BAD_EXE_FORMAT when the section headers
// or the section lie outside the file or the section is larger than
// `maxBytes`.
DWORD read_section(const ByteSource& file, std::string_view name, uint64_t maxBytes,
                   std::vector<uint8_t>& out);

}  // namespace winplat::modules

/*
 * Recognises 64-bit little-endian x86-64 ELF images and copies a single named section out of them
 * without loading anything. Both entry points work on a ByteSource, in memory or on disk, whose
 * read delivers the full range or fails. Each call reads the header afresh, then read_section goes
 * through the section table and its name table to the data. Offsets and sizes taken from the image
 * are checked against the source before they are used.
 */
#include "kernel/modules_elf.h"

#include <win/errors.h>

#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace winplat::modules {
namespace {

// A section name longer than this is not one we look for.
constexpr size_t kMaxSectionName = 64;

bool read_header(const ByteSource& file, Elf64_Ehdr& header) {
  if (!file.read(0, &header, sizeof header)) return false;
  const unsigned char* id = header.e_ident;
  return id[EI_MAG0] == ELFMAG0 && id[EI_MAG1] == ELFMAG1 && id[EI_MAG2] == ELFMAG2 &&
         id[EI_MAG3] == ELFMAG3 && id[EI_CLASS] == ELFCLASS64 && id[EI_DATA] == ELFDATA2LSB &&
         id[EI_VERSION] == EV_CURRENT && header.e_machine == EM_X86_64;
}

// The section's name from the section-name string table, bounded.
bool section_name_is(const ByteSource& file, const Elf64_Shdr& names, uint32_t offset,
                     std::string_view wanted) {
  // Also keeps the name and its terminator within the fixed buffer below.
  if (wanted.size() > kMaxSectionName || offset >= names.sh_size) return false;
  // The name and its terminator must lie inside the string table.
  uint64_t room = names.sh_size - offset;
  if (room < wanted.size() + 1) return false;
  char buffer[kMaxSectionName + 1];
  if (!file.read(names.sh_offset + offset, buffer, wanted.size() + 1)) return false;
  // The terminator must follow directly, otherwise a longer name that merely begins with the
  // wanted one would match.
  return buffer[wanted.size()] == 0 && std::memcmp(buffer, wanted.data(), wanted.size()) == 0;
}

// Subtracts rather than adding offset and size, since a huge size could wrap the sum round to a
// small number. In a 1000-byte file, offset 900 leaves 100 bytes, so a size of 200 is refused.
bool inside(const ByteSource& file, uint64_t offset, uint64_t size) {
  return offset <= file.size() && size <= file.size() - offset;
}

}  // namespace

bool MemorySource::read(uint64_t offset, void* out, size_t count) const {
  if (offset > size_ || count > size_ - offset) return false;
  if (count != 0) std::memcpy(out, data_ + offset, count);
  return true;
}

// A failed open is not reported here: fd_ stays negative, every read returns false, and the
// callers end with ERROR_BAD_EXE_FORMAT.
FileSource::FileSource(const std::filesystem::path& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  struct stat info;
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  size_ = static_cast<uint64_t>(info.st_size);
}

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileSource::read(uint64_t offset, void* out, size_t count) const {
  if (fd_ < 0 || offset > size_ || count > size_ - offset) return false;
  auto* bytes = static_cast<char*>(out);
  while (count > 0) {
    // pread may deliver less than asked, hence the loop. A result of 0 means the file has shrunk
    // since its size was taken, and fails the read.
    ssize_t n = ::pread(fd_, bytes, count, static_cast<off_t>(offset));
    if (n <= 0) return false;
    bytes += n;
    offset += static_cast<uint64_t>(n);
    count -= static_cast<size_t>(n);
  }
  return true;
}

DWORD check_module_image(const ByteSource& file) {
  Elf64_Ehdr header;
  if (!read_header(file, header)) return ERROR_BAD_EXE_FORMAT;
  if (header.e_type != ET_DYN && header.e_type != ET_EXEC) return ERROR_BAD_EXE_FORMAT;
  return NO_ERROR;
}

// A missing section is not an error: the result is NO_ERROR with `out` empty, the same as for a
// section of zero length.
DWORD read_section(const ByteSource& file, std::string_view name, uint64_t maxBytes,
                   std::vector<uint8_t>& out) {
  out.clear();
  Elf64_Ehdr header;
  if (!read_header(file, header)) return ERROR_BAD_EXE_FORMAT;
  if (header.e_shoff == 0 || header.e_shnum == 0) return NO_ERROR;  // no section table
  if (header.e_shentsize != sizeof(Elf64_Shdr)) return ERROR_BAD_EXE_FORMAT;
  uint64_t tableSize = uint64_t{header.e_shnum} * sizeof(Elf64_Shdr);
  if (!inside(file, header.e_shoff, tableSize)) return ERROR_BAD_EXE_FORMAT;
  // SHN_XINDEX and other reserved indexes are not used by our linker.
  if (header.e_shstrndx == SHN_UNDEF || header.e_shstrndx >= header.e_shnum) {
    return ERROR_BAD_EXE_FORMAT;
  }

  auto section = [&](uint16_t index, Elf64_Shdr& s) {
    return file.read(header.e_shoff + uint64_t{index} * sizeof(Elf64_Shdr), &s, sizeof s);
  };
  Elf64_Shdr names;
  if (!section(header.e_shstrndx, names) || names.sh_type != SHT_STRTAB ||
      !inside(file, names.sh_offset, names.sh_size)) {
    return ERROR_BAD_EXE_FORMAT;
  }

  // Index 0 is the reserved null entry. The first section with the name decides the result, even
  // when it is then rejected.
  for (uint16_t i = 1; i < header.e_shnum; ++i) {
    Elf64_Shdr s;
    if (!section(i, s)) return ERROR_BAD_EXE_FORMAT;
    if (!section_name_is(file, names, s.sh_name, name)) continue;
    // Both size limits come before the resize, so a corrupt header cannot demand a huge
    // allocation. Requiring SHT_PROGBITS rules out SHT_NOBITS sections, which have no bytes in the
    // file.
    if (s.sh_type != SHT_PROGBITS || s.sh_size > maxBytes || !inside(file, s.sh_offset, s.sh_size)) {
      return ERROR_BAD_EXE_FORMAT;
    }
    out.resize(static_cast<size_t>(s.sh_size));
    if (!file.read(s.sh_offset, out.data(), out.size())) {
      out.clear();
      return ERROR_BAD_EXE_FORMAT;
    }
    return NO_ERROR;
  }
  return NO_ERROR;
}

}  // namespace winplat::modules

// The names of named mappings, shared by every process of a machine.
//
// A named mapping is a file <machine>/kernel/mappings/<escaped name>
// (folder 0700, file 0600) whose pages are the mapping's memory. Every
// process that holds the mapping keeps the file open with a shared flock;
// whoever drops the last lock removes the name. A file that nobody locks is
// the leftover of a process that died holding it and counts as absent.
// Creating, opening and releasing are serialised by an exclusive flock on
// <machine>/kernel/mappings/.lock, so no two of them see each other half
// done.
#pragma once

#include "kernel/host_fd.h"

#include <win/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace winplat::mapping {

// The file name for a mapping name: "Global\" and "Local\" dropped, the
// rest UTF-8 with '/', '%', control characters and a leading '.' written as
// %HH. ERROR_BAD_PATHNAME for another backslash, ERROR_INVALID_PARAMETER
// for an empty name, ERROR_FILENAME_EXCED_RANGE past 255 bytes.
DWORD file_name_of(std::u16string_view name, std::string& out);

struct NamedFile {
  HostFd fd;                  // locked shared while this process holds it
  std::filesystem::path path;   // the name's file
  uint64_t size = 0;
};

// Creates the name exclusively with `size` zero bytes.
// ERROR_ALREADY_EXISTS when a live mapping has the name.
DWORD create_named(const std::string& fileName, uint64_t size, NamedFile& out);
// Opens an existing name for reading, or reading and writing.
// ERROR_FILE_NOT_FOUND when no live mapping has it.
DWORD open_named(const std::string& fileName, bool write, NamedFile& out);
// Drops this process's hold of a name (the descriptor is closed); the
// name's file goes when no process holds it any more.
void release_named(NamedFile& file);

}  // namespace winplat::mapping

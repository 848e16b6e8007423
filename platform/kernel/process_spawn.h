// Starting a host process for a program of the machine.
#pragma once

#include <win/types.h>

#include <filesystem>
#include <string>
#include <vector>
#include <sys/types.h>

namespace winplat::process {

struct SpawnRequest {
  std::filesystem::path program;       // host path of the ELF file
  std::vector<std::string> arguments;  // argv, UTF-8
  std::vector<std::string> environment;  // "NAME=value", UTF-8
  std::filesystem::path folder;        // host folder to start in; empty: ours
};

// Starts the program with default signal handling and an empty signal
// mask. Returns the child's id, or -1 with the Win32 error in *error.
pid_t spawn(const SpawnRequest& request, DWORD* error);

// This process's environment as "NAME=value" entries.
std::vector<std::string> inherited_environment();

// The entries of a Windows environment block (UTF-16, or ANSI in CP_ACP),
// with the machine folder added when the block does not name one. Entries
// of the per-drive current directories ("=C:=C:\") are dropped.
std::vector<std::string> environment_from_block(const void* block, bool wide);

}  // namespace winplat::process

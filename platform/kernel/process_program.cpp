#include "kernel/process_program.h"

#include "kernel/machine.h"
#include "kernel/process_cmdline.h"
#include "kernel/text.h"

#include <win/errors.h>

#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace winplat::process {
namespace {

// Folders Windows searches for a bare program name after the folder of the
// calling program and the current directory.
const char16_t* const kSystemFolders[] = {
    u"C:\\WINDOWS\\system32",
    u"C:\\WINDOWS\\system",
    u"C:\\WINDOWS",
};

bool is_elf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  return in.gcount() == 4 && magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

// The Windows folder of this process's own program, when it lies on the
// machine's C: drive.
std::u16string own_folder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  std::u16string windows = machine::to_windows(self.parent_path());
  return windows;
}

// Looks at one full Windows path: ERROR_SUCCESS with `out` set when it is a
// program file.
DWORD try_path(const std::u16string& path, Program& out) {
  DWORD error = ERROR_FILE_NOT_FOUND;
  std::u16string full = machine::full_path(path, &error);
  if (full.empty()) return error;
  fs::path host = machine::to_host(full, &error);
  if (host.empty()) return error;
  std::error_code ec;
  fs::file_status status = fs::status(host, ec);
  if (!fs::exists(status)) {
    return fs::is_directory(host.parent_path(), ec) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
  }
  if (fs::is_directory(status)) return ERROR_ACCESS_DENIED;
  if (!is_elf(host)) return ERROR_BAD_EXE_FORMAT;
  out.host = host;
  out.windows = full;
  return ERROR_SUCCESS;
}

// One candidate name of a command line: a folder-qualified name stands for
// itself, a bare name is searched for.
DWORD try_candidate(std::u16string name, Program& out) {
  if (!has_extension(name)) name += u".exe";
  if (names_folder(name)) return try_path(name, out);
  std::vector<std::u16string> folders;
  std::u16string own = own_folder();
  if (!own.empty()) folders.push_back(own);
  folders.push_back(machine::current_directory());
  for (const char16_t* folder : kSystemFolders) folders.emplace_back(folder);
  DWORD first = ERROR_FILE_NOT_FOUND;
  for (const auto& folder : folders) {
    std::u16string path = folder;
    if (path.empty() || path.back() != u'\\') path += u'\\';
    DWORD error = try_path(path + name, out);
    if (error == ERROR_SUCCESS) return error;
    if (error == ERROR_BAD_EXE_FORMAT || error == ERROR_ACCESS_DENIED) first = error;
  }
  return first;
}

}  // namespace

DWORD find_program(const WCHAR* applicationName, std::u16string_view commandLine, Program& out) {
  if (applicationName != nullptr) return try_path(std::u16string(text::wview(applicationName)), out);
  std::vector<std::u16string> candidates = program_candidates(commandLine);
  if (candidates.empty()) return ERROR_INVALID_PARAMETER;
  DWORD result = ERROR_FILE_NOT_FOUND;
  for (const auto& candidate : candidates) {
    DWORD error = try_candidate(candidate, out);
    if (error == ERROR_SUCCESS) return error;
    // The error of the first try is what Windows reports when all fail.
    if (&candidate == &candidates.front()) result = error;
  }
  return result;
}

}  // namespace winplat::process

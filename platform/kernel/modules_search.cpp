#include "kernel/modules_search.h"

#include "kernel/machine.h"
#include "kernel/modules_system.h"
#include "kernel/modules_table.h"
#include "kernel/text.h"

#include <win/errors.h>

#include <vector>

namespace fs = std::filesystem;

namespace winplat::modules {
namespace {

constexpr std::u16string_view kSystemFolder = u"C:\\WINDOWS\\system32";
constexpr std::u16string_view kWindowsFolder = u"C:\\WINDOWS";

bool is_separator(char16_t c) { return c == u'\\' || c == u'/'; }

std::u16string_view folder_of(std::u16string_view path) {
  size_t cut = path.find_last_of(u"\\/");
  return cut == std::u16string_view::npos ? std::u16string_view() : path.substr(0, cut);
}

// The host file of a Windows path when it is a regular file.
bool existing_file(std::u16string_view windowsPath, fs::path& host) {
  host = machine::to_host(windowsPath);
  std::error_code ec;
  return !host.empty() && fs::is_regular_file(host, ec);
}

std::u16string join(std::u16string_view folder, std::u16string_view name) {
  std::u16string out(folder);
  if (out.empty() || !is_separator(out.back())) out += u'\\';
  out += name;
  return out;
}

DWORD find_bare(std::u16string_view name, FoundModule& out) {
  if (const SystemModule* system = find_system_module(name)) {
    out.system = system;
    out.windowsPath = join(kSystemFolder, system->fileName);
    return NO_ERROR;
  }
  std::u16string program = program_windows_path();
  std::vector<std::u16string> folders = {
      std::u16string(folder_of(program)),
      std::u16string(kSystemFolder),
      std::u16string(kWindowsFolder),
      machine::current_directory(),
  };
  for (size_t i = 0; i < folders.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i; ++j) seen = seen || text::iequals(folders[i], folders[j]);
    if (seen || folders[i].empty()) continue;
    std::u16string candidate = join(folders[i], name);
    if (existing_file(candidate, out.hostPath)) {
      out.windowsPath = std::move(candidate);
      return NO_ERROR;
    }
  }
  return ERROR_MOD_NOT_FOUND;
}

DWORD find_path(std::u16string_view name, FoundModule& out) {
  std::u16string full = machine::full_path(name);
  if (full.empty()) return ERROR_MOD_NOT_FOUND;
  if (text::iequals(folder_of(full), kSystemFolder)) {
    if (const SystemModule* system = find_system_module(file_name_of(full))) {
      out.system = system;
      out.windowsPath = join(kSystemFolder, system->fileName);
      return NO_ERROR;
    }
  }
  if (!existing_file(full, out.hostPath)) return ERROR_MOD_NOT_FOUND;
  out.windowsPath = std::move(full);
  return NO_ERROR;
}

}  // namespace

std::u16string with_default_extension(std::u16string_view name) {
  std::u16string out(name);
  std::u16string_view file = file_name_of(out);
  if (!file.empty() && file.back() == u'.') {
    out.pop_back();
  } else if (file.find(u'.') == std::u16string_view::npos) {
    out += u".dll";
  }
  return out;
}

bool is_bare_name(std::u16string_view name) {
  for (char16_t c : name) {
    if (is_separator(c) || c == u':') return false;
  }
  return true;
}

std::u16string_view file_name_of(std::u16string_view path) {
  size_t cut = path.find_last_of(u"\\/:");
  return cut == std::u16string_view::npos ? path : path.substr(cut + 1);
}

DWORD find_module_file(std::u16string_view name, FoundModule& out) {
  out = FoundModule{};
  if (name.empty()) return ERROR_MOD_NOT_FOUND;
  return is_bare_name(name) ? find_bare(name, out) : find_path(name, out);
}

}  // namespace winplat::modules

// The A forms of the loader's calls: names in the ANSI code page, passed
// on to the W forms.
#include "kernel/ansi_args.h"

#include <win/kernel.h>

#include <cstring>
#include <vector>

using namespace winplat;

WINPLAT_API HMODULE LoadLibraryA(LPCSTR fileName) { return LoadLibraryW(ansi::Arg(fileName).c_str()); }

WINPLAT_API HMODULE LoadLibraryExA(LPCSTR fileName, HANDLE reserved, DWORD flags) {
  return LoadLibraryExW(ansi::Arg(fileName).c_str(), reserved, flags);
}

WINPLAT_API HMODULE GetModuleHandleA(LPCSTR moduleName) {
  return GetModuleHandleW(ansi::Arg(moduleName).c_str());
}

// The protocol of GetModuleFileNameW, in bytes of the ANSI form; a cut
// path is cut between characters, never inside a double-byte one.
WINPLAT_API DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  std::vector<WCHAR> wide(32768);
  DWORD length = GetModuleFileNameW(module, wide.data(), static_cast<DWORD>(wide.size()));
  if (length == 0) return 0;
  std::u16string_view path(wide.data(), length);
  std::string bytes = ansi::narrow(path);
  if (fileName == nullptr) size = 0;
  if (bytes.size() < size) {
    std::memcpy(fileName, bytes.data(), bytes.size() + 1);
    return static_cast<DWORD>(bytes.size());
  }
  if (size > 0) ansi::copy_field(path, fileName, size);
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

// SHGetFolderPathW/A and SHGetKnownFolderPath.
#include "kernel/ansi_args.h"
#include "kernel/system_folders.h"
#include "kernel/text.h"
#include "shell/shell_folders.h"

#include <win/windows.h>

#include <cstring>

using namespace winplat;

namespace {

const HRESULT kFolderMissing = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

// The W answer: S_OK with the path, or the W failure code.
HRESULT folder_path(int csidl, HANDLE token, std::u16string& path) {
  if (token != nullptr) return E_INVALIDARG;
  path = shell::csidl_path(csidl);
  if (path.empty()) return E_INVALIDARG;
  bool create = (csidl & CSIDL_FLAG_CREATE) != 0;
  bool verify = (csidl & CSIDL_FLAG_DONT_VERIFY) == 0;
  if (verify && !shell::ensure_folder(path, create)) return kFolderMissing;
  if (path.size() >= MAX_PATH) return E_FAIL;
  return S_OK;
}

}  // namespace

WINPLAT_API HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path) {
  (void)owner;
  (void)flags;  // folders are never redirected here: current and default agree
  if (path == nullptr) return E_INVALIDARG;
  path[0] = 0;
  std::u16string found;
  HRESULT hr = folder_path(folder, token, found);
  if (hr == S_OK) text::copy_out(found, path, MAX_PATH);
  return hr;
}

WINPLAT_API HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path) {
  (void)owner;
  (void)flags;
  if (path == nullptr) return E_INVALIDARG;
  path[0] = 0;
  std::u16string found;
  HRESULT hr = folder_path(folder, token, found);
  // The A function reports its failures differently from the W one.
  if (hr == kFolderMissing) return S_FALSE;
  if (hr == E_INVALIDARG && token == nullptr) return E_FAIL;
  if (hr != S_OK) return hr;
  std::string narrow = ansi::narrow(found);
  if (narrow.size() >= MAX_PATH) return E_FAIL;
  std::memcpy(path, narrow.c_str(), narrow.size() + 1);
  return S_OK;
}

WINPLAT_API HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID id, DWORD flags, HANDLE token, PWSTR* path) {
  if (path == nullptr) return E_INVALIDARG;
  *path = nullptr;
  // Known folders came with version 6; shell32 of version 5 has no such call.
  if (!folders::vista_or_later()) return E_NOTIMPL;
  if (token != nullptr) return E_INVALIDARG;
  std::u16string found = shell::known_folder_path(id);
  if (found.empty()) return E_INVALIDARG;
  bool verify = (flags & KF_FLAG_DONT_VERIFY) == 0;
  if (verify && !shell::ensure_folder(found, (flags & KF_FLAG_CREATE) != 0)) return kFolderMissing;
  auto* out = static_cast<PWSTR>(CoTaskMemAlloc((found.size() + 1) * sizeof(WCHAR)));
  if (out == nullptr) return E_OUTOFMEMORY;
  text::copy_out(found, out, found.size() + 1);
  *path = out;
  return S_OK;
}

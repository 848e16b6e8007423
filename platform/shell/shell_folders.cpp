#include "shell/shell_folders.h"

#include "kernel/system_folders.h"

#include <win/windows.h>

#include <cstring>

namespace winplat::shell {
namespace {

using Path = std::u16string (*)();

struct CsidlFolder {
  int csidl;
  Path path;
};

std::u16string profile_sub(const char16_t* xp, const char16_t* vista) {
  return folders::user_profile() + (folders::vista_or_later() ? vista : xp);
}

const CsidlFolder kCsidlFolders[] = {
    {CSIDL_PERSONAL, [] { return profile_sub(u"\\My Documents", u"\\Documents"); }},
    {CSIDL_APPDATA, [] { return profile_sub(u"\\Application Data", u"\\AppData\\Roaming"); }},
    {CSIDL_LOCAL_APPDATA,
     [] { return profile_sub(u"\\Local Settings\\Application Data", u"\\AppData\\Local"); }},
    {CSIDL_COMMON_APPDATA,
     [] {
       return folders::vista_or_later() ? folders::common_profile()
                                        : folders::common_profile() + u"\\Application Data";
     }},
    {CSIDL_WINDOWS, [] { return folders::windows(); }},
    {CSIDL_SYSTEM, [] { return folders::system(); }},
    {CSIDL_FONTS, [] { return folders::windows() + u"\\Fonts"; }},
    {CSIDL_PROGRAM_FILES, [] { return std::u16string(u"C:\\Program Files"); }},
};

struct KnownFolder {
  const KNOWNFOLDERID* id;
  Path path;
};

const KnownFolder kKnownFolders[] = {
    {&FOLDERID_LocalAppDataLow, [] { return folders::user_profile() + u"\\AppData\\LocalLow"; }},
    {&FOLDERID_LocalAppData, [] { return folders::user_profile() + u"\\AppData\\Local"; }},
    {&FOLDERID_RoamingAppData, [] { return folders::user_profile() + u"\\AppData\\Roaming"; }},
};

bool same_id(const KNOWNFOLDERID& a, const KNOWNFOLDERID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

bool is_folder(const std::u16string& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool make_folder(const std::u16string& path) {
  if (is_folder(path)) return true;
  size_t cut = path.rfind(u'\\');
  if (cut != std::u16string::npos && cut > 2 && !make_folder(path.substr(0, cut))) return false;
  return CreateDirectoryW(path.c_str(), nullptr) || is_folder(path);
}

}  // namespace

std::u16string csidl_path(int csidl) {
  for (const auto& folder : kCsidlFolders) {
    if (folder.csidl == (csidl & ~CSIDL_FLAG_MASK)) return folder.path();
  }
  return {};
}

std::u16string known_folder_path(const KNOWNFOLDERID& id) {
  for (const auto& folder : kKnownFolders) {
    if (same_id(*folder.id, id)) return folder.path();
  }
  return {};
}

bool ensure_folder(const std::u16string& path, bool create) {
  DWORD saved = GetLastError();  // the shell calls report by HRESULT only
  bool there = create ? make_folder(path) : is_folder(path);
  SetLastError(saved);
  return there;
}

}  // namespace winplat::shell

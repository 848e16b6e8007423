// FindFirstFile, FindNextFile, FindClose.
#include "kernel/find.h"

#include "kernel/text.h"
#include "kernel/wildcard.h"

#include <algorithm>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace winplat::files {
namespace {

// Characters a pattern's last component may not hold ('*' and '?' are
// its wildcards).
bool bad_pattern_char(char16_t c) {
  return c < 0x20 || c == u'<' || c == u'>' || c == u'"' || c == u'|' || c == u':';
}

// The folder part of a pattern as written: everything before its last
// component ("" for a bare name, "C:" for "C:*.txt").
std::u16string_view folder_part(std::u16string_view pattern, std::u16string_view last) {
  return pattern.substr(0, pattern.size() - last.size());
}

// The names of a folder that match, in the order NTFS reports them
// (by upper-cased name), with "." and ".." first outside the root.
std::vector<std::u16string> matching_names(const fs::path& folder, bool root, std::u16string_view pattern) {
  std::vector<std::u16string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::u16string name = text::from_utf8(it->path().filename().string());
    if (name.size() < MAX_PATH && wildcard_match(pattern, name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(),
            [](const std::u16string& a, const std::u16string& b) { return text::upper(a) < text::upper(b); });
  if (!root) {
    for (const char16_t* dots : {u"..", u"."}) {
      if (wildcard_match(pattern, dots)) names.insert(names.begin(), dots);
    }
  }
  return names;
}

}  // namespace

bool FindObject::next(Found& found) {
  while (position_ < names_.size()) {
    const std::u16string& name = names_[position_++];
    DWORD ignored = 0;
    fs::path host = name == u"." ? folder_ : name == u".." ? folder_.parent_path() : folder_ / text::to_utf8(name);
    // A name removed since the search began is passed over.
    if (host_info(host, found.info, ignored)) {
      found.name = name;
      return true;
    }
  }
  return false;
}

HANDLE find_first(const WCHAR* pattern, Found& first, DWORD& error) {
  std::u16string_view given = text::wview(pattern);
  if (given.empty()) {
    error = ERROR_PATH_NOT_FOUND;
    return INVALID_HANDLE_VALUE;
  }
  // "C:\folder\" asks for no name at all.
  if (ends_with_separator(given)) {
    error = ERROR_FILE_NOT_FOUND;
    return INVALID_HANDLE_VALUE;
  }
  std::u16string_view last = last_component(given);
  if (std::any_of(last.begin(), last.end(), bad_pattern_char)) {
    error = ERROR_INVALID_NAME;
    return INVALID_HANDLE_VALUE;
  }
  const std::u16string_view folderPart = folder_part(given, last);
  const std::u16string folderText = folderPart.empty() ? std::u16string(1, u'.') : std::u16string(folderPart);
  Resolved folder;
  struct stat st;
  if (!resolve(folderText.c_str(), folder, error)) return INVALID_HANDLE_VALUE;
  if (::stat(folder.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = ERROR_PATH_NOT_FOUND;
    return INVALID_HANDLE_VALUE;
  }
  bool root = folder.windows.size() <= 3;
  auto search = std::make_shared<FindObject>(folder.host, matching_names(folder.host, root, last));
  if (!search->next(first)) {
    error = ERROR_FILE_NOT_FOUND;
    return INVALID_HANDLE_VALUE;
  }
  return handles::insert(std::move(search));
}

bool find_next(HANDLE find, Found& found, DWORD& error) {
  auto search = handles::lookup_as<FindObject>(find, ObjectKind::Find);
  if (!search) {
    error = ERROR_INVALID_HANDLE;
    return false;
  }
  if (!search->next(found)) {
    error = ERROR_NO_MORE_FILES;
    return false;
  }
  return true;
}

}  // namespace winplat::files

using namespace winplat;

namespace {

void fill(const files::Found& found, WIN32_FIND_DATAW* data) {
  *data = WIN32_FIND_DATAW{};
  data->dwFileAttributes = found.info.attributes;
  data->ftCreationTime = found.info.created;
  data->ftLastAccessTime = found.info.accessed;
  data->ftLastWriteTime = found.info.written;
  data->nFileSizeHigh = static_cast<DWORD>(found.info.size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(found.info.size);
  text::copy_out(found.name, data->cFileName, MAX_PATH);
}

}  // namespace

WINPLAT_API HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData) {
  if (findData == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  files::Found first;
  DWORD error = 0;
  HANDLE find = files::find_first(fileName, first, error);
  if (find == INVALID_HANDLE_VALUE) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  fill(first, findData);
  return find;
}

WINPLAT_API BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW findData) {
  if (findData == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  files::Found found;
  DWORD error = 0;
  if (!files::find_next(find, found, error)) {
    SetLastError(error);
    return FALSE;
  }
  fill(found, findData);
  return TRUE;
}

WINPLAT_API BOOL FindClose(HANDLE find) {
  if (!handles::lookup_as<files::FindObject>(find, ObjectKind::Find)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  handles::remove(find);
  return TRUE;
}

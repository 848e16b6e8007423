// The exported profile functions: the W and A edges over profile_file and
// profile_store, with Windows' rules for small buffers.
#include "kernel/ansi_args.h"
#include "kernel/profile_store.h"
#include "kernel/text.h"

#include <win/kernel.h>

#include <cstring>
#include <vector>

using namespace winplat;
using winplat::ansi::Arg;

namespace {

using Strings = std::vector<std::u16string>;

// What a read gives: a value or a list.
struct Answer {
  bool isList = false;
  std::u16string value;
  Strings items;
  DWORD error = 0;  // set as the last error when not 0
};

template <typename Char>
DWORD put_value(std::basic_string_view<Char> value, Char* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  // A value that does not fit is cut, byte-wise for ANSI texts: callers
  // tell a cut value by the result size - 1 and read again with more room.
  size_t n = value.size() < size ? value.size() : size - 1;
  std::memcpy(buffer, value.data(), n * sizeof(Char));
  buffer[n] = 0;
  return static_cast<DWORD>(n);
}

template <typename Char>
DWORD put_list(const std::vector<std::basic_string<Char>>& items, Char* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  std::basic_string<Char> joined;
  for (const auto& item : items) {
    joined += item;
    joined += Char(0);
  }
  if (joined.size() + 1 <= size) {
    std::memcpy(buffer, joined.data(), joined.size() * sizeof(Char));
    buffer[joined.size()] = 0;
    if (joined.empty() && size > 1) buffer[1] = 0;
    return static_cast<DWORD>(joined.size());
  }
  if (size < 2) {
    buffer[0] = 0;
    return 0;
  }
  std::memcpy(buffer, joined.data(), (size - 2) * sizeof(Char));
  buffer[size - 2] = 0;
  buffer[size - 1] = 0;
  return size - 2;
}

DWORD put(const Answer& a, WCHAR* buffer, DWORD size) {
  if (a.error != 0) SetLastError(a.error);
  return a.isList ? put_list(a.items, buffer, size) : put_value<WCHAR>(a.value, buffer, size);
}

DWORD put(const Answer& a, char* buffer, DWORD size) {
  if (a.error != 0) SetLastError(a.error);
  if (!a.isList) return put_value<char>(ansi::narrow(a.value), buffer, size);
  std::vector<std::string> items;
  for (const auto& item : a.items) items.push_back(ansi::narrow(item));
  return put_list(items, buffer, size);
}

std::u16string_view trim_trailing_blanks(std::u16string_view s) {
  while (!s.empty() && (s.back() == u' ' || s.back() == u'\t')) s.remove_suffix(1);
  return s;
}

Answer read_string(const WCHAR* app, const WCHAR* key, const WCHAR* defaultValue, const WCHAR* fileName) {
  profile::IniFile file;
  DWORD error = profile::load(fileName, file);
  Answer a;
  if (app == nullptr) {
    a.isList = true;
    a.items = file.section_names();
    return a;
  }
  if (key == nullptr) {
    a.isList = true;
    a.items = file.key_names(text::wview(app)).value_or(Strings());
    return a;
  }
  if (auto value = file.value(text::wview(app), text::wview(key))) {
    a.value = std::move(*value);
    return a;
  }
  a.value = std::u16string(trim_trailing_blanks(text::wview(defaultValue)));
  a.error = error != 0 ? error : ERROR_FILE_NOT_FOUND;
  return a;
}

Answer read_section(const WCHAR* app, const WCHAR* fileName) {
  profile::IniFile file;
  DWORD error = profile::load(fileName, file);
  Answer a;
  a.isList = true;
  if (auto lines = file.section_lines(text::wview(app))) {
    a.items = std::move(*lines);
  } else {
    a.error = error != 0 ? error : ERROR_FILE_NOT_FOUND;
  }
  return a;
}

UINT parse_int(std::u16string_view s) {
  bool negative = false;
  if (!s.empty() && (s[0] == u'-' || s[0] == u'+')) {
    negative = s[0] == u'-';
    s.remove_prefix(1);
  }
  unsigned base = 10;
  if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  UINT n = 0;
  for (char16_t c : s) {
    unsigned digit;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (base == 16 && c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10;
    } else if (base == 16 && c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    } else {
      break;
    }
    n = n * base + digit;
  }
  return negative ? 0u - n : n;
}

bool has_line_break(const WCHAR* s) {
  return s != nullptr && text::wview(s).find_first_of(u"\r\n") != std::u16string_view::npos;
}

BOOL finish(DWORD error) {
  if (error == 0) return TRUE;
  SetLastError(error);
  return FALSE;
}

// A list of NUL-ended strings closed by an empty one.
Strings split_list(const WCHAR* list) {
  Strings items;
  while (*list != 0) {
    std::u16string_view item = text::wview(list);
    items.emplace_back(item);
    list += item.size() + 1;
  }
  return items;
}

// The A form of such a list, widened item by item.
std::u16string widen_list(const char* list) {
  std::u16string wide;
  while (*list != 0) {
    size_t n = std::strlen(list);
    wide += codepage::to_wide(std::string_view(list, n), CP_ACP);
    wide += u'\0';
    list += n + 1;
  }
  wide += u'\0';
  return wide;
}

}  // namespace

WINPLAT_API DWORD GetPrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR defaultValue,
                                           LPWSTR returnedString, DWORD size, LPCWSTR fileName) {
  return put(read_string(appName, keyName, defaultValue, fileName), returnedString, size);
}

WINPLAT_API DWORD GetPrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue,
                                           LPSTR returnedString, DWORD size, LPCSTR fileName) {
  return put(read_string(Arg(appName).c_str(), Arg(keyName).c_str(), Arg(defaultValue).c_str(),
                         Arg(fileName).c_str()),
             returnedString, size);
}

WINPLAT_API UINT GetPrivateProfileIntW(LPCWSTR appName, LPCWSTR keyName, INT defaultValue, LPCWSTR fileName) {
  if (appName == nullptr || keyName == nullptr) return static_cast<UINT>(defaultValue);
  Answer a = read_string(appName, keyName, u"", fileName);
  if (a.value.empty()) return static_cast<UINT>(defaultValue);
  return parse_int(a.value);
}

WINPLAT_API UINT GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, INT defaultValue, LPCSTR fileName) {
  return GetPrivateProfileIntW(Arg(appName).c_str(), Arg(keyName).c_str(), defaultValue, Arg(fileName).c_str());
}

WINPLAT_API BOOL WritePrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR string,
                                            LPCWSTR fileName) {
  if (appName == nullptr) return keyName == nullptr && string == nullptr ? TRUE : finish(ERROR_INVALID_PARAMETER);
  if (has_line_break(appName) || has_line_break(keyName) || has_line_break(string)) {
    return finish(ERROR_INVALID_PARAMETER);
  }
  std::u16string_view section = text::wview(appName);
  return finish(profile::update(fileName, [&](profile::IniFile& file) {
    if (keyName == nullptr) return file.remove_section(section);
    if (string == nullptr) return file.remove_key(section, text::wview(keyName));
    return file.set(section, text::wview(keyName), text::wview(string));
  }));
}

WINPLAT_API BOOL WritePrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR string, LPCSTR fileName) {
  return WritePrivateProfileStringW(Arg(appName).c_str(), Arg(keyName).c_str(), Arg(string).c_str(),
                                    Arg(fileName).c_str());
}

WINPLAT_API DWORD GetPrivateProfileSectionW(LPCWSTR appName, LPWSTR returnedString, DWORD size,
                                            LPCWSTR fileName) {
  if (appName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return put(read_section(appName, fileName), returnedString, size);
}

WINPLAT_API DWORD GetPrivateProfileSectionA(LPCSTR appName, LPSTR returnedString, DWORD size, LPCSTR fileName) {
  if (appName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return put(read_section(Arg(appName).c_str(), Arg(fileName).c_str()), returnedString, size);
}

WINPLAT_API BOOL WritePrivateProfileSectionW(LPCWSTR appName, LPCWSTR string, LPCWSTR fileName) {
  if (appName == nullptr || has_line_break(appName)) return finish(ERROR_INVALID_PARAMETER);
  Strings lines;
  if (string != nullptr) {
    lines = split_list(string);
    for (const auto& line : lines) {
      if (has_line_break(line.c_str())) return finish(ERROR_INVALID_PARAMETER);
    }
  }
  std::u16string_view section = text::wview(appName);
  return finish(profile::update(fileName, [&](profile::IniFile& file) {
    return string == nullptr ? file.remove_section(section) : file.replace_section(section, lines);
  }));
}

WINPLAT_API BOOL WritePrivateProfileSectionA(LPCSTR appName, LPCSTR string, LPCSTR fileName) {
  std::u16string wide;
  if (string != nullptr) wide = widen_list(string);
  return WritePrivateProfileSectionW(Arg(appName).c_str(), string ? wide.c_str() : nullptr, Arg(fileName).c_str());
}

WINPLAT_API DWORD GetPrivateProfileSectionNamesW(LPWSTR returnBuffer, DWORD size, LPCWSTR fileName) {
  return put(read_string(nullptr, nullptr, nullptr, fileName), returnBuffer, size);
}

WINPLAT_API DWORD GetPrivateProfileSectionNamesA(LPSTR returnBuffer, DWORD size, LPCSTR fileName) {
  return put(read_string(nullptr, nullptr, nullptr, Arg(fileName).c_str()), returnBuffer, size);
}

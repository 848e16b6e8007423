#include "spooler/text_args.h"

#include "kernel/codepage.h"
#include "kernel/text.h"

#include <cstring>

namespace winplat::spooler {

OptText arg(LPCWSTR text) {
  if (text == nullptr) return std::nullopt;
  return std::u16string(text::wview(text));
}

OptText arg(LPCSTR text) {
  if (text == nullptr) return std::nullopt;
  return codepage::to_wide(text);
}

std::u16string arg_or_empty(LPCWSTR text) { return arg(text).value_or(std::u16string()); }
std::u16string arg_or_empty(LPCSTR text) { return arg(text).value_or(std::u16string()); }

std::vector<std::u16string> arg_list(LPCWSTR list) {
  std::vector<std::u16string> out;
  if (list == nullptr) return out;
  while (*list) {
    std::u16string_view item = text::wview(list);
    out.emplace_back(item);
    list += item.size() + 1;
  }
  return out;
}

std::vector<std::u16string> arg_list(LPCSTR list) {
  std::vector<std::u16string> out;
  if (list == nullptr) return out;
  while (*list) {
    size_t n = std::strlen(list);
    out.push_back(codepage::to_wide(std::string_view(list, n)));
    list += n + 1;
  }
  return out;
}

}  // namespace winplat::spooler

// The forms database: the built-in forms every Windows machine has (in
// the order of their DMPAPER numbers, sizes in 1/1000 mm) and forms the
// user added.
#pragma once

#include <win/types.h>

#include <optional>
#include <string>
#include <vector>

namespace winplat::spooler {

struct FormRecord {
  std::u16string name;
  DWORD flags = 0;  // FORM_BUILTIN or FORM_USER
  SIZEL size{};
  RECTL imageable{};
};

std::vector<FormRecord> all_forms();
std::optional<FormRecord> find_form(std::u16string_view name);
// A Win32 error: ERROR_FILE_EXISTS for a known name, ERROR_INVALID_FORM_SIZE
// for a size or imageable area that is not a page.
DWORD add_form(const FormRecord& form);
// ERROR_INVALID_FORM_NAME for an unknown name, ERROR_INVALID_PARAMETER for
// a built-in form.
DWORD delete_form(std::u16string_view name);

}  // namespace winplat::spooler

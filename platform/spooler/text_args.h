// Text arguments of the W and A entry points, taken into one form: the
// A functions convert from the ANSI code page (CP_ACP) as Windows does.
#pragma once

#include "spooler/pack.h"

#include <win/types.h>

#include <string>
#include <vector>

namespace winplat::spooler {

// Null stays absent.
OptText arg(LPCWSTR text);
OptText arg(LPCSTR text);
// Null is empty.
std::u16string arg_or_empty(LPCWSTR text);
std::u16string arg_or_empty(LPCSTR text);
// A list of NUL-terminated texts closed by an empty one (dependent files).
std::vector<std::u16string> arg_list(LPCWSTR list);
std::vector<std::u16string> arg_list(LPCSTR list);

}  // namespace winplat::spooler

// Unicode case mapping of single UTF-16 code units, as CharUpperW and
// CharLowerW apply it: one unit to one unit, no special casing (U+00DF
// stays as it is).
#pragma once

#include <win/types.h>

namespace winplat::casemap {

char16_t upper(char16_t c);
char16_t lower(char16_t c);

}  // namespace winplat::casemap

// The failing return of a BOOL spooler call.
#pragma once

#include <win/kernel.h>

namespace winplat::spooler {

// Sets the last error and gives FALSE.
inline BOOL fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace winplat::spooler

// Write faults that tests inject into WritePrinter
// (winplat_spooler_inject_write).
#pragma once

#include <win/types.h>

namespace winplat::spooler {

// Counts one WritePrinter of `size` bytes. True when it must fail with
// `error`; otherwise `count` is how many bytes to write (size, or fewer
// for a short write).
bool take_write_fault(DWORD size, DWORD& count, DWORD& error);

}  // namespace winplat::spooler

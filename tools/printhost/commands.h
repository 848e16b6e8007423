// The commands of printhost, each returning the program's exit code:
// 0 done, 1 a step failed (one line on stderr names it and its Win32
// error), 2 a usage error.
#pragma once

#include "options.h"

namespace printhost {

int run_command(const CommandLine& line);

}  // namespace printhost

// FILETIME (100-nanosecond ticks since 1601-01-01 UTC) and host times.
#pragma once

#include <win/types.h>

#include <ctime>

namespace winplat::files {

FILETIME filetime_from_timespec(const struct timespec& t);
struct timespec timespec_from_filetime(const FILETIME& t);

}  // namespace winplat::files

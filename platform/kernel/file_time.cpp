#include "kernel/file_time.h"

namespace winplat::files {
namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kEpochDelta = 11644473600LL;
constexpr int64_t kTicksPerSecond = 10000000LL;

}  // namespace

FILETIME filetime_from_timespec(const struct timespec& t) {
  int64_t ticks = (static_cast<int64_t>(t.tv_sec) + kEpochDelta) * kTicksPerSecond + t.tv_nsec / 100;
  if (ticks < 0) ticks = 0;
  auto u = static_cast<uint64_t>(ticks);
  return FILETIME{static_cast<DWORD>(u), static_cast<DWORD>(u >> 32)};
}

struct timespec timespec_from_filetime(const FILETIME& t) {
  int64_t ticks = static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  struct timespec out;
  out.tv_sec = static_cast<time_t>(ticks / kTicksPerSecond - kEpochDelta);
  out.tv_nsec = static_cast<long>((ticks % kTicksPerSecond) * 100);
  return out;
}

}  // namespace winplat::files

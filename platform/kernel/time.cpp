// Time: tick count, system and local time, FILETIME <-> SYSTEMTIME.
#include <win/kernel.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

constexpr uint64_t kTicksPerSecond = 10000000;  // FILETIME counts 100 ns
constexpr uint64_t kTicksPerDay = kTicksPerSecond * 86400;
// 369 years of 365 days are 134685, plus 89 leap days: 92 years divisible by four, less 1700, 1800
// and 1900.
constexpr int64_t kDaysFrom1601To1970 = 134774;
// FileTimeToSystemTime refuses values with the top bit set.
constexpr uint64_t kMaxFileTime = 0x7FFFFFFFFFFFFFFFull;

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar: the
// year is counted from March so that the leap day ends it.
int64_t days_from_civil(int64_t year, unsigned month, unsigned day) {
  // January and February count as the last months of the previous year. For 1970-01-01 the year
  // becomes 1969, era 4 and year 369 of the era. Day 306 of that year is day 135080 of the era,
  // and 4 * 146097 + 135080 - 719468 = 0.
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are moved down first to get the floor.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // (153 * m + 2) / 5 gives the days before month m, counted from March as 0. For April, m is 1
  // and the result is 31.
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

// The inverse of days_from_civil, with the same eras of 146097 days and years starting in March.
void civil_from_days(int64_t days, int64_t* year, unsigned* month, unsigned* day) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters on the final day of an
  // era: for 146096 the quotient would be 400 without it and is 399 with it.
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned shifted = (5 * dayOfYear + 2) / 153;
  *day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  *month = shifted < 10 ? shifted + 3 : shifted - 9;
  *year = static_cast<int64_t>(yearOfEra) + era * 400 + (*month <= 2 ? 1 : 0);
}

bool leap(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, since it indexes the table. SystemTimeToFileTime checks it earlier in
// the same condition.
unsigned days_in_month(unsigned year, unsigned month) {
  static const unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

uint64_t to_ticks(const FILETIME& t) { return (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; }

FILETIME from_ticks(uint64_t ticks) {
  return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
}

uint64_t now_ticks() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return (static_cast<uint64_t>(ts.tv_sec) + static_cast<uint64_t>(kDaysFrom1601To1970) * 86400) * kTicksPerSecond +
         static_cast<uint64_t>(ts.tv_nsec) / 100;
}

// Seconds east of UTC of the host's time zone now.
int64_t local_bias_seconds() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

SYSTEMTIME system_time_of(uint64_t ticks) {
  auto days = static_cast<int64_t>(ticks / kTicksPerDay);
  uint64_t rest = ticks % kTicksPerDay;
  int64_t year;
  unsigned month, day;
  civil_from_days(days - kDaysFrom1601To1970, &year, &month, &day);
  SYSTEMTIME st;
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  // Day 0 gives 1, Monday. 1970-01-01 is day 134774, and 134775 % 7 = 4, Thursday.
  st.wDayOfWeek = static_cast<WORD>((days + 1) % 7);  // 1601-01-01 was a Monday
  st.wDay = static_cast<WORD>(day);
  st.wHour = static_cast<WORD>(rest / (kTicksPerSecond * 3600));
  st.wMinute = static_cast<WORD>(rest / (kTicksPerSecond * 60) % 60);
  st.wSecond = static_cast<WORD>(rest / kTicksPerSecond % 60);
  st.wMilliseconds = static_cast<WORD>(rest / 10000 % 1000);
  return st;
}

BOOL invalid() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

}  // namespace

WINPLAT_API DWORD GetTickCount() {
  // Windows counts from boot, through sleep; CLOCK_BOOTTIME does too.
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
  // Keeps the low 32 bits, so the count wraps after about 49.7 days. Unsigned subtraction of two
  // readings still gives the elapsed time.
  return static_cast<DWORD>(ms);
}

WINPLAT_API void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  // A finite wait runs once. INFINITE sleeps a day at a time and never returns.
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds == INFINITE ? 86400000 : milliseconds));
  } while (milliseconds == INFINITE);
}

WINPLAT_API void GetSystemTime(LPSYSTEMTIME time) {
  if (time != nullptr) *time = system_time_of(now_ticks());
}

WINPLAT_API void GetLocalTime(LPSYSTEMTIME time) {
  // West of UTC the offset is negative. Its conversion to unsigned wraps, and the modular sum then
  // subtracts the right amount.
  if (time != nullptr) {
    *time = system_time_of(now_ticks() +
                           static_cast<uint64_t>(local_bias_seconds() * static_cast<int64_t>(kTicksPerSecond)));
  }
}

WINPLAT_API void GetSystemTimeAsFileTime(LPFILETIME time) {
  if (time != nullptr) *time = from_ticks(now_ticks());
}

WINPLAT_API BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME fileTime) {
  if (st == nullptr || fileTime == nullptr) return invalid();
  // Year 30827 is the last that fits completely below kMaxFileTime, and years from 1601 keep the
  // day count non-negative. The month is tested before days_in_month uses it. wDayOfWeek is not
  // looked at.
  if (st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 ||
      st->wDay > days_in_month(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 ||
      st->wSecond > 59 || st->wMilliseconds > 999) {
    return invalid();
  }
  int64_t days = days_from_civil(st->wYear, st->wMonth, st->wDay) + kDaysFrom1601To1970;
  uint64_t ticks = static_cast<uint64_t>(days) * kTicksPerDay +
                   ((uint64_t{st->wHour} * 60 + st->wMinute) * 60 + st->wSecond) * kTicksPerSecond +
                   uint64_t{st->wMilliseconds} * 10000;
  *fileTime = from_ticks(ticks);
  return TRUE;
}

WINPLAT_API BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME st) {
  // The null tests come first because to_ticks reads the structure. The limit also keeps the year
  // small enough for a WORD.
  if (fileTime == nullptr || st == nullptr || to_ticks(*fileTime) > kMaxFileTime) return invalid();
  *st = system_time_of(to_ticks(*fileTime));
  return TRUE;
}

namespace {

// Serves both directions, with the sign of the offset as the only difference. The sum is complete
// before the result is stored, so both pointers may name the same FILETIME.
BOOL shift(const FILETIME* in, LPFILETIME out, int64_t seconds) {
  if (in == nullptr || out == nullptr) return invalid();
  // Modular, as the 64-bit sum on Windows.
  *out = from_ticks(to_ticks(*in) + static_cast<uint64_t>(seconds * static_cast<int64_t>(kTicksPerSecond)));
  return TRUE;
}

}  // namespace

WINPLAT_API BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime) {
  return shift(fileTime, localFileTime, local_bias_seconds());
}

WINPLAT_API BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime) {
  // Undoes FileTimeToLocalFileTime as long as the host's offset is the same at both calls.
  return shift(localFileTime, fileTime, -local_bias_seconds());
}

// Both pointers must be valid, as they are read without a test. The values are compared rather
// than subtracted because a 64-bit difference need not fit a LONG.
WINPLAT_API LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
  uint64_t x = to_ticks(*a);
  uint64_t y = to_ticks(*b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

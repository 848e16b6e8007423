// Tick count, system and local time, FILETIME <-> SYSTEMTIME.
#include <win/kernel.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Set before a call that should fail, so that an error code left by an earlier call cannot pass
// for the expected one.
constexpr DWORD kSentinelError = 0xDEADBEEF;

// The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
// file_time is the exact inverse.
uint64_t ticks(const FILETIME& t) { return (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; }
FILETIME file_time(uint64_t v) { return FILETIME{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)}; }

// Puts the host in a fixed time zone for one test.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    // The value is copied into old_ before setenv runs, since setenv may invalidate the pointer
    // that getenv returned.
    const char* old = std::getenv("TZ");
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again. The environment belongs to the whole process, so other
    // threads see the new zone too.
    tzset();
  }
  ~TimeZone() {
    if (hadOld_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Tells an unset TZ from one set to an empty text, so that the destructor restores exactly the
  // state it found.
  bool hadOld_ = false;
  std::string old_;
};

TEST(TimeTest, SystemTimeAndFileTimeConvertBothWays) {
  struct Row {
    SYSTEMTIME st;  // wDayOfWeek as FileTimeToSystemTime gives it
    uint64_t ticks;
  } rows[] = {
      {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},                                  // a Monday
      {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ull},              // a Thursday
      {{2000, 2, 2, 29, 12, 34, 56, 789}, 125963012967890000ull},        // leap day, a Tuesday
      {{2038, 1, 2, 19, 3, 14, 8, 0}, 137919572480000000ull},            // past 32-bit time_t
      {{9999, 12, 5, 31, 23, 59, 59, 999}, 2650467743999990000ull},
  };
  for (const auto& row : rows) {
    FILETIME ft{0xCCCCCCCC, 0xCCCCCCCC};
    SYSTEMTIME in = row.st;
    // No row falls on day 6, so a conversion that took this field into account would not return
    // the expected ticks.
    in.wDayOfWeek = 6;  // ignored on the way in
    ASSERT_TRUE(SystemTimeToFileTime(&in, &ft)) << row.st.wYear;
    EXPECT_EQ(ticks(ft), row.ticks) << row.st.wYear;
    SYSTEMTIME back;
    std::memset(&back, 0xCC, sizeof back);
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    // The structure consists of eight WORDs without padding, so memcmp compares just the fields,
    // and any field left unwritten shows up as 0xCCCC.
    EXPECT_EQ(std::memcmp(&back, &row.st, sizeof back), 0)
        << row.st.wYear << ": day of week " << back.wDayOfWeek << ", day " << back.wDay;
  }
}

TEST(TimeTest, OutOfRangeFieldsAreRefused) {
  // A leap day with every time field at its maximum. It shows that the limits themselves are
  // accepted, while the rows below step over them.
  const SYSTEMTIME good = {2004, 2, 0, 29, 23, 59, 59, 999};
  struct Row {
    const char* what;
    SYSTEMTIME st;
  } rows[] = {
      {"year 1600", {1600, 12, 0, 31, 0, 0, 0, 0}},
      {"year 30828", {30828, 1, 0, 1, 0, 0, 0, 0}},
      {"month 0", {2004, 0, 0, 1, 0, 0, 0, 0}},
      {"month 13", {2004, 13, 0, 1, 0, 0, 0, 0}},
      {"day 0", {2004, 1, 0, 0, 0, 0, 0, 0}},
      {"29 February of 1900", {1900, 2, 0, 29, 0, 0, 0, 0}},
      {"30 February", {2000, 2, 0, 30, 0, 0, 0, 0}},
      {"31 April", {2000, 4, 0, 31, 0, 0, 0, 0}},
      {"hour 24", {2004, 1, 0, 1, 24, 0, 0, 0}},
      {"minute 60", {2004, 1, 0, 1, 0, 60, 0, 0}},
      {"second 60", {2004, 1, 0, 1, 0, 0, 60, 0}},
      {"millisecond 1000", {2004, 1, 0, 1, 0, 0, 0, 1000}},
  };
  FILETIME ft;
  EXPECT_TRUE(SystemTimeToFileTime(&good, &ft));
  for (const auto& row : rows) {
    FILETIME out{0xCCCCCCCC, 0xCCCCCCCC};
    SetLastError(kSentinelError);
    EXPECT_FALSE(SystemTimeToFileTime(&row.st, &out)) << row.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << row.what;
    EXPECT_EQ(ticks(out), 0xCCCCCCCCCCCCCCCCull) << row.what;
  }

  SYSTEMTIME st;
  // The largest value with the top bit clear lies in year 30828, a year that SystemTimeToFileTime
  // refuses above. The two directions therefore have different upper limits, and one tick more is
  // refused here too.
  FILETIME last = file_time(0x7FFFFFFFFFFFFFFFull);
  ASSERT_TRUE(FileTimeToSystemTime(&last, &st));
  EXPECT_EQ(st.wYear, 30828);
  FILETIME beyond = file_time(0x8000000000000000ull);
  SetLastError(kSentinelError);
  EXPECT_FALSE(FileTimeToSystemTime(&beyond, &st));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(TimeTest, LocalTimeUsesTheHostZone) {
  // POSIX zone texts count hours west of UTC, so -9 means nine hours east. The destructor restores
  // the zone even when an ASSERT leaves the test early.
  TimeZone tokyo("JST-9");
  const uint64_t hour = 36000000000ull;
  FILETIME utc = file_time(125963012967890000ull);
  FILETIME local, back;
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  EXPECT_EQ(ticks(local), ticks(utc) + 9 * hour);
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
  EXPECT_EQ(ticks(back), ticks(utc));

  SYSTEMTIME sys, loc;
  GetSystemTime(&sys);
  GetLocalTime(&loc);
  FILETIME a, b;
  ASSERT_TRUE(SystemTimeToFileTime(&sys, &a));
  ASSERT_TRUE(SystemTimeToFileTime(&loc, &b));
  // The unsigned difference is turned into a signed one before the comparison, so a small
  // deviation in either direction stays small. The clocks are read one after the other, and the
  // tolerance of 20000000 ticks is 2 seconds.
  int64_t difference = static_cast<int64_t>(ticks(b) - ticks(a)) - static_cast<int64_t>(9 * hour);
  EXPECT_LT(std::llabs(difference), 20000000) << "local minus system time should be 9 hours";
}

TEST(TimeTest, ClockReadings) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // FILETIME and time_t differ by the 369 years from 1601 to 1970.
  uint64_t expected = (static_cast<uint64_t>(time(nullptr)) + 11644473600ull) * 10000000ull;
  // time() drops the fraction of the second, so up to one second of difference is normal. The
  // limit is 2 seconds.
  EXPECT_LT(std::llabs(static_cast<int64_t>(ticks(now) - expected)), 20000000);

  DWORD before = GetTickCount();
  Sleep(50);
  DWORD elapsed = GetTickCount() - before;  // unsigned: right across a wrap too
  // The lower bound leaves room for rounding to whole milliseconds, the upper one for a busy host
  // that wakes the thread late.
  EXPECT_GE(elapsed, 45u);
  EXPECT_LT(elapsed, 5000u);
}

TEST(TimeTest, CompareFileTimeOrdersBothHalves) {
  struct Row {
    uint64_t a;
    uint64_t b;
    LONG result;
  } rows[] = {
      {5, 5, 0},
      {4, 5, -1},
      {0x100000000ull, 0xFFFFFFFFull, 1},  // the high dword decides first
      {0x8000000000000000ull, 1, 1},       // unsigned
  };
  for (const auto& row : rows) {
    FILETIME a = file_time(row.a), b = file_time(row.b);
    EXPECT_EQ(CompareFileTime(&a, &b), row.result) << row.a << " " << row.b;
    // Swapping the arguments must negate the result, which also covers the equal row, where it
    // stays 0.
    EXPECT_EQ(CompareFileTime(&b, &a), -row.result) << row.a << " " << row.b;
  }
}

}  // namespace

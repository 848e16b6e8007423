#include "system_facts.h"

#include "model_query.h"

#include <win/kernel.h>

#include <cstdlib>

namespace modeldata {

int IsMetricCountry() {
  const int size = GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_ICOUNTRY, nullptr, 0);
  if (size <= 0) return 0;
  TempBlock text(static_cast<size_t>(size) + 1);  // one more byte keeps a NUL after the text
  if (!text) return 0;
  char* digits = reinterpret_cast<char*>(text.data());
  if (GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_ICOUNTRY, digits, size) <= 0) return 0;
  const long country = std::strtol(digits, nullptr, 10);
  return IsMetricCountryCode(static_cast<DWORD>(country)) ? 1 : 0;
}

bool IsWindows95() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (!GetVersionExA(&info)) return false;
  return info.dwPlatformId == 1 && info.dwMajorVersion == 4 && info.dwMinorVersion == 0;
}

}  // namespace modeldata

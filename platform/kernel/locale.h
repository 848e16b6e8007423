// Locales of the machine: the table of languages the platform knows, the
// machine's own locale (machine.ini Locale, with its Country and
// DecimalSeparator as the user's settings) and the calling thread's locale.
#pragma once

#include <win/types.h>

#include <string>

namespace winplat::locale {

struct LocaleRow {
  LANGID language;
  UINT ansiCodePage;
  UINT oemCodePage;
  DWORD country;
  const char16_t* decimalSeparator;
  const char16_t* thousandSeparator;
  const char16_t* isoLanguage;
  const char16_t* isoCountry;
};

// The values of one locale as GetLocaleInfo answers them.
struct LocaleValues {
  LCID lcid = 0;
  UINT ansiCodePage = 1252;
  UINT oemCodePage = 437;
  DWORD country = 1;
  std::u16string decimalSeparator;
  std::u16string thousandSeparator;
  std::u16string isoLanguage;
  std::u16string isoCountry;
};

// The row of a language: the exact LANGID, else the first row of its
// primary language; null for languages the table does not hold.
const LocaleRow* find(LANGID language);

// The machine's locale (machine.ini Locale).
LCID machine_locale();

// LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT and LOCALE_NEUTRAL name the
// machine's locale; other values come back unchanged.
LCID resolve(LCID lcid);

// The values of a locale; false for one the table does not hold. The
// machine's locale carries machine.ini's Country and DecimalSeparator
// unless noUserOverride is set.
bool values(LCID lcid, bool noUserOverride, LocaleValues* out);

// The calling thread's locale; the machine's until SetThreadLocale.
LCID thread_locale();
void set_thread_locale(LCID lcid);

// The ANSI code page that texts of a locale use: the machine's code page
// (machine.ini CodePage) for the machine's locale, the table's otherwise;
// GetACP() for locales the table does not hold.
UINT ansi_code_page(LCID lcid);

// The machine's OEM code page, matching its ANSI code page.
UINT machine_oem_code_page();

}  // namespace winplat::locale

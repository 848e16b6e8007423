// Locales: the language table, the machine's locale from machine.ini, the
// thread locale and GetLocaleInfo.
#include "kernel/locale.h"

#include "kernel/codepage.h"
#include "kernel/machine.h"

#include <win/kernel.h>

#include <cstdio>
#include <cstring>

namespace winplat::locale {
namespace {

// The languages the machine may be set to or a thread may switch to. The
// separators are Windows' defaults for each; the machine's own locale
// takes its user settings from machine.ini instead.
const LocaleRow kRows[] = {
    // language ANSI  OEM  country decimal thousand  ISO 639  ISO 3166
    {0x0409, 1252, 437, 1, u".", u",", u"en", u"US"},
    {0x0809, 1252, 850, 44, u".", u",", u"en", u"GB"},
    {0x0407, 1252, 850, 49, u",", u".", u"de", u"DE"},
    {0x040C, 1252, 850, 33, u",", u"\u00A0", u"fr", u"FR"},
    {0x0410, 1252, 850, 39, u",", u".", u"it", u"IT"},
    {0x0C0A, 1252, 850, 34, u",", u".", u"es", u"ES"},
    {0x0413, 1252, 850, 31, u",", u".", u"nl", u"NL"},
    {0x0406, 1252, 850, 45, u",", u".", u"da", u"DK"},
    {0x041D, 1252, 850, 46, u",", u"\u00A0", u"sv", u"SE"},
    {0x0414, 1252, 850, 47, u",", u"\u00A0", u"nb", u"NO"},
    {0x040B, 1252, 850, 358, u",", u"\u00A0", u"fi", u"FI"},
    {0x0416, 1252, 850, 55, u",", u".", u"pt", u"BR"},
    {0x0816, 1252, 850, 351, u",", u".", u"pt", u"PT"},
    {0x0405, 1250, 852, 420, u",", u"\u00A0", u"cs", u"CZ"},
    {0x040E, 1250, 852, 36, u",", u"\u00A0", u"hu", u"HU"},
    {0x0411, 932, 932, 81, u".", u",", u"ja", u"JP"},
    {0x0804, 936, 936, 86, u".", u",", u"zh", u"CN"},
    {0x0404, 950, 950, 886, u".", u",", u"zh", u"TW"},
    {0x0412, 949, 949, 82, u".", u",", u"ko", u"KR"},
    {0x0419, 1251, 866, 7, u",", u"\u00A0", u"ru", u"RU"},
    {0x0415, 1250, 852, 48, u",", u"\u00A0", u"pl", u"PL"},
    {0x007F, 1252, 437, 1, u".", u",", u"iv", u"IV"},  // the invariant locale
};

// OEM code pages that go with an ANSI code page when the machine's locale
// does not say (its row has another ANSI code page).
struct OemOfAnsi {
  UINT ansi;
  UINT oem;
};
const OemOfAnsi kOemOfAnsi[] = {
    {1252, 437}, {932, 932}, {936, 936}, {949, 949}, {950, 950}, {1250, 852}, {1251, 866},
};

thread_local LCID t_threadLocale = 0;  // 0: not set, the machine's

}  // namespace

const LocaleRow* find(LANGID language) {
  for (const auto& row : kRows) {
    if (row.language == language) return &row;
  }
  // A neutral sub-language (0x0011) or an unlisted one (0x0C09) takes the
  // first row of its primary language.
  for (const auto& row : kRows) {
    if ((row.language & 0x3FF) == (language & 0x3FF)) return &row;
  }
  return nullptr;
}

LCID machine_locale() { return machine::config().locale; }

LCID resolve(LCID lcid) {
  if (lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT || lcid == LOCALE_NEUTRAL) {
    return machine_locale();
  }
  return lcid;
}

bool values(LCID lcid, bool noUserOverride, LocaleValues* out) {
  LCID resolved = resolve(lcid);
  bool machines = LANGIDFROMLCID(resolved) == LANGIDFROMLCID(machine_locale());
  const LocaleRow* row = find(LANGIDFROMLCID(resolved));
  // The machine's locale is always answered, from US defaults where the
  // table does not hold its language.
  if (row == nullptr && machines) row = &kRows[0];
  if (row == nullptr) return false;
  out->lcid = resolved;
  out->ansiCodePage = row->ansiCodePage;
  out->oemCodePage = row->oemCodePage;
  out->country = row->country;
  out->decimalSeparator = row->decimalSeparator;
  out->thousandSeparator = row->thousandSeparator;
  out->isoLanguage = row->isoLanguage;
  out->isoCountry = row->isoCountry;
  if (machines) {
    // The machine's code pages are machine-wide; the user's settings
    // (country, separator) are what the machine says unless asked not to.
    out->ansiCodePage = GetACP();
    out->oemCodePage = machine_oem_code_page();
    if (!noUserOverride) {
      machine::Config c = machine::config();
      out->country = c.country;
      out->decimalSeparator = c.decimalSeparator;
    }
  }
  return true;
}

LCID thread_locale() { return t_threadLocale != 0 ? t_threadLocale : machine_locale(); }

void set_thread_locale(LCID lcid) { t_threadLocale = lcid; }

UINT ansi_code_page(LCID lcid) {
  LocaleValues v;
  return values(lcid, true, &v) ? v.ansiCodePage : GetACP();
}

UINT machine_oem_code_page() {
  UINT ansi = GetACP();
  const LocaleRow* row = find(LANGIDFROMLCID(machine_locale()));
  if (row != nullptr && row->ansiCodePage == ansi) return row->oemCodePage;
  for (const auto& pair : kOemOfAnsi) {
    if (pair.ansi == ansi) return pair.oem;
  }
  return 437;
}

}  // namespace winplat::locale

using namespace winplat;

WINPLAT_API LCID GetUserDefaultLCID() { return locale::machine_locale(); }
WINPLAT_API LCID GetSystemDefaultLCID() { return locale::machine_locale(); }
WINPLAT_API LANGID GetUserDefaultLangID() { return LANGIDFROMLCID(locale::machine_locale()); }
WINPLAT_API LANGID GetSystemDefaultLangID() { return LANGIDFROMLCID(locale::machine_locale()); }

WINPLAT_API LCID GetThreadLocale() { return locale::thread_locale(); }

WINPLAT_API BOOL SetThreadLocale(LCID lcid) {
  LCID resolved = locale::resolve(lcid);
  if (locale::find(LANGIDFROMLCID(resolved)) == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  locale::set_thread_locale(resolved);
  return TRUE;
}

namespace {

enum class ValueKind { Text, Number };

struct LocaleText {
  ValueKind kind;
  DWORD number;
  std::u16string text;
};

// The answer to one LCTYPE; false for types we do not offer.
bool lookup(const locale::LocaleValues& v, LCTYPE type, LocaleText* out) {
  auto number = [out](DWORD n) {
    out->kind = ValueKind::Number;
    out->number = n;
    return true;
  };
  auto text = [out](const std::u16string& t) {
    out->kind = ValueKind::Text;
    out->text = t;
    return true;
  };
  switch (type) {
    case LOCALE_ILANGUAGE:
      return number(LANGIDFROMLCID(v.lcid));
    case LOCALE_ICOUNTRY:
      return number(v.country);
    case LOCALE_IDEFAULTCODEPAGE:
      return number(v.oemCodePage);
    case LOCALE_IDEFAULTANSICODEPAGE:
      return number(v.ansiCodePage);
    case LOCALE_SDECIMAL:
      return text(v.decimalSeparator);
    case LOCALE_STHOUSAND:
      return text(v.thousandSeparator);
    case LOCALE_SISO639LANGNAME:
      return text(v.isoLanguage);
    case LOCALE_SISO3166CTRYNAME:
      return text(v.isoCountry);
    default:
      return false;
  }
}

// Numbers are answered as text the way Windows writes them: decimal, and
// LOCALE_ILANGUAGE as four hex digits ("0409").
std::u16string number_text(LCTYPE type, DWORD n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, type == LOCALE_ILANGUAGE ? "%04X" : "%u",
                static_cast<unsigned>(n));
  return std::u16string(buffer, buffer + std::strlen(buffer));
}

// Shared front of the W and A forms: validates and finds the value.
bool resolve_value(LCID lcid, LCTYPE type, int dataCount, bool hasData, LocaleText* out,
                   locale::LocaleValues* values) {
  if (dataCount < 0 || (dataCount > 0 && !hasData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const LCTYPE flags = LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | LOCALE_RETURN_NUMBER;
  if (!locale::values(lcid, (type & LOCALE_NOUSEROVERRIDE) != 0, values)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (!lookup(*values, type & ~flags, out) ||
      ((type & LOCALE_RETURN_NUMBER) && out->kind != ValueKind::Number)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return false;
  }
  if (out->kind == ValueKind::Number && !(type & LOCALE_RETURN_NUMBER)) {
    out->text = number_text(type & ~flags, out->number);
    out->kind = ValueKind::Text;
  }
  return true;
}

// Copies `size` units when they fit; the two-call size protocol otherwise.
template <typename T>
int answer(const T* value, int size, T* data, int dataCount) {
  if (dataCount == 0) return size;
  if (dataCount < size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(data, value, static_cast<size_t>(size) * sizeof(T));
  return size;
}

}  // namespace

WINPLAT_API int GetLocaleInfoW(LCID lcid, LCTYPE type, LPWSTR data, int dataCount) {
  LocaleText value;
  locale::LocaleValues values;
  if (!resolve_value(lcid, type, dataCount, data != nullptr, &value, &values)) return 0;
  if (value.kind == ValueKind::Number) {
    WCHAR units[2];
    std::memcpy(units, &value.number, sizeof units);
    return answer(units, 2, data, dataCount);
  }
  return answer(value.text.c_str(), static_cast<int>(value.text.size() + 1), data, dataCount);
}

WINPLAT_API int GetLocaleInfoA(LCID lcid, LCTYPE type, LPSTR data, int dataCount) {
  LocaleText value;
  locale::LocaleValues values;
  if (!resolve_value(lcid, type, dataCount, data != nullptr, &value, &values)) return 0;
  if (value.kind == ValueKind::Number) {
    char bytes[4];
    std::memcpy(bytes, &value.number, sizeof bytes);
    return answer(bytes, 4, data, dataCount);
  }
  // Texts come in the locale's own code page unless the caller asks for
  // the machine's.
  UINT cp = (type & LOCALE_USE_CP_ACP) ? CP_ACP : values.ansiCodePage;
  std::string text = codepage::from_wide(std::u16string_view(value.text), cp);
  return answer(text.c_str(), static_cast<int>(text.size() + 1), data, dataCount);
}

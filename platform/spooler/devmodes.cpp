#include "spooler/devmodes.h"

#include "kernel/codepage.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace winplat::spooler::devmodes {
namespace {

// The wide and ANSI forms differ only in their two name fields: 32
// characters of device name at the start and 32 of form name at
// dmFormName. Everything between and after them is the same bytes.
constexpr size_t kWideForm = offsetof(DEVMODEW, dmFormName);
constexpr size_t kAnsiForm = offsetof(DEVMODEA, dmFormName);
constexpr size_t kWideAfterForm = kWideForm + CCHFORMNAME * sizeof(WCHAR);
constexpr size_t kAnsiAfterForm = kAnsiForm + CCHFORMNAME;
constexpr size_t kWideMiddle = CCHDEVICENAME * sizeof(WCHAR);
constexpr size_t kAnsiMiddle = CCHDEVICENAME;
static_assert(kWideForm - kWideMiddle == kAnsiForm - kAnsiMiddle);
static_assert(sizeof(DEVMODEW) - kWideAfterForm == sizeof(DEVMODEA) - kAnsiAfterForm);

WORD read_word(const BYTE* at) {
  WORD v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

void write_word(BYTE* at, WORD v) { std::memcpy(at, &v, sizeof v); }

// A wide name field (NUL-terminated or filling its chars) as ANSI bytes
// in a field of `cap` bytes, cut before a character that would not fit.
void name_to_ansi(const BYTE* wide, size_t chars, BYTE* out, size_t cap) {
  std::u16string name;
  for (size_t i = 0; i < chars; ++i) {
    char16_t c;
    std::memcpy(&c, wide + i * 2, 2);
    if (c == 0) break;
    name += c;
  }
  std::string ansi = codepage::from_wide(name);
  size_t n = 0;
  while (n < ansi.size()) {
    size_t step = codepage::is_lead_byte(CP_ACP, static_cast<BYTE>(ansi[n])) ? 2 : 1;
    if (n + step > cap - 1) break;
    n += step;
  }
  std::memset(out, 0, cap);
  std::memcpy(out, ansi.data(), n);
}

void name_to_wide(const BYTE* ansi, size_t cap, BYTE* out, size_t chars) {
  size_t n = 0;
  while (n < cap && ansi[n] != 0) ++n;
  std::u16string name = codepage::to_wide(std::string_view(reinterpret_cast<const char*>(ansi), n));
  if (name.size() > chars - 1) name.resize(chars - 1);
  std::memset(out, 0, chars * 2);
  std::memcpy(out, name.data(), name.size() * 2);
}

}  // namespace

bool take(const DEVMODEW* devmode, std::vector<BYTE>& out) {
  if (devmode == nullptr || devmode->dmSize < kMinWideSize || devmode->dmSize > sizeof(DEVMODEW)) return false;
  const BYTE* bytes = reinterpret_cast<const BYTE*>(devmode);
  out.assign(bytes, bytes + devmode->dmSize + devmode->dmDriverExtra);
  return true;
}

bool take(const DEVMODEA* devmode, std::vector<BYTE>& out) {
  if (devmode == nullptr || devmode->dmSize < kMinAnsiSize || devmode->dmSize > sizeof(DEVMODEA)) return false;
  const BYTE* in = reinterpret_cast<const BYTE*>(devmode);
  size_t ansiSize = devmode->dmSize;
  // The form name may be cut short by a small dmSize, like the fields.
  size_t formAnsi = std::min<size_t>(CCHFORMNAME, ansiSize > kAnsiForm ? ansiSize - kAnsiForm : 0);
  size_t afterForm = ansiSize > kAnsiAfterForm ? ansiSize - kAnsiAfterForm : 0;
  size_t middle = std::min(ansiSize, kAnsiForm) - kAnsiMiddle;
  size_t wideSize = kWideMiddle + middle + formAnsi * 2 + afterForm;
  out.assign(wideSize + devmode->dmDriverExtra, 0);
  BYTE* w = out.data();
  name_to_wide(in, CCHDEVICENAME, w, CCHDEVICENAME);
  std::memcpy(w + kWideMiddle, in + kAnsiMiddle, middle);
  if (formAnsi == CCHFORMNAME) {
    name_to_wide(in + kAnsiForm, CCHFORMNAME, w + kWideForm, CCHFORMNAME);
  }
  if (afterForm) std::memcpy(w + kWideAfterForm, in + kAnsiAfterForm, afterForm);
  std::memcpy(w + wideSize, in + ansiSize, devmode->dmDriverExtra);
  write_word(w + offsetof(DEVMODEW, dmSize), static_cast<WORD>(wideSize));
  return true;
}

std::vector<BYTE> to_ansi(const std::vector<BYTE>& wide) {
  if (!well_formed(wide)) return {};
  const BYTE* w = wide.data();
  size_t wideSize = read_word(w + offsetof(DEVMODEW, dmSize));
  size_t extra = read_word(w + offsetof(DEVMODEW, dmDriverExtra));
  size_t formWide = std::min<size_t>(CCHFORMNAME * 2, wideSize > kWideForm ? wideSize - kWideForm : 0);
  size_t afterForm = wideSize > kWideAfterForm ? wideSize - kWideAfterForm : 0;
  size_t middle = std::min(wideSize, kWideForm) - kWideMiddle;
  size_t ansiSize = kAnsiMiddle + middle + formWide / 2 + afterForm;
  std::vector<BYTE> out(ansiSize + extra, 0);
  BYTE* a = out.data();
  name_to_ansi(w, CCHDEVICENAME, a, CCHDEVICENAME);
  std::memcpy(a + kAnsiMiddle, w + kWideMiddle, middle);
  if (formWide == CCHFORMNAME * 2) name_to_ansi(w + kWideForm, CCHFORMNAME, a + kAnsiForm, CCHFORMNAME);
  if (afterForm) std::memcpy(a + kAnsiAfterForm, w + kWideAfterForm, afterForm);
  std::memcpy(a + ansiSize, w + wideSize, extra);
  write_word(a + offsetof(DEVMODEA, dmSize), static_cast<WORD>(ansiSize));
  return out;
}

bool well_formed(const std::vector<BYTE>& wide) {
  if (wide.size() < kMinWideSize) return false;
  size_t size = read_word(wide.data() + offsetof(DEVMODEW, dmSize));
  size_t extra = read_word(wide.data() + offsetof(DEVMODEW, dmDriverExtra));
  return size >= kMinWideSize && size <= sizeof(DEVMODEW) && size + extra == wide.size();
}

}  // namespace winplat::spooler::devmodes

// EnumForms, GetForm, AddForm, DeleteForm (level 1). The forms database
// is the machine's; any printer or server handle reaches it.
#include "spooler/fail.h"
#include "spooler/forms.h"
#include "spooler/pack.h"
#include "spooler/printer_handles.h"
#include "spooler/text_args.h"

#include <win/kernel.h>
#include <win/spooler.h>

namespace winplat::spooler {
namespace {

// Packs one form as FORM_INFO_1W or FORM_INFO_1A. The name goes into the packer first because the
// pointer it returns belongs in the record, which is stored last, when all its fields are set.
template <typename Info>
void pack_form(Packer& p, size_t index, const FormRecord& f) {
  Info info{};
  info.Flags = f.flags;
  // A compile-time choice: pName has a different pointer type in each structure, so with a plain
  // if one of the branches would not compile.
  if constexpr (std::is_same_v<Info, FORM_INFO_1W>) {
    info.pName = p.wide(f.name);
  } else {
    info.pName = p.ansi(f.name);
  }
  info.Size = f.size;
  info.ImageableArea = f.imageable;
  p.record(index, info);
}

BOOL enum_forms(HANDLE hPrinter, DWORD level, LPBYTE buffer, DWORD cbBuf, LPDWORD pcbNeeded, LPDWORD pcReturned,
                bool wide) {
  if (!printer_or_server(hPrinter)) return FALSE;
  // The count is cleared before the level and the buffer are checked, so a call that fails after
  // this point reports 0 forms. It gets its real value only when the answer succeeded.
  if (pcReturned == nullptr) return fail(ERROR_INVALID_PARAMETER);
  *pcReturned = 0;
  if (level != 1) return fail(ERROR_INVALID_LEVEL);
  // Read once and used for both the record count and the packing, so a form added meanwhile cannot
  // make the two disagree.
  auto forms = all_forms();
  size_t size = wide ? sizeof(FORM_INFO_1W) : sizeof(FORM_INFO_1A);
  BOOL ok = answer(buffer, cbBuf, pcbNeeded, size, forms.size(), [&](Packer& p) {
    for (size_t i = 0; i < forms.size(); ++i) {
      wide ? pack_form<FORM_INFO_1W>(p, i, forms[i]) : pack_form<FORM_INFO_1A>(p, i, forms[i]);
    }
  });
  if (ok) *pcReturned = static_cast<DWORD>(forms.size());
  return ok;
}

BOOL get_form(HANDLE hPrinter, const OptText& name, DWORD level, LPBYTE buffer, DWORD cbBuf, LPDWORD pcbNeeded,
              bool wide) {
  if (!printer_or_server(hPrinter)) return FALSE;
  if (level != 1) return fail(ERROR_INVALID_LEVEL);
  // A null name becomes an empty result here and so fails with the same error as a name that no
  // form has.
  auto form = name ? find_form(*name) : std::nullopt;
  if (!form) return fail(ERROR_INVALID_FORM_NAME);
  size_t size = wide ? sizeof(FORM_INFO_1W) : sizeof(FORM_INFO_1A);
  return answer(buffer, cbBuf, pcbNeeded, size, 1, [&](Packer& p) {
    wide ? pack_form<FORM_INFO_1W>(p, 0, *form) : pack_form<FORM_INFO_1A>(p, 0, *form);
  });
}

template <typename Info>
BOOL add(HANDLE hPrinter, DWORD level, LPBYTE pForm) {
  if (!printer_or_server(hPrinter)) return FALSE;
  // The level is checked before pForm is read, as it decides which structure the pointer is taken
  // for.
  if (level != 1) return fail(ERROR_INVALID_LEVEL);
  if (pForm == nullptr) return fail(ERROR_INVALID_PARAMETER);
  const auto& in = *reinterpret_cast<const Info*>(pForm);
  // A null name turns into an empty one, which add_form() answers with ERROR_INVALID_FORM_NAME.
  // Flags are passed on as given, and add_form() refuses anything but FORM_USER.
  FormRecord form{arg_or_empty(in.pName), in.Flags, in.Size, in.ImageableArea};
  if (DWORD error = add_form(form)) return fail(error);
  return TRUE;
}

BOOL remove(HANDLE hPrinter, const OptText& name) {
  if (!printer_or_server(hPrinter)) return FALSE;
  // Must come before *name below, which is undefined for an empty optional.
  if (!name) return fail(ERROR_INVALID_FORM_NAME);
  if (DWORD error = delete_form(*name)) return fail(error);
  return TRUE;
}

}  // namespace
}  // namespace winplat::spooler

using namespace winplat::spooler;

WINPLAT_API BOOL EnumFormsW(HANDLE hPrinter, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded,
                            LPDWORD pcReturned) {
  return enum_forms(hPrinter, Level, pForm, cbBuf, pcbNeeded, pcReturned, true);
}

WINPLAT_API BOOL EnumFormsA(HANDLE hPrinter, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded,
                            LPDWORD pcReturned) {
  return enum_forms(hPrinter, Level, pForm, cbBuf, pcbNeeded, pcReturned, false);
}

WINPLAT_API BOOL GetFormW(HANDLE hPrinter, LPCWSTR pFormName, DWORD Level, LPBYTE pForm, DWORD cbBuf,
                          LPDWORD pcbNeeded) {
  return get_form(hPrinter, arg(pFormName), Level, pForm, cbBuf, pcbNeeded, true);
}

// The overload of arg() for narrow text yields the same OptText as the wide one, so both variants
// share one lookup; the last argument only picks the structure of the answer.
WINPLAT_API BOOL GetFormA(HANDLE hPrinter, LPCSTR pFormName, DWORD Level, LPBYTE pForm, DWORD cbBuf,
                          LPDWORD pcbNeeded) {
  return get_form(hPrinter, arg(pFormName), Level, pForm, cbBuf, pcbNeeded, false);
}

WINPLAT_API BOOL AddFormW(HANDLE hPrinter, DWORD Level, LPBYTE pForm) {
  return add<FORM_INFO_1W>(hPrinter, Level, pForm);
}

// The template argument must match the suffix: it fixes how the bytes at pForm are read.
WINPLAT_API BOOL AddFormA(HANDLE hPrinter, DWORD Level, LPBYTE pForm) {
  return add<FORM_INFO_1A>(hPrinter, Level, pForm);
}

WINPLAT_API BOOL DeleteFormW(HANDLE hPrinter, LPCWSTR pFormName) { return remove(hPrinter, arg(pFormName)); }

WINPLAT_API BOOL DeleteFormA(HANDLE hPrinter, LPCSTR pFormName) { return remove(hPrinter, arg(pFormName)); }

// Printer data: GetPrinterData / SetPrinterData and their Ex and A forms.
// Values are kept as the wide functions see them; the A functions convert
// string values through the ANSI code page as Windows does.
#include "kernel/codepage.h"
#include "kernel/text.h"
#include "spooler/drivers.h"
#include "spooler/printer_handles.h"
#include "spooler/printers.h"
#include "spooler/store.h"
#include "spooler/text_args.h"

#include <win/kernel.h>
#include <win/spooler.h>

#include <cstring>

namespace winplat::spooler {
namespace {

// Only these types hold text, so only they change form between the W and A functions; REG_BINARY,
// REG_DWORD and the rest pass through byte for byte.
bool is_string_type(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Copies the UTF-16 units as they lie in memory and adds no terminator. Two characters give 4
// bytes.
std::vector<BYTE> wide_bytes(std::u16string_view text) {
  std::vector<BYTE> out(text.size() * 2);
  std::memcpy(out.data(), text.data(), out.size());
  return out;
}

DataValue text_value(const char16_t* name, std::u16string_view text) {
  // The terminator is part of the stored value, as is usual for registry strings, so it counts in
  // the size get_data reports: a one-character text takes 4 bytes.
  std::u16string withNul(text);
  withNul += u'\0';
  return DataValue{name, REG_SZ, wide_bytes(withNul)};
}

DataValue dword_value(const char16_t* name, DWORD value) {
  DataValue v{name, REG_DWORD, std::vector<BYTE>(4)};
  std::memcpy(v.bytes.data(), &value, 4);
  return v;
}

// What the print server answers about itself.
std::optional<DataValue> server_value(std::u16string_view name) {
  // The table is built anew on each call and searched without regard to case. The server has no
  // data keys, so get_data does not look at the key for a server handle.
  const DataValue values[] = {
      text_value(u"DefaultSpoolDirectory", u"C:\\WINDOWS\\system32\\spool\\PRINTERS"),
      text_value(u"Architecture", kEnvironment),
      dword_value(u"MajorVersion", kDriverVersion),
      dword_value(u"MinorVersion", 0),
  };
  for (const auto& v : values) {
    if (text::iequals(v.name, name)) return v;
  }
  return std::nullopt;
}

// The bytes as the A functions see them.
std::vector<BYTE> to_ansi_bytes(const DataValue& v) {
  if (!is_string_type(v.type)) return v.bytes;
  // Halving the size drops an odd last byte: a 5-byte string value is read as 2 characters, that
  // is 4 bytes.
  std::u16string wide(v.bytes.size() / 2, u'\0');
  std::memcpy(wide.data(), v.bytes.data(), wide.size() * 2);
  std::string ansi = codepage::from_wide(wide);
  return std::vector<BYTE>(ansi.begin(), ansi.end());
}

// The size, not a terminator, ends the text, so the NULs inside a REG_MULTI_SZ do not cut short
// what is handed to the conversion. Other types are copied unchanged, and a size of 0 gives an
// empty value.
std::vector<BYTE> from_ansi_bytes(DWORD type, const BYTE* data, DWORD size) {
  if (!is_string_type(type)) return std::vector<BYTE>(data, data + size);
  std::u16string wide = codepage::to_wide(std::string_view(reinterpret_cast<const char*>(data), size));
  return wide_bytes(wide);
}

// Lets callers read the error both from the return value and from GetLastError. Success leaves the
// last error as it was.
DWORD finish(DWORD result) {
  if (result != ERROR_SUCCESS) SetLastError(result);
  return result;
}

// Common path of the four Get functions: resolve the handle, find the value, bring it to the
// caller's character form, then report type and size before copying. The size check has to follow
// the conversion, because the A form of a string can differ in length from the stored one.
DWORD get_data(HANDLE hPrinter, const OptText& key, const OptText& name, LPDWORD pType, LPBYTE pData, DWORD nSize,
               LPDWORD pcbNeeded, bool wide) {
  auto handle = printer_or_server(hPrinter);
  // printer_or_server has already set the last error, so this return does not need finish.
  if (!handle) return ERROR_INVALID_HANDLE;
  // pcbNeeded is required while pType may be null. An empty key is refused, but an empty value
  // name goes on to the lookup.
  if (!name || !key || key->empty() || pcbNeeded == nullptr) return finish(ERROR_INVALID_PARAMETER);
  std::optional<DataValue> value;
  if (handle->kind == HandleKind::Server) {
    value = server_value(*name);
  } else {
    auto record = load_printer(handle->printerId);
    if (!record) return finish(ERROR_INVALID_HANDLE);
    // The value is copied because found points into record, which is gone at the end of this
    // block.
    if (const DataValue* found = record->find_value(*key, *name)) value = *found;
  }
  if (!value) return finish(ERROR_FILE_NOT_FOUND);
  std::vector<BYTE> bytes = wide ? value->bytes : to_ansi_bytes(*value);
  // Type and size are written before the buffer is judged, so a caller can ask with nSize 0 first:
  // a 4-byte value then answers ERROR_MORE_DATA with *pcbNeeded set to 4.
  if (pType) *pType = value->type;
  *pcbNeeded = static_cast<DWORD>(bytes.size());
  if (nSize < bytes.size()) return finish(ERROR_MORE_DATA);
  // An empty value succeeds even with a null buffer, since nothing is copied.
  if (!bytes.empty()) {
    if (pData == nullptr) return finish(ERROR_INVALID_PARAMETER);
    std::memcpy(pData, bytes.data(), bytes.size());
  }
  return ERROR_SUCCESS;
}

// Common path of the four Set functions. All checks and the text conversion come before the store
// is locked; after that the record is loaded, changed in memory and written back whole.
DWORD set_data(HANDLE hPrinter, const OptText& key, const OptText& name, DWORD type, const BYTE* pData, DWORD cbData,
               bool wide) {
  auto handle = printer_or_server(hPrinter);
  if (!handle) return ERROR_INVALID_HANDLE;
  // A null pData is accepted only with a size of 0, which stores an empty value.
  if (!name || !key || key->empty() || (pData == nullptr && cbData != 0)) return finish(ERROR_INVALID_PARAMETER);
  // The server's own values are the system's, not the caller's to change.
  if (handle->kind == HandleKind::Server) return finish(ERROR_ACCESS_DENIED);
  if ((handle->access & PRINTER_ACCESS_ADMINISTER) == 0) return finish(ERROR_ACCESS_DENIED);
  DataValue value{*name, type,
                  wide ? std::vector<BYTE>(pData, pData + cbData) : from_ansi_bytes(type, pData, cbData)};
  // Held from load to save. The whole record is rewritten, so a change another caller saved in
  // between would otherwise be lost.
  StoreLock lock;
  auto record = load_printer(handle->printerId);
  if (!record) return finish(ERROR_INVALID_HANDLE);
  record->set_value(*key, std::move(value));
  return finish(save_printer(*record));
}

// Works only on values under kDriverDataKey. Because handle_of asks for a printer handle, a
// print-server handle ends as ERROR_INVALID_HANDLE here, not as ERROR_ACCESS_DENIED as in
// set_data.
DWORD delete_data(HANDLE hPrinter, const OptText& name) {
  auto handle = handle_of(hPrinter, HandleKind::Printer);
  if (!handle) return ERROR_INVALID_HANDLE;
  if (!name) return finish(ERROR_INVALID_PARAMETER);
  if ((handle->access & PRINTER_ACCESS_ADMINISTER) == 0) return finish(ERROR_ACCESS_DENIED);
  StoreLock lock;
  auto record = load_printer(handle->printerId);
  if (!record) return finish(ERROR_INVALID_HANDLE);
  // An absent value is reported before the save, so the file is not rewritten for nothing.
  if (!record->delete_value(kDriverDataKey, *name)) return finish(ERROR_FILE_NOT_FOUND);
  return finish(save_printer(*record));
}

// The key for the functions that take none. Being an OptText, it goes through get_data and
// set_data just like a key the caller names.
const OptText kDataKey = std::u16string(kDriverDataKey);

}  // namespace
}  // namespace winplat::spooler

using namespace winplat::spooler;

WINPLAT_API DWORD GetPrinterDataW(HANDLE hPrinter, LPCWSTR pValueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
                                  LPDWORD pcbNeeded) {
  return get_data(hPrinter, kDataKey, arg(pValueName), pType, pData, nSize, pcbNeeded, true);
}

WINPLAT_API DWORD GetPrinterDataA(HANDLE hPrinter, LPCSTR pValueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
                                  LPDWORD pcbNeeded) {
  return get_data(hPrinter, kDataKey, arg(pValueName), pType, pData, nSize, pcbNeeded, false);
}

// The last argument picks the form of the value bytes: true stores them as given, false widens
// string types first.
WINPLAT_API DWORD SetPrinterDataW(HANDLE hPrinter, LPCWSTR pValueName, DWORD Type, const BYTE* pData, DWORD cbData) {
  return set_data(hPrinter, kDataKey, arg(pValueName), Type, pData, cbData, true);
}

WINPLAT_API DWORD SetPrinterDataA(HANDLE hPrinter, LPCSTR pValueName, DWORD Type, const BYTE* pData, DWORD cbData) {
  return set_data(hPrinter, kDataKey, arg(pValueName), Type, pData, cbData, false);
}

WINPLAT_API DWORD DeletePrinterDataW(HANDLE hPrinter, LPCWSTR pValueName) {
  return delete_data(hPrinter, arg(pValueName));
}

WINPLAT_API DWORD DeletePrinterDataA(HANDLE hPrinter, LPCSTR pValueName) {
  return delete_data(hPrinter, arg(pValueName));
}

WINPLAT_API DWORD GetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, LPDWORD pType,
                                    LPBYTE pData, DWORD nSize, LPDWORD pcbNeeded) {
  return get_data(hPrinter, arg(pKeyName), arg(pValueName), pType, pData, nSize, pcbNeeded, true);
}

// Key and value name are turned into OptText by arg for both character forms; the false flag
// concerns only the bytes of the value.
WINPLAT_API DWORD GetPrinterDataExA(HANDLE hPrinter, LPCSTR pKeyName, LPCSTR pValueName, LPDWORD pType, LPBYTE pData,
                                    DWORD nSize, LPDWORD pcbNeeded) {
  return get_data(hPrinter, arg(pKeyName), arg(pValueName), pType, pData, nSize, pcbNeeded, false);
}

WINPLAT_API DWORD SetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, DWORD Type,
                                    const BYTE* pData, DWORD cbData) {
  return set_data(hPrinter, arg(pKeyName), arg(pValueName), Type, pData, cbData, true);
}

WINPLAT_API DWORD SetPrinterDataExA(HANDLE hPrinter, LPCSTR pKeyName, LPCSTR pValueName, DWORD Type,
                                    const BYTE* pData, DWORD cbData) {
  return set_data(hPrinter, arg(pKeyName), arg(pValueName), Type, pData, cbData, false);
}

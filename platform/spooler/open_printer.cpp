// OpenPrinter and ClosePrinter: printer, print-server and port-monitor
// (XcvData) handles.
#include "kernel/text.h"
#include "spooler/devmodes.h"
#include "spooler/fail.h"
#include "spooler/jobs.h"
#include "spooler/ports.h"
#include "spooler/printer_handles.h"
#include "spooler/printers.h"
#include "spooler/store.h"
#include "spooler/text_args.h"

#include <win/kernel.h>
#include <win/spooler.h>

namespace winplat::spooler {
namespace {

constexpr DWORD kGenericRead = 0x80000000;
constexpr DWORD kGenericWrite = 0x40000000;
constexpr DWORD kGenericExecute = 0x20000000;
constexpr DWORD kGenericAll = 0x10000000;
constexpr char16_t kXcvPort[] = u",XcvPort ";
constexpr char16_t kXcvMonitor[] = u",XcvMonitor ";

// Generic rights map onto the printer's own, as the spooler's access
// mapping does. The machine's user administers its printers, so every
// right asked for is granted.
DWORD granted_access(DWORD desired, bool server) {
  if (desired == 0) return server ? SERVER_ACCESS_ENUMERATE : PRINTER_ACCESS_USE;
  DWORD all = server ? SERVER_ALL_ACCESS : PRINTER_ALL_ACCESS;
  DWORD use = server ? SERVER_ACCESS_ENUMERATE : PRINTER_ACCESS_USE;
  // The generic bits are stripped and the rest kept as asked. On a printer, generic read alone
  // becomes PRINTER_ACCESS_USE and generic all becomes PRINTER_ALL_ACCESS.
  DWORD access = desired & ~(kGenericRead | kGenericWrite | kGenericExecute | kGenericAll);
  if (desired & kGenericAll) access |= all;
  if (desired & (kGenericRead | kGenericWrite | kGenericExecute)) access |= use;
  return access;
}

bool starts_with(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && text::iequals(text.substr(0, prefix.size()), prefix);
}

// Fills the handle from the name; a Win32 error.
DWORD resolve_name(std::u16string_view name, PrinterHandle& handle) {
  // A leading server part has to name this machine and is then cut off: \\HOST\Laser leaves Laser,
  // while \\HOST alone leaves nothing and opens the server itself. An Xcv name may follow the
  // server in the same way.
  if (name.size() >= 2 && name[0] == u'\\' && name[1] == u'\\') {
    size_t slash = name.find(u'\\', 2);
    std::u16string_view server = name.substr(0, slash);
    if (!is_local_server(server)) return ERROR_INVALID_PRINTER_NAME;
    handle.serverName = machine_unc();
    name = slash == std::u16string_view::npos ? std::u16string_view() : name.substr(slash + 1);
  }
  if (name.empty()) {
    handle.kind = HandleKind::Server;
    return ERROR_SUCCESS;
  }
  // The Xcv prefixes are tried before printer names. std::size counts the closing NUL, so the
  // offset is one less, here 10 - 1 = 9 characters.
  if (starts_with(name, kXcvPort)) {
    auto port = find_port(name.substr(std::size(kXcvPort) - 1));
    if (!port) return ERROR_INVALID_PRINTER_NAME;
    handle.kind = HandleKind::XcvPort;
    handle.target = port->name;
    return ERROR_SUCCESS;
  }
  if (starts_with(name, kXcvMonitor)) {
    auto monitor = name.substr(std::size(kXcvMonitor) - 1);
    if (!monitor_of_name(monitor)) return ERROR_INVALID_PRINTER_NAME;
    handle.kind = HandleKind::XcvMonitor;
    // A monitor handle keeps the caller's spelling, while a port handle takes the stored name.
    // Either way target is a copy, since name views a string that lives only for the call.
    handle.target = std::u16string(monitor);
    return ERROR_SUCCESS;
  }
  auto printer = find_printer(name);
  if (!printer) return ERROR_INVALID_PRINTER_NAME;
  handle.kind = HandleKind::Printer;
  handle.printerId = printer->id;
  return ERROR_SUCCESS;
}

BOOL open_printer(const OptText& name, LPHANDLE phPrinter, DWORD desired, const OptText& datatype,
                  std::vector<BYTE> devmode) {
  // Checked first because the next line writes through it; from then on a failed open leaves null
  // there.
  if (phPrinter == nullptr) return fail(ERROR_INVALID_PARAMETER);
  *phPrinter = nullptr;
  auto handle = std::make_shared<PrinterHandle>();
  DWORD error = resolve_name(name.value_or(std::u16string()), *handle);
  if (error != ERROR_SUCCESS) return fail(error);
  // Needs the kind that resolve_name has just set. The handle enters the table only after the name
  // was resolved, so a failure above leaves no entry behind.
  handle->access = granted_access(desired, handle->kind == HandleKind::Server);
  handle->datatype = datatype.value_or(std::u16string());
  handle->devmode = std::move(devmode);
  *phPrinter = insert_handle(std::move(handle));
  return TRUE;
}

// PRINTER_DEFAULTS of either form; a device mode that does not hold
// together fails the open.
template <typename Defaults>
BOOL open_with(const OptText& name, LPHANDLE phPrinter, const Defaults* defaults) {
  std::vector<BYTE> devmode;
  // Checked before the name is looked at, so a bad device mode is reported even when the printer
  // name is wrong too. open_printer has not run yet, so the null has to be stored here as well.
  if (defaults && defaults->pDevMode && !devmodes::take(defaults->pDevMode, devmode)) {
    if (phPrinter) *phPrinter = nullptr;
    return fail(ERROR_INVALID_PARAMETER);
  }
  return open_printer(name, phPrinter, defaults ? defaults->DesiredAccess : 0,
                      defaults ? arg(defaults->pDatatype) : std::nullopt, std::move(devmode));
}

}  // namespace

// Gives AddPrinter its handle by id, without a name lookup or an access request. Full access
// includes the delete right that DeletePrinter asks for; datatype and device mode stay empty.
HANDLE open_added_printer(DWORD printerId) {
  auto handle = std::make_shared<PrinterHandle>();
  handle->kind = HandleKind::Printer;
  handle->printerId = printerId;
  handle->access = PRINTER_ALL_ACCESS;
  return insert_handle(std::move(handle));
}

}  // namespace winplat::spooler

using namespace winplat::spooler;

WINPLAT_API BOOL OpenPrinterW(LPCWSTR pPrinterName, LPHANDLE phPrinter, LPPRINTER_DEFAULTSW pDefault) {
  return open_with(arg(pPrinterName), phPrinter, pDefault);
}

WINPLAT_API BOOL OpenPrinterA(LPCSTR pPrinterName, LPHANDLE phPrinter, LPPRINTER_DEFAULTSA pDefault) {
  return open_with(arg(pPrinterName), phPrinter, pDefault);
}

WINPLAT_API BOOL ClosePrinter(HANDLE hPrinter) {
  auto handle = remove_handle(hPrinter);
  if (!handle) return fail(ERROR_INVALID_HANDLE);
  // Waits for a call that still holds this handle's lock, and end_document expects it held. handle
  // is declared before the guard, so the mutex is unlocked before the last reference can free it.
  std::lock_guard<std::mutex> guard(handle->lock);
  // A document left open is ended, so what was spooled is not lost.
  if (handle->document.jobId != 0) end_document(*handle);
  return TRUE;
}

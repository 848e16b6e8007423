// Adding, deleting and listing printers: AddPrinter, DeletePrinter,
// EnumPrinters.
#include "kernel/text.h"
#include "spooler/devmodes.h"
#include "spooler/driver_calls.h"
#include "spooler/drivers.h"
#include "spooler/fail.h"
#include "spooler/jobs.h"
#include "spooler/ports.h"
#include "spooler/printer_handles.h"
#include "spooler/printer_views.h"
#include "spooler/store.h"
#include "spooler/text_args.h"

#include <win/kernel.h>
#include <win/spooler.h>

namespace winplat::spooler {
namespace {

// DeletePrinter tests this bit in the handle's access. A handle opened with no rights asked for
// has only the use right and is refused.
constexpr DWORD kDeleteAccess = 0x00010000;
constexpr char16_t kPrintProcessor[] = u"WinPrint";

HANDLE fail_handle(DWORD error) {
  SetLastError(error);
  return nullptr;
}

// \\HOST\Laser becomes Laser when HOST is this machine. A name with another server, or with no
// second separator, is returned whole for valid_printer_name to judge.
std::u16string without_server(std::u16string name) {
  if (name.size() > 2 && name[0] == u'\\' && name[1] == u'\\') {
    size_t slash = name.find(u'\\', 2);
    if (slash != std::u16string::npos && is_local_server(name.substr(0, slash))) return name.substr(slash + 1);
  }
  return name;
}

// Fills the record from either character form of the level 2 structure, checking as it goes, so
// the first problem decides the error. On failure the record may be half filled, and add_printer
// drops it. Driver and port are stored under the names their lookups return, not as typed.
template <typename Info2>
DWORD read_new_printer(const Info2& in, PrinterRecord& r) {
  r.name = without_server(arg_or_empty(in.pPrinterName));
  if (!valid_printer_name(r.name)) return ERROR_INVALID_PRINTER_NAME;
  auto driver = find_driver(arg_or_empty(in.pDriverName));
  if (!driver) return ERROR_UNKNOWN_PRINTER_DRIVER;
  r.driver = driver->name;
  auto port = find_port(arg_or_empty(in.pPortName));
  if (!port) return ERROR_UNKNOWN_PORT;
  r.port = port->name;
  std::u16string processor = arg_or_empty(in.pPrintProcessor);
  if (!processor.empty() && !text::iequals(processor, kPrintProcessor)) return ERROR_UNKNOWN_PRINTPROCESSOR;
  r.printProcessor = kPrintProcessor;
  std::u16string datatype = arg_or_empty(in.pDatatype);
  if (!datatype.empty() && !known_datatype(datatype)) return ERROR_INVALID_DATATYPE;
  r.datatype = datatype.empty() ? u"RAW" : datatype;
  if (in.Priority > MAX_PRIORITY) return ERROR_INVALID_PRIORITY;
  // 0 means the caller left it open and gives DEF_PRIORITY; values from 1 to MAX_PRIORITY are
  // kept.
  r.priority = in.Priority ? in.Priority : DEF_PRIORITY;
  r.defaultPriority = in.DefaultPriority;
  r.share = arg_or_empty(in.pShareName);
  r.comment = arg_or_empty(in.pComment);
  r.location = arg_or_empty(in.pLocation);
  r.sepFile = arg_or_empty(in.pSepFile);
  r.parameters = arg_or_empty(in.pParameters);
  r.startTime = in.StartTime;
  r.untilTime = in.UntilTime;
  // Local printers are PRINTER_ATTRIBUTE_LOCAL; one declared a network
  // printer keeps that instead. Publishing happens through level 7 only.
  DWORD a = in.Attributes & ~PRINTER_ATTRIBUTE_PUBLISHED;
  // With 0x2008, clearing the published bit leaves 0x0008 and adding local makes 0x0048. With
  // 0x0050 the network bit is set, so local is removed and 0x0010 stays.
  r.attributes = (a & PRINTER_ATTRIBUTE_NETWORK) ? a & ~PRINTER_ATTRIBUTE_LOCAL : a | PRINTER_ATTRIBUTE_LOCAL;
  if (in.pDevMode && !devmodes::take(in.pDevMode, r.devmode)) return ERROR_INVALID_PARAMETER;
  return ERROR_SUCCESS;
}

DWORD store_new_printer(PrinterRecord& r) {
  // One lock spans the name check, the new id and the save, so two adds of the same name cannot
  // both pass. An id of 0 is a failure; list_jobs takes 0 to mean every printer.
  StoreLock lock;
  if (find_printer(r.name)) return ERROR_PRINTER_ALREADY_EXISTS;
  r.id = next_id("printer");
  if (r.id == 0) return ERROR_CANTWRITE;
  return save_printer(r);
}

HANDLE add_printer(const OptText& server, DWORD level, LPBYTE info, bool wide) {
  if (server && !is_local_server(*server)) return fail_handle(ERROR_INVALID_NAME);
  if (level != 2) return fail_handle(ERROR_INVALID_LEVEL);
  if (info == nullptr) return fail_handle(ERROR_INVALID_PARAMETER);
  PrinterRecord r;
  DWORD error = wide ? read_new_printer(*reinterpret_cast<PRINTER_INFO_2W*>(info), r)
                     : read_new_printer(*reinterpret_cast<PRINTER_INFO_2A*>(info), r);
  if (error == ERROR_SUCCESS) error = store_new_printer(r);
  if (error != ERROR_SUCCESS) return fail_handle(error);
  // The interface driver sets the new printer up (printer data, device
  // mode); a printer it refuses is not kept, as on Windows.
  SetLastError(ERROR_SUCCESS);
  // Runs after store_new_printer has released the lock. The last error was cleared so that an old
  // code is not taken for the driver's, and it is read before the removal can change it.
  // ERROR_GEN_FAILURE is used when the driver set none.
  if (!send_printer_event(r, kPrinterEventInitialize, 0)) {
    DWORD driverError = GetLastError();
    StoreLock lock;
    remove_printer_file(r.id);
    return fail_handle(driverError ? driverError : ERROR_GEN_FAILURE);
  }
  return open_added_printer(r.id);
}

DWORD enum_level_ok(DWORD level) { return level == 1 || level == 2 || level == 4 || level == 5; }

BOOL enum_printers(DWORD flags, const OptText& name, DWORD level, LPBYTE buffer, DWORD cbBuf, LPDWORD pcbNeeded,
                   LPDWORD pcReturned, bool wide) {
  if (pcReturned == nullptr) return fail(ERROR_INVALID_PARAMETER);
  *pcReturned = 0;
  // Checked before anything is sized, since the record size and layout depend on the level.
  if (!enum_level_ok(level)) return fail(ERROR_INVALID_LEVEL);
  if (name && !name->empty() && !is_local_server(*name)) return fail(ERROR_INVALID_NAME);
  std::vector<PrinterView> views;
  if (flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_NAME)) {
    // Only a call that names the server passes the machine's name on to the views; otherwise they
    // get an empty one.
    std::u16string server = (name && !name->empty()) ? machine_unc() : std::u16string();
    for (const auto& record : all_printers()) views.push_back(view_printer(record, server, level));
  }
  // answer may run this layout twice. The views were built beforehand, so both passes pack the
  // same texts even if a printer changes meanwhile. The count is set only on success, so a call
  // that just measures leaves it 0.
  BOOL ok = answer(buffer, cbBuf, pcbNeeded, printer_record_size(level, wide), views.size(), [&](Packer& p) {
    for (size_t i = 0; i < views.size(); ++i) pack_printer(p, i, level, views[i], wide);
  });
  if (ok) *pcReturned = static_cast<DWORD>(views.size());
  return ok;
}

}  // namespace
}  // namespace winplat::spooler

using namespace winplat::spooler;

WINPLAT_API HANDLE AddPrinterW(LPCWSTR pName, DWORD Level, LPBYTE pPrinter) {
  return add_printer(arg(pName), Level, pPrinter, true);
}

WINPLAT_API HANDLE AddPrinterA(LPCSTR pName, DWORD Level, LPBYTE pPrinter) {
  return add_printer(arg(pName), Level, pPrinter, false);
}

WINPLAT_API BOOL DeletePrinter(HANDLE hPrinter) {
  auto handle = handle_of(hPrinter, HandleKind::Printer);
  if (!handle) return FALSE;
  if ((handle->access & kDeleteAccess) == 0) return fail(ERROR_ACCESS_DENIED);
  auto record = load_printer(handle->printerId);
  if (!record) return fail(ERROR_INVALID_HANDLE);
  // The driver is told while the printer's record and jobs still exist, and its answer does not
  // stop the delete.
  send_printer_event(*record, kPrinterEventDelete, 0);
  StoreLock lock;
  // list_jobs returns a finished list, so removing files here does not disturb its directory walk.
  // The printer's own record goes last, after its jobs.
  for (const auto& job : list_jobs(record->id)) remove_job(job.id);
  remove_printer_file(record->id);
  return TRUE;
}

WINPLAT_API BOOL EnumPrintersW(DWORD Flags, LPCWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf,
                               LPDWORD pcbNeeded, LPDWORD pcReturned) {
  return enum_printers(Flags, arg(Name), Level, pPrinterEnum, cbBuf, pcbNeeded, pcReturned, true);
}

WINPLAT_API BOOL EnumPrintersA(DWORD Flags, LPCSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf,
                               LPDWORD pcbNeeded, LPDWORD pcReturned) {
  return enum_printers(Flags, arg(Name), Level, pPrinterEnum, cbBuf, pcbNeeded, pcReturned, false);
}

// GetPrinter and SetPrinter.
#include "kernel/machine.h"
#include "kernel/text.h"
#include "spooler/devmodes.h"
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

// Serves both character forms: the handle gives the printer id and the server name, view_printer
// collects what the level needs, and answer receives the size of one record together with the
// callback that packs it.
BOOL get_printer(HANDLE hPrinter, DWORD level, LPBYTE buffer, DWORD cbBuf, LPDWORD pcbNeeded, bool wide) {
  auto handle = handle_of(hPrinter, HandleKind::Printer);
  if (!handle) return FALSE;
  // Levels are checked before the printer is loaded, so an unknown level is reported even when the
  // record no longer exists.
  if (!known_printer_level(level)) return fail(ERROR_INVALID_LEVEL);
  auto record = load_printer(handle->printerId);
  if (!record) return fail(ERROR_INVALID_HANDLE);
  // The server name comes from the handle, not the record, so a printer opened through the
  // machine's name reports names with that prefix.
  PrinterView view = view_printer(*record, handle->serverName, level);
  return answer(buffer, cbBuf, pcbNeeded, printer_record_size(level, wide), 1,
                [&](Packer& p) { pack_printer(p, 0, level, view, wide); });
}

// A SetPrinter request in one form for both entry points. Absent texts
// keep the printer's current value.
struct PrinterInput {
  OptText name, share, port, driver, comment, location, sepFile, printProcessor, datatype, parameters;
  // Tells a request without a device mode from one that carries it. Level 2 leaves the stored one
  // alone when this is false, and level 8 refuses the request.
  bool hasDevmode = false;
  std::vector<BYTE> devmode;
  DWORD attributes = 0, priority = 0, defaultPriority = 0, startTime = 0, untilTime = 0;
  DWORD notSelectedTimeout = 0, retryTimeout = 0;
  DWORD action = 0;
};

// One template reads both the W and the A structure, since arg and devmodes::take accept either
// pointer type. Status and cJobs are not copied, so level 2 cannot change them.
template <typename Info2>
bool read_info2(const Info2& in, PrinterInput& out) {
  out.name = arg(in.pPrinterName);
  out.share = arg(in.pShareName);
  out.port = arg(in.pPortName);
  out.driver = arg(in.pDriverName);
  out.comment = arg(in.pComment);
  out.location = arg(in.pLocation);
  out.sepFile = arg(in.pSepFile);
  out.printProcessor = arg(in.pPrintProcessor);
  out.datatype = arg(in.pDatatype);
  out.parameters = arg(in.pParameters);
  out.attributes = in.Attributes;
  out.priority = in.Priority;
  out.defaultPriority = in.DefaultPriority;
  out.startTime = in.StartTime;
  out.untilTime = in.UntilTime;
  out.hasDevmode = in.pDevMode != nullptr;
  // Fails only when a device mode is present and cannot be taken; a null pointer is a valid
  // request.
  return !out.hasDevmode || devmodes::take(in.pDevMode, out.devmode);
}

template <typename Info5>
void read_info5(const Info5& in, PrinterInput& out) {
  out.name = arg(in.pPrinterName);
  out.port = arg(in.pPortName);
  out.attributes = in.Attributes;
  out.notSelectedTimeout = in.DeviceNotSelectedTimeout;
  out.retryTimeout = in.TransmissionRetryTimeout;
}

// Shared by levels 8 and 9. A null device mode passes here, and read_input decides what that means
// for each level.
template <typename DevmodeInfo>
bool read_devmode_info(const DevmodeInfo& in, PrinterInput& out) {
  out.hasDevmode = in.pDevMode != nullptr;
  return !out.hasDevmode || devmodes::take(in.pDevMode, out.devmode);
}

// Local printers carry PRINTER_ATTRIBUTE_LOCAL; one that says it is a
// network printer keeps that instead. Publishing is level 7's business.
DWORD normalized_attributes(DWORD asked, DWORD current) {
  // The published bit is taken from the current value, whatever was asked. Asking for 0x2050
  // (published, local, network) on an unpublished printer gives 0x10, network alone; asking for 0
  // on a published one gives 0x2040, published and local.
  DWORD a = asked & ~PRINTER_ATTRIBUTE_PUBLISHED;
  a |= current & PRINTER_ATTRIBUTE_PUBLISHED;
  if (a & PRINTER_ATTRIBUTE_NETWORK) return a & ~PRINTER_ATTRIBUTE_LOCAL;
  return a | PRINTER_ATTRIBUTE_LOCAL;
}

// The plain printer name of a name that may carry this machine's prefix.
std::u16string plain_name(const std::u16string& name) {
  // With a local server PC, "\\PC\Office" has its next backslash at index 4, so "\\PC" is tested
  // and "Office" returned. A name with another server's prefix comes back whole, and
  // valid_printer_name then refuses it for its backslashes.
  if (name.size() > 2 && name[0] == u'\\' && name[1] == u'\\') {
    size_t slash = name.find(u'\\', 2);
    if (slash != std::u16string::npos && is_local_server(name.substr(0, slash))) return name.substr(slash + 1);
  }
  return name;
}

DWORD apply_name(PrinterRecord& r, const OptText& name) {
  if (!name) return ERROR_SUCCESS;
  std::u16string plain = plain_name(*name);
  // Must come before the duplicate check: find_printer ignores case too and would find this very
  // printer. This way "office" can become "Office".
  if (text::iequals(plain, r.name)) {
    r.name = plain;
    return ERROR_SUCCESS;
  }
  if (!valid_printer_name(plain)) return ERROR_INVALID_PRINTER_NAME;
  if (find_printer(plain)) return ERROR_PRINTER_ALREADY_EXISTS;
  r.name = plain;
  return ERROR_SUCCESS;
}

DWORD apply_port(PrinterRecord& r, const OptText& port) {
  if (!port) return ERROR_SUCCESS;
  auto found = find_port(*port);
  if (!found) return ERROR_UNKNOWN_PORT;
  // Stores the port's name as the port list spells it, not as the caller typed it.
  r.port = found->name;
  return ERROR_SUCCESS;
}

// Works on the copy that set_printer loaded. An error after some fields have changed therefore
// leaves the stored printer untouched, because the copy is saved only when everything succeeded.
DWORD apply_level2(PrinterRecord& r, const PrinterInput& in) {
  if (in.priority < MIN_PRIORITY || in.priority > MAX_PRIORITY) return ERROR_INVALID_PRIORITY;
  if (in.driver && !find_driver(*in.driver)) return ERROR_UNKNOWN_PRINTER_DRIVER;
  // An empty datatype skips the check and clears the field.
  if (in.datatype && !in.datatype->empty() && !known_datatype(*in.datatype)) return ERROR_INVALID_DATATYPE;
  if (DWORD error = apply_name(r, in.name)) return error;
  if (DWORD error = apply_port(r, in.port)) return error;
  // Takes the driver's own spelling of its name. The dereference relies on the driver check above.
  if (in.driver) r.driver = find_driver(*in.driver)->name;
  // Absent and empty differ: an absent text keeps the old one, while an empty text replaces it and
  // so clears the field.
  auto keep = [](std::u16string& field, const OptText& value) {
    if (value) field = *value;
  };
  keep(r.share, in.share);
  keep(r.comment, in.comment);
  keep(r.location, in.location);
  keep(r.sepFile, in.sepFile);
  keep(r.printProcessor, in.printProcessor);
  keep(r.datatype, in.datatype);
  keep(r.parameters, in.parameters);
  if (in.hasDevmode) r.devmode = in.devmode;
  // The numbers below have no absent form. A caller that wants to change one text has to send the
  // current attributes, priority and times back with it.
  r.attributes = normalized_attributes(in.attributes, r.attributes);
  r.priority = in.priority;
  r.defaultPriority = in.defaultPriority;
  r.startTime = in.startTime;
  r.untilTime = in.untilTime;
  return ERROR_SUCCESS;
}

DWORD apply_level5(PrinterRecord& r, const PrinterInput& in) {
  if (DWORD error = apply_name(r, in.name)) return error;
  if (DWORD error = apply_port(r, in.port)) return error;
  r.attributes = normalized_attributes(in.attributes, r.attributes);
  r.notSelectedTimeout = in.notSelectedTimeout;
  r.retryTimeout = in.retryTimeout;
  return ERROR_SUCCESS;
}

DWORD apply_level7(PrinterRecord& r, DWORD action) {
  // The pending flag is masked off first, so a publish request marked pending counts as a plain
  // publish.
  switch (action & ~DSPRINT_PENDING) {
    case DSPRINT_PUBLISH:
    case DSPRINT_REPUBLISH:
      r.attributes |= PRINTER_ATTRIBUTE_PUBLISHED;
      return ERROR_SUCCESS;
    case DSPRINT_UNPUBLISH:
      r.attributes &= ~PRINTER_ATTRIBUTE_PUBLISHED;
      return ERROR_SUCCESS;
    case DSPRINT_UPDATE:
      // Nothing to refresh without a directory service.
      return ERROR_SUCCESS;
    default:
      return ERROR_INVALID_PARAMETER;
  }
}

// Runs after apply_level on the same copy, so one SetPrinter call can change settings and carry
// out a command, with a single save for both.
DWORD apply_command(PrinterRecord& r, DWORD command, LPBYTE pPrinter, DWORD level) {
  switch (command) {
    case 0:
      // Level 0 carries no data, so together with command 0 there would be nothing to do.
      return level == 0 ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    case PRINTER_CONTROL_PAUSE:
      r.status |= PRINTER_STATUS_PAUSED;
      return ERROR_SUCCESS;
    case PRINTER_CONTROL_RESUME:
      r.status &= ~PRINTER_STATUS_PAUSED;
      return ERROR_SUCCESS;
    case PRINTER_CONTROL_PURGE:
      // Jobs that are still spooling stay. The others are removed at once by job id, independently
      // of the record that set_printer saves afterwards.
      for (const auto& job : list_jobs(r.id)) {
        if ((job.status & JOB_STATUS_SPOOLING) == 0) remove_job(job.id);
      }
      return ERROR_SUCCESS;
    case PRINTER_CONTROL_SET_STATUS:
      // With this command the "buffer" argument carries the status itself.
      r.status = static_cast<DWORD>(reinterpret_cast<uintptr_t>(pPrinter));
      return ERROR_SUCCESS;
    default:
      return ERROR_INVALID_PARAMETER;
  }
}

DWORD read_input(DWORD level, LPBYTE pPrinter, bool wide, PrinterInput& in) {
  // Returns without touching pPrinter, which at level 0 may be null or, for
  // PRINTER_CONTROL_SET_STATUS, a status number and not an address.
  if (level == 0) return ERROR_SUCCESS;
  if (pPrinter == nullptr) return ERROR_INVALID_PARAMETER;
  bool ok = true;
  switch (level) {
    case 2:
      ok = wide ? read_info2(*reinterpret_cast<PRINTER_INFO_2W*>(pPrinter), in)
                : read_info2(*reinterpret_cast<PRINTER_INFO_2A*>(pPrinter), in);
      break;
    case 5:
      if (wide) {
        read_info5(*reinterpret_cast<PRINTER_INFO_5W*>(pPrinter), in);
      } else {
        read_info5(*reinterpret_cast<PRINTER_INFO_5A*>(pPrinter), in);
      }
      break;
    case 7:
      in.action = wide ? reinterpret_cast<PRINTER_INFO_7W*>(pPrinter)->dwAction
                       : reinterpret_cast<PRINTER_INFO_7A*>(pPrinter)->dwAction;
      break;
    case 8:
      ok = wide ? read_devmode_info(*reinterpret_cast<PRINTER_INFO_8W*>(pPrinter), in)
                : read_devmode_info(*reinterpret_cast<PRINTER_INFO_8A*>(pPrinter), in);
      // Level 8 needs a device mode. Level 9 does without: the empty one then removes the user's
      // own in set_user_devmode.
      ok = ok && in.hasDevmode;
      break;
    case 9:
      ok = wide ? read_devmode_info(*reinterpret_cast<PRINTER_INFO_9W*>(pPrinter), in)
                : read_devmode_info(*reinterpret_cast<PRINTER_INFO_9A*>(pPrinter), in);
      break;
    // Levels 1 and 4 end here as well: GetPrinter answers them, but they cannot be set.
    default:
      return ERROR_INVALID_LEVEL;
  }
  return ok ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
}

DWORD apply_level(PrinterRecord& r, DWORD level, const PrinterInput& in) {
  switch (level) {
    case 2: return apply_level2(r, in);
    case 5: return apply_level5(r, in);
    case 7: return apply_level7(r, in.action);
    case 8: r.devmode = in.devmode; return ERROR_SUCCESS;
    case 9: r.set_user_devmode(machine::config().userName, in.devmode); return ERROR_SUCCESS;
    // Reached for level 0 only, as read_input has refused the other levels; the command does the
    // work.
    default: return ERROR_SUCCESS;
  }
}

// The order matters: the input is read and the access checked before the lock is taken, and the
// record is loaded only under it. Level and command then change that copy, and save_printer is the
// one step that writes it.
BOOL set_printer(HANDLE hPrinter, DWORD level, LPBYTE pPrinter, DWORD command, bool wide) {
  auto handle = handle_of(hPrinter, HandleKind::Printer);
  if (!handle) return FALSE;
  PrinterInput in;
  if (DWORD error = read_input(level, pPrinter, wide, in)) return fail(error);
  // The user's own device mode is theirs to change; everything else is
  // the printer's administration.
  DWORD needed = (level == 9 && command == 0) ? PRINTER_ACCESS_USE : PRINTER_ACCESS_ADMINISTER;
  if ((handle->access & needed) == 0) return fail(ERROR_ACCESS_DENIED);
  StoreLock lock;
  auto record = load_printer(handle->printerId);
  if (!record) return fail(ERROR_INVALID_HANDLE);
  if (DWORD error = apply_level(*record, level, in)) return fail(error);
  if (DWORD error = apply_command(*record, command, pPrinter, level)) return fail(error);
  if (DWORD error = save_printer(*record)) return fail(error);
  return TRUE;
}

}  // namespace
}  // namespace winplat::spooler

using namespace winplat::spooler;

WINPLAT_API BOOL GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded) {
  return get_printer(hPrinter, Level, pPrinter, cbBuf, pcbNeeded, true);
}

WINPLAT_API BOOL GetPrinterA(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded) {
  return get_printer(hPrinter, Level, pPrinter, cbBuf, pcbNeeded, false);
}

WINPLAT_API BOOL SetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD Command) {
  return set_printer(hPrinter, Level, pPrinter, Command, true);
}

WINPLAT_API BOOL SetPrinterA(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD Command) {
  return set_printer(hPrinter, Level, pPrinter, Command, false);
}

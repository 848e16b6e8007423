/*
 * Turns a stored printer into the PRINTER_INFO structures callers receive. view_printer first
 * gathers the record and the extras a level needs, then pack_printer writes them at a given index.
 * The layout code exists once, as a template over Wide or Ansi, which supply the structure types
 * and the conversions. The level passed to both steps must be the same, since the view leaves out
 * what other levels would need.
 */
#include "spooler/printer_views.h"

#include "kernel/machine.h"
#include "spooler/devmodes.h"
#include "spooler/driver_calls.h"
#include "spooler/jobs.h"

#include <win/spooler.h>

namespace winplat::spooler {
namespace {

// The server name already starts with two backslashes, so "\\PC" and "Office" give "\\PC\Office".
// Printers opened without a server name show the bare name.
std::u16string full_name(const PrinterView& v) {
  return v.serverName.empty() ? v.record.name : v.serverName + u"\\" + v.record.name;
}

// The W and A sides differ only in their text and device-mode forms.
struct Wide {
  using Info1 = PRINTER_INFO_1W;
  using Info2 = PRINTER_INFO_2W;
  using Info4 = PRINTER_INFO_4W;
  using Info5 = PRINTER_INFO_5W;
  using Info7 = PRINTER_INFO_7W;
  using Info8 = PRINTER_INFO_8W;
  using Info9 = PRINTER_INFO_9W;
  using Text = LPWSTR;
  using Devmode = LPDEVMODEW;
  static Text text(Packer& p, const OptText& t) { return p.wide(t); }
  // Device modes are stored in wide form, so the W side copies the bytes as they are.
  static Devmode devmode(Packer& p, const std::vector<BYTE>& d) { return static_cast<Devmode>(p.bytes(d)); }
};

struct Ansi {
  using Info1 = PRINTER_INFO_1A;
  using Info2 = PRINTER_INFO_2A;
  using Info4 = PRINTER_INFO_4A;
  using Info5 = PRINTER_INFO_5A;
  using Info7 = PRINTER_INFO_7A;
  using Info8 = PRINTER_INFO_8A;
  using Info9 = PRINTER_INFO_9A;
  using Text = LPSTR;
  using Devmode = LPDEVMODEA;
  static Text text(Packer& p, const OptText& t) { return p.ansi(t); }
  // The conversion to the A layout happens only here, at packing time; the view keeps the wide
  // form.
  static Devmode devmode(Packer& p, const std::vector<BYTE>& d) {
    return static_cast<Devmode>(p.bytes(devmodes::to_ansi(d)));
  }
};

// Each case starts from a zeroed structure, so members without a source here, such as the security
// descriptor of level 2, reach the caller as null or 0. Texts and device modes go to the packer
// first, because the record needs the pointers it returns.
template <typename S>
void pack_level(Packer& p, size_t index, DWORD level, const PrinterView& v) {
  const PrinterRecord& r = v.record;
  switch (level) {
    case 1: {
      typename S::Info1 info{};
      // Joined as "name,driver,location". valid_printer_name bars commas, so a comma cannot come
      // from the printer name itself.
      info.pDescription = S::text(p, full_name(v) + u"," + r.driver + u"," + r.location);
      info.pName = S::text(p, full_name(v));
      info.pComment = S::text(p, r.comment);
      p.record(index, info);
      break;
    }
    case 2: {
      typename S::Info2 info{};
      info.pDevMode = S::devmode(p, v.devmode);
      info.pServerName = S::text(p, unless_empty(v.serverName));
      info.pPrinterName = S::text(p, full_name(v));
      info.pShareName = S::text(p, r.share);
      info.pPortName = S::text(p, r.port);
      info.pDriverName = S::text(p, r.driver);
      info.pComment = S::text(p, r.comment);
      info.pLocation = S::text(p, r.location);
      info.pSepFile = S::text(p, r.sepFile);
      info.pPrintProcessor = S::text(p, r.printProcessor);
      info.pDatatype = S::text(p, r.datatype);
      info.pParameters = S::text(p, r.parameters);
      info.Attributes = r.attributes;
      info.Priority = r.priority;
      info.DefaultPriority = r.defaultPriority;
      info.StartTime = r.startTime;
      info.UntilTime = r.untilTime;
      info.Status = r.status;
      info.cJobs = v.jobs;
      p.record(index, info);
      break;
    }
    case 4: {
      typename S::Info4 info{};
      info.pPrinterName = S::text(p, full_name(v));
      info.pServerName = S::text(p, unless_empty(v.serverName));
      info.Attributes = r.attributes;
      p.record(index, info);
      break;
    }
    case 5: {
      typename S::Info5 info{};
      info.pPrinterName = S::text(p, full_name(v));
      info.pPortName = S::text(p, r.port);
      info.Attributes = r.attributes;
      info.DeviceNotSelectedTimeout = r.notSelectedTimeout;
      info.TransmissionRetryTimeout = r.retryTimeout;
      p.record(index, info);
      break;
    }
    case 7: {
      // No directory service: a printer is "published" only by its
      // attribute, and has no object GUID.
      typename S::Info7 info{};
      info.dwAction = (r.attributes & PRINTER_ATTRIBUTE_PUBLISHED) ? DSPRINT_PUBLISH : DSPRINT_UNPUBLISH;
      p.record(index, info);
      break;
    }
    case 8: {
      typename S::Info8 info{};
      info.pDevMode = S::devmode(p, v.devmode);
      p.record(index, info);
      break;
    }
    case 9: {
      typename S::Info9 info{};
      // Stays empty when the user has stored no device mode; the printer's default is not put in
      // its place.
      info.pDevMode = S::devmode(p, v.userDevmode);
      p.record(index, info);
      break;
    }
    default:
      break;
  }
}

// Doubles as the list of supported levels, with 0 meaning unknown. A new level needs a case both
// here and in pack_level, or it would be accepted and then left unpacked.
template <typename S>
size_t record_size(DWORD level) {
  switch (level) {
    case 1: return sizeof(typename S::Info1);
    case 2: return sizeof(typename S::Info2);
    case 4: return sizeof(typename S::Info4);
    case 5: return sizeof(typename S::Info5);
    case 7: return sizeof(typename S::Info7);
    case 8: return sizeof(typename S::Info8);
    case 9: return sizeof(typename S::Info9);
    default: return 0;
  }
}

}  // namespace

PrinterView view_printer(const PrinterRecord& record, std::u16string serverName, DWORD level) {
  PrinterView v;
  v.record = record;
  v.serverName = std::move(serverName);
  // The driver is asked for its default only at the two levels that return it, and only when the
  // printer has no device mode of its own.
  if (level == 2 || level == 8) {
    v.devmode = record.devmode.empty() ? driver_default_devmode(record) : record.devmode;
  }
  if (level == 9) {
    if (const auto* own = record.user_devmode(machine::config().userName)) v.userDevmode = *own;
  }
  // Listing jobs is kept to the one level that reports a count. Jobs already printed or deleted
  // are left out: of three jobs with one printed, cJobs is 2.
  if (level == 2) {
    for (const auto& job : list_jobs(record.id)) {
      if ((job.status & (JOB_STATUS_PRINTED | JOB_STATUS_DELETED)) == 0) ++v.jobs;
    }
  }
  return v;
}

// Asking the W side is enough, because both sides go through the same switch and so know the same
// levels.
bool known_printer_level(DWORD level) { return record_size<Wide>(level) != 0; }

size_t printer_record_size(DWORD level, bool wide) {
  return wide ? record_size<Wide>(level) : record_size<Ansi>(level);
}

void pack_printer(Packer& packer, size_t index, DWORD level, const PrinterView& view, bool wide) {
  if (wide) {
    pack_level<Wide>(packer, index, level, view);
  } else {
    pack_level<Ansi>(packer, index, level, view);
  }
}

}  // namespace winplat::spooler

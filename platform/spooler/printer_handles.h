// The handles OpenPrinter gives out. They are not kernel handles: values
// from their own range (0x50000000 up), valid until ClosePrinter.
#pragma once

#include "kernel/host_fd.h"

#include <win/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace winplat::spooler {

enum class HandleKind { Server, Printer, XcvPort, XcvMonitor };

// The document a printer handle is spooling (StartDocPrinter to
// EndDocPrinter / AbortPrinter).
struct OpenDocument {
  DWORD jobId = 0;
  HostFd data;  // spooler/jobs/<id>.spl, written by WritePrinter
  bool inPage = false;
};

struct PrinterHandle {
  HandleKind kind = HandleKind::Printer;
  DWORD printerId = 0;        // Printer handles
  std::u16string target;      // port or monitor of an Xcv handle
  std::u16string serverName;  // "\\NAME" when opened through this machine's name
  DWORD access = 0;
  std::vector<BYTE> devmode;  // from PRINTER_DEFAULTS, wide form
  std::u16string datatype;    // from PRINTER_DEFAULTS

  std::mutex lock;  // guards document
  OpenDocument document;
};

HANDLE insert_handle(std::shared_ptr<PrinterHandle> handle);
std::shared_ptr<PrinterHandle> find_handle(HANDLE handle);
std::shared_ptr<PrinterHandle> remove_handle(HANDLE handle);

// The handle when it is open and of the kind; else null with the last
// error ERROR_INVALID_HANDLE.
std::shared_ptr<PrinterHandle> handle_of(HANDLE handle, HandleKind kind);
// A printer or print-server handle.
std::shared_ptr<PrinterHandle> printer_or_server(HANDLE handle);

}  // namespace winplat::spooler

namespace winplat::spooler {
// A handle with PRINTER_ALL_ACCESS on a printer (AddPrinter's answer).
HANDLE open_added_printer(DWORD printerId);
}  // namespace winplat::spooler

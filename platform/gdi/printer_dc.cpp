#include "gdi/printer_dc.h"

#include <win/kernel.h>
#include <win/spooler.h>

#include "gdi/engine_surface.h"

namespace winplat::gdi {
namespace {

// The spooler's word on a job: deleted (or being deleted) jobs, and jobs
// the spooler no longer knows, are cancelled.
bool spooler_cancelled(HANDLE printer, DWORD jobId) {
  DWORD saved = GetLastError();
  DWORD needed = 0;
  bool cancelled = false;
  if (!GetJobW(printer, jobId, 1, nullptr, 0, &needed)) {
    if (GetLastError() == ERROR_INSUFFICIENT_BUFFER && needed >= sizeof(JOB_INFO_1W)) {
      std::vector<BYTE> buffer(needed);
      if (GetJobW(printer, jobId, 1, buffer.data(), needed, &needed)) {
        DWORD status = reinterpret_cast<const JOB_INFO_1W*>(buffer.data())->Status;
        cancelled = (status & (JOB_STATUS_DELETING | JOB_STATUS_DELETED)) != 0;
      }
    } else if (GetLastError() == ERROR_INVALID_PARAMETER) {
      cancelled = true;
    }
  }
  SetLastError(saved);
  return cancelled;
}

}  // namespace

void keep_error_or(DWORD fallback) {
  if (GetLastError() == 0) SetLastError(fallback);
}

std::shared_ptr<PrinterDC> lookup_dc(HDC dc) {
  auto found = objects::lookup_as<PrinterDC>(dc, ObjectKind::DC);
  if (!found) SetLastError(ERROR_INVALID_HANDLE);
  return found;
}

int PrinterDC::event(int escape, ULONG inSize, PVOID in, ULONG outSize, PVOID out) const {
  return ui.event(binding.printer.get(), handle, escape, inSize, in, outSize, out);
}

std::unique_ptr<DevicePdev> PrinterDC::enable_pdev(std::vector<BYTE> devmode) {
  DevicePdev::Setup setup;
  setup.devmode = std::move(devmode);
  setup.deviceName = binding.printerName;
  setup.logAddress = binding.portName;
  setup.printer = binding.printer.get();
  std::weak_ptr<PrintJob> weak = job;
  setup.abortCheck = [weak] {
    auto current = weak.lock();
    if (!current || !current->active) return false;
    return current->cancelled || spooler_cancelled(current->printer, current->id);
  };
  return DevicePdev::enable(driver, std::move(setup));
}

bool PrinterDC::abort_document() {
  job->cancelled = true;
  event(DOCUMENTEVENT_ABORTDOC);
  if (auto endDoc = hook<PFN_DrvEndDoc>(INDEX_DrvEndDoc)) {
    engine::SurfaceLock lock(pdev->surface());
    endDoc(lock.surfobj(), ED_ABORTDOC);
  }
  bool aborted = AbortPrinter(binding.printer.get()) != FALSE;
  job->active = false;
  state = DocState::Idle;
  return aborted;
}

}  // namespace winplat::gdi

// The platform's own spooler calls for tests and the host program
// (win/winplat.h): making ports and finding a job's bytes.
#include "kernel/text.h"
#include "spooler/jobs.h"
#include "spooler/ports.h"
#include "spooler/printers.h"
#include "spooler/text_args.h"

#include <win/kernel.h>
#include <win/spooler.h>
#include <win/winplat.h>

#include <cstring>

namespace winplat::spooler {
namespace {

BOOL result(DWORD error) {
  if (error == ERROR_SUCCESS) return TRUE;
  SetLastError(error);
  return FALSE;
}

// The printer id a name filter stands for: 0 for any (NULL), nullopt for
// a printer that does not exist.
std::optional<DWORD> printer_filter(LPCWSTR printerName) {
  if (printerName == nullptr) return 0;
  auto printer = find_printer(text::wview(printerName));
  if (!printer) return std::nullopt;
  return printer->id;
}

}  // namespace
}  // namespace winplat::spooler

using namespace winplat::spooler;

WINPLAT_API BOOL winplat_spooler_add_tcpip_port(LPCWSTR portName, LPCWSTR address) {
  if (portName == nullptr || address == nullptr || *address == 0) return result(ERROR_INVALID_PARAMETER);
  return result(add_port(PortRecord{arg_or_empty(portName), PortMonitor::TcpIp, arg_or_empty(address), false}));
}

WINPLAT_API BOOL winplat_spooler_add_local_port(LPCWSTR portName) {
  if (portName == nullptr) return result(ERROR_INVALID_PARAMETER);
  return result(add_port(PortRecord{arg_or_empty(portName), PortMonitor::Local, {}, false}));
}

WINPLAT_API BOOL winplat_spooler_job_file(LPCWSTR printerName, DWORD jobId, char* hostPath, DWORD size) {
  auto printer = printer_filter(printerName);
  auto job = load_job(jobId);
  if (!printer || !job || (*printer != 0 && job->printerId != *printer)) return result(ERROR_INVALID_PARAMETER);
  std::string path = job_data_path(jobId).string();
  if (hostPath == nullptr || size < path.size() + 1) return result(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(hostPath, path.c_str(), path.size() + 1);
  return TRUE;
}

WINPLAT_API DWORD winplat_spooler_last_job(LPCWSTR printerName) {
  auto printer = printer_filter(printerName);
  if (!printer) return 0;
  DWORD last = 0;
  for (const auto& job : list_jobs(*printer)) {
    if (job.status & JOB_STATUS_PRINTED) last = job.id;
  }
  return last;
}

// Spooling a document: StartDocPrinter makes the job and its data file,
// WritePrinter appends to it, EndDocPrinter finishes the job and writes
// it to its output, AbortPrinter removes it.
#include "kernel/file_host.h"
#include "kernel/machine.h"
#include "kernel/text.h"
#include "spooler/drivers.h"
#include "spooler/fail.h"
#include "spooler/jobs.h"
#include "spooler/store.h"
#include "spooler/text_args.h"
#include "spooler/write_faults.h"

#include <win/kernel.h>
#include <win/spooler.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace winplat::spooler {
namespace {

struct DocInput {
  OptText document;
  OptText output;
  OptText datatype;
};

SYSTEMTIME now_utc() {
  auto now = std::chrono::system_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  return SYSTEMTIME{static_cast<WORD>(tm.tm_year + 1900), static_cast<WORD>(tm.tm_mon + 1),
                    static_cast<WORD>(tm.tm_wday),        static_cast<WORD>(tm.tm_mday),
                    static_cast<WORD>(tm.tm_hour),        static_cast<WORD>(tm.tm_min),
                    static_cast<WORD>(tm.tm_sec),         static_cast<WORD>(ms % 1000)};
}

// The output name must be a path the machine can hold in a folder that
// exists; the file itself is written when the job is finished.
DWORD check_output(const std::u16string& output) {
  DWORD error = ERROR_SUCCESS;
  fs::path host = machine::to_host(output, &error);
  if (host.empty()) return error;
  std::error_code ec;
  if (!fs::is_directory(host.parent_path(), ec)) return ERROR_PATH_NOT_FOUND;
  if (fs::is_directory(host, ec)) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

JobRecord new_job(const PrinterHandle& handle, const PrinterRecord& printer, const DocInput& doc,
                  std::u16string datatype) {
  auto config = machine::config();
  JobRecord job;
  job.printerId = printer.id;
  job.printerName = printer.name;
  job.machine = machine_unc();
  job.user = config.userName;
  job.notifyName = config.userName;
  job.document = doc.document.value_or(std::u16string());
  job.datatype = std::move(datatype);
  job.printProcessor = printer.printProcessor;
  job.parameters = printer.parameters;
  job.driver = printer.driver;
  job.outputFile = doc.output.value_or(std::u16string());
  job.status = JOB_STATUS_SPOOLING;
  job.priority = printer.defaultPriority ? printer.defaultPriority : DEF_PRIORITY;
  job.submitted = now_utc();
  job.devmode = !handle.devmode.empty() ? handle.devmode : printer.devmode;
  return job;
}

DWORD start_document(PrinterHandle& handle, const DocInput& doc) {
  if (handle.document.jobId != 0) return ERROR_INVALID_PRINTER_STATE;
  auto printer = load_printer(handle.printerId);
  if (!printer) return ERROR_INVALID_HANDLE;
  std::u16string datatype = doc.datatype.value_or(u"");
  if (datatype.empty()) datatype = handle.datatype;
  if (datatype.empty()) datatype = printer->datatype.empty() ? u"RAW" : printer->datatype;
  if (!known_datatype(datatype)) return ERROR_INVALID_DATATYPE;
  if (doc.output && !doc.output->empty()) {
    DWORD error = check_output(*doc.output);
    if (error != ERROR_SUCCESS) return error;
  }
  JobRecord job = new_job(handle, *printer, doc, datatype);
  job.id = next_id("job");
  if (job.id == 0) return ERROR_NO_SPOOL_SPACE;
  StoreLock lock;
  int fd = ::open(job_data_path(job.id).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return files::error_from_errno(errno);
  HostFd data(fd);
  DWORD error = save_job(job);
  if (error != ERROR_SUCCESS) {
    remove_job(job.id);
    return error;
  }
  handle.document.jobId = job.id;
  handle.document.data = std::move(data);
  handle.document.inPage = false;
  return ERROR_SUCCESS;
}

DWORD start_doc(HANDLE hPrinter, DWORD level, const DocInput& doc) {
  auto handle = handle_of(hPrinter, HandleKind::Printer);
  if (!handle) return 0;
  if (level != 1) return (SetLastError(ERROR_INVALID_LEVEL), 0);
  std::lock_guard<std::mutex> guard(handle->lock);
  DWORD error = start_document(*handle, doc);
  if (error != ERROR_SUCCESS) return (SetLastError(error), 0);
  return handle->document.jobId;
}

bool cancelled(DWORD jobId) {
  auto job = load_job(jobId);
  return !job || (job->status & (JOB_STATUS_DELETING | JOB_STATUS_DELETED)) != 0;
}

// One write(2) loop; false with the error when the host refuses.
bool write_all(int fd, const BYTE* data, size_t size, DWORD& error) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? files::error_from_errno(errno) : ERROR_DISK_FULL;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Locks a printer handle that has a document open; null with the last
// error set otherwise.
struct OpenDoc {
  std::shared_ptr<PrinterHandle> handle;
  std::unique_lock<std::mutex> guard;
  explicit operator bool() const { return handle != nullptr; }
};

OpenDoc open_doc(HANDLE hPrinter) {
  auto handle = handle_of(hPrinter, HandleKind::Printer);
  if (!handle) return {};
  std::unique_lock<std::mutex> guard(handle->lock);
  if (handle->document.jobId == 0) {
    SetLastError(ERROR_SPL_NO_STARTDOC);
    return {};
  }
  return OpenDoc{std::move(handle), std::move(guard)};
}

void close_document(PrinterHandle& handle) {
  handle.document.data.reset();
  handle.document.jobId = 0;
  handle.document.inPage = false;
}

}  // namespace

BOOL end_document(PrinterHandle& handle) {
  DWORD jobId = handle.document.jobId;
  close_document(handle);
  StoreLock lock;
  auto job = load_job(jobId);
  if (!job) return TRUE;  // deleted meanwhile
  if (job->status & (JOB_STATUS_DELETING | JOB_STATUS_DELETED)) {
    remove_job(jobId);
    return TRUE;
  }
  job->status &= ~(JOB_STATUS_SPOOLING | JOB_STATUS_RESTART);
  DWORD error = ERROR_SUCCESS;
  // A paused job waits in the queue; it prints when resumed.
  if ((job->status & JOB_STATUS_PAUSED) == 0) {
    error = deliver_job(*job);
    if (error == ERROR_SUCCESS) {
      job->status |= JOB_STATUS_PRINTED;
      job->pagesPrinted = job->totalPages;
      job->delivered = true;
    } else {
      job->status |= JOB_STATUS_ERROR;
    }
  }
  DWORD saved = save_job(*job);
  if (error == ERROR_SUCCESS) error = saved;
  if (error != ERROR_SUCCESS) return fail(error);
  return TRUE;
}

}  // namespace winplat::spooler

using namespace winplat::spooler;

WINPLAT_API DWORD StartDocPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pDocInfo) {
  auto* info = reinterpret_cast<const DOC_INFO_1W*>(pDocInfo);
  if (info == nullptr) return (SetLastError(ERROR_INVALID_PARAMETER), 0);
  return start_doc(hPrinter, Level, DocInput{arg(info->pDocName), arg(info->pOutputFile), arg(info->pDatatype)});
}

WINPLAT_API DWORD StartDocPrinterA(HANDLE hPrinter, DWORD Level, LPBYTE pDocInfo) {
  auto* info = reinterpret_cast<const DOC_INFO_1A*>(pDocInfo);
  if (info == nullptr) return (SetLastError(ERROR_INVALID_PARAMETER), 0);
  return start_doc(hPrinter, Level, DocInput{arg(info->pDocName), arg(info->pOutputFile), arg(info->pDatatype)});
}

WINPLAT_API BOOL StartPagePrinter(HANDLE hPrinter) {
  OpenDoc doc = open_doc(hPrinter);
  if (!doc) return FALSE;
  DWORD jobId = doc.handle->document.jobId;
  if (cancelled(jobId)) return fail(ERROR_PRINT_CANCELLED);
  DWORD error = update_job(jobId, [](JobRecord& job) { ++job.totalPages; });
  if (error != ERROR_SUCCESS) return fail(error);
  doc.handle->document.inPage = true;
  return TRUE;
}

WINPLAT_API BOOL EndPagePrinter(HANDLE hPrinter) {
  OpenDoc doc = open_doc(hPrinter);
  if (!doc) return FALSE;
  doc.handle->document.inPage = false;
  return TRUE;
}

WINPLAT_API BOOL WritePrinter(HANDLE hPrinter, LPVOID pBuf, DWORD cbBuf, LPDWORD pcWritten) {
  if (pcWritten) *pcWritten = 0;
  OpenDoc doc = open_doc(hPrinter);
  if (!doc) return FALSE;
  if (pcWritten == nullptr || (pBuf == nullptr && cbBuf != 0)) return fail(ERROR_INVALID_PARAMETER);
  if (cancelled(doc.handle->document.jobId)) return fail(ERROR_PRINT_CANCELLED);
  DWORD count = cbBuf;
  DWORD faultError = 0;
  if (take_write_fault(cbBuf, count, faultError)) return fail(faultError);
  DWORD error = 0;
  if (!write_all(doc.handle->document.data.get(), static_cast<const BYTE*>(pBuf), count, error)) return fail(error);
  *pcWritten = count;
  return TRUE;
}

WINPLAT_API BOOL EndDocPrinter(HANDLE hPrinter) {
  OpenDoc doc = open_doc(hPrinter);
  if (!doc) return FALSE;
  return end_document(*doc.handle);
}

WINPLAT_API BOOL AbortPrinter(HANDLE hPrinter) {
  OpenDoc doc = open_doc(hPrinter);
  if (!doc) return FALSE;
  DWORD jobId = doc.handle->document.jobId;
  close_document(*doc.handle);
  StoreLock lock;
  remove_job(jobId);
  return TRUE;
}

// Print jobs: a record per job (spooler/jobs/<id>.ini) and its bytes
// (spooler/jobs/<id>.spl). Jobs stay after they printed, so tests and
// the host program can read what was sent; a cancelled or aborted job
// is removed with its bytes.
#pragma once

#include "spooler/printer_handles.h"
#include "spooler/printers.h"

#include <win/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace winplat::spooler {

struct JobRecord {
  DWORD id = 0;
  DWORD printerId = 0;
  std::u16string printerName;
  std::u16string machine;  // "\\NAME"
  std::u16string user;
  std::u16string document;
  std::u16string notifyName;
  std::u16string datatype;
  std::u16string printProcessor;
  std::u16string parameters;
  std::u16string driver;
  std::u16string statusText;
  std::u16string outputFile;  // Windows path the finished job is written to
  DWORD status = 0;           // JOB_STATUS_*
  DWORD priority = 1;
  DWORD startTime = 0;
  DWORD untilTime = 0;
  DWORD totalPages = 0;
  DWORD pagesPrinted = 0;
  bool delivered = false;  // written to its output (file or port) once
  SYSTEMTIME submitted{};
  std::vector<BYTE> devmode;
};

std::filesystem::path job_data_path(DWORD id);
std::optional<JobRecord> load_job(DWORD id);
// Jobs of one printer (0: of every printer), by id.
std::vector<JobRecord> list_jobs(DWORD printerId);
// Callers hold the StoreLock for these.
DWORD save_job(const JobRecord& job);
void remove_job(DWORD id);

// Loads, changes and saves a job under the store lock; a Win32 error
// (ERROR_INVALID_PARAMETER for an unknown job, as GetJob reports it).
DWORD update_job(DWORD id, const std::function<void(JobRecord&)>& change);

// Writes a finished job's bytes where it was asked to go (its output file
// or a file port); nothing for other ports. A Win32 error.
DWORD deliver_job(const JobRecord& job);

// Datatypes the print processor takes.
bool known_datatype(std::u16string_view datatype);

// Ends the handle's open document as EndDocPrinter does (the handle's
// lock is held by the caller); FALSE with the last error on failure.
BOOL end_document(PrinterHandle& handle);

}  // namespace winplat::spooler

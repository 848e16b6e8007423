// GetJob, SetJob and EnumJobs (levels 1 and 2).
#include "kernel/text.h"
#include "spooler/devmodes.h"
#include "spooler/fail.h"
#include "spooler/jobs.h"
#include "spooler/pack.h"
#include "spooler/printer_handles.h"
#include "spooler/store.h"
#include "spooler/text_args.h"

#include <win/kernel.h>
#include <win/spooler.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace winplat::spooler {
namespace {

// A job with the two values its record does not hold. job_views() works them out afresh for each
// call, as they change while the queue moves and data is spooled.
struct JobView {
  JobRecord job;
  DWORD position = 0;
  DWORD size = 0;
};

// Fills the fields that levels 1 and 2 share. The text function is passed in so that one body
// serves both character widths: it stores a string in the packer and returns the pointer type that
// Info expects.
template <typename Info, typename Text>
void fill_common(Packer& p, Info& info, const JobView& v, Text (*text)(Packer&, const OptText&)) {
  const JobRecord& j = v.job;
  info.JobId = j.id;
  info.pPrinterName = text(p, j.printerName);
  info.pMachineName = text(p, j.machine);
  info.pUserName = text(p, j.user);
  info.pDocument = text(p, j.document);
  info.pDatatype = text(p, j.datatype);
  info.pStatus = text(p, unless_empty(j.statusText));
  info.Status = j.status;
  info.Priority = j.priority;
  info.Position = v.position;
  info.TotalPages = j.totalPages;
  info.PagesPrinted = j.pagesPrinted;
  info.Submitted = j.submitted;
}

// Level 1 takes the short structure and any other value the long one, so callers must have had the
// level accepted by job_record_size() first.
template <typename Info1, typename Info2, typename Text, typename Devmode>
void pack_job(Packer& p, size_t index, DWORD level, const JobView& v, Text (*text)(Packer&, const OptText&),
              bool wide) {
  if (level == 1) {
    Info1 info{};
    fill_common(p, info, v, text);
    p.record(index, info);
    return;
  }
  Info2 info{};
  // Jobs keep their device mode in wide form; the ANSI structure gets a converted copy.
  info.pDevMode = static_cast<Devmode>(p.bytes(wide ? v.job.devmode : devmodes::to_ansi(v.job.devmode)));
  fill_common(p, info, v, text);
  info.pNotifyName = text(p, v.job.notifyName);
  info.pPrintProcessor = text(p, v.job.printProcessor);
  info.pParameters = text(p, v.job.parameters);
  info.pDriverName = text(p, v.job.driver);
  info.StartTime = v.job.startTime;
  info.UntilTime = v.job.untilTime;
  info.Size = v.size;
  p.record(index, info);
}

// Gives 0 for a level that is not supported, which callers turn into ERROR_INVALID_LEVEL. The
// sizes must stay in step with the structures pack_any() chooses, because answer() is told this
// size for each record.
size_t job_record_size(DWORD level, bool wide) {
  switch (level) {
    case 1: return wide ? sizeof(JOB_INFO_1W) : sizeof(JOB_INFO_1A);
    case 2: return wide ? sizeof(JOB_INFO_2W) : sizeof(JOB_INFO_2A);
    default: return 0;
  }
}

void pack_any(Packer& p, size_t index, DWORD level, const JobView& v, bool wide) {
  if (wide) {
    pack_job<JOB_INFO_1W, JOB_INFO_2W, LPWSTR, LPDEVMODEW>(p, index, level, v, wide_text, true);
  } else {
    pack_job<JOB_INFO_1A, JOB_INFO_2A, LPSTR, LPDEVMODEA>(p, index, level, v, ansi_text, false);
  }
}

// The jobs of a printer as GetJob and EnumJobs show them: queue position
// from 1, the size of the bytes spooled so far.
std::vector<JobView> job_views(DWORD printerId) {
  std::vector<JobView> views;
  DWORD position = 0;
  for (auto& job : list_jobs(printerId)) {
    JobView v;
    std::error_code ec;
    auto size = fs::file_size(job_data_path(job.id), ec);
    // The error is tested first because file_size() returns the largest uintmax_t on failure,
    // which would show as a full 4 GB; a job without a data file shows 0. Larger files are capped,
    // not wrapped: 5 GiB gives 4294967295, where a bare cast would give 1073741824.
    v.size = ec ? 0 : static_cast<DWORD>(std::min<uintmax_t>(size, 0xFFFFFFFFu));
    v.position = ++position;
    // Moved only after job.id has been used for the data path above.
    v.job = std::move(job);
    views.push_back(std::move(v));
  }
  return views;
}

BOOL get_job(HANDLE hPrinter, DWORD jobId, DWORD level, LPBYTE buffer, DWORD cbBuf, LPDWORD pcbNeeded, bool wide) {
  auto handle = handle_of(hPrinter, HandleKind::Printer);
  if (!handle) return FALSE;
  size_t size = job_record_size(level, wide);
  if (size == 0) return fail(ERROR_INVALID_LEVEL);
  // The whole queue is built even for one job, since its position is known only by counting. It
  // also limits the search to this printer: the number of a job on another one fails as an unknown
  // number does.
  auto views = job_views(handle->printerId);
  auto it = std::find_if(views.begin(), views.end(), [&](const JobView& v) { return v.job.id == jobId; });
  if (it == views.end()) return fail(ERROR_INVALID_PARAMETER);
  return answer(buffer, cbBuf, pcbNeeded, size, 1, [&](Packer& p) { pack_any(p, 0, level, *it, wide); });
}

BOOL enum_jobs(HANDLE hPrinter, DWORD first, DWORD count, DWORD level, LPBYTE buffer, DWORD cbBuf,
               LPDWORD pcbNeeded, LPDWORD pcReturned, bool wide) {
  auto handle = handle_of(hPrinter, HandleKind::Printer);
  if (!handle) return FALSE;
  if (pcReturned == nullptr) return fail(ERROR_INVALID_PARAMETER);
  *pcReturned = 0;
  size_t size = job_record_size(level, wide);
  if (size == 0) return fail(ERROR_INVALID_LEVEL);
  auto views = job_views(handle->printerId);
  // first counts from 0, unlike the position shown in a job. With 5 jobs, first = 3 and count = 10
  // give begin 3 and end 3 + min(10, 2) = 5, so two records; first = 9 gives begin = end = 5 and
  // none. Limiting count to what is left before adding keeps a count of 0xFFFFFFFF from
  // overflowing the sum.
  size_t begin = std::min<size_t>(first, views.size());
  size_t end = begin + std::min<size_t>(count, views.size() - begin);
  BOOL ok = answer(buffer, cbBuf, pcbNeeded, size, end - begin, [&](Packer& p) {
    for (size_t i = begin; i < end; ++i) pack_any(p, i - begin, level, views[i], wide);
  });
  if (ok) *pcReturned = static_cast<DWORD>(end - begin);
  return ok;
}

// The fields SetJob may change; absent texts keep theirs.
struct JobInput {
  OptText user, document, datatype, statusText, notifyName, parameters;
  // 0 means leave the job's priority as it is.
  DWORD priority = 0;
  // Set by level 2 alone. The times need this flag because 0 is a value a caller may pass, so it
  // cannot stand for "not given".
  bool times = false;
  DWORD startTime = 0, untilTime = 0;
};

// Takes over just these fields. Job number, printer name, status, position and page counts in the
// caller's structure are ignored, so a status can change only through a command.
template <typename Info>
void read_common(const Info& in, JobInput& out) {
  out.user = arg(in.pUserName);
  out.document = arg(in.pDocument);
  out.datatype = arg(in.pDatatype);
  out.statusText = arg(in.pStatus);
  out.priority = in.Priority;
}

template <typename Info>
void read_level2(const Info& in, JobInput& out) {
  read_common(in, out);
  out.notifyName = arg(in.pNotifyName);
  out.parameters = arg(in.pParameters);
  out.times = true;
  out.startTime = in.StartTime;
  out.untilTime = in.UntilTime;
}

// Reads and checks the caller's structure without touching the job. Level 0 means a command
// without new fields: pJob is not looked at, and the defaults left in the input make apply_input()
// change nothing.
DWORD read_job_input(DWORD level, LPBYTE pJob, bool wide, JobInput& in) {
  if (level == 0) return ERROR_SUCCESS;
  if (level != 1 && level != 2) return ERROR_INVALID_LEVEL;
  if (pJob == nullptr) return ERROR_INVALID_PARAMETER;
  if (level == 1) {
    wide ? read_common(*reinterpret_cast<JOB_INFO_1W*>(pJob), in)
         : read_common(*reinterpret_cast<JOB_INFO_1A*>(pJob), in);
  } else {
    wide ? read_level2(*reinterpret_cast<JOB_INFO_2W*>(pJob), in)
         : read_level2(*reinterpret_cast<JOB_INFO_2A*>(pJob), in);
  }
  if (in.priority != 0 && (in.priority < MIN_PRIORITY || in.priority > MAX_PRIORITY)) return ERROR_INVALID_PRIORITY;
  // An empty datatype passes because apply_input() skips it and the job keeps the one it has.
  if (in.datatype && !in.datatype->empty() && !known_datatype(*in.datatype)) return ERROR_INVALID_DATATYPE;
  return ERROR_SUCCESS;
}

void apply_input(JobRecord& j, const JobInput& in) {
  // A text that is present but empty does overwrite, so passing an empty document name clears it,
  // while an absent one leaves it. The datatype below is the exception: empty leaves it too.
  auto keep = [](std::u16string& field, const OptText& value) {
    if (value) field = *value;
  };
  keep(j.user, in.user);
  keep(j.document, in.document);
  if (in.datatype && !in.datatype->empty()) j.datatype = *in.datatype;
  keep(j.statusText, in.statusText);
  keep(j.notifyName, in.notifyName);
  keep(j.parameters, in.parameters);
  if (in.priority != 0) j.priority = in.priority;
  if (in.times) {
    j.startTime = in.startTime;
    j.untilTime = in.untilTime;
  }
}

// Runs a control command on a job (store lock held). A job still being
// spooled is only marked; its writer sees the mark.
DWORD control(JobRecord& j, DWORD command, bool& removed) {
  bool spooling = (j.status & JOB_STATUS_SPOOLING) != 0;
  switch (command) {
    // No command: set_job() still saves the fields that were changed.
    case 0:
      return ERROR_SUCCESS;
    case JOB_CONTROL_PAUSE:
      j.status |= JOB_STATUS_PAUSED;
      return ERROR_SUCCESS;
    case JOB_CONTROL_RESUME:
      j.status &= ~JOB_STATUS_PAUSED;
      break;  // a finished job that waited prints now
    case JOB_CONTROL_CANCEL:
    case JOB_CONTROL_DELETE:
      if (spooling) {
        j.status |= JOB_STATUS_DELETING;
      } else {
        remove_job(j.id);
        // Tells set_job() not to save the record afterwards, which would write the deleted job
        // back.
        removed = true;
      }
      return ERROR_SUCCESS;
    case JOB_CONTROL_RESTART:
      if (spooling) {
        j.status |= JOB_STATUS_RESTART;
        return ERROR_SUCCESS;
      }
      // Without this the test below would take the job as done and skip it. A restarted job that
      // is paused stops at that test as well, and prints once it is resumed.
      j.delivered = false;  // print it once more
      break;
    case JOB_CONTROL_SENT_TO_PRINTER:
    case JOB_CONTROL_LAST_PAGE_EJECTED:
      return ERROR_SUCCESS;
    default:
      return ERROR_INVALID_PARAMETER;
  }
  // Only resume and restart get here. A job is delivered now if it is fully spooled, neither
  // paused nor being deleted, and not yet delivered; resuming a job that has already printed
  // therefore does not print it twice.
  if (spooling || (j.status & (JOB_STATUS_PAUSED | JOB_STATUS_DELETING)) || j.delivered) return ERROR_SUCCESS;
  DWORD error = deliver_job(j);
  if (error != ERROR_SUCCESS) {
    j.status |= JOB_STATUS_ERROR;
    // Success is returned so that set_job() goes on to save the error status; an error code would
    // make it leave before save_job(). As delivered stays false, a later resume or restart tries
    // again.
    return ERROR_SUCCESS;  // the job stays in error, as a failed port leaves it
  }
  // Also clears the error mark of an earlier failed attempt.
  j.status = (j.status & ~JOB_STATUS_ERROR) | JOB_STATUS_PRINTED;
  j.pagesPrinted = j.totalPages;
  j.delivered = true;
  return ERROR_SUCCESS;
}

BOOL set_job(HANDLE hPrinter, DWORD jobId, DWORD level, LPBYTE pJob, DWORD command, bool wide) {
  auto handle = handle_of(hPrinter, HandleKind::Printer);
  if (!handle) return FALSE;
  JobInput in;
  // Bad input is turned down before the lock is taken and the job is read.
  if (DWORD error = read_job_input(level, pJob, wide, in)) return fail(error);
  // Held from loading to saving, so that a change made by another holder of the lock in between is
  // not overwritten by this copy.
  StoreLock lock;
  auto job = load_job(jobId);
  // load_job() goes by number alone, so the job is matched with the handle's printer here.
  if (!job || job->printerId != handle->printerId) return fail(ERROR_INVALID_PARAMETER);
  // Comes before the command, so that a job delivered by it goes out with the new fields, such as
  // a changed datatype.
  apply_input(*job, in);
  bool removed = false;
  // The new fields are so far only in memory, so a command that is not known drops them too.
  if (DWORD error = control(*job, command, removed)) return fail(error);
  if (removed) return TRUE;
  if (DWORD error = save_job(*job)) return fail(error);
  return TRUE;
}

}  // namespace
}  // namespace winplat::spooler

using namespace winplat::spooler;

WINPLAT_API BOOL GetJobW(HANDLE hPrinter, DWORD JobId, DWORD Level, LPBYTE pJob, DWORD cbBuf, LPDWORD pcbNeeded) {
  return get_job(hPrinter, JobId, Level, pJob, cbBuf, pcbNeeded, true);
}

WINPLAT_API BOOL GetJobA(HANDLE hPrinter, DWORD JobId, DWORD Level, LPBYTE pJob, DWORD cbBuf, LPDWORD pcbNeeded) {
  return get_job(hPrinter, JobId, Level, pJob, cbBuf, pcbNeeded, false);
}

WINPLAT_API BOOL SetJobW(HANDLE hPrinter, DWORD JobId, DWORD Level, LPBYTE pJob, DWORD Command) {
  return set_job(hPrinter, JobId, Level, pJob, Command, true);
}

// The ANSI structure differs only in how it is read: its texts become the same JobInput as the
// wide ones, and the rest of the call is shared.
WINPLAT_API BOOL SetJobA(HANDLE hPrinter, DWORD JobId, DWORD Level, LPBYTE pJob, DWORD Command) {
  return set_job(hPrinter, JobId, Level, pJob, Command, false);
}

WINPLAT_API BOOL EnumJobsW(HANDLE hPrinter, DWORD FirstJob, DWORD NoJobs, DWORD Level, LPBYTE pJob, DWORD cbBuf,
                           LPDWORD pcbNeeded, LPDWORD pcReturned) {
  return enum_jobs(hPrinter, FirstJob, NoJobs, Level, pJob, cbBuf, pcbNeeded, pcReturned, true);
}

// The final flag must match the suffix, as it selects both the record size and the structure
// packed into pJob.
WINPLAT_API BOOL EnumJobsA(HANDLE hPrinter, DWORD FirstJob, DWORD NoJobs, DWORD Level, LPBYTE pJob, DWORD cbBuf,
                           LPDWORD pcbNeeded, LPDWORD pcReturned) {
  return enum_jobs(hPrinter, FirstJob, NoJobs, Level, pJob, cbBuf, pcbNeeded, pcReturned, false);
}

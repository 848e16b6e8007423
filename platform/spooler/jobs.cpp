/*
 * Keeps each print job as two files named after its id, a text record and the spooled bytes, and
 * turns the record into a JobRecord and back. load_job is the one reader: list_jobs and update_job
 * go through it, and it answers repeated questions about one job from a single cached entry.
 * save_job and remove_job bump a shared counter that makes this entry stale. Neither takes the
 * store lock itself; update_job holds it from load to save. deliver_job copies the spooled bytes
 * to the job's output.
 */
#include "spooler/jobs.h"

#include "kernel/machine.h"
#include "kernel/text.h"
#include "spooler/devmodes.h"
#include "spooler/ports.h"
#include "spooler/record_file.h"
#include "spooler/store.h"

#include <win/errors.h>
#include <win/spooler.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace winplat::spooler {
namespace {

// The id is padded to at least five digits, so job 42 is 00042.ini and job 1234567 keeps all
// seven. list_jobs reads the id back from this name.
fs::path job_file(DWORD id, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "%05u.%s", id, extension);
  return jobs_dir() / name;
}

const char16_t* const kDatatypes[] = {
    u"RAW", u"RAW [FF appended]", u"RAW [FF auto]", u"TEXT",
    u"NT EMF 1.003", u"NT EMF 1.006", u"NT EMF 1.007", u"NT EMF 1.008",
};

// Leaves the time as it was unless all eight fields parse, so a missing or damaged line gives the
// zeroed time of a fresh JobRecord. The day of the week is last in the text but third in
// SYSTEMTIME, hence v[7] before v[2].
void read_time(const RecordSection& s, SYSTEMTIME& t) {
  unsigned v[8] = {};
  std::string text = s.get("submitted");
  if (std::sscanf(text.c_str(), "%u-%u-%u %u:%u:%u.%u dow %u", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                  &v[7]) == 8) {
    t = SYSTEMTIME{static_cast<WORD>(v[0]), static_cast<WORD>(v[1]), static_cast<WORD>(v[7]),
                   static_cast<WORD>(v[2]), static_cast<WORD>(v[3]), static_cast<WORD>(v[4]),
                   static_cast<WORD>(v[5]), static_cast<WORD>(v[6])};
  }
}

std::string format_time(const SYSTEMTIME& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u.%03u dow %u", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute, t.wSecond, t.wMilliseconds, t.wDayOfWeek);
  return buf;
}

std::optional<JobRecord> parse_job(DWORD id, const RecordFile& file) {
  const RecordSection* s = file.find("job");
  // The id inside the record must match the one asked for, so a record copied into another job's
  // file is not taken for that job.
  if (s == nullptr || s->number("id") != id) return std::nullopt;
  JobRecord j;
  j.id = id;
  j.printerId = s->number("printerid");
  j.printerName = s->text("printer");
  j.machine = s->text("machine");
  j.user = s->text("user");
  j.document = s->text("document");
  j.notifyName = s->text("notify");
  j.datatype = s->text("datatype");
  j.printProcessor = s->text("printprocessor");
  j.parameters = s->text("parameters");
  j.driver = s->text("driver");
  j.statusText = s->text("statustext");
  j.outputFile = s->text("output");
  j.status = s->number("status");
  j.priority = s->number("priority", 1);
  j.startTime = s->number("starttime");
  j.untilTime = s->number("untiltime");
  j.totalPages = s->number("pages");
  j.pagesPrinted = s->number("printed");
  j.delivered = s->number("delivered") != 0;
  read_time(*s, j.submitted);
  if (const RecordSection* d = file.find("devmode")) {
    std::vector<BYTE> bytes;
    // A device mode that fails the check is dropped; the job still loads, with an empty devmode.
    if (d->bytes(bytes) && devmodes::well_formed(bytes)) j.devmode = std::move(bytes);
  }
  return j;
}

// The record file as it was last read: every WritePrinter asks after its
// job, and a job record is only ever replaced whole (a new file renamed
// over the old), so an unchanged file identity means unchanged contents.
// Records this process writes bump a counter, so its own changes are seen
// at once; another process's change is seen within kRecheckAfter.
std::atomic<uint64_t> recordWrites{0};
constexpr auto kRecheckAfter = std::chrono::milliseconds(5);

struct SeenRecord {
  fs::path path;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};
  uint64_t writes = 0;
  std::chrono::steady_clock::time_point checked{};
  std::optional<JobRecord> job;

  bool same(const fs::path& p, const struct stat& st) const {
    return path == p && device == st.st_dev && inode == st.st_ino && size == st.st_size &&
           modified.tv_sec == st.st_mtim.tv_sec && modified.tv_nsec == st.st_mtim.tv_nsec &&
           changed.tv_sec == st.st_ctim.tv_sec && changed.tv_nsec == st.st_ctim.tv_nsec;
  }
};

}  // namespace

fs::path job_data_path(DWORD id) { return job_file(id, "spl"); }

std::optional<JobRecord> load_job(DWORD id) {
  if (id == 0 || root().empty()) return std::nullopt;
  static std::mutex seenLock;
  static SeenRecord seen;
  const fs::path path = job_file(id, "ini");
  // Read before the file is looked at: if a save lands during the read, the entry is stored under
  // the older count and the next call reads again.
  const uint64_t writes = recordWrites.load();
  const auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard<std::mutex> lock(seenLock);
    // Within 5 ms of the last check the file is not even looked at: after a check at 0 ms, a call
    // at 3 ms is answered here and one at 7 ms goes on to stat.
    if (seen.job && seen.path == path && seen.writes == writes && now - seen.checked < kRecheckAfter) return seen.job;
  }
  struct stat st {};
  const bool identified = ::stat(path.c_str(), &st) == 0;
  if (identified) {
    std::lock_guard<std::mutex> lock(seenLock);
    if (seen.same(path, st) && seen.writes == writes) {
      seen.checked = now;
      return seen.job;
    }
  }
  RecordFile file;
  if (!read_records(path, file)) return std::nullopt;
  std::optional<JobRecord> job = parse_job(id, file);
  // Only a record that parsed is kept, so a missing or unreadable job is looked up afresh each
  // time. The values follow the field order of SeenRecord.
  if (identified && job) {
    std::lock_guard<std::mutex> lock(seenLock);
    seen = SeenRecord{path, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, writes, now, job};
  }
  return job;
}

std::vector<JobRecord> list_jobs(DWORD printerId) {
  std::vector<JobRecord> out;
  if (root().empty()) return out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(jobs_dir(), ec)) {
    std::string name = entry.path().filename().string();
    char* end = nullptr;
    // Base 10 keeps the leading zeros from meaning octal: 00012.ini gives 12 with .ini left over,
    // while 00012.spl is skipped by its ending.
    unsigned long id = std::strtoul(name.c_str(), &end, 10);
    if (id == 0 || end == nullptr || std::string(end) != ".ini") continue;
    auto job = load_job(static_cast<DWORD>(id));
    if (job && (printerId == 0 || job->printerId == printerId)) out.push_back(std::move(*job));
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return out;
}

DWORD save_job(const JobRecord& j) {
  DWORD error = 0;
  if (!ensure_dirs(error)) return error;
  RecordFile file;
  RecordSection& s = file.add("job");
  s.add_number("id", j.id);
  s.add_number("printerid", j.printerId);
  s.add_text("printer", j.printerName);
  s.add_text("machine", j.machine);
  s.add_text("user", j.user);
  s.add_text("document", j.document);
  s.add_text("notify", j.notifyName);
  s.add_text("datatype", j.datatype);
  s.add_text("printprocessor", j.printProcessor);
  s.add_text("parameters", j.parameters);
  s.add_text("driver", j.driver);
  s.add_text("statustext", j.statusText);
  s.add_text("output", j.outputFile);
  s.add_number("status", j.status, true);
  s.add_number("priority", j.priority);
  s.add_number("starttime", j.startTime);
  s.add_number("untiltime", j.untilTime);
  s.add_number("pages", j.totalPages);
  s.add_number("printed", j.pagesPrinted);
  s.add_number("delivered", j.delivered ? 1 : 0);
  s.add("submitted", format_time(j.submitted));
  if (!j.devmode.empty()) file.add("devmode").add_bytes(j.devmode);
  // Counted on both sides of the write: the first makes the entry cached so far stale, the second
  // does the same to one cached while the write was under way.
  ++recordWrites;
  error = write_records(job_file(j.id, "ini"), file);
  ++recordWrites;
  return error;
}

void remove_job(DWORD id) {
  ++recordWrites;
  std::error_code ec;
  fs::remove(job_file(id, "ini"), ec);
  fs::remove(job_file(id, "spl"), ec);
}

DWORD update_job(DWORD id, const std::function<void(JobRecord&)>& change) {
  StoreLock lock;
  auto job = load_job(id);
  if (!job) return ERROR_INVALID_PARAMETER;
  change(*job);
  return save_job(*job);
}

DWORD deliver_job(const JobRecord& job) {
  std::u16string target = job.outputFile;
  // The job's own output file wins over its printer's port. A printer that is gone, an unknown
  // port or a port without a file path leaves the target empty, which counts as success with
  // nothing written.
  if (target.empty()) {
    auto printer = load_printer(job.printerId);
    auto port = printer ? find_port(printer->port) : std::nullopt;
    if (port) target = port_output_path(*port);
  }
  if (target.empty()) return ERROR_SUCCESS;
  DWORD error = ERROR_SUCCESS;
  fs::path host = machine::to_host(target, &error);
  if (host.empty()) return error;
  std::ifstream in(job_data_path(job.id), std::ios::binary);
  if (!in) return ERROR_SPOOL_FILE_NOT_FOUND;
  std::ostringstream bytes;
  // An empty spool file sets the stream's fail bit but still yields an empty string, so an empty
  // output file is written.
  bytes << in.rdbuf();
  return write_file_atomic(host, bytes.str());
}

bool known_datatype(std::u16string_view datatype) {
  return std::any_of(std::begin(kDatatypes), std::end(kDatatypes),
                     [&](const char16_t* known) { return text::iequals(datatype, known); });
}

}  // namespace winplat::spooler

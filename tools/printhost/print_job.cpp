#include "print_job.h"

#include "device_mode.h"
#include "handles.h"
#include "print_quality.h"
#include "wide.h"

#include <win/windows.h>
#include <win/winplat.h>

#include <cctype>

namespace fs = std::filesystem;

namespace printhost {
namespace {

std::string quoted(const std::u16string& text) { return "\"" + narrow(text) + "\""; }

Status job_devmode(const PrintRequest& request, DeviceMode& devmode) {
  PrinterHandle printer;
  if (!OpenPrinterW(request.printer.c_str(), printer.put(), nullptr)) {
    return win32_failure("OpenPrinterW(" + quoted(request.printer) + ")");
  }
  if (request.devmode != nullptr) {
    if (!DeviceMode::copy_of(request.devmode, devmode)) {
      return failure("the document's device mode", "it is no device mode", ERROR_INVALID_PARAMETER);
    }
  } else if (Status s = printer_default_devmode(printer.get(), request.printer, devmode)) {
    return s;
  }
  if (Status s = apply_settings(request.settings, devmode)) return s;
  if (!request.settings.resolution) return std::nullopt;
  return choose_print_quality(request.printer, *request.settings.resolution, request.settings, devmode);
}

Status print_pages(HDC dc, int pages, const PageDrawer& draw) {
  for (int i = 0; i < pages; ++i) {
    const std::string page = " of page " + std::to_string(i + 1);
    if (StartPage(dc) <= 0) return win32_failure("StartPage" + page);
    if (Status s = draw(dc, i)) return s;
    if (EndPage(dc) <= 0) return win32_failure("EndPage" + page);
  }
  return std::nullopt;
}

// The host path of the spooler's copy of a job.
Status job_file(const std::u16string& printer, DWORD jobId, fs::path& out) {
  char path[4096];
  if (!winplat_spooler_job_file(printer.c_str(), jobId, path, sizeof path)) {
    return win32_failure("finding the spool file of job " + std::to_string(jobId));
  }
  out = path;
  return std::nullopt;
}

Status copy_output(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (to.has_parent_path()) fs::create_directories(to.parent_path(), ec);
  if (ec) return failure("creating the folder of " + to.string(), ec.message(), ERROR_PATH_NOT_FOUND);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) return failure("copying the job to " + to.string(), ec.message(), ERROR_CANTWRITE);
  return std::nullopt;
}

}  // namespace

bool is_windows_path(std::string_view path) {
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         (path[2] == '\\' || path[2] == '/');
}

Status print_document(const PrintRequest& request, const DemoDocument& document, PrintResult* result) {
  return print_pages_through(
      request, document.page_count(), [&document](HDC dc, int page) { return document.draw_page(dc, page); },
      result);
}

Status print_pages_through(const PrintRequest& request, int pages, const PageDrawer& draw, PrintResult* result) {
  DeviceMode devmode;
  if (Status s = job_devmode(request, devmode)) return s;

  DcHandle dc(CreateDCW(u"WINSPOOL", request.printer.c_str(), nullptr,
                        devmode.states_nothing() ? nullptr : devmode.get()));
  if (!dc) return win32_failure("CreateDCW(\"WINSPOOL\", " + quoted(request.printer) + ")");

  const bool spoolerWrites = is_windows_path(request.output);
  std::u16string output = spoolerWrites ? widen(request.output) : std::u16string();
  DOCINFOW info{};
  info.cbSize = sizeof info;
  info.lpszDocName = request.document.c_str();
  info.lpszOutput = spoolerWrites ? output.c_str() : nullptr;
  int job = StartDocW(dc.get(), &info);
  if (job <= 0) return win32_failure("StartDocW(" + quoted(request.document) + ")");
  if (Status s = print_pages(dc.get(), pages, draw)) return s;
  if (EndDoc(dc.get()) <= 0) return win32_failure("EndDoc of job " + std::to_string(job));
  if (!dc.close()) return win32_failure("DeleteDC");

  PrintResult r;
  r.jobId = static_cast<DWORD>(job);
  // A job the driver recorded for the EMF print processor is printed
  // again as a job of its own: that later job holds the bytes.
  const DWORD replayed = winplat_spooler_last_job(request.printer.c_str());
  if (replayed > r.jobId) r.jobId = replayed;
  if (Status s = job_file(request.printer, r.jobId, r.jobFile)) return s;
  std::error_code ec;
  if (request.settings.jobType.value_or(0) != 0 && fs::file_size(r.jobFile, ec) == 0 && !ec) {
    // A job of a held or stored type that sent nothing: the user (or
    // nobody, in time) did not answer its prompt, or its check with the
    // printer stopped it. (A job that only makes an overlay sends nothing
    // either, and is not reported.)
    return failure("job " + std::to_string(job),
                   "nothing was printed: the job was cancelled at its prompt or by its check with the printer",
                   ERROR_CANCELLED);
  }
  if (spoolerWrites) {
    if (GetFileAttributesW(output.c_str()) == INVALID_FILE_ATTRIBUTES) {
      return win32_failure("finding the job's output " + request.output);
    }
  } else if (!request.output.empty()) {
    r.output = request.output;
    if (Status s = copy_output(r.jobFile, r.output)) return s;
  }
  if (result != nullptr) *result = std::move(r);
  return std::nullopt;
}

}  // namespace printhost

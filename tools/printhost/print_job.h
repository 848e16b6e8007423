// Printing a document through GDI the way an application does: the
// printer's default device mode with the asked settings, a printer DC,
// StartDoc, one StartPage/EndPage per page, EndDoc.
#pragma once

#include "demo_document.h"
#include "failure.h"
#include "options.h"

#include <win/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace printhost {

struct PrintRequest {
  std::u16string printer = kSamplePrinterName;
  std::u16string document = u"printhost demo";
  // A host path that gets a copy of the finished job's bytes, or a Windows
  // path of the machine ("C:\...") that the spooler writes as the job's
  // output file (DOCINFOW lpszOutput). Empty: the job stays in the spooler.
  std::string output;
  DevmodeSettings settings;
  // The document's own device mode (a property sheet's answer, say) in
  // place of the printer's default; the settings still apply over it.
  const DEVMODEW* devmode = nullptr;
};

struct PrintResult {
  DWORD jobId = 0;
  std::filesystem::path jobFile;  // the spooler's copy of the job's bytes
  std::filesystem::path output;   // host path of the output, when there is one
};

// True for "C:\..." and "c:/...": a Windows path of the machine.
bool is_windows_path(std::string_view path);

Status print_document(const PrintRequest& request, const DemoDocument& document, PrintResult* result = nullptr);

// Draws page `index` (0-based) of a document between StartPage and EndPage.
using PageDrawer = std::function<Status(HDC dc, int index)>;
// The print path itself: device mode, DC, document, `pages` pages drawn by
// `draw`, the job's bytes where the request wants them.
Status print_pages_through(const PrintRequest& request, int pages, const PageDrawer& draw,
                           PrintResult* result = nullptr);

// Prints an enhanced metafile (a host file) on `pages` pages, its picture
// fitted onto each page's printable area (print_emf.cpp).
Status print_emf_file(const PrintRequest& request, const std::filesystem::path& emf, int pages = 1,
                      PrintResult* result = nullptr);

}  // namespace printhost

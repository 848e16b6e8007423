// libFuzzer target: the spooler's state files as any process of the user
// may have left them. A printer read from any text is written back and
// must read back to the same text.
#include "spooler/printers.h"
#include "spooler/record_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string once = winplat::spooler::format_records(winplat::spooler::parse_records(text));
  std::string twice = winplat::spooler::format_records(winplat::spooler::parse_records(once));
  if (once != twice) std::abort();
  auto printer = winplat::spooler::printer_from_text(1, text);
  if (!printer) return 0;
  std::string written = winplat::spooler::printer_to_text(*printer);
  auto again = winplat::spooler::printer_from_text(1, written);
  if (!again || winplat::spooler::printer_to_text(*again) != written) std::abort();
  return 0;
}

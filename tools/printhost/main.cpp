// printhost: the application side of the machine. It installs the driver
// set into a machine folder and prints through it with GDI.
#include "commands.h"
#include "options.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  auto parsed = printhost::parse_command_line(args);
  if (auto* error = std::get_if<printhost::UsageError>(&parsed)) {
    std::cerr << "printhost: " << error->text << " (see 'printhost help')\n";
    return 2;
  }
  return printhost::run_command(std::get<printhost::CommandLine>(parsed));
}

// The driver's libraries keep thread-local state, and the property sheet
// reads the version resources of every driver file; the leak checker's
// walk of loaded modules' thread-local blocks can fault on this glibc.
// Leaks are still checked, with thread-local blocks not taken as roots.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:_dl_map_object_deps"; }

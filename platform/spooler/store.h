// Where the spooler keeps its state in the machine folder, and the lock
// that makes a read-modify-write of it atomic across processes.
//
//   spooler/spooler.ini       counters (next printer and job ids)
//   spooler/printers/<id>.ini one printer: info, device modes, printer data
//   spooler/drivers/<NAME>.ini one installed driver (names upper-cased)
//   spooler/ports.ini         ports added to the built-in ones
//   spooler/forms.ini         forms added to the built-in ones
//   spooler/jobs/<id>.ini     a job's information; <id>.spl its bytes
#pragma once

#include <win/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace winplat::spooler {

// The spooler folder of the current machine; empty when no machine is set.
std::filesystem::path root();
std::filesystem::path printers_dir();
std::filesystem::path drivers_dir();
std::filesystem::path jobs_dir();
std::filesystem::path ports_file();
std::filesystem::path forms_file();

// Makes the spooler folders; false (with a Win32 error) when it cannot.
bool ensure_dirs(DWORD& error);

// A file-name form of a name: upper-cased as Windows compares names, with
// every byte outside [A-Z0-9 ._-] written as %HH.
std::string file_name_of(std::u16string_view name);

// Holds the machine-wide spooler lock: one thread of one process at a
// time changes the state files. Nested holders in one thread share it.
class StoreLock {
 public:
  StoreLock();
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
};

// The next value of a counter in spooler.ini (first value 1). Takes the
// lock itself. 0 when the counter cannot be stored.
DWORD next_id(const char* counter);

// This machine as the spooler names it: "\\NAME".
std::u16string machine_unc();
// True for a server name that is this machine (NULL, "", "\\NAME", "NAME").
bool is_local_server(std::u16string_view server);

}  // namespace winplat::spooler

// Waiting for kernel objects, exit codes and ending processes.
#include "kernel/process_object.h"

#include <win/kernel.h>

#include <cstdlib>
#include <unistd.h>

using namespace winplat;

namespace {

bool is_current_process(HANDLE h) { return h == GetCurrentProcess(); }

}  // namespace

WINPLAT_API DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  auto object = handles::lookup(hHandle);
  if (!object || !object->waitable()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return object->wait(dwMilliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

WINPLAT_API BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  if (lpExitCode == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (is_current_process(hProcess)) {
    *lpExitCode = STILL_ACTIVE;
    return TRUE;
  }
  auto process = handles::lookup_as<process::ProcessObject>(hProcess, ObjectKind::Process);
  if (!process) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *lpExitCode = process->record().exit_code();
  return TRUE;
}

WINPLAT_API BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
  if (is_current_process(hProcess)) std::_Exit(static_cast<int>(uExitCode));
  auto process = handles::lookup_as<process::ProcessObject>(hProcess, ObjectKind::Process);
  if (!process) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!process->record().terminate(uExitCode)) {
    SetLastError(ERROR_ACCESS_DENIED);  // what Windows says for a process that has ended
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API DWORD GetProcessId(HANDLE hProcess) {
  if (is_current_process(hProcess)) return static_cast<DWORD>(getpid());
  auto process = handles::lookup_as<process::ProcessObject>(hProcess, ObjectKind::Process);
  if (!process) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return static_cast<DWORD>(process->record().pid());
}

// CreateProcessW and CreateProcessAsUserW: a program of the machine as a
// host child process.
#include "kernel/machine.h"
#include "kernel/process_cmdline.h"
#include "kernel/process_object.h"
#include "kernel/process_program.h"
#include "kernel/process_spawn.h"
#include "kernel/text.h"
#include "kernel/token_object.h"

#include <win/kernel.h>

#include <cstring>

namespace fs = std::filesystem;
using namespace winplat;

namespace {

// Windows' own limit on the length of a command line.
constexpr size_t kMaxCommandLine = 32767;

constexpr DWORD kSupportedFlags =
    DEBUG_PROCESS | DEBUG_ONLY_THIS_PROCESS | DETACHED_PROCESS | CREATE_NEW_CONSOLE |
    NORMAL_PRIORITY_CLASS | IDLE_PRIORITY_CLASS | HIGH_PRIORITY_CLASS | REALTIME_PRIORITY_CLASS |
    BELOW_NORMAL_PRIORITY_CLASS | ABOVE_NORMAL_PRIORITY_CLASS | CREATE_NEW_PROCESS_GROUP |
    CREATE_UNICODE_ENVIRONMENT | CREATE_SEPARATE_WOW_VDM | CREATE_DEFAULT_ERROR_MODE |
    CREATE_NO_WINDOW | CREATE_BREAKAWAY_FROM_JOB;

struct Launch {
  LPCWSTR applicationName;
  LPWSTR commandLine;
  DWORD creationFlags;
  LPVOID environment;
  LPCWSTR currentDirectory;
  LPSTARTUPINFOW startupInfo;
  DWORD sessionId;
};

DWORD check_arguments(const Launch& l) {
  if (l.startupInfo == nullptr) return ERROR_INVALID_PARAMETER;
  if (l.applicationName == nullptr && (l.commandLine == nullptr || l.commandLine[0] == 0))
    return ERROR_INVALID_PARAMETER;
  if (l.commandLine != nullptr && text::wlen(l.commandLine) > kMaxCommandLine)
    return ERROR_INVALID_PARAMETER;
  // Windows refuses a console both new and detached.
  if ((l.creationFlags & CREATE_NEW_CONSOLE) && (l.creationFlags & DETACHED_PROCESS))
    return ERROR_INVALID_PARAMETER;
  // Debugging is accepted and ignored; suspension needs ResumeThread,
  // which the machine does not offer.
  if (l.creationFlags & CREATE_SUSPENDED) return ERROR_NOT_SUPPORTED;
  if (l.creationFlags & ~kSupportedFlags) return ERROR_INVALID_PARAMETER;
  // Kernel handles are not host descriptors; standard handles cannot be
  // handed on.
  if (l.startupInfo->dwFlags & STARTF_USESTDHANDLES) return ERROR_NOT_SUPPORTED;
  return ERROR_SUCCESS;
}

// The host folder the child starts in: the given current directory, which
// must exist, or ours.
DWORD start_folder(LPCWSTR currentDirectory, fs::path& out) {
  if (currentDirectory == nullptr) return ERROR_SUCCESS;
  DWORD error = ERROR_DIRECTORY;
  fs::path host = machine::to_host(text::wview(currentDirectory), &error);
  if (host.empty()) return error;
  std::error_code ec;
  if (!fs::is_directory(host, ec)) return ERROR_DIRECTORY;
  out = host;
  return ERROR_SUCCESS;
}

DWORD launch(const Launch& l, PROCESS_INFORMATION& info) {
  DWORD error = check_arguments(l);
  if (error != ERROR_SUCCESS) return error;

  // Without a command line the application name is the command line.
  std::u16string commandLine(l.commandLine != nullptr ? text::wview(l.commandLine)
                                                      : text::wview(l.applicationName));
  process::Program program;
  error = process::find_program(l.applicationName, commandLine, program);
  if (error != ERROR_SUCCESS) return error;

  process::SpawnRequest request;
  request.program = program.host;
  for (const auto& argument : process::split_command_line(commandLine))
    request.arguments.push_back(text::to_utf8(argument));
  request.environment = l.environment != nullptr
                            ? process::environment_from_block(
                                  l.environment, (l.creationFlags & CREATE_UNICODE_ENVIRONMENT) != 0)
                            : process::inherited_environment();
  error = start_folder(l.currentDirectory, request.folder);
  if (error != ERROR_SUCCESS) return error;

  pid_t pid = process::spawn(request, &error);
  if (pid < 0) return error;
  auto record = std::make_shared<process::ChildRecord>(pid, l.sessionId);
  if (!process::ChildRecord::watch(record)) return ERROR_NOT_ENOUGH_MEMORY;
  info.hProcess = handles::insert(std::make_shared<process::ProcessObject>(record));
  info.hThread = handles::insert(std::make_shared<process::ThreadObject>(record));
  info.dwProcessId = static_cast<DWORD>(pid);
  info.dwThreadId = static_cast<DWORD>(pid);  // the main thread's id is the process id
  return ERROR_SUCCESS;
}

BOOL finish(DWORD error, const PROCESS_INFORMATION& info, LPPROCESS_INFORMATION out) {
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return FALSE;
  }
  *out = info;
  return TRUE;
}

}  // namespace

WINPLAT_API BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine,
                                LPSECURITY_ATTRIBUTES lpProcessAttributes,
                                LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles,
                                DWORD dwCreationFlags, LPVOID lpEnvironment,
                                LPCWSTR lpCurrentDirectory, LPSTARTUPINFOW lpStartupInfo,
                                LPPROCESS_INFORMATION lpProcessInformation) {
  (void)lpProcessAttributes;
  (void)lpThreadAttributes;
  (void)bInheritHandles;
  if (lpProcessInformation == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Launch l{lpApplicationName, lpCommandLine,  dwCreationFlags,          lpEnvironment,
           lpCurrentDirectory, lpStartupInfo, session::current_session()};
  PROCESS_INFORMATION info{};
  return finish(launch(l, info), info, lpProcessInformation);
}

WINPLAT_API BOOL CreateProcessAsUserW(HANDLE hToken, LPCWSTR lpApplicationName,
                                      LPWSTR lpCommandLine,
                                      LPSECURITY_ATTRIBUTES lpProcessAttributes,
                                      LPSECURITY_ATTRIBUTES lpThreadAttributes,
                                      BOOL bInheritHandles, DWORD dwCreationFlags,
                                      LPVOID lpEnvironment, LPCWSTR lpCurrentDirectory,
                                      LPSTARTUPINFOW lpStartupInfo,
                                      LPPROCESS_INFORMATION lpProcessInformation) {
  (void)lpProcessAttributes;
  (void)lpThreadAttributes;
  (void)bInheritHandles;
  auto token = handles::lookup_as<TokenObject>(hToken, ObjectKind::Token);
  if (!token) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (lpProcessInformation == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Launch l{lpApplicationName, lpCommandLine,  dwCreationFlags,    lpEnvironment,
           lpCurrentDirectory, lpStartupInfo, token->session_id()};
  PROCESS_INFORMATION info{};
  return finish(launch(l, info), info, lpProcessInformation);
}

WINPLAT_API void GetStartupInfoW(LPSTARTUPINFOW lpStartupInfo) {
  if (lpStartupInfo == nullptr) return;
  std::memset(lpStartupInfo, 0, sizeof(*lpStartupInfo));
  lpStartupInfo->cb = sizeof(*lpStartupInfo);
}

WINPLAT_API void GetStartupInfoA(LPSTARTUPINFOA lpStartupInfo) {
  if (lpStartupInfo == nullptr) return;
  std::memset(lpStartupInfo, 0, sizeof(*lpStartupInfo));
  lpStartupInfo->cb = sizeof(*lpStartupInfo);
}

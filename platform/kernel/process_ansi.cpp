// CreateProcessA: the texts in the ANSI code page, the work done by
// CreateProcessW.
#include "kernel/ansi_args.h"

#include <win/kernel.h>

#include <string>

using namespace winplat;

WINPLAT_API BOOL CreateProcessA(LPCSTR lpApplicationName, LPSTR lpCommandLine,
                                LPSECURITY_ATTRIBUTES lpProcessAttributes,
                                LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles,
                                DWORD dwCreationFlags, LPVOID lpEnvironment,
                                LPCSTR lpCurrentDirectory, LPSTARTUPINFOA lpStartupInfo,
                                LPPROCESS_INFORMATION lpProcessInformation) {
  if (lpStartupInfo == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ansi::Arg application(lpApplicationName);
  ansi::Arg directory(lpCurrentDirectory);
  std::u16string commandLine;
  if (lpCommandLine != nullptr) commandLine = codepage::to_wide(lpCommandLine, CP_ACP);
  // The desktop and title of the A form are not carried over: the machine
  // has one desktop and no console windows.
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = lpStartupInfo->dwFlags;
  si.wShowWindow = lpStartupInfo->wShowWindow;
  si.dwX = lpStartupInfo->dwX;
  si.dwY = lpStartupInfo->dwY;
  si.dwXSize = lpStartupInfo->dwXSize;
  si.dwYSize = lpStartupInfo->dwYSize;
  si.hStdInput = lpStartupInfo->hStdInput;
  si.hStdOutput = lpStartupInfo->hStdOutput;
  si.hStdError = lpStartupInfo->hStdError;
  return CreateProcessW(application.c_str(), lpCommandLine != nullptr ? commandLine.data() : nullptr,
                        lpProcessAttributes, lpThreadAttributes, bInheritHandles, dwCreationFlags,
                        lpEnvironment, directory.c_str(), &si, lpProcessInformation);
}

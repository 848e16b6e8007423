// What the test modules' entry points saw, appended to the file named by
// WINPLAT_MODULE_LOG: one line "<tag> <event> <module file name>" per call,
// the file name as GetModuleFileNameW gives it inside the entry point.
#pragma once

#include <win/windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

inline void tst_log(const char* tag, const char* event, HINSTANCE instance) {
  const char* logPath = std::getenv("WINPLAT_MODULE_LOG");
  if (logPath == nullptr) return;
  WCHAR name[MAX_PATH];
  DWORD length = GetModuleFileNameW(instance, name, MAX_PATH);
  std::string ascii;
  for (DWORD i = 0; i < length && i < MAX_PATH; ++i) ascii += name[i] < 0x80 ? static_cast<char>(name[i]) : '?';
  if (std::FILE* log = std::fopen(logPath, "a")) {
    std::fprintf(log, "%s %s %s\n", tag, event, length == 0 ? "-" : ascii.c_str());
    std::fclose(log);
  }
}

inline const char* tst_reason(DWORD reason) {
  switch (reason) {
    case DLL_PROCESS_ATTACH: return "attach";
    case DLL_PROCESS_DETACH: return "detach";
    case DLL_THREAD_ATTACH: return "thread-attach";
    case DLL_THREAD_DETACH: return "thread-detach";
  }
  return "unknown";
}

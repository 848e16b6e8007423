// The terminal-services calls a service makes to reach the console user.
#include "kernel/machine.h"
#include "kernel/process_object.h"
#include "kernel/token_object.h"

#include <win/kernel.h>

#include <csignal>
#include <unistd.h>

using namespace winplat;

namespace winplat::session {

DWORD console_session() { return machine::config().majorVersion >= 6 ? 1u : 0u; }
DWORD current_session() { return console_session(); }

}  // namespace winplat::session

namespace {
constexpr DWORD kNoSession = 0xFFFFFFFFu;
}

WINPLAT_API DWORD WTSGetActiveConsoleSessionId() {
  if (machine::config().consoleUser.empty()) return kNoSession;
  return session::console_session();
}

WINPLAT_API BOOL WTSQueryUserToken(ULONG SessionId, PHANDLE phToken) {
  if (phToken == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  machine::Config config = machine::config();
  DWORD console = session::console_session();
  bool servicesOnly = config.majorVersion >= 6 && SessionId == 0;
  if (SessionId != console && !servicesOnly) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (servicesOnly || config.consoleUser.empty()) {
    SetLastError(ERROR_NO_TOKEN);
    return FALSE;
  }
  *phToken = handles::insert(std::make_shared<TokenObject>(config.consoleUser, console));
  return TRUE;
}

WINPLAT_API BOOL ProcessIdToSessionId(DWORD dwProcessId, DWORD* pSessionId) {
  if (pSessionId == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (dwProcessId == static_cast<DWORD>(getpid())) {
    *pSessionId = session::current_session();
    return TRUE;
  }
  if (auto child = process::find_child(dwProcessId)) {
    *pSessionId = child->session_id();
    return TRUE;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

#include "spooler_session.h"

#include "driver_binding.h"
#include "form_match.h"

#include "binding/default_devmode.h"
#include "binding/driver_modules.h"

#include <cstring>
#include <mutex>
#include <new>
#include <set>
#include <string>

namespace pclui {
namespace {

constexpr SIZE_T kInitialHeap = 8192;

// The sessions that are open in this process.
std::mutex liveLock;
std::set<const SpoolerSessionContext*>& liveSessions() {
  static std::set<const SpoolerSessionContext*> sessions;
  return sessions;
}

void setWorkingHeader(modeldata::WorkingDevmode& dm) {
  dm.dm.dmSpecVersion = modeldata::kDevmodeSpecVersion;
  dm.dm.dmDriverVersion = modeldata::kDevmodeDriverVersion;
  dm.dm.dmSize = sizeof(DEVMODEW);
  dm.dm.dmDriverExtra = modeldata::kPrivateSize1100;
}

// The port the pages ask the device through; a printer of another server
// is reached through that server.
LPWSTR copyPortString(HANDLE heap, const PRINTER_INFO_2W& info) {
  if (info.pPortName == nullptr) return nullptr;
  std::u16string text;
  if (info.pServerName != nullptr && info.pServerName[0] != 0) {
    text = info.pServerName;
    text += u'\\';
  }
  text += info.pPortName;
  auto* copy = static_cast<LPWSTR>(HeapAlloc(heap, HEAP_ZERO_MEMORY, (text.size() + 1) * sizeof(WCHAR)));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
  return copy;
}

// A named tray the caller chose survives a merge that could only make it
// automatic selection.
void keepCallersTray(DEVMODEW& merged, const DEVMODEW* caller) {
  if (caller == nullptr || (caller->dmFields & DM_DEFAULTSOURCE) == 0) return;
  if (caller->dmDefaultSource != merged.dmDefaultSource && merged.dmDefaultSource == DMBIN_AUTO) {
    merged.dmDefaultSource = caller->dmDefaultSource;
  }
}

void destroy(SpoolerSessionContext* session) {
  pclscript::CloseDriverModules(session->ui, session->md, session->image);
  HANDLE heap = session->heap;
  session->self = session->selfAgain = nullptr;
  HeapDestroy(heap);
}

}  // namespace

SpoolerSessionContext* CreateSpoolerSession(HANDLE printer, const DEVMODEW* callerDevmode) {
  HANDLE heap = HeapCreate(0, kInitialHeap, 0);
  if (heap == nullptr) return nullptr;
  void* memory = HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(SpoolerSessionContext));
  if (memory == nullptr) {
    HeapDestroy(heap);
    return nullptr;
  }
  auto* session = new (memory) SpoolerSessionContext{};
  session->self = session->selfAgain = session;
  session->printer = printer;
  session->heap = heap;
  pclscript::OpenDriverModules(printer, nullptr, &session->ui, &session->md, &session->image);

  GlobalBuffer block(GetPrinterInfo(printer, 2));
  if (!block) {
    destroy(session);
    return nullptr;
  }
  const auto& info = *reinterpret_cast<const PRINTER_INFO_2W*>(block.get());
  setWorkingHeader(session->working);
  pclscript::BuildDefaultDevmode(session->image, printer, nullptr, &session->working.dm, info.pDriverName);
  pclscript::MergeDevmode(session->image, &session->working.dm, info.pDevMode, nullptr, printer, nullptr);
  pclscript::MergeDevmode(session->image, &session->working.dm, callerDevmode, nullptr, printer, nullptr);
  keepCallersTray(session->working.dm, callerDevmode);
  session->portString = copyPortString(heap, info);
  block = GlobalBuffer();
  MatchForm(printer, &session->working.dm);

  std::lock_guard<std::mutex> hold(liveLock);
  liveSessions().insert(session);
  return session;
}

void CloseSpoolerSession(SpoolerSessionContext* session) {
  if (session == nullptr) return;
  {
    std::lock_guard<std::mutex> hold(liveLock);
    liveSessions().erase(session);
  }
  destroy(session);
}

SpoolerSessionContext* SessionFromUserData(ULONG_PTR userData) {
  auto* session = reinterpret_cast<SpoolerSessionContext*>(userData);
  std::lock_guard<std::mutex> hold(liveLock);
  if (session == nullptr || liveSessions().count(session) == 0) return nullptr;
  return session->self == session && session->selfAgain == session ? session : nullptr;
}

}  // namespace pclui

#include "spooler/printer_handles.h"

#include <win/kernel.h>

#include <map>

namespace winplat::spooler {
namespace {

constexpr uintptr_t kFirstHandle = 0x50000000;
constexpr uintptr_t kHandleStep = 4;

struct Table {
  std::mutex lock;
  uintptr_t next = kFirstHandle;
  std::map<uintptr_t, std::shared_ptr<PrinterHandle>> open;
};

Table& table() {
  static auto* instance = new Table;
  return *instance;
}

}  // namespace

HANDLE insert_handle(std::shared_ptr<PrinterHandle> handle) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  uintptr_t value = t.next;
  t.next += kHandleStep;
  t.open.emplace(value, std::move(handle));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<PrinterHandle> find_handle(HANDLE handle) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.open.find(reinterpret_cast<uintptr_t>(handle));
  return it == t.open.end() ? nullptr : it->second;
}

std::shared_ptr<PrinterHandle> remove_handle(HANDLE handle) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.open.find(reinterpret_cast<uintptr_t>(handle));
  if (it == t.open.end()) return nullptr;
  auto found = std::move(it->second);
  t.open.erase(it);
  return found;
}

std::shared_ptr<PrinterHandle> handle_of(HANDLE handle, HandleKind kind) {
  auto found = find_handle(handle);
  if (!found || found->kind != kind) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return found;
}

std::shared_ptr<PrinterHandle> printer_or_server(HANDLE handle) {
  auto found = find_handle(handle);
  if (!found || (found->kind != HandleKind::Printer && found->kind != HandleKind::Server)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return found;
}

}  // namespace winplat::spooler

/*
 * Hands out spooler handles from one process-wide table and finds them again by value. Lookups
 * return shared ownership, so an entry in use outlives remove_handle. The two checked lookups also
 * set the last error.
 */
#include "spooler/printer_handles.h"

#include "kernel/value_table.h"

#include <win/kernel.h>


namespace winplat::spooler {
namespace {

constexpr uintptr_t kFirstHandle = 0x50000000;
constexpr uintptr_t kHandleStep = 4;

ValueTable<PrinterHandle>& table() {
  // Allocated once and never deleted, so lookups still work while other static objects are being
  // destroyed at exit.
  static auto* instance = new ValueTable<PrinterHandle>(kFirstHandle, kHandleStep);
  return *instance;
}

}  // namespace

HANDLE insert_handle(std::shared_ptr<PrinterHandle> handle) {
  return reinterpret_cast<HANDLE>(table().insert(std::move(handle)));
}

std::shared_ptr<PrinterHandle> find_handle(HANDLE handle) { return table().find(reinterpret_cast<uintptr_t>(handle)); }

std::shared_ptr<PrinterHandle> remove_handle(HANDLE handle) {
  return table().remove(reinterpret_cast<uintptr_t>(handle));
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
  // Xcv handles live in the same table and are turned away here.
  if (!found || (found->kind != HandleKind::Printer && found->kind != HandleKind::Server)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return found;
}

}  // namespace winplat::spooler

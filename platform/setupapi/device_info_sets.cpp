#include "setupapi/device_info_sets.h"

#include "kernel/value_table.h"

#include <win/kernel.h>

#include <cstring>

namespace winplat::setupapi {
namespace {

constexpr uintptr_t kFirstSet = 0x5e700000;
constexpr uintptr_t kSetStep = 0x1000;

ValueTable<DeviceInfoSet>& table() {
  static auto* instance = new ValueTable<DeviceInfoSet>(kFirstSet, kSetStep);
  return *instance;
}

}  // namespace

namespace sets {

HDEVINFO insert(std::shared_ptr<DeviceInfoSet> set) {
  return reinterpret_cast<HDEVINFO>(table().insert(std::move(set)));
}

std::shared_ptr<DeviceInfoSet> lookup(HDEVINFO handle) {
  return table().find(reinterpret_cast<uintptr_t>(handle));
}

bool remove(HDEVINFO handle) { return table().remove(reinterpret_cast<uintptr_t>(handle)) != nullptr; }

// Tokens are the set's value plus the index plus one: never 0, and
// different between sets (a set holds fewer than kSetStep interfaces).
ULONG_PTR token(HDEVINFO handle, size_t index) { return reinterpret_cast<uintptr_t>(handle) + index + 1; }

long index_of(HDEVINFO handle, const DeviceInfoSet& set, ULONG_PTR token) {
  uintptr_t base = reinterpret_cast<uintptr_t>(handle);
  if (token <= base || token - base > set.interfaces.size()) return -1;
  return static_cast<long>(token - base - 1);
}

}  // namespace sets

bool same_guid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

const UsbPrinter* interface_of(HDEVINFO handle, const SP_DEVICE_INTERFACE_DATA* data,
                               std::shared_ptr<DeviceInfoSet>& set) {
  set = sets::lookup(handle);
  if (!set) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (data == nullptr || data->cbSize != sizeof(SP_DEVICE_INTERFACE_DATA)) {
    SetLastError(data == nullptr ? ERROR_INVALID_PARAMETER : ERROR_INVALID_USER_BUFFER);
    return nullptr;
  }
  long index = sets::index_of(handle, *set, data->Reserved);
  if (index < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return &set->interfaces[static_cast<size_t>(index)];
}

}  // namespace winplat::setupapi

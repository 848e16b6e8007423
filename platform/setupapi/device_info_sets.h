// Device information sets: the snapshots SetupDiGetClassDevs makes.
//
// An HDEVINFO names a set in this table (not a kernel handle: CloseHandle
// does not take it, as on Windows). Each interface of a set carries a
// token in SP_DEVICE_INTERFACE_DATA.Reserved so that later calls find it
// again; a token of another set is not taken.
#pragma once

#include "setupapi/usb_printers.h"

#include <win/setupapi.h>

#include <memory>
#include <vector>

namespace winplat::setupapi {

struct DeviceInfoSet {
  std::vector<UsbPrinter> interfaces;  // all of class GUID_DEVINTERFACE_USBPRINT
};

namespace sets {

HDEVINFO insert(std::shared_ptr<DeviceInfoSet> set);
std::shared_ptr<DeviceInfoSet> lookup(HDEVINFO handle);
bool remove(HDEVINFO handle);

// The token of interface `index` of a set, and back; -1 when the token
// belongs to no interface of the set.
ULONG_PTR token(HDEVINFO handle, size_t index);
long index_of(HDEVINFO handle, const DeviceInfoSet& set, ULONG_PTR token);

}  // namespace sets

// The interface an SP_DEVICE_INTERFACE_DATA names in a set; null with the
// last error set (ERROR_INVALID_HANDLE, ERROR_INVALID_USER_BUFFER,
// ERROR_INVALID_PARAMETER) otherwise. `set` receives the set.
const UsbPrinter* interface_of(HDEVINFO handle, const SP_DEVICE_INTERFACE_DATA* data,
                               std::shared_ptr<DeviceInfoSet>& set);

bool same_guid(const GUID& a, const GUID& b);

}  // namespace winplat::setupapi

// Device handles of USB printers: CreateFile on an interface's path.
#include "setupapi/usb_device.h"

#include "kernel/device_files.h"
#include "kernel/text.h"

#include <win/kernel.h>

#include <map>
#include <mutex>
#include <vector>

namespace winplat {
namespace {

// Who holds each device open, for the share modes: Windows refuses a
// second open that the first did not share, or that does not share what
// the first asked for.
struct Openers {
  std::mutex lock;
  std::map<std::u16string, std::vector<setupapi::UsbDeviceHandle*>> open;
};

Openers& openers() {
  static Openers* instance = new Openers;
  return *instance;
}

std::u16string device_key(std::u16string_view path) {
  std::u16string key(path.substr(4));
  for (char16_t& c : key) c = text::fold(c);
  return key;
}

bool compatible(const setupapi::UsbDeviceHandle& held, DWORD access, DWORD share) {
  auto conflicts = [](DWORD wanted, DWORD shared) {
    bool reads = wanted & (GENERIC_READ | GENERIC_ALL);
    bool writes = wanted & (GENERIC_WRITE | GENERIC_ALL);
    return (reads && !(shared & FILE_SHARE_READ)) || (writes && !(shared & FILE_SHARE_WRITE));
  };
  return !conflicts(access, held.share()) && !conflicts(held.access(), share);
}

}  // namespace

namespace setupapi {

UsbDeviceHandle::UsbDeviceHandle(UsbPrinter printer, DWORD access, DWORD share)
    : KernelObject(ObjectKind::Other), printer_(std::move(printer)), access_(access), share_(share) {}

UsbDeviceHandle::~UsbDeviceHandle() {
  Openers& o = openers();
  std::lock_guard<std::mutex> guard(o.lock);
  auto& list = o.open[device_key(printer_.devicePath)];
  std::erase(list, this);
}

}  // namespace setupapi

namespace devices {

bool is_device_path(std::u16string_view path) { return setupapi::is_device_path(path); }

std::shared_ptr<KernelObject> open_device(std::u16string_view path, DWORD desiredAccess, DWORD shareMode,
                                          DWORD creationDisposition, DWORD& error) {
  std::optional<setupapi::UsbPrinter> printer = setupapi::find_usb_printer(path);
  if (!printer || !printer->present) {
    error = ERROR_FILE_NOT_FOUND;
    return nullptr;
  }
  // A device exists already: it can only be opened.
  if (creationDisposition != OPEN_EXISTING && creationDisposition != OPEN_ALWAYS) {
    error = ERROR_INVALID_PARAMETER;
    return nullptr;
  }
  Openers& o = openers();
  std::lock_guard<std::mutex> guard(o.lock);
  auto& list = o.open[device_key(printer->devicePath)];
  for (const setupapi::UsbDeviceHandle* held : list) {
    if (!compatible(*held, desiredAccess, shareMode)) {
      error = ERROR_SHARING_VIOLATION;
      return nullptr;
    }
  }
  auto device = std::make_shared<setupapi::UsbDeviceHandle>(std::move(*printer), desiredAccess, shareMode);
  list.push_back(device.get());
  return device;
}

}  // namespace devices
}  // namespace winplat

// An open USB printer: the kernel object behind a device handle.
#pragma once

#include "kernel/handles.h"
#include "setupapi/usb_printers.h"

namespace winplat::setupapi {

class UsbDeviceHandle : public KernelObject {
 public:
  UsbDeviceHandle(UsbPrinter printer, DWORD access, DWORD share);
  ~UsbDeviceHandle() override;

  // The printer as it was described when the handle was opened.
  const UsbPrinter& printer() const { return printer_; }
  DWORD access() const { return access_; }
  DWORD share() const { return share_; }

 private:
  UsbPrinter printer_;
  DWORD access_;
  DWORD share_;
};

}  // namespace winplat::setupapi

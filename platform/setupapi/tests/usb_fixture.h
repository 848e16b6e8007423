// A machine with USB printers for the SetupAPI tests.
#pragma once

#include "testing/machine_fixture.h"

#include <win/windows.h>
#include <win/winplat.h>

#include <gtest/gtest.h>

#include <string>

namespace winplat::testing {

constexpr DWORD kSentinel = 0xDEADBEEF;

// Two printers: USB001 plugged in, USB002 unplugged.
constexpr const char* kPath1 = "\\\\?\\usb#vid_0d2b&pid_0101#ser001#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
constexpr const char* kPath2 = "\\\\?\\usb#vid_0d2b&pid_0102#ser002#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
constexpr const char* kId1 = "MFG:Corvane;MDL:KR-C4500;CMD:PJL,PCLXL;FL:1;VSTATUS:HwAAAA==;";
constexpr const char* kId2 = "MFG:Corvane;MDL:KR-C2200;CMD:PJL;";

class UsbTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    WinplatUsbPrinter first{kPath1, 1, kId1, 0x18, TRUE};
    WinplatUsbPrinter second{kPath2, 2, kId2, 0x08, FALSE};
    ASSERT_TRUE(winplat_usb_add_printer(&first));
    ASSERT_TRUE(winplat_usb_add_printer(&second));
  }

  static SP_DEVICE_INTERFACE_DATA interface_data() {
    SP_DEVICE_INTERFACE_DATA data{};
    data.cbSize = sizeof data;
    return data;
  }

  static HDEVINFO printers(DWORD flags = DIGCF_PRESENT | DIGCF_DEVICEINTERFACE) {
    return SetupDiGetClassDevsA(&GUID_DEVINTERFACE_USBPRINT, nullptr, nullptr, flags);
  }
};

}  // namespace winplat::testing

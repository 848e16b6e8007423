// Device information sets, interface enumeration and details.
#include "usb_fixture.h"

#include <cctype>
#include <cstring>
#include <functional>
#include <vector>

namespace winplat::testing {
namespace {

TEST_F(UsbTest, ListsPresentPrintersOrAllOfThem) {
  struct Row {
    DWORD flags;
    std::vector<DWORD> interfaceFlags;
  };
  const Row rows[] = {
      {DIGCF_PRESENT | DIGCF_DEVICEINTERFACE, {SPINT_ACTIVE}},
      {DIGCF_DEVICEINTERFACE, {SPINT_ACTIVE, SPINT_REMOVED}},
      {DIGCF_ALLCLASSES | DIGCF_PRESENT | DIGCF_DEVICEINTERFACE, {SPINT_ACTIVE}},
      {DIGCF_PRESENT, {}},  // a setup class, not interfaces
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags);
    HDEVINFO set = printers(row.flags);
    ASSERT_NE(set, INVALID_HANDLE_VALUE);
    DWORD index = 0;
    for (; index < row.interfaceFlags.size(); ++index) {
      SP_DEVICE_INTERFACE_DATA data = interface_data();
      ASSERT_TRUE(SetupDiEnumDeviceInterfaces(set, nullptr, &GUID_DEVINTERFACE_USBPRINT, index, &data));
      EXPECT_EQ(data.Flags, row.interfaceFlags[index]);
      EXPECT_EQ(std::memcmp(&data.InterfaceClassGuid, &GUID_DEVINTERFACE_USBPRINT, sizeof(GUID)), 0);
    }
    SP_DEVICE_INTERFACE_DATA data = interface_data();
    SetLastError(kSentinel);
    EXPECT_FALSE(SetupDiEnumDeviceInterfaces(set, nullptr, &GUID_DEVINTERFACE_USBPRINT, index, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
    EXPECT_TRUE(SetupDiDestroyDeviceInfoList(set));
  }
}

TEST_F(UsbTest, DetailFollowsTheTwoCallSizeProtocol) {
  HDEVINFO set = printers();
  ASSERT_NE(set, INVALID_HANDLE_VALUE);
  SP_DEVICE_INTERFACE_DATA data = interface_data();
  ASSERT_TRUE(SetupDiEnumDeviceInterfaces(set, nullptr, &GUID_DEVINTERFACE_USBPRINT, 0, &data));

  // ANSI: cbSize of the fixed part, the path and its terminator.
  DWORD required = kSentinel;
  SetLastError(kSentinel);
  EXPECT_FALSE(SetupDiGetDeviceInterfaceDetailA(set, &data, nullptr, 0, &required, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(required, 4 + std::strlen(kPath1) + 1);
  std::vector<BYTE> buffer(required + 8, 0xCC);
  auto* detail = reinterpret_cast<PSP_DEVICE_INTERFACE_DETAIL_DATA_A>(buffer.data());
  detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
  SetLastError(kSentinel);
  EXPECT_FALSE(SetupDiGetDeviceInterfaceDetailA(set, &data, detail, required - 1, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(buffer[4], 0xCC) << "nothing written when one byte is missing";
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof device;
  ASSERT_TRUE(SetupDiGetDeviceInterfaceDetailA(set, &data, detail, required, nullptr, &device));
  EXPECT_STREQ(detail->DevicePath, kPath1);
  EXPECT_EQ(buffer[required], 0xCC);
  EXPECT_EQ(std::memcmp(&device.ClassGuid, &GUID_DEVCLASS_USB, sizeof(GUID)), 0);

  // Wide: two bytes a character.
  required = 0;
  EXPECT_FALSE(SetupDiGetDeviceInterfaceDetailW(set, &data, nullptr, 0, &required, nullptr));
  EXPECT_EQ(required, 4 + 2 * (std::strlen(kPath1) + 1));
  std::vector<BYTE> wide(required);
  auto* wideDetail = reinterpret_cast<PSP_DEVICE_INTERFACE_DETAIL_DATA_W>(wide.data());
  wideDetail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
  ASSERT_TRUE(SetupDiGetDeviceInterfaceDetailW(set, &data, wideDetail, required, nullptr, nullptr));
  std::u16string path(wideDetail->DevicePath);
  EXPECT_EQ(path, std::u16string(kPath1, kPath1 + std::strlen(kPath1)));
  EXPECT_TRUE(SetupDiDestroyDeviceInfoList(set));
}

TEST_F(UsbTest, RefusesBadSetsSizesAndInterfaces) {
  HDEVINFO set = printers();
  HDEVINFO other = printers();
  ASSERT_NE(set, INVALID_HANDLE_VALUE);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  SP_DEVICE_INTERFACE_DATA good = interface_data();
  ASSERT_TRUE(SetupDiEnumDeviceInterfaces(set, nullptr, &GUID_DEVINTERFACE_USBPRINT, 0, &good));
  SP_DEVICE_INTERFACE_DATA wrongSize = good;
  wrongSize.cbSize = 28;  // the 32-bit size
  SP_DEVICE_INTERFACE_DATA foreign = good;
  foreign.Reserved = 12345;
  HDEVINFO closed = reinterpret_cast<HDEVINFO>(0x1234);
  BYTE buffer[512] = {};
  auto* detail = reinterpret_cast<PSP_DEVICE_INTERFACE_DETAIL_DATA_A>(buffer);
  detail->cbSize = 5;  // the 32-bit size of the ANSI detail
  SP_DEVICE_INTERFACE_DATA out = interface_data();
  out.cbSize = 0;
  DWORD required = 0;
  struct Row {
    const char* call;
    std::function<BOOL()> run;
    DWORD error;
  };
  const Row rows[] = {
      {"class devs without a class",
       [] { return SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_DEVICEINTERFACE) != INVALID_HANDLE_VALUE; },
       ERROR_INVALID_PARAMETER},
      {"class devs unknown flag",
       [] { return SetupDiGetClassDevsA(&GUID_DEVINTERFACE_USBPRINT, nullptr, nullptr, 0x100) != INVALID_HANDLE_VALUE; },
       ERROR_INVALID_PARAMETER},
      {"enum in a closed set",
       [&] { return SetupDiEnumDeviceInterfaces(closed, nullptr, &GUID_DEVINTERFACE_USBPRINT, 0, &good); },
       ERROR_INVALID_HANDLE},
      {"enum with a short cbSize",
       [&] { return SetupDiEnumDeviceInterfaces(set, nullptr, &GUID_DEVINTERFACE_USBPRINT, 0, &out); },
       ERROR_INVALID_USER_BUFFER},
      {"enum another interface class",
       [&] {
         SP_DEVICE_INTERFACE_DATA data = interface_data();
         return SetupDiEnumDeviceInterfaces(set, nullptr, &GUID_DEVCLASS_USB, 0, &data);
       },
       ERROR_NO_MORE_ITEMS},
      {"detail with the 32-bit cbSize",
       [&] { return SetupDiGetDeviceInterfaceDetailA(set, &good, detail, sizeof buffer, &required, nullptr); },
       ERROR_INVALID_USER_BUFFER},
      {"detail of a short interface record",
       [&] { return SetupDiGetDeviceInterfaceDetailA(set, &wrongSize, nullptr, 0, &required, nullptr); },
       ERROR_INVALID_USER_BUFFER},
      {"detail of an interface of no set",
       [&] { return SetupDiGetDeviceInterfaceDetailA(set, &foreign, nullptr, 0, &required, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"detail of another set's interface",
       [&] { return SetupDiGetDeviceInterfaceDetailA(other, &good, nullptr, 0, &required, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"detail without a buffer but a size",
       [&] { return SetupDiGetDeviceInterfaceDetailA(set, &good, nullptr, 100, &required, nullptr); },
       ERROR_INVALID_USER_BUFFER},
      {"destroy a closed set", [&] { return SetupDiDestroyDeviceInfoList(closed); }, ERROR_INVALID_HANDLE},
  };
  for (const Row& row : rows) {
    SetLastError(kSentinel);
    EXPECT_FALSE(row.run()) << row.call;
    EXPECT_EQ(GetLastError(), row.error) << row.call;
  }
  EXPECT_TRUE(SetupDiDestroyDeviceInfoList(other));
  EXPECT_TRUE(SetupDiDestroyDeviceInfoList(set));
  SetLastError(kSentinel);
  EXPECT_FALSE(SetupDiDestroyDeviceInfoList(set));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A set is a snapshot: a printer plugged in later is not in it.
TEST_F(UsbTest, SetIsASnapshot) {
  HDEVINFO before = printers();
  ASSERT_NE(before, INVALID_HANDLE_VALUE);
  WinplatUsbPrinter third{nullptr, 3, "MFG:Corvane;MDL:KR-C9900;", 0, TRUE};
  ASSERT_TRUE(winplat_usb_add_printer(&third));
  HDEVINFO after = printers();
  SP_DEVICE_INTERFACE_DATA data = interface_data();
  EXPECT_FALSE(SetupDiEnumDeviceInterfaces(before, nullptr, &GUID_DEVINTERFACE_USBPRINT, 1, &data));
  EXPECT_TRUE(SetupDiEnumDeviceInterfaces(after, nullptr, &GUID_DEVINTERFACE_USBPRINT, 1, &data));
  char buffer[300];
  auto* detail = reinterpret_cast<PSP_DEVICE_INTERFACE_DETAIL_DATA_A>(buffer);
  detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
  ASSERT_TRUE(SetupDiGetDeviceInterfaceDetailA(after, &data, detail, sizeof buffer, nullptr, nullptr));
  EXPECT_EQ(std::string(detail->DevicePath).rfind("\\\\?\\usb#", 0), 0u) << detail->DevicePath;
  EXPECT_TRUE(SetupDiDestroyDeviceInfoList(before));
  EXPECT_TRUE(SetupDiDestroyDeviceInfoList(after));
}

TEST_F(UsbTest, InterfaceKeyHoldsThePortNumber) {
  WinplatUsbPrinter noPort{"\\\\?\\usb#vid_0d2b&pid_0103#ser003#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}", 0,
                           "MFG:Corvane;", 0, TRUE};
  ASSERT_TRUE(winplat_usb_add_printer(&noPort));
  HDEVINFO set = printers();
  ASSERT_NE(set, INVALID_HANDLE_VALUE);
  struct Row {
    DWORD index;
    LONG status;
    DWORD port;
  };
  for (const Row& row : {Row{0, ERROR_SUCCESS, 1}, Row{1, ERROR_FILE_NOT_FOUND, 0}}) {
    SP_DEVICE_INTERFACE_DATA data = interface_data();
    ASSERT_TRUE(SetupDiEnumDeviceInterfaces(set, nullptr, &GUID_DEVINTERFACE_USBPRINT, row.index, &data));
    HKEY key = SetupDiOpenDeviceInterfaceRegKey(set, &data, 0, KEY_READ);
    ASSERT_NE(key, reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE));
    DWORD type = 0, port = kSentinel, size = sizeof port;
    EXPECT_EQ(RegQueryValueExA(key, "Port Number", nullptr, &type, reinterpret_cast<BYTE*>(&port), &size), row.status);
    if (row.status == ERROR_SUCCESS) {
      EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
      EXPECT_EQ(port, row.port);
    }
    char base[8] = {};
    size = sizeof base;
    EXPECT_EQ(RegQueryValueExA(key, "Base Name", nullptr, &type, reinterpret_cast<BYTE*>(base), &size), ERROR_SUCCESS);
    EXPECT_STREQ(base, "USB");
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  }
  SP_DEVICE_INTERFACE_DATA bad = interface_data();
  SetLastError(kSentinel);
  EXPECT_EQ(SetupDiOpenDeviceInterfaceRegKey(set, &bad, 0, KEY_READ), reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_TRUE(SetupDiDestroyDeviceInfoList(set));
}

TEST_F(UsbTest, AddPrinterRefusesBadDescriptions) {
  WinplatUsbPrinter duplicate{kPath1, 7, "MFG:x;", 0, TRUE};
  WinplatUsbPrinter noId{nullptr, 7, nullptr, 0, TRUE};
  WinplatUsbPrinter noPathNoPort{nullptr, 0, "MFG:x;", 0, TRUE};
  WinplatUsbPrinter filePath{"C:\\printer", 7, "MFG:x;", 0, TRUE};
  WinplatUsbPrinter twoLines{nullptr, 7, "MFG:x;\nMDL:y;", 0, TRUE};
  struct Row {
    const char* what;
    const WinplatUsbPrinter* printer;
    DWORD error;
  };
  const Row rows[] = {
      {"no printer", nullptr, ERROR_INVALID_PARAMETER},
      {"no id", &noId, ERROR_INVALID_PARAMETER},
      {"no path and no port", &noPathNoPort, ERROR_INVALID_PARAMETER},
      {"a file path", &filePath, ERROR_INVALID_PARAMETER},
      {"an id of two lines", &twoLines, ERROR_INVALID_PARAMETER},
      {"the same path (another case, other prefix)", &duplicate, ERROR_ALREADY_EXISTS},
  };
  std::string upper = kPath1;
  upper.replace(0, 4, "\\\\.\\");
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  duplicate.devicePath = upper.c_str();
  for (const Row& row : rows) {
    SetLastError(kSentinel);
    EXPECT_FALSE(winplat_usb_add_printer(row.printer)) << row.what;
    EXPECT_EQ(GetLastError(), row.error) << row.what;
  }
}

}  // namespace
}  // namespace winplat::testing

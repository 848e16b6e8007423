// CreateFile on device paths and DeviceIoControl on the handles.
#include "usb_fixture.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

namespace winplat::testing {
namespace {

HANDLE open_device(const char* path, DWORD share = 0, DWORD disposition = OPEN_EXISTING) {
  return CreateFileA(path, GENERIC_READ, share, nullptr, disposition, 0, nullptr);
}

std::string dot_form(const char* path) { return std::string("\\\\.\\") + (path + 4); }

// The device-id read as a query library makes it: every call bound at
// run time from setupapi.dll, the printer found by its port number.
TEST_F(UsbTest, ReadsTheDeviceIdOfAPortThroughBoundCalls) {
  HMODULE setupapi = LoadLibraryW(u"setupapi.dll");
  ASSERT_NE(setupapi, nullptr);
  auto classDevs = GetProcAddressAs<HDEVINFO (*)(const GUID*, LPCSTR, HWND, DWORD)>(setupapi, "SetupDiGetClassDevsA");
  auto enumInterfaces = GetProcAddressAs<BOOL (*)(HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD,
                                                  PSP_DEVICE_INTERFACE_DATA)>(setupapi, "SetupDiEnumDeviceInterfaces");
  auto detailOf = GetProcAddressAs<BOOL (*)(HDEVINFO, PSP_DEVICE_INTERFACE_DATA, PSP_DEVICE_INTERFACE_DETAIL_DATA_A,
                                            DWORD, PDWORD, PSP_DEVINFO_DATA)>(setupapi,
                                                                              "SetupDiGetDeviceInterfaceDetailA");
  auto keyOf = GetProcAddressAs<HKEY (*)(HDEVINFO, PSP_DEVICE_INTERFACE_DATA, DWORD, REGSAM)>(
      setupapi, "SetupDiOpenDeviceInterfaceRegKey");
  auto destroy = GetProcAddressAs<BOOL (*)(HDEVINFO)>(setupapi, "SetupDiDestroyDeviceInfoList");
  ASSERT_TRUE(classDevs && enumInterfaces && detailOf && keyOf && destroy);

  HDEVINFO set = classDevs(&GUID_DEVINTERFACE_USBPRINT, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  ASSERT_NE(set, INVALID_HANDLE_VALUE);
  std::string found;
  SP_DEVICE_INTERFACE_DATA data = interface_data();
  for (DWORD i = 0; enumInterfaces(set, nullptr, &GUID_DEVINTERFACE_USBPRINT, i, &data); ++i) {
    if (!(data.Flags & SPINT_ACTIVE)) continue;
    DWORD required = 0;
    detailOf(set, &data, nullptr, 0, &required, nullptr);
    std::vector<BYTE> buffer(required);
    auto* detail = reinterpret_cast<PSP_DEVICE_INTERFACE_DETAIL_DATA_A>(buffer.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
    ASSERT_TRUE(detailOf(set, &data, detail, required, nullptr, nullptr));
    HKEY key = keyOf(set, &data, 0, KEY_READ);
    ASSERT_NE(key, reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE));
    DWORD port = 0, size = sizeof port;
    if (RegQueryValueExA(key, "Port Number", nullptr, nullptr, reinterpret_cast<BYTE*>(&port), &size) == 0 &&
        port == 1) {
      found = detail->DevicePath;
    }
    RegCloseKey(key);
  }
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
  EXPECT_TRUE(destroy(set));
  FreeLibrary(setupapi);
  ASSERT_EQ(found, kPath1);

  HANDLE device = open_device(found.c_str());
  ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
  BYTE id[512] = {};
  DWORD returned = kSentinel;
  ASSERT_TRUE(DeviceIoControl(device, IOCTL_USBPRINT_GET_1284_ID, nullptr, 0, id, sizeof id, &returned, nullptr));
  size_t length = std::strlen(kId1);
  EXPECT_EQ(returned, length + 2);
  EXPECT_EQ(id[0] * 256 + id[1], static_cast<int>(length + 2)) << "big-endian length counting itself";
  EXPECT_EQ(std::string(reinterpret_cast<char*>(id + 2)), kId1);
  BYTE status = 0;
  ASSERT_TRUE(DeviceIoControl(device, IOCTL_USBPRINT_GET_LPT_STATUS, nullptr, 0, &status, 1, &returned, nullptr));
  EXPECT_EQ(returned, 1u);
  EXPECT_EQ(status, 0x18);
  EXPECT_TRUE(CloseHandle(device));
}

TEST_F(UsbTest, OpensDevicesByEitherPrefixAndHonoursSharing) {
  HANDLE first = open_device(kPath1);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  // Opened without sharing: nobody else gets in, by either spelling.
  std::string other = dot_form(kPath1);
  for (const std::string& path : {std::string(kPath1), other}) {
    SetLastError(kSentinel);
    EXPECT_EQ(open_device(path.c_str(), FILE_SHARE_READ | FILE_SHARE_WRITE), INVALID_HANDLE_VALUE) << path;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << path;
  }
  EXPECT_TRUE(CloseHandle(first));
  HANDLE again = open_device(other.c_str(), FILE_SHARE_READ);
  ASSERT_NE(again, INVALID_HANDLE_VALUE) << "the \\\\.\\ form names the same device";
  HANDLE shared = open_device(kPath1, FILE_SHARE_READ);
  ASSERT_NE(shared, INVALID_HANDLE_VALUE) << "both share reading";
  EXPECT_TRUE(CloseHandle(again));
  EXPECT_TRUE(CloseHandle(shared));

  std::string unknown = "\\\\?\\usb#vid_ffff&pid_ffff#none#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
  struct Row {
    const char* what;
    std::string path;
    DWORD disposition;
    DWORD error;
  };
  const Row rows[] = {
      {"unknown device", unknown, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {"unplugged device", kPath2, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {"other namespace name", "\\\\.\\COM1", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {"creating a device", kPath1, CREATE_NEW, ERROR_INVALID_PARAMETER},
  };
  for (const Row& row : rows) {
    SetLastError(kSentinel);
    EXPECT_EQ(open_device(row.path.c_str(), 0, row.disposition), INVALID_HANDLE_VALUE) << row.what;
    EXPECT_EQ(GetLastError(), row.error) << row.what;
  }
  // "\\?\C:\..." stays a file path.
  HANDLE file = CreateFileA("\\\\?\\C:\\TEMP\\plain.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(UsbTest, DeviceIdIsCutToTheBufferAndMayLie) {
  HANDLE device = open_device(kPath1);
  ASSERT_NE(device, INVALID_HANDLE_VALUE);
  struct Row {
    DWORD size;
    DWORD returned;
  };
  for (const Row& row : {Row{1, 1}, Row{2, 2}, Row{7, 7}}) {
    std::vector<BYTE> id(row.size + 4, 0xCC);
    DWORD returned = 0;
    ASSERT_TRUE(DeviceIoControl(device, IOCTL_USBPRINT_GET_1284_ID, nullptr, 0, id.data(), row.size, &returned,
                                nullptr));
    EXPECT_EQ(returned, row.returned) << row.size;
    EXPECT_EQ(id[row.size], 0xCC) << "nothing past the buffer";
    EXPECT_EQ(id[0], 0) << "the length's high byte comes first";
  }
  EXPECT_TRUE(CloseHandle(device));

  // An id that fills the whole buffer (no room for a terminator), and a
  // device whose length prefix claims more than it sends.
  std::string longId = "MFG:Corvane;" + std::string(498, 'x');
  ASSERT_EQ(longId.size(), 510u);
  std::ofstream(machine().root() / "devices/usbprint.ini", std::ios::app)
      << "[liar]\nDevicePath=\\\\?\\usb#liar\nDeviceId=" << longId << "\nLengthPrefix=0xFFFF\n";
  device = open_device("\\\\?\\usb#liar");
  ASSERT_NE(device, INVALID_HANDLE_VALUE);
  BYTE id[512];
  DWORD returned = 0;
  ASSERT_TRUE(DeviceIoControl(device, IOCTL_USBPRINT_GET_1284_ID, nullptr, 0, id, sizeof id, &returned, nullptr));
  EXPECT_EQ(returned, 512u);
  EXPECT_EQ(id[0], 0xFF);
  EXPECT_EQ(id[1], 0xFF);
  EXPECT_EQ(id[511], 'x');
  EXPECT_TRUE(CloseHandle(device));
}

TEST_F(UsbTest, DeviceIoControlRefusesWhatDevicesDoNotAnswer) {
  HANDLE device = open_device(kPath1);
  ASSERT_NE(device, INVALID_HANDLE_VALUE);
  HANDLE file = CreateFileA("C:\\TEMP\\file.bin", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  BYTE out[64];
  DWORD returned = 0;
  OVERLAPPED overlapped{};
  struct Row {
    const char* what;
    std::function<BOOL()> run;
    DWORD error;
  };
  const Row rows[] = {
      {"unknown code",
       [&] { return DeviceIoControl(device, 0x220038, nullptr, 0, out, sizeof out, &returned, nullptr); },
       ERROR_INVALID_FUNCTION},
      {"a file handle",
       [&] {
         return DeviceIoControl(file, IOCTL_USBPRINT_GET_1284_ID, nullptr, 0, out, sizeof out, &returned, nullptr);
       },
       ERROR_INVALID_FUNCTION},
      {"a closed handle",
       [&] {
         return DeviceIoControl(reinterpret_cast<HANDLE>(0x7ff0), IOCTL_USBPRINT_GET_1284_ID, nullptr, 0, out,
                                sizeof out, &returned, nullptr);
       },
       ERROR_INVALID_HANDLE},
      {"no byte count",
       [&] { return DeviceIoControl(device, IOCTL_USBPRINT_GET_1284_ID, nullptr, 0, out, sizeof out, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"overlapped",
       [&] {
         return DeviceIoControl(device, IOCTL_USBPRINT_GET_1284_ID, nullptr, 0, out, sizeof out, &returned,
                                &overlapped);
       },
       ERROR_INVALID_PARAMETER},
      {"no buffer",
       [&] { return DeviceIoControl(device, IOCTL_USBPRINT_GET_LPT_STATUS, nullptr, 0, nullptr, 0, &returned, nullptr); },
       ERROR_INVALID_PARAMETER},
  };
  for (const Row& row : rows) {
    SetLastError(kSentinel);
    EXPECT_FALSE(row.run()) << row.what;
    EXPECT_EQ(GetLastError(), row.error) << row.what;
  }
  EXPECT_TRUE(CloseHandle(file));

  // Unplugged while open: the handle stays, the device does not answer.
  std::string ini = (machine().root() / "devices/usbprint.ini").string();
  std::ofstream(ini, std::ios::trunc) << "[printer1]\nDevicePath=" << kPath1 << "\nDeviceId=" << kId1
                                      << "\nPresent=0\n";
  SetLastError(kSentinel);
  EXPECT_FALSE(DeviceIoControl(device, IOCTL_USBPRINT_GET_1284_ID, nullptr, 0, out, sizeof out, &returned, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DEVICE_NOT_CONNECTED));
  EXPECT_TRUE(CloseHandle(device));
}

}  // namespace
}  // namespace winplat::testing

// SetupAPI (setupapi.dll) for the USB printers of the machine, and
// kernel32's DeviceIoControl for their device handles.
//
// The machine's USB printers are described in <machine>/devices/
// usbprint.ini (see win/winplat.h). Each is one device interface of class
// GUID_DEVINTERFACE_USBPRINT with a device path ("\\?\usb#vid_...#{guid}")
// that CreateFile opens (also written "\\.\usb#..."), and an interface
// registry key whose "Port Number" says which USBnnn port it serves.
//
// Windows behaviour kept here:
// - SetupDiGetClassDevs takes a snapshot; DIGCF_PRESENT leaves out
//   printers that are unplugged.
// - cbSize fields must equal the structure sizes of this (64-bit) build,
//   else ERROR_INVALID_USER_BUFFER.
// - SetupDiGetDeviceInterfaceDetail follows the two-call size protocol:
//   too small (or no) buffer -> FALSE, ERROR_INSUFFICIENT_BUFFER and the
//   required size.
// - The enumeration ends with ERROR_NO_MORE_ITEMS.
// - A device handle is opened exclusively when the caller shares nothing.
#pragma once

#include <win/types.h>
#include <win/errors.h>

#if __has_include(<win/registry.h>)
#include <win/registry.h>
#endif
#if __has_include(<win/kernel/files.h>)
#include <win/kernel/files.h>
#endif

typedef PVOID HDEVINFO;

#define ANYSIZE_ARRAY 1

// {28d78fad-5a12-11d1-ae5b-0000f803a8c2}: the USB printing class's
// device interface.
constexpr GUID GUID_DEVINTERFACE_USBPRINT = {0x28d78fad, 0x5a12, 0x11d1, {0xae, 0x5b, 0x00, 0x00, 0xf8, 0x03, 0xa8, 0xc2}};
// {36fc9e60-c465-11cf-8056-444553540000}: the setup class of USB devices.
constexpr GUID GUID_DEVCLASS_USB = {0x36fc9e60, 0xc465, 0x11cf, {0x80, 0x56, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// SetupDiGetClassDevs flags.
#define DIGCF_DEFAULT 0x00000001
#define DIGCF_PRESENT 0x00000002
#define DIGCF_ALLCLASSES 0x00000004
#define DIGCF_PROFILE 0x00000008
#define DIGCF_DEVICEINTERFACE 0x00000010

// SP_DEVICE_INTERFACE_DATA.Flags.
#define SPINT_ACTIVE 0x00000001
#define SPINT_DEFAULT 0x00000002
#define SPINT_REMOVED 0x00000004

#ifndef ERROR_DEVICE_NOT_CONNECTED
#define ERROR_DEVICE_NOT_CONNECTED 1167L
#endif
#ifndef ERROR_INVALID_USER_BUFFER
#define ERROR_INVALID_USER_BUFFER 1784L
#endif

typedef struct _SP_DEVINFO_DATA {
  DWORD cbSize;
  GUID ClassGuid;
  DWORD DevInst;
  ULONG_PTR Reserved;
} SP_DEVINFO_DATA, *PSP_DEVINFO_DATA;

typedef struct _SP_DEVICE_INTERFACE_DATA {
  DWORD cbSize;
  GUID InterfaceClassGuid;
  DWORD Flags;
  ULONG_PTR Reserved;
} SP_DEVICE_INTERFACE_DATA, *PSP_DEVICE_INTERFACE_DATA;

typedef struct _SP_DEVICE_INTERFACE_DETAIL_DATA_A {
  DWORD cbSize;
  CHAR DevicePath[ANYSIZE_ARRAY];
} SP_DEVICE_INTERFACE_DETAIL_DATA_A, *PSP_DEVICE_INTERFACE_DETAIL_DATA_A;

typedef struct _SP_DEVICE_INTERFACE_DETAIL_DATA_W {
  DWORD cbSize;
  WCHAR DevicePath[ANYSIZE_ARRAY];
} SP_DEVICE_INTERFACE_DETAIL_DATA_W, *PSP_DEVICE_INTERFACE_DETAIL_DATA_W;

static_assert(sizeof(SP_DEVICE_INTERFACE_DATA) == 32, "the 64-bit layout");
static_assert(sizeof(SP_DEVINFO_DATA) == 32, "the 64-bit layout");
static_assert(sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A) == 8 && sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W) == 8,
              "the 64-bit layout: cbSize is 8 for both");
static_assert(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath) == 4 &&
                  offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath) == 4,
              "the path follows cbSize");

// The interfaces of one class (DIGCF_DEVICEINTERFACE with the interface
// GUID, or DIGCF_ALLCLASSES); without DIGCF_DEVICEINTERFACE a setup class,
// which holds no interfaces here. `enumerator` NULL or "USB".
// INVALID_HANDLE_VALUE with ERROR_INVALID_PARAMETER for no GUID without
// DIGCF_ALLCLASSES or for unknown flags.
WINPLAT_API HDEVINFO SetupDiGetClassDevsW(const GUID* classGuid, LPCWSTR enumerator, HWND parent, DWORD flags);
WINPLAT_API HDEVINFO SetupDiGetClassDevsA(const GUID* classGuid, LPCSTR enumerator, HWND parent, DWORD flags);
// FALSE with ERROR_INVALID_HANDLE for a set that is not open.
WINPLAT_API BOOL SetupDiDestroyDeviceInfoList(HDEVINFO set);

// The index-th interface of the class in the set; FALSE with
// ERROR_NO_MORE_ITEMS past the last. `device` must be NULL (interfaces of
// every device of the set).
WINPLAT_API BOOL SetupDiEnumDeviceInterfaces(HDEVINFO set, PSP_DEVINFO_DATA device, const GUID* interfaceClassGuid,
                                             DWORD index, PSP_DEVICE_INTERFACE_DATA interfaceData);
// The interface's device path; `device` (optional) gets its device.
WINPLAT_API BOOL SetupDiGetDeviceInterfaceDetailW(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA interfaceData,
                                                  PSP_DEVICE_INTERFACE_DETAIL_DATA_W detail, DWORD detailSize,
                                                  PDWORD requiredSize, PSP_DEVINFO_DATA device);
WINPLAT_API BOOL SetupDiGetDeviceInterfaceDetailA(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA interfaceData,
                                                  PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail, DWORD detailSize,
                                                  PDWORD requiredSize, PSP_DEVINFO_DATA device);
// The interface's registry key ("Port Number" REG_DWORD, "Base Name"
// "USB"), to be closed with RegCloseKey; INVALID_HANDLE_VALUE (as an
// HKEY) with the error otherwise.
WINPLAT_API HKEY SetupDiOpenDeviceInterfaceRegKey(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA interfaceData,
                                                  DWORD reserved, REGSAM desired);

// ---- device I/O ----
#define FILE_DEVICE_UNKNOWN 0x00000022
#define METHOD_BUFFERED 0
#define FILE_ANY_ACCESS 0
#define CTL_CODE(deviceType, function, method, access) \
  ((static_cast<DWORD>(deviceType) << 16) | ((access) << 14) | ((function) << 2) | (method))

#define USBPRINT_IOCTL_INDEX 0x0000
// One byte: the printer's status as a parallel port would show it.
#define IOCTL_USBPRINT_GET_LPT_STATUS CTL_CODE(FILE_DEVICE_UNKNOWN, USBPRINT_IOCTL_INDEX + 12, METHOD_BUFFERED, FILE_ANY_ACCESS)
// The IEEE 1284 device id as the printer class returns it: a two-byte
// big-endian length (counting itself), then the id text; as much as fits.
#define IOCTL_USBPRINT_GET_1284_ID CTL_CODE(FILE_DEVICE_UNKNOWN, USBPRINT_IOCTL_INDEX + 13, METHOD_BUFFERED, FILE_ANY_ACCESS)
static_assert(IOCTL_USBPRINT_GET_1284_ID == 0x220034 && IOCTL_USBPRINT_GET_LPT_STATUS == 0x220030,
              "the USB printing class's codes");

// Devices answer only their own codes (ERROR_INVALID_FUNCTION otherwise),
// and ERROR_DEVICE_NOT_CONNECTED once unplugged;
// other handles are no devices (ERROR_INVALID_FUNCTION as well, or
// ERROR_INVALID_HANDLE when not open). Synchronous only: `overlapped`
// must be NULL and `bytesReturned` given.
WINPLAT_API BOOL DeviceIoControl(HANDLE device, DWORD ioControlCode, LPVOID inBuffer, DWORD inBufferSize,
                                 LPVOID outBuffer, DWORD outBufferSize, LPDWORD bytesReturned,
                                 LPOVERLAPPED overlapped);

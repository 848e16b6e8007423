// TSTSPLUI.DLL: a printer interface driver for the spooler tests.
//
// DrvConvertDevMode(CDM_DRIVER_DEFAULT) answers a 220 + 8 byte device
// mode (A4, portrait) whose private bytes are "TSTU" and a dword: 1 when
// the printer's own GetPrinter level 2, asked while answering, showed no
// device mode (the spooler must not ask the driver again), 2 otherwise.
// DrvPrinterEvent(PRINTER_EVENT_INITIALIZE) stores the printer data value
// "TstInitialized" = 1, and refuses printers whose name holds "Refused".
#include <win/windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kCdmDriverDefault = 4;
constexpr int kPrinterEventInitialize = 3;
constexpr LONG kExtra = 8;
constexpr LONG kSize = sizeof(DEVMODEW) + kExtra;

DWORD nested_devmode_seen(LPWSTR printerName) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(printerName, &printer, nullptr)) return 3;
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> buffer(needed);
  DWORD result = 3;
  if (needed && GetPrinterW(printer, 2, buffer.data(), needed, &needed)) {
    result = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->pDevMode == nullptr ? 1 : 2;
  }
  ClosePrinter(printer);
  return result;
}

}  // namespace

WINPLAT_API BOOL DrvConvertDevMode(LPWSTR printerName, DEVMODEW* in, DEVMODEW* out, LONG* pcbNeeded, DWORD mode) {
  (void)in;
  if (pcbNeeded == nullptr || mode != kCdmDriverDefault) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (out == nullptr || *pcbNeeded < kSize) {
    *pcbNeeded = kSize;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  DWORD nested = nested_devmode_seen(printerName);
  std::memset(out, 0, kSize);
  const char16_t name[] = u"TSTSPLUI";
  std::memcpy(out->dmDeviceName, name, sizeof name);
  out->dmSpecVersion = DM_SPECVERSION;
  out->dmSize = sizeof(DEVMODEW);
  out->dmDriverExtra = kExtra;
  out->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  out->dmOrientation = DMORIENT_PORTRAIT;
  out->dmPaperSize = DMPAPER_A4;
  BYTE* extra = reinterpret_cast<BYTE*>(out) + sizeof(DEVMODEW);
  std::memcpy(extra, "TSTU", 4);
  std::memcpy(extra + 4, &nested, 4);
  *pcbNeeded = kSize;
  return TRUE;
}

WINPLAT_API BOOL DrvPrinterEvent(LPWSTR printerName, int event, DWORD flags, LPARAM param) {
  (void)flags;
  (void)param;
  if (event != kPrinterEventInitialize) return TRUE;
  if (std::u16string(printerName).find(u"Refused") != std::u16string::npos) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer = nullptr;
  if (!OpenPrinterW(printerName, &printer, &defaults)) return FALSE;
  DWORD one = 1;
  DWORD error = SetPrinterDataW(printer, u"TstInitialized", REG_DWORD, reinterpret_cast<BYTE*>(&one), sizeof one);
  ClosePrinter(printer);
  return error == ERROR_SUCCESS;
}

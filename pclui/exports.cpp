// The printer interface entry points of K9PTUC2K.DLL, found by name by the
// spooler and GDI.
#include "capabilities.h"
#include "devmode_convert.h"
#include "events.h"
#include "module_state.h"
#include "property_sheets.h"

#include <win/windows.h>

WINPLAT_API BOOL DllInitialize(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) pclui::SetModuleInstance(module);
  return TRUE;
}
WIN_DLL_ENTRY_POINT(DllInitialize);

WINPLAT_API DWORD DrvDeviceCapabilities(HANDLE hPrinter, LPCWSTR pDeviceName, WORD iDevCap, void* pvOutput,
                                        const DEVMODEW* pDevMode) {
  return pclui::DeviceCapabilities(hPrinter, pDeviceName, iDevCap, pvOutput, pDevMode);
}

WINPLAT_API BOOL DrvConvertDevMode(LPWSTR pPrinterName, const DEVMODEW* pdmIn, DEVMODEW* pdmOut, LONG* pcbNeeded,
                                   DWORD fMode) {
  return pclui::ConvertDevMode(pPrinterName, pdmIn, pdmOut, pcbNeeded, fMode);
}

WINPLAT_API BOOL DevQueryPrintEx(DEVQUERYPRINT_INFO* pDQPInfo) { return pclui::QueryPrint(pDQPInfo); }

WINPLAT_API BOOL DrvPrinterEvent(LPWSTR pPrinterName, int DriverEvent, DWORD Flags, LPARAM lParam) {
  return pclui::PrinterEvent(pPrinterName, DriverEvent, Flags, lParam);
}

WINPLAT_API BOOL DrvUpgradePrinter(DWORD Level, LPBYTE pDriverUpgradeInfo) {
  return pclui::UpgradePrinter(Level, pDriverUpgradeInfo);
}

WINPLAT_API int DrvDocumentEvent(HANDLE hPrinter, HDC hdc, int iEsc, ULONG cbIn, PVOID pvIn, ULONG cbOut,
                                 PVOID pvOut) {
  return pclui::DocumentEvent(hPrinter, hdc, iEsc, cbIn, pvIn, cbOut, pvOut);
}

WINPLAT_API LONG DrvDocumentPropertySheets(PROPSHEETUI_INFO* pPSUIInfo, LPARAM lParam) {
  return pclui::DocumentPropertySheets(pPSUIInfo, lParam);
}

WINPLAT_API LONG DrvDevicePropertySheets(PROPSHEETUI_INFO* pPSUIInfo, LPARAM lParam) {
  return pclui::DevicePropertySheets(pPSUIInfo, lParam);
}

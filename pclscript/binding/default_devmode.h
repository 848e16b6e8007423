// The job's device mode made and revised by the interface core
// (uiReviseDevmodeEx), with the fallbacks used when it is missing.
//
// Both work on 1320-byte WorkingDevmodes (DEVMODEW of 220 bytes and the
// 1100-byte private part).
#pragma once

#include <win/windows.h>

struct ModelData;

namespace pclscript {

// out = 1320 zero bytes with dmSpecVersion 0x401, dmDriverVersion 0x400,
// dmSize 220, dmDriverExtra 1100 and the device name (32 characters,
// zero-padded), then filled with the model's defaults by
// uiReviseDevmodeEx(mode 1). An image is loaded for the call when none is
// given. TRUE only when the revision answered 0. Without the interface
// library (or without an image) dmPrintQuality is 600 and dmScale 100; a
// library without the export leaves the rest zero.
BOOL BuildDefaultDevmode(const ModelData* image, HANDLE printer, void* ignored, DEVMODEW* out,
                         const WCHAR* deviceName);

// Revises target with the settings of `given`: a copy of target receives
// `given` (CopyDevmode), then uiReviseDevmodeEx(copy -> target, mode 2).
// No given mode: TRUE at once. Without the interface library target gets
// dmPrintQuality 600 when it has none, dmScale 100, and FALSE.
BOOL MergeDevmode(const ModelData* image, DEVMODEW* target, const DEVMODEW* given, void* ignored, HANDLE printer,
                  void* ignored2);

}  // namespace pclscript

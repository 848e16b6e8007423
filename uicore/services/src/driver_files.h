// The printer's driver files as the interface core finds them: the driver
// information, the model data image and the libraries it names.
//
// Every routine answers NULL or 0 on any failure and releases what it
// opened; nothing is shown to the user.
#pragma once

#include <modeldata/model_data.h>
#include <win/windows.h>

namespace uicore {

// Module indexes of the model data's name items 1 to 4.
inline constexpr int kModuleModelLibrary = 0;  // K9PTSP
inline constexpr int kModuleUiLibrary = 1;     // a base name; "2k.Dll" is appended
inline constexpr int kModuleExtra = 2;
inline constexpr int kModuleResources = 3;  // the resource module

// GetPrinterDriverW of the printer at `level` in a zero-filled global
// block (free it with GlobalFree), or NULL.
void* GetPrinterDriverInfo(HANDLE printer, DWORD level);

// Maps a file for reading; the view stays for the caller to unmap
// (UnmapViewOfFile), the handles are closed at once. 1 or 0.
int MapFileReadOnly(LPCWSTR path, const void** view, DWORD* size);

// The printer's model data file (its driver data file) copied whole into
// a zero-filled global block, accepted only when its header passes the
// loader's test; NULL otherwise. Free it with FreeModelData.
ModelData* LoadModelData(HANDLE printer, void* unused);
void FreeModelData(ModelData* image);

// The name of module `index` (0..3) widened through the ANSI code page,
// allocated from `heap`; NULL for an index above 3 or a missing name.
LPWSTR GetModuleName(const ModelData* image, HANDLE heap, int index);

// The folder of the printer's graphics driver, ending in a backslash, in
// at most n characters. 1 or 0.
int GetDriverDirectory(HANDLE printer, LPWSTR buffer, int n);

// Loads module `index` of the model data from the printer's driver
// directory (never from anywhere else), or NULL. The caller frees it.
HMODULE LoadDriverModule(HANDLE printer, const ModelData* image, int index);

}  // namespace uicore

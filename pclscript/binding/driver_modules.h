// The libraries of the driver set named by the model data: the model data
// library K9PTSP (directory slot 0) and the interface core K9PTUI2K (slot 1,
// a base name to which "2k.Dll" is appended), loaded by full path from the
// printer's driver directory.
#pragma once

#include <win/windows.h>

struct ModelData;

namespace pclscript {

inline constexpr DWORD kModelLibrarySlot = 0;
inline constexpr DWORD kUiLibrarySlot = 1;
inline constexpr DWORD kExtraModuleSlot = 2;
inline constexpr DWORD kResourceModuleSlot = 3;

// The file name of directory slot i (0 to 3) widened into a block of heap;
// NULL for i above 3, an absent name or a failed allocation. The caller
// frees it with HeapFree(heap, 0, name).
WCHAR* GetModuleName(const ModelData* image, HANDLE heap, DWORD i);

// LoadLibraryW of driver directory + the name of slot i (+ "2k.Dll" for
// slot 1), the path at most 259 characters. NULL without an image, a name,
// the directory, or when the library does not load.
HMODULE LoadDriverModule(HANDLE printer, const ModelData* image, DWORD i);

// Each out-pointer may be NULL and is set to NULL first. With a printer
// handle the image is loaded; with an image both libraries are loaded.
// Nothing missing is an error here.
void OpenDriverModules(HANDLE printer, void* ignored, HMODULE* ui, HMODULE* md, ModelData** image);

// Frees both libraries and the image; each may be NULL.
void CloseDriverModules(HMODULE ui, HMODULE md, ModelData* image);

}  // namespace pclscript

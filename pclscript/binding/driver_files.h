// The printer driver's files as the spooler names them: the driver
// information, the driver directory, and the model data file loaded whole
// into a ModelData image.
//
// Every block returned here is a GlobalAlloc block the caller frees
// (GlobalFree, or FreeModelData for an image).
#pragma once

#include <win/windows.h>

struct ModelData;

namespace pclscript {

// DRIVER_INFO_<level> of the printer (default environment): a size query
// that must fail with ERROR_INSUFFICIENT_BUFFER, then the call into a
// zero-initialised block of that size. NULL on any failure.
BYTE* GetPrinterDriverInfo(HANDLE printer, DWORD level);

// Opens path for reading with read sharing (existing files only), takes its
// size when asked, and maps the whole file read-only. The file and mapping
// handles are closed again at once; *view stays mapped until the caller
// unmaps it (UnmapViewOfFile). *base is the first byte. 1 on success.
int MapFileReadOnly(const WCHAR* path, LPVOID* view, const BYTE** base, DWORD* size);

// The driver directory: pDriverPath of DRIVER_INFO_2 up to and including
// its last backslash (at most 259 characters), into buffer of n characters.
// 0 when there is no driver path, it has no backslash, or the directory
// does not fit.
int GetDriverDirectory(HANDLE printer, WCHAR* buffer, DWORD n);

// The printer's model data file (pDataFile) in one zero-initialised global
// block of the file's size, accepted only with the "LQSP" signature, a
// total size equal to the file size and a directory end below it. NULL
// when the file is missing, unreadable or damaged.
ModelData* LoadModelData(HANDLE printer, void* ignored = nullptr);

// Releases an image of LoadModelData; NULL is ignored.
void FreeModelData(ModelData* image);

// The size of an image as its header states it (0 for NULL); an image of
// LoadModelData always holds that many bytes.
DWORD ModelDataSize(const ModelData* image);

}  // namespace pclscript

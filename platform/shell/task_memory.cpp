// The COM task allocator: blocks that one module allocates and another
// frees (SHGetKnownFolderPath's string, freed by its caller).
#include <win/windows.h>

#include <cstdlib>

WINPLAT_API LPVOID CoTaskMemAlloc(SIZE_T size) { return std::malloc(size == 0 ? 1 : size); }

WINPLAT_API void CoTaskMemFree(LPVOID block) { std::free(block); }

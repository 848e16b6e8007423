#include "driver_files.h"

#include "owned_handles.h"

#include <cstring>
#include <string_view>

namespace uicore {
namespace {

constexpr int kMaxPath = 260;
constexpr SIZE_T kNameHeapSize = 8192;
constexpr WCHAR kUiLibrarySuffix[] = u"2k.Dll";

struct ViewUnmapper {
  void operator()(const void* view) const { UnmapViewOfFile(view); }
};
using MappedView = std::unique_ptr<const void, ViewUnmapper>;

struct HandleCloser {
  void operator()(void* handle) const { CloseHandle(handle); }
};
using KernelHandle = std::unique_ptr<void, HandleCloser>;

size_t WideLength(LPCWSTR text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace

void* GetPrinterDriverInfo(HANDLE printer, DWORD level) {
  DWORD needed = 0;
  if (GetPrinterDriverW(printer, nullptr, level, nullptr, 0, &needed)) return nullptr;
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0) return nullptr;
  GlobalBlock info = AllocZeroed(needed);
  if (!info) return nullptr;
  if (!GetPrinterDriverW(printer, nullptr, level, static_cast<BYTE*>(info.get()), needed, &needed)) return nullptr;
  return info.release();
}

int MapFileReadOnly(LPCWSTR path, const void** view, DWORD* size) {
  if (path == nullptr || view == nullptr) return 0;
  KernelHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    (void)file.release();
    return 0;
  }
  if (size != nullptr) {
    *size = GetFileSize(file.get(), nullptr);
    if (*size == INVALID_FILE_SIZE) return 0;
  }
  KernelHandle mapping(CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (!mapping) return 0;
  *view = MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
  return *view != nullptr ? 1 : 0;
}

ModelData* LoadModelData(HANDLE printer, void* /*unused*/) {
  GlobalBlock info(GetPrinterDriverInfo(printer, 2));
  if (!info) return nullptr;
  const auto* driver = static_cast<const DRIVER_INFO_2W*>(info.get());
  const void* bytes = nullptr;
  DWORD size = 0;
  if (driver->pDataFile == nullptr || !MapFileReadOnly(driver->pDataFile, &bytes, &size)) return nullptr;
  MappedView view(bytes);
  if (!modeldata::IsLoadableModelData(view.get(), size)) return nullptr;
  GlobalBlock image = AllocZeroed(size);
  if (!image) return nullptr;
  std::memcpy(image.get(), view.get(), size);
  return static_cast<ModelData*>(image.release());
}

void FreeModelData(ModelData* image) {
  if (image != nullptr) GlobalFree(image);
}

LPWSTR GetModuleName(const ModelData* image, HANDLE heap, int index) {
  if (image == nullptr || heap == nullptr || index < 0 || index > kModuleResources) return nullptr;
  const std::string_view name = modeldata::ModuleNameFromDirectory(image, static_cast<unsigned>(index));
  if (name.empty()) return nullptr;
  const int chars = MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
  if (chars <= 0) return nullptr;
  auto* wide = static_cast<LPWSTR>(HeapAlloc(heap, HEAP_ZERO_MEMORY, (static_cast<SIZE_T>(chars) + 1) * sizeof(WCHAR)));
  if (wide == nullptr) return nullptr;
  MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), wide, chars);
  return wide;
}

int GetDriverDirectory(HANDLE printer, LPWSTR buffer, int n) {
  if (buffer == nullptr || n < 1) return 0;
  GlobalBlock info(GetPrinterDriverInfo(printer, 2));
  if (!info) return 0;
  LPCWSTR path = static_cast<const DRIVER_INFO_2W*>(info.get())->pDriverPath;
  if (path == nullptr) return 0;
  const size_t length = WideLength(path);
  size_t folder = length;
  while (folder > 0 && path[folder - 1] != u'\\') --folder;
  if (folder == 0) return 0;
  // A folder that does not fit would name another place: refuse it.
  if (folder >= static_cast<size_t>(n)) return 0;
  std::memcpy(buffer, path, folder * sizeof(WCHAR));
  buffer[folder] = 0;
  return 1;
}

HMODULE LoadDriverModule(HANDLE printer, const ModelData* image, int index) {
  if (image == nullptr) return nullptr;
  PrivateHeap heap(HeapCreate(0, kNameHeapSize, 0));
  if (!heap) return nullptr;
  LPCWSTR name = GetModuleName(image, heap.get(), index);
  if (name == nullptr) return nullptr;
  WCHAR path[kMaxPath] = {};
  if (!GetDriverDirectory(printer, path, kMaxPath)) return nullptr;
  const size_t folder = WideLength(path);
  const size_t nameLength = WideLength(name);
  const size_t suffixLength = index == kModuleUiLibrary ? WideLength(kUiLibrarySuffix) : 0;
  if (folder + nameLength + suffixLength >= static_cast<size_t>(kMaxPath)) return nullptr;
  std::memcpy(path + folder, name, nameLength * sizeof(WCHAR));
  std::memcpy(path + folder + nameLength, kUiLibrarySuffix, suffixLength * sizeof(WCHAR));
  path[folder + nameLength + suffixLength] = 0;
  return LoadLibraryW(path);
}

}  // namespace uicore

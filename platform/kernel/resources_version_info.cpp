// GetFileVersionInfoSize*, GetFileVersionInfo*, VerQueryValue*.
//
// GetFileVersionInfo's block is the module's VERSIONINFO resource followed
// by a 4-byte tag and a scratch area as large as the resource:
// VerQueryValueA puts the ANSI form of a text value there, at the same
// offset its wide form has in the resource, so the pointer it returns
// lives as long as the block (as on Windows, whose block has such an area
// too). The tag marks blocks that have the area.
#include "kernel/ansi_args.h"
#include "kernel/modules_load.h"
#include "kernel/resources_image.h"
#include "kernel/resources_module.h"
#include "kernel/resources_version.h"
#include "kernel/text.h"

#include <win/kernel.h>

#include <algorithm>
#include <cstring>

using namespace winplat;
using namespace winplat::resources;

namespace {

constexpr WORD kVersionType = 16;  // RT_VERSION
constexpr uint8_t kScratchTag[4] = {'w', 'p', 'V', 'A'};

size_t align4(size_t n) { return (n + 3) & ~size_t{3}; }

// A module loaded as a data file for the length of a call.
class DataModule {
 public:
  DataModule(std::u16string_view name, DWORD& error)
      : handle_(modules::load_module(name, LOAD_LIBRARY_AS_DATAFILE, error)) {}
  ~DataModule() {
    if (handle_ != nullptr) modules::free_module(handle_);
  }
  DataModule(const DataModule&) = delete;
  DataModule& operator=(const DataModule&) = delete;
  HMODULE handle() const { return handle_; }

 private:
  HMODULE handle_;
};

// The VERSIONINFO resource of a module file, checked to be a version block.
DWORD read_version_resource(LPCWSTR fileName, std::vector<uint8_t>& out) {
  if (fileName == nullptr) return ERROR_INVALID_PARAMETER;
  DWORD error = NO_ERROR;
  DataModule module(text::wview(fileName), error);
  if (module.handle() == nullptr) return error == ERROR_MOD_NOT_FOUND ? ERROR_FILE_NOT_FOUND : error;
  std::shared_ptr<const ResourceImage> image = resources_of(module.handle(), error);
  if (!image) return error;
  std::vector<WORD> languages = search_languages();
  const ResourceEntry* entry = image->find(ResourceId::from_ordinal(kVersionType),
                                           ResourceId::from_ordinal(VS_VERSION_INFO), languages, true, error);
  if (entry == nullptr) return error;
  size_t length = version_block_length(image->data(*entry), entry->size);
  if (length == 0) return ERROR_INVALID_DATA;
  out.assign(image->data(*entry), image->data(*entry) + length);
  return NO_ERROR;
}

size_t block_size_with_scratch(size_t length) { return 2 * align4(length) + sizeof kScratchTag; }

// The root length of a block a caller hands back to VerQueryValue: the
// block came from GetFileVersionInfo, which checked it.
size_t caller_block_length(LPCVOID block) {
  auto bytes = static_cast<const uint8_t*>(block);
  size_t length = static_cast<size_t>(bytes[0] | (bytes[1] << 8));
  return version_block_length(bytes, length);
}

}  // namespace

WINPLAT_API DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle) {
  if (handle != nullptr) *handle = 0;
  std::vector<uint8_t> resource;
  DWORD error = read_version_resource(fileName, resource);
  if (error != NO_ERROR) {
    SetLastError(error);
    return 0;
  }
  return static_cast<DWORD>(block_size_with_scratch(resource.size()));
}

WINPLAT_API BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD size, LPVOID data) {
  (void)handle;  // ignored, as on Windows
  if (data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<uint8_t> resource;
  DWORD error = read_version_resource(fileName, resource);
  size_t full = block_size_with_scratch(resource.size());
  if (error == NO_ERROR && size < full) error = ERROR_INSUFFICIENT_BUFFER;
  if (error != NO_ERROR) {
    SetLastError(error);
    return FALSE;
  }
  auto* out = static_cast<uint8_t*>(data);
  std::memset(out, 0, full);
  std::memcpy(out, resource.data(), resource.size());
  std::memcpy(out + align4(resource.size()), kScratchTag, sizeof kScratchTag);
  return TRUE;
}

WINPLAT_API DWORD GetFileVersionInfoSizeA(LPCSTR fileName, LPDWORD handle) {
  return GetFileVersionInfoSizeW(ansi::Arg(fileName).c_str(), handle);
}

WINPLAT_API BOOL GetFileVersionInfoA(LPCSTR fileName, DWORD handle, DWORD size, LPVOID data) {
  return GetFileVersionInfoW(ansi::Arg(fileName).c_str(), handle, size, data);
}

WINPLAT_API BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT length) {
  if (block == nullptr || subBlock == nullptr || buffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  VersionValue value;
  auto bytes = static_cast<const uint8_t*>(block);
  if (!find_version_value(bytes, caller_block_length(block), text::wview(subBlock), value)) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  *buffer = const_cast<uint8_t*>(value.data);
  if (length != nullptr) *length = value.length;
  return TRUE;
}

// Text values come back in the ANSI code page, written into the block's
// scratch area; binary values as they are.
WINPLAT_API BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, PUINT length) {
  if (block == nullptr || subBlock == nullptr || buffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto* bytes = static_cast<uint8_t*>(const_cast<void*>(block));
  size_t rootLength = caller_block_length(block);
  VersionValue value;
  std::u16string path = codepage::to_wide(subBlock, CP_ACP);
  if (!find_version_value(bytes, rootLength, path, value)) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  if (!value.isText) {
    *buffer = const_cast<uint8_t*>(value.data);
    if (length != nullptr) *length = value.length;
    return TRUE;
  }
  uint8_t* scratch = bytes + align4(rootLength);
  if (std::memcmp(scratch, kScratchTag, sizeof kScratchTag) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);  // not a block of GetFileVersionInfo
    return FALSE;
  }
  std::u16string text(value.length, u'\0');
  std::memcpy(text.data(), value.data, text.size() * sizeof(char16_t));
  while (!text.empty() && text.back() == 0) text.pop_back();
  auto* out = reinterpret_cast<char*>(scratch + sizeof kScratchTag + (value.data - bytes));
  // The wide form's bytes hold the ANSI form with its terminator.
  ansi::copy_field(text, out, std::max<size_t>(size_t{value.length} * 2, 1));
  *buffer = out;
  if (length != nullptr) *length = static_cast<UINT>(std::strlen(out) + 1);
  return TRUE;
}

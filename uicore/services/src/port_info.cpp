#include "port_info.h"

#include "model_query.h"
#include "module_list.h"
#include "owned_handles.h"
#include "text_convert.h"

#include <modeldata/le.h>
#include <modeldata/model_data.h>

#include <cstring>

namespace uicore {
namespace {

using MakeSelPortInfoFn = void* (*)(const char* portName, int form);

constexpr char kMakeSelPortInfo[] = "MPMakeSelPortInfo";
constexpr int kPortNameBytes = 256;
constexpr int kFullRecordForm = 0;

// The port record: s32 form, s32 kind, char[128] port name, and in the
// full form char[128] address.
constexpr SIZE_T kRecordForm = 0;
constexpr SIZE_T kRecordKind = 4;
constexpr SIZE_T kRecordAddress = 136;
constexpr SIZE_T kAddressBytes = 128;
constexpr DWORD kFullForm = 2;

void ReadRecord(const void* record, SelectedPortInfo* out) {
  const SIZE_T size = GlobalSize(const_cast<void*>(record));
  if (size < kRecordKind + 4) return;
  const auto* bytes = static_cast<const BYTE*>(record);
  const DWORD kind = modeldata::load_u32(bytes + kRecordKind);
  if (kind < 1 || kind > 4) return;
  out->kind = kind;
  if (modeldata::load_u32(bytes + kRecordForm) != kFullForm || size < kRecordAddress + kAddressBytes) return;
  const char* address = reinterpret_cast<const char*>(bytes + kRecordAddress);
  const size_t length = BoundedLength(address, kAddressBytes - 1);
  std::memcpy(out->address, address, length);
  out->address[length] = 0;
  out->addressForm = length > 0 ? address_form::kDotted : address_form::kNone;
}

}  // namespace

int BuildSelectedPortInfo(const ModelContext* context, LPCWSTR port, SelectedPortInfo* out) {
  if (out == nullptr) return 0;
  *out = SelectedPortInfo{};
  if (context == nullptr || port == nullptr || port[0] == 0) return 0;
  WCHAR library[64] = {};
  if (!GetModelFileName(library, 64, context, kModuleListDeviceQueries)) return 0;
  LoadedModule queries(LoadLibraryBesideModule(context->module, library));
  if (!queries) return 0;
  const auto make = GetProcAddressAs<MakeSelPortInfoFn>(queries.get(), kMakeSelPortInfo);
  if (make == nullptr) return 0;
  char portName[kPortNameBytes] = {};
  WideToAnsi(portName, port, kPortNameBytes);
  out->record = make(portName, kFullRecordForm);
  if (out->record == nullptr) return 0;
  ReadRecord(out->record, out);
  return 1;
}

void FreeSelectedPortInfo(SelectedPortInfo* info) {
  if (info == nullptr) return;
  if (info->record != nullptr) GlobalFree(info->record);
  info->record = nullptr;
  info->kind = port_kind::kNone;
  info->addressForm = address_form::kNone;
  info->address[0] = 0;
}

void ApplyDefaultPortTypeMask(const ModelContext* context, DWORD* mask) {
  if (mask == nullptr) return;
  if (!HasRecords(context, modeldata::kPageFeatureMask, 1) && !(*mask & port_mask::kKinds)) {
    *mask |= port_mask::kNetwork;
  }
}

BOOL IsPortTypeSupported(const SelectedPortInfo* info, DWORD mask) {
  if (info == nullptr || info->kind < 1 || info->kind > 4) return FALSE;
  if (!(mask & (port_mask::kKind1 << (info->kind - 1)))) return FALSE;
  if (info->addressForm == address_form::kRefused) return FALSE;
  if (info->addressForm == address_form::kForm2 && !(mask & port_mask::kAddressForm2)) return FALSE;
  return TRUE;
}

}  // namespace uicore

#include "color_adjust_call.h"

#include "module_list.h"
#include "sheet_app.h"
#include "text_convert.h"

#include "binding/driver_files.h"

#include <modeldata/le.h>
#include <modeldata/private_devmode.h>

#include <cstring>
#include <string>

namespace uicore {

namespace {

using modeldata::load_u32;
using modeldata::store_u32;

constexpr size_t kFlagsAt = 12;
constexpr size_t kCurrentBlockAt = 16;
constexpr size_t kDefaultBlockAt = 64;
constexpr size_t kBlockBytes = 48;
constexpr size_t kIcmMethodAt = 112;
constexpr size_t kIcmIntentAt = 116;
constexpr size_t kDefaultIcmMethodAt = 120;
constexpr size_t kDefaultIcmIntentAt = 124;
constexpr size_t kResourceNameAt = 128;
constexpr size_t kColourBitmapAt = 160;
constexpr size_t kGreyBitmapAt = 192;
constexpr size_t kNameBytes = 32;
constexpr size_t kHelpPathAt = 224;
constexpr size_t kHelpPathBytes = 260;
static_assert(kHelpPathAt + kHelpPathBytes + 32 == kColorAdjustRecordSize);

constexpr char kResourceName[] = "W3LNCARC.DLL";
constexpr char kColourBitmap[] = "W3LNCAC.BMP";
constexpr char kGreyBitmap[] = "W3LNCAG.BMP";
constexpr const char16_t* kModuleFiles[] = {u"W3LNCA.DLL", u"W3LNCARC.DLL", u"W3LNCAC.BMP", u"W3LNCAG.BMP"};

void PutName(uint8_t* at, const char* name) { std::memcpy(at, name, std::strlen(name)); }

bool FileThere(const std::u16string& path) {
  HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace

int ColorAdjustMode(const WorkingDevmode* devmode) {
  const auto p = PrivateOf(devmode);
  switch (p.ColorMode()) {
    case 1: return 2;
    case 2:
    case 3: return p.ColorQuality() == 3 ? 1 : 3;
    default: return 0;
  }
}

ColorAdjustRecord MakeColorAdjustRecord(const UiContext* context, const WorkingDevmode* devmode) {
  ColorAdjustRecord record{};
  uint8_t* r = record.data();
  std::memcpy(r, "TRVA", 4);
  store_u32(r + 4, kColorAdjustRecordSize);
  const auto p = PrivateOf(devmode);
  uint32_t flags = 0;
  if (p.ColorAux298() == 1) flags |= color_adjust_flag::kAuxColour;
  if (p.ColorMode() == 3) flags |= color_adjust_flag::kAutoColour;
  if (!MayEditSettings(context)) flags |= color_adjust_flag::kReadOnly;
  store_u32(r + kFlagsAt, flags);
  if (const uint8_t* block = p.ColorAdjust()) std::memcpy(r + kCurrentBlockAt, block, kBlockBytes);
  if (const uint8_t* block = PrivateOf(&context->defaultDevmode).ColorAdjust()) {
    std::memcpy(r + kDefaultBlockAt, block, kBlockBytes);
  }
  store_u32(r + kIcmMethodAt, devmode->dm.dmICMMethod);
  store_u32(r + kIcmIntentAt, devmode->dm.dmICMIntent);
  store_u32(r + kDefaultIcmMethodAt, context->defaultDevmode.dm.dmICMMethod);
  store_u32(r + kDefaultIcmIntentAt, context->defaultDevmode.dm.dmICMIntent);
  PutName(r + kResourceNameAt, kResourceName);
  PutName(r + kColourBitmapAt, kColourBitmap);
  PutName(r + kGreyBitmapAt, kGreyBitmap);
  WideToAnsi(reinterpret_cast<char*>(r + kHelpPathAt), context->helpFile, static_cast<int>(kHelpPathBytes));
  r[kHelpPathAt + kHelpPathBytes - 1] = 0;
  static_assert(kResourceNameAt + kNameBytes == kColourBitmapAt && kColourBitmapAt + kNameBytes == kGreyBitmapAt);
  return record;
}

void TakeColorAdjustResult(const ColorAdjustRecord& record, int mode, WorkingDevmode* devmode) {
  const uint8_t* r = record.data();
  if (mode == 1) {
    devmode->dm.dmICMMethod = load_u32(r + kIcmMethodAt);
    devmode->dm.dmICMIntent = load_u32(r + kIcmIntentAt);
  }
  if (uint8_t* block = PrivateOf(devmode).ColorAdjust()) std::memcpy(block, r + kCurrentBlockAt, kBlockBytes);
}

bool RunColorAdjust(HWND page, UiContext* context) {
  WCHAR folder[MAX_PATH] = {};
  pclscript::GetDriverDirectory(context->hPrinter, folder, MAX_PATH);
  std::u16string base(folder);
  if (!base.empty() && base.back() != u'\\') base += u'\\';
  for (const char16_t* file : kModuleFiles) {
    if (!FileThere(base + file)) {
      ReportMissingModule(page, kColorAdjustModule, FALSE);
      return false;
    }
  }
  HMODULE module = LoadLibraryBesideModule(context->modelContext.module, kColorAdjustModule);
  if (module == nullptr) return false;
  bool changed = false;
  WorkingDevmode* devmode = &context->workingDevmode;
  const int mode = ColorAdjustMode(devmode);
  auto adjust = GetProcAddressAs<CaColorAdjustFn>(module, kCaColorAdjust);
  if (adjust != nullptr && mode != 0) {
    ColorAdjustRecord record = MakeColorAdjustRecord(context, devmode);
    if (adjust(page, record.data(), mode) == 1) {
      TakeColorAdjustResult(record, mode, devmode);
      changed = true;
    }
  }
  FreeLibrary(module);
  return changed;
}

}  // namespace uicore

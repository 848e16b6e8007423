// Making and freeing the context of a property sheet. The order of the
// steps matters: each takes what the ones before it made.
#include "ui_context.h"

#include "binding/devmode_copy.h"
#include "binding/driver_files.h"
#include "binding/driver_modules.h"
#include "auto_source_selector.h"
#include "constraint_engine.h"
#include "custom_paper_list.h"
#include "form_tray_store.h"
#include "installed_option_store.h"
#include "installed_options_map.h"
#include "model_constraints.h"
#include "paper_helpers.h"
#include "user_paper_entries.h"
#include "md_revise_call.h"
#include "model_query.h"
#include "printer_helpers.h"
#include "revise_context.h"
#include "revise_devmode.h"
#include "revise_export.h"
#include "text_convert.h"
#include "user_folder.h"

#include <restext/resource_text_reader.h>

#include <afxwin.h>

#include <modeldata/model_data.h>

#include <cstring>
#include <new>

namespace uicore {

namespace {

void SetVersionFields(WorkingDevmode* dm) {
  dm->dm.dmSpecVersion = modeldata::kDevmodeSpecVersion;
  dm->dm.dmDriverVersion = modeldata::kDevmodeDriverVersion;
  dm->dm.dmSize = sizeof(DEVMODEW);
  dm->dm.dmDriverExtra = modeldata::kPrivateSize1100;
}

LPWSTR CopyText(LPCWSTR text) {
  if (text == nullptr) return nullptr;
  const size_t length = std::char_traits<char16_t>::length(text);
  auto* copy = static_cast<LPWSTR>(GlobalAlloc(GPTR, (length + 1) * sizeof(WCHAR)));
  if (copy != nullptr) std::memcpy(copy, text, (length + 1) * sizeof(WCHAR));
  return copy;
}

void CopyInto(WCHAR* out, size_t count, LPCWSTR text) {
  if (text == nullptr || count == 0) return;
  lstrcpynW(out, text, static_cast<int>(count));
}

// The printer handle, output size and printer name of the property header
// of either sheet.
void TakeHeader(UiContext* ui, const PropSheetRequest* request) {
  if (request->propertyHeader == nullptr) return;
  if (request->sheetType == kDocumentSheet) {
    const auto* header = static_cast<const DocumentPropertyHeader*>(request->propertyHeader);
    ui->hPrinter = header->hPrinter;
    ui->outSize = header->cbOut;
  } else {
    ui->hPrinter = static_cast<const DevicePropertyHeader*>(request->propertyHeader)->hPrinter;
  }
}

bool ItemExists(const ModelContext* context, WORD item) {
  CModelDataQuery query(context, item, 0, 1);
  return query.GetData() != nullptr && query.GetCount() != 0;
}

}  // namespace

UiContext* CreateUiContext(const PropSheetRequest* request, HMODULE interfaceCore) {
  if (request == nullptr) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(UiContext));
  void* memory = block != nullptr ? GlobalLock(block) : nullptr;
  if (memory == nullptr) {
    if (block != nullptr) GlobalFree(block);
    return nullptr;
  }
  auto* ui = new (memory) UiContext{};
  ui->size = sizeof(UiContext);
  ui->modeFlags = request->modeFlags;
  ui->outDevmode = request->workingDevmode;
  ui->inDevmode = request->inDevmode;
  ui->requestWord1 = request->word56;
  ui->requestWord2 = request->word58;
  ui->sheetType = request->sheetType;
  TakeHeader(ui, request);
  ui->printerName = CopyText(request->printerName);
  CopyInto(ui->portString, kUiPortChars, request->portString);
  ui->noSheetCallback = request->pfnComPropSheet == nullptr ? 1 : 0;
  ui->pfnComPropSheet = request->pfnComPropSheet;
  ui->hComPropSheet = request->hComPropSheet;

  ui->listAllPapers = 1;
  ModelData* image = pclscript::LoadModelData(ui->hPrinter);
  ui->modelContext.image = image;
  ui->modelContext.module = pclscript::LoadDriverModule(ui->hPrinter, image, pclscript::kModelLibrarySlot);
  const ModelContext* model = &ui->modelContext;
  BuildSelectedPortInfo(model, ui->portString, &ui->portInfo);

  SetVersionFields(&ui->defaultDevmode);
  FillDefaultDevmode(ui->hPrinter, image, &ui->defaultDevmode.dm, nullptr);
  // A printer without a default device mode of its own starts from the
  // model's defaults rather than from an empty one.
  if (!ReadPrinterDevmode(ui->hPrinter, &ui->workingDevmode, 0)) ui->workingDevmode = ui->defaultDevmode;
  PrivateOf(&ui->defaultDevmode).SetSaveJobFieldsMask(0);

  WorkingDevmode local;
  std::memset(&local, 0, sizeof(local));
  SetVersionFields(&local);
  pclscript::CopyDevmode(ui->inDevmode != nullptr ? ui->inDevmode : &ui->workingDevmode.dm, &local.dm);
  CallMdReviseDevmode(model->module, image, &local, &ui->workingDevmode, 2);

  FindSupportFile(interfaceCore, model, ui->supportFile);
  FindHelpFile(ui, ui->helpFile, kUiPathChars);
  const ModelInfoBinding binding(model);
  GetPerUserFolder(binding.entry, binding.image, ui->userFolder);

  ui->paperList = new (std::nothrow) CCustomPaperList();
  if (ui->paperList != nullptr) {
    ui->paperList->SetFolder(ui->userFolder);
    ui->paperList->Load();
  }

  ui->resourceModule = pclscript::LoadDriverModule(ui->hPrinter, image, pclscript::kResourceModuleSlot);
  // Every string, picture and template of the pages comes from it.
  if (ui->resourceModule != nullptr) AfxSetResourceHandle(ui->resourceModule);
  ui->textReader = new (std::nothrow) restext::CResourceTextReader(ui->resourceModule);
  if (ui->textReader != nullptr && !ui->textReader->IsRcbCurrent()) ui->textReader->RebuildRcb();

  ui->optionStore = new (std::nothrow) CInstalledOptionStore(ui->hPrinter, model);
  ui->userPapers = new (std::nothrow) UserPapers();
  if (ui->userPapers != nullptr && ui->paperList != nullptr) CopyUserPapers(*ui->paperList, ui->userPapers);
  if (ui->optionStore != nullptr) ui->optionsMap = new (std::nothrow) CInstalledOptionsMap(model, ui->optionStore);
  ui->engine = BuildModelConstraints(model, ui->userPapers, ui->userPapers, &ui->workingDevmode, ui->optionsMap).release();

  // A paper the printer cannot take now gives way to the model's default.
  if (ui->engine != nullptr && ui->engine->IsOptionBlocked(1, local.dm.dmPaperSize)) {
    const int metric = ShowsMillimetres(&local) ? 1 : 0;
    local.dm.dmPaperSize = static_cast<short>(GetDefaultPaperId(model, metric));
    local.dm.dmFields &= ~static_cast<DWORD>(DM_PAPERLENGTH | DM_PAPERWIDTH);
    GetStandardPaperSize(model, static_cast<WORD>(local.dm.dmPaperSize), &local.dm.dmPaperWidth, &local.dm.dmPaperLength);
  }

  const ReviseContext revise = SheetReviseContext(ui);
  ReviseDevmode(&revise, &local, &ui->workingDevmode, 2);
  ExchangeDeptCode(model, &ui->workingDevmode.dm);
  RefreshCachedOptionLists(ui);

  ui->autoSource = new (std::nothrow) CAutoSourceSelector();
  if (ui->autoSource != nullptr) {
    ui->autoSource->SetModel(model);
    ui->autoSource->SetEngine(ui->engine);
    ui->autoSource->SetOptionsMap(ui->optionsMap);
    ui->autoSource->TakeSnapshot(&ui->workingDevmode);
  }
  ui->formTrayEx = new (std::nothrow) CFormTrayExStore(ui->hPrinter);
  // The sheet may save the entries: other users' papers stay as stored.
  if (ui->formTrayEx != nullptr) ui->formTrayEx->Load(true);

  ui->hasExtendedRange = ItemExists(model, modeldata::kCustomSizeRange2) ? 1 : 0;
  ui->deviceFlag = 1;
  CModelDataQuery option48(model, modeldata::kOption48, 0, 1);
  const auto* bytes = static_cast<const uint8_t*>(option48.GetData());
  ui->item48Flag = bytes != nullptr && option48.GetSize() >= 1 ? (bytes[0] & 0x1) : 0;
  return ui;
}

void ReleaseUiContext(UiContext* ui) {
  if (ui == nullptr) return;
  const uint16_t holders = ui->pageRefCount;
  if (holders > 0) ui->pageRefCount = static_cast<uint16_t>(holders - 1);
  if (holders > 1) return;
  if (ui->resourceModule != nullptr) FreeLibrary(ui->resourceModule);
  if (ui->modelContext.module != nullptr) FreeLibrary(ui->modelContext.module);
  pclscript::FreeModelData(const_cast<ModelData*>(ui->modelContext.image));
  if (ui->printerName != nullptr) GlobalFree(ui->printerName);
  FreeSelectedPortInfo(&ui->portInfo);
  delete ui->autoSource;
  delete ui->paperList;
  delete ui->optionStore;
  delete ui->optionsMap;
  delete ui->formTrayEx;
  delete ui->engine;
  delete ui->textReader;
  delete ui->userPapers;
  ui->~UiContext();
  HGLOBAL block = GlobalHandle(ui);
  GlobalUnlock(block);
  GlobalFree(block);
}

ReviseContext SheetReviseContext(const UiContext* ui) {
  ReviseContext revise;
  if (ui == nullptr) return revise;
  revise.printer = ui->hPrinter;
  revise.model = &ui->modelContext;
  revise.optionsMap = ui->optionsMap;
  revise.engine = ui->engine;
  revise.portName = ui->portString;
  return revise;
}

void RefreshCachedOptionLists(UiContext* ui) {
  if (ui == nullptr) return;
  CConstraintEngine* engine = ui->engine;
  ui->paperOptions = engine != nullptr ? engine->GetOptionList(feature::kPaper) : nullptr;
  ui->mediaOptions = engine != nullptr ? engine->GetOptionList(feature::kMedia) : nullptr;
  ui->sourceOptions = engine != nullptr ? engine->GetOptionList(feature::kSource) : nullptr;
  ui->duplexOptions = engine != nullptr ? engine->GetOptionList(feature::kDuplex) : nullptr;
  ui->sortOptions = engine != nullptr ? engine->GetOptionList(feature::kSortMode) : nullptr;
}

int RunConstraints(UiContext* ui, WorkingDevmode* devmode, int force) {
  if (ui == nullptr) return 0;
  if (ui->engine != nullptr) ui->engine->ApplyConstraints(devmode != nullptr ? devmode : &ui->workingDevmode, force);
  RefreshCachedOptionLists(ui);
  return 0;
}

bool MayEditSettings(const UiContext* ui) {
  if (ui == nullptr) return false;
  if (ui->sheetType == kDocumentSheet) return (ui->modeFlags & sheet_mode::kDocumentNoPermission) == 0;
  return (ui->modeFlags & sheet_mode::kDeviceNoPermission) == 0;
}

void FindHelpFile(const UiContext* ui, WCHAR* out, size_t count) {
  if (ui == nullptr || out == nullptr || count == 0) return;
  BYTE* info = pclscript::GetPrinterDriverInfo(ui->hPrinter, 3);
  if (info == nullptr) return;
  const auto* driver = reinterpret_cast<const DRIVER_INFO_3W*>(info);
  if (driver->pHelpFile != nullptr && driver->pHelpFile[0] != 0) {
    CopyInto(out, count, driver->pHelpFile);
  } else if (driver->pDependentFiles != nullptr) {
    for (LPCWSTR name = driver->pDependentFiles; *name != 0; name += lstrlenW(name) + 1) {
      const int length = lstrlenW(name);
      if (length >= 5 && (lstrcmpiW(name + length - 4, u".CHM") == 0 || lstrcmpiW(name + length - 4, u".HLP") == 0)) {
        CopyInto(out, count, name);
        break;
      }
    }
  }
  GlobalFree(info);
}

int FindSupportFile(HMODULE interfaceCore, const ModelContext* context, WCHAR* out) {
  if (out == nullptr || context == nullptr) return 0;
  CModelDataQuery item(context, modeldata::kSupportInfoFileName, 0, 1);
  const auto* text = static_cast<const char*>(item.GetData());
  if (text == nullptr || item.GetSize() == 0) return 0;
  char name[kUiPathChars] = {};
  std::memcpy(name, text, BoundedLength(text, std::min<size_t>(item.GetSize(), kUiPathChars - 1)));
  WCHAR wide[kUiPathChars] = {};
  AnsiToWide(wide, name, static_cast<int>(kUiPathChars));
  if (wide[0] == 0 || !IsSafePathPart(wide)) return 0;
  WCHAR module[kUiPathChars] = {};
  const DWORD length = interfaceCore != nullptr ? GetModuleFileNameW(interfaceCore, module, kUiPathChars) : 0;
  if (length == 0 || length >= kUiPathChars) return 0;
  WCHAR* slash = nullptr;
  for (WCHAR* p = module; *p != 0; ++p) {
    if (*p == u'\\' || *p == u'/') slash = p;
  }
  if (slash == nullptr) return 0;
  slash[1] = 0;
  if (lstrlenW(module) + lstrlenW(wide) >= static_cast<int>(kUiPathChars)) return 0;
  lstrcatW(module, wide);
  CopyInto(out, kUiPathChars, module);
  return 1;
}

}  // namespace uicore

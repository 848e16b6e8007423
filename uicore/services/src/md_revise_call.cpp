#include "md_revise_call.h"

#include "devmode_forms.h"
#include "model_query.h"
#include "owned_handles.h"
#include "paper_snap.h"

#include <modeldata/exports.h>

#include <cstring>
#include <memory>
#include <new>

namespace uicore {
namespace {

using modeldata::AnsiWorkingDevmode;

// FeatureFlags1: finisher mode, output bin, punch.
constexpr DWORD kFinisherFeatures = 0x70000;

struct AnsiForms {
  AnsiWorkingDevmode in;
  AnsiWorkingDevmode out;
  AnsiWorkingDevmode defaults;
};

void MarkFinisherFeatures(HMODULE module, const ModelData* image, WorkingDevmode* out) {
  const ModelContext context{module, image};
  if (!HasRecords(&context, modeldata::kFinishers, 1)) return;
  const auto p = PrivateOf(out);
  p.SetFeatureFlags1(p.FeatureFlags1() | kFinisherFeatures);
}

}  // namespace

DWORD CallMdReviseDevmode(HMODULE module, const ModelData* image, const WorkingDevmode* in, WorkingDevmode* out,
                          DWORD mode) {
  if (image == nullptr) return ERROR_INVALID_DATA;
  if (out == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  if (module == nullptr) return ERROR_DLL_NOT_FOUND;
  const auto revise = GetProcAddressAs<modeldata::MdReviseDevmodeFn>(module, modeldata::kMdReviseDevmode);
  if (revise == nullptr) return ERROR_PROC_NOT_FOUND;

  std::unique_ptr<AnsiForms> forms(new (std::nothrow) AnsiForms{});
  if (!forms) return ERROR_NOT_ENOUGH_MEMORY;
  if (!DevmodeWToA(&out->dm, &forms->out.dm)) return ERROR_INVALID_PARAMETER;
  const DEVMODEA* ansiIn = nullptr;
  if (in != nullptr) {
    if (!DevmodeWToA(&in->dm, &forms->in.dm)) return ERROR_INVALID_PARAMETER;
    forms->defaults = forms->in;
    revise(image, &forms->in.dm, &forms->defaults.dm, modeldata::kReviseModeDefaults);
    SnapCustomPaperSize(module, image, &forms->in, &forms->defaults);
    ansiIn = &forms->in.dm;
  }
  const DWORD result = revise(image, ansiIn, &forms->out.dm, mode);
  // The wide form has room for the private part it came with, no more.
  if (forms->out.dm.dmSize != sizeof(DEVMODEA) || forms->out.dm.dmDriverExtra != out->dm.dmDriverExtra) {
    return result != 0 ? result : ERROR_INVALID_DATA;
  }
  DevmodeAToW(&forms->out.dm, &out->dm);
  MarkFinisherFeatures(module, image, out);
  return result;
}

}  // namespace uicore

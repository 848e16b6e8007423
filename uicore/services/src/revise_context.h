// What a revision works with, filled by its caller.
#pragma once

#include <uicore/model_context.h>

#include <win/types.h>

namespace uicore {

class CInstalledOptionsMap;
class CConstraintEngine;
class CCustomPaperList;

// ReviseContext::optionFlags bit 0: in registry mode the job-owner fields
// are left alone.
inline constexpr DWORD kReviseKeepJobOwner = 0x1;

struct ReviseContext {
  HANDLE printer = nullptr;
  const ModelContext* model = nullptr;
  CInstalledOptionsMap* optionsMap = nullptr;  // NULL: installed-option rules are skipped
  CConstraintEngine* engine = nullptr;         // NULL: constraints are skipped
  CCustomPaperList* paperList = nullptr;       // NULL: no user papers
  LPCWSTR portName = nullptr;
  DWORD optionFlags = 0;
};

}  // namespace uicore

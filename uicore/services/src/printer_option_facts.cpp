#include "printer_option_facts.h"
#include "installed_option_store.h"

#include "model_record_list.h"
#include "option_value_maps.h"

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

namespace uicore {
namespace {

// The finisher index the model lists "no finisher" under.

UINT NameIdIn(const ModelContext* context, FinishingSetting setting, WORD value, WORD index) {
  switch (setting) {
    case FinishingSetting::kOutputBin:
      for (const auto& r : FetchRecords<modeldata::FinisherEntryRecord>(context, modeldata::kFinishers, index, 2)) {
        if (GetOutputBinCode(r.id) == value) return r.nameId;
      }
      break;
    case FinishingSetting::kStaple:
      for (const auto& r : FetchRecords<modeldata::FinisherListEntryRecord>(context, modeldata::kFinishers, index, 5)) {
        if (GetStapleOptionValue(r.entryId) == value) return r.entryNameId;
      }
      break;
    case FinishingSetting::kPunch:
      for (const auto& r : FetchRecords<modeldata::FinisherL1ValuesRecord>(context, modeldata::kFinishers, index, 10)) {
        if (GetPunchOptionValue(r.entryId) == value) return r.entryNameId;
      }
      break;
  }
  return 0;
}

}  // namespace

CPrinterOptionFacts::CPrinterOptionFacts(const ModelContext* context, CInstalledOptionStore* store, HANDLE printer,
                                         const CConstraintEngine* engine)
    : context_(context),
      ownStore_(store == nullptr ? std::make_unique<CInstalledOptionStore>(printer, context) : nullptr),
      map_(context, store != nullptr ? store : ownStore_.get()),
      engine_(engine) {}

int CPrinterOptionFacts::CountInstalledDuplexUnits() const {
  const CInstalledOptionStore* store = map_.GetStore();
  return store != nullptr ? static_cast<int>(store->CountInstalled(option_group::kDuplexUnit, -1)) : 0;
}

UINT CPrinterOptionFacts::FinishingNameId(FinishingSetting setting, WORD value, WORD installedFinisher) const {
  if (context_ == nullptr) return 0;
  const WORD index = installedFinisher != 0 ? installedFinisher : kNoFinisherId;
  if (const UINT id = NameIdIn(context_, setting, value, index)) return id;
  return installedFinisher != 0 ? NameIdIn(context_, setting, value, 0) : 0;
}

bool CPrinterOptionFacts::IsOptionBlocked(WORD feature, WORD option) const {
  return engine_ != nullptr && engine_->IsOptionBlocked(feature, option) == 1;
}

}  // namespace uicore

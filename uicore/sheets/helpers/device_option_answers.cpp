#include "device_option_answers.h"
#include "installed_option_store.h"

#include "installed_options_map.h"
#include "installed_units.h"
#include "model_query.h"
#include "model_record_list.h"
#include "module_list.h"
#include "owned_handles.h"
#include "sheet_utilities.h"

#include <devquery/exports.h>
#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

#include <algorithm>
#include <cstring>

namespace uicore {

namespace {

constexpr WORD kDeviceQueriesEntry = 1;
constexpr WORD kUnitOptional = 0;
constexpr size_t kMostInputs = 64;
constexpr size_t kNameBytes = 256;

std::u16string Widen(const char* text, size_t bytes) {
  std::u16string out;
  for (size_t i = 0; i < bytes && text[i] != 0; ++i) out.push_back(static_cast<unsigned char>(text[i]));
  return out;
}

template <size_t N>
std::u16string Widen(const char (&field)[N]) {
  return Widen(field, N);
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.empty() || a.size() != b.size()) return false;
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool OfThisModel(const ModelContext* context, std::u16string_view description) {
  return MatchesModelName(context, description) != FALSE;
}

// The name the model gives a paper source in its job header lines.
std::u16string SourceName(const ModelContext* context, WORD source) {
  for (WORD item : {WORD{modeldata::kPaperSources}, WORD{modeldata::kSourceGroups}}) {
    for (const auto& r : FetchRecords<modeldata::SourceNamesRecord>(context, item, 0, 7)) {
      if (r.id == source) return Widen(r.nameA);
    }
  }
  return {};
}

bool Named(const std::vector<std::u16string>& names, std::u16string_view own) {
  return std::any_of(names.begin(), names.end(), [&](const std::u16string& n) { return SameName(n, own); });
}

void SetFirst(CInstalledOptionStore* store, short group, bool installed) {
  if (InstalledOptionEntry* e = store->GetNth(group, 1)) e->value = installed ? 1 : 0;
}

void ApplyMemory(const ModelContext* context, int64_t kilobytes, CInstalledOptionStore* store) {
  const std::vector<MemoryTotal> totals = ReachableMemoryTotals(context);
  if (totals.empty() || kilobytes < 1024) return;
  const int64_t megabytes = kilobytes / 1024;
  // More than the model could ever hold is not a figure of installed memory.
  if (megabytes > 2 * static_cast<int64_t>(totals.back().megabytes)) return;
  const MemoryTotal* fit = nullptr;
  for (const MemoryTotal& t : totals) {
    if (t.megabytes <= megabytes) fit = &t;
  }
  if (fit != nullptr) InstallMemoryTotal(context, store, fit->megabytes);
}

void ApplyTrays(const ModelContext* context, const DeviceAnswers& answers, bool manualFeed, CInstalledOptionStore* store,
                bool traysConfigurable) {
  if (!traysConfigurable) return;
  const TrayLayout layout = ReadTrayLayout(context);
  std::vector<std::u16string> names;
  for (const std::string& n : answers.inputNames) names.push_back(Widen(n.c_str(), n.size()));
  bool group5Found = false;
  if (!names.empty()) {
    for (WORD tray : layout.group5Trays) {
      const std::u16string own = SourceName(context, tray);
      const bool present = Named(names, own);
      group5Found = group5Found || present;
      if (InstalledOptionEntry* e = store->FindEntry(option_group::kTrays, static_cast<short>(tray))) {
        e->value = present ? 1 : 0;
      }
    }
    bool anyByName = false;
    for (WORD tray : layout.countedTrays) anyByName = anyByName || Named(names, SourceName(context, tray));
    if (anyByName) {
      for (WORD tray : layout.countedTrays) {
        if (InstalledOptionEntry* e = store->FindEntry(option_group::kTrays, static_cast<short>(tray))) {
          e->value = Named(names, SourceName(context, tray)) ? 1 : 0;
        }
      }
      return;
    }
  }
  if (!answers.inputCount || *answers.inputCount <= 0) return;
  const int inputs = std::min(*answers.inputCount, static_cast<int>(kMostInputs));
  const int trays = inputs - (manualFeed ? 1 : 0) - (group5Found ? 1 : 0);
  InstallCountedTrays(layout, store, trays - layout.standard);
}

// True when the finisher answer changed the store or left it knowingly.
void ApplyFinisher(const ModelContext* context, const DeviceAnswers& answers, CInstalledOptionStore* store) {
  if (!answers.finisher) return;
  CInstalledOptionsMap map(context, store);
  const std::u16string name = Widen(answers.finisher->c_str(), answers.finisher->size());
  if (name.empty()) {
    store->ClearGroup(option_group::kFinishers);
    map.InstallFinisher(kNoFinisherId, 0, 0);
    return;
  }
  for (const auto& f : FetchRecords<modeldata::FinisherUnitRecord>(context, modeldata::kFinishers, 0, 3)) {
    if (f.id == static_cast<WORD>(kNoFinisherId) || !HoldsToken(name, Widen(f.shortName), true)) continue;
    if (store->FindEntry(option_group::kFinishers, static_cast<short>(f.id)) == nullptr) return;
    store->ClearGroup(option_group::kFinishers);
    const bool punch = f.punchWord == kUnitOptional && answers.punch.value_or(0) != 0;
    map.InstallFinisher(static_cast<short>(f.id), punch ? 1 : 0, 0);
    return;
  }
  // A finisher the model does not know: nothing is changed.
}

// The model's optional bin for finished output: the first detailed bin
// record that is offered (bit 0 at +8) and takes finished output (bit 1 or
// 2 at +20); the record's own id is the option id.
InstalledOptionEntry* OptionalOutputBin(const ModelContext* context, CInstalledOptionStore* store) {
  for (const auto& b : FetchRecords<modeldata::OutputBinDetailRecord>(context, modeldata::kOutputBins, 0, 3)) {
    const uint8_t at8 = static_cast<uint8_t>(b.tail[0]);
    const uint8_t at20 = static_cast<uint8_t>(b.headWords[0]);
    if ((at8 & 0x1) && (at20 & 0x6)) return store->FindEntry(option_group::kOutputBins, static_cast<short>(b.id));
  }
  return nullptr;
}

class DeviceAsker {
 public:
  DeviceAsker(HMODULE library, devquery::PortAddressRecord* port) : library_(library), port_(port) {}

  bool Describe(std::string* out) {
    auto describe = Export<devquery::MPTextQueryFn>(devquery::kMPGetSysDescr);
    if (describe == nullptr) return false;
    unsigned short length = 0;
    if (!describe(port_, 0, nullptr, &length) || length == 0) return false;
    std::vector<char> text(size_t{length} + 1, 0);
    if (!describe(port_, length, text.data(), &length)) return false;
    out->assign(text.data(), strnlen(text.data(), text.size()));
    return !out->empty();
  }

  // A zero answer is also what a query that timed out gives: the device
  // must still describe itself for the zero to count.
  bool Alive() {
    std::string ignored;
    return Describe(&ignored);
  }

  bool Flag(const char* name, std::optional<bool>* out) {
    auto query = Export<devquery::MPFlagQueryFn>(name);
    if (query == nullptr) return true;
    const int answer = query(port_);
    if (answer == 0 && !Alive()) return false;
    *out = answer != 0;
    return true;
  }

  bool Integer(const char* name, std::optional<int64_t>* out) {
    auto query = Export<devquery::MPFlagQueryFn>(name);
    if (query == nullptr) return true;
    const int answer = query(port_);
    if (answer == 0 && !Alive()) return false;
    *out = answer;
    return true;
  }

  bool Count(const char* name, std::optional<int>* out) {
    auto query = Export<devquery::MPCountQueryFn>(name);
    if (query == nullptr) return true;
    const unsigned short answer = query(port_);
    if (answer == 0 && !Alive()) return false;
    *out = answer;
    return true;
  }

  bool InputNames(std::vector<std::string>* out) {
    auto query = Export<devquery::MPTrayQueryFn>(devquery::kMPGetTrayInfo);
    if (query == nullptr) return true;
    unsigned short length = 0;
    query(port_, 0, nullptr, &length);
    const size_t records = length / sizeof(devquery::TrayInfo);
    if (records == 0) return Alive();
    std::vector<devquery::TrayInfo> trays(std::min(records, kMostInputs));
    const auto bytes = static_cast<unsigned short>(trays.size() * sizeof(devquery::TrayInfo));
    if (!query(port_, bytes, trays.data(), &length)) return Alive();
    for (const devquery::TrayInfo& t : trays) {
      if (t.found) out->emplace_back(t.name, strnlen(t.name, std::min(sizeof t.name, devquery::kTrayNameUsed)));
    }
    return true;
  }

  bool Finisher(std::optional<std::string>* out) {
    auto query = Export<devquery::MPTextQueryFn>(devquery::kMPGetFinisherUnit);
    if (query == nullptr) return true;
    char name[kNameBytes + 1] = {};
    unsigned short length = 0;
    if (!query(port_, kNameBytes, name, &length)) {
      if (!Alive()) return false;
      *out = std::string();
      return true;
    }
    *out = std::string(name, strnlen(name, kNameBytes));
    return true;
  }

 private:
  template <typename Fn>
  Fn Export(const char* name) const {
    return GetProcAddressAs<Fn>(library_, name);
  }

  HMODULE library_;
  devquery::PortAddressRecord* port_;
};

}  // namespace

std::optional<DeviceAnswers> AskDevice(const ModelContext* context, void* portRecord) {
  if (context == nullptr || portRecord == nullptr) return std::nullopt;
  WCHAR file[MAX_PATH] = {};
  if (!GetModelFileName(file, MAX_PATH, context, kDeviceQueriesEntry)) return std::nullopt;
  LoadedModule library(LoadLibraryBesideModule(context->module, file));
  if (!library) return std::nullopt;
  DeviceAsker ask(library.get(), static_cast<devquery::PortAddressRecord*>(portRecord));
  DeviceAnswers answers;
  // Each step stops the whole query when the device no longer answers.
  if (!ask.Describe(&answers.description)) return std::nullopt;
  if (!ask.Flag(devquery::kMPGetHddUnit, &answers.hardDisk)) return std::nullopt;
  if (!ask.Flag(devquery::kMPGetDupUnit, &answers.duplex)) return std::nullopt;
  if (!ask.Integer(devquery::kMPGetMemSize, &answers.memoryKilobytes)) return std::nullopt;
  if (!ask.Count(devquery::kMPGetMaxTray, &answers.inputCount)) return std::nullopt;
  if (!ask.InputNames(&answers.inputNames)) return std::nullopt;
  if (!ask.Finisher(&answers.finisher)) return std::nullopt;
  if (answers.finisher && !answers.finisher->empty()) {
    std::optional<int64_t> punch;
    if (!ask.Integer(devquery::kMPGetPunchCap, &punch)) return std::nullopt;
    if (punch) answers.punch = static_cast<int>(*punch != 0);
  }
  if (!ask.Count(devquery::kMPGetMaxOutputTray, &answers.outputBins)) return std::nullopt;
  return answers;
}

DeviceQueryResult ApplyDeviceAnswers(const ModelContext* context, const DeviceAnswers& answers,
                                     CInstalledOptionStore* store) {
  if (store == nullptr) return DeviceQueryResult::kNoDevice;
  if (!OfThisModel(context, Widen(answers.description.c_str(), answers.description.size()))) {
    return DeviceQueryResult::kOtherModel;
  }
  const CInstalledOptionsMap map(context, store);
  const auto configurable = [&](short group) { return map.IsOptionGroupConfigurable(group); };
  if (answers.hardDisk && configurable(option_group::kHardDisk)) SetFirst(store, option_group::kHardDisk, *answers.hardDisk);
  if (answers.duplex && configurable(option_group::kDuplexUnit)) {
    SetFirst(store, option_group::kDuplexUnit, *answers.duplex);
  }
  if (answers.memoryKilobytes && configurable(option_group::kMemory)) {
    ApplyMemory(context, *answers.memoryKilobytes, store);
  }
  ApplyTrays(context, answers, map.HasManualFeedSource(), store, configurable(option_group::kTrays));
  if (configurable(option_group::kFinishers)) ApplyFinisher(context, answers, store);
  if (answers.outputBins && *answers.outputBins > 0 && configurable(option_group::kOutputBins)) {
    if (InstalledOptionEntry* bin = OptionalOutputBin(context, store)) bin->value = *answers.outputBins > 1 ? 1 : 0;
  }
  return DeviceQueryResult::kTaken;
}

DeviceQueryResult QueryDeviceIntoStore(const ModelContext* context, void* portRecord, CInstalledOptionStore* store,
                                       bool* changed) {
  if (changed != nullptr) *changed = false;
  if (store == nullptr || store->GetEntries() == nullptr) return DeviceQueryResult::kNoDevice;
  const std::optional<DeviceAnswers> answers = AskDevice(context, portRecord);
  if (!answers) return DeviceQueryResult::kNoDevice;
  // The answers go into a copy first; the store takes them only whole.
  CInstalledOptionStore copy(nullptr, context);
  if (copy.GetCount() != store->GetCount() || copy.GetEntries() == nullptr) return DeviceQueryResult::kNoDevice;
  std::copy(store->GetEntries(), store->GetEntries() + store->GetCount(), copy.GetEntries());
  const DeviceQueryResult result = ApplyDeviceAnswers(context, *answers, &copy);
  if (result != DeviceQueryResult::kTaken) return result;
  bool differs = false;
  for (uint32_t i = 0; i < store->GetCount(); ++i) {
    const InstalledOptionEntry& a = store->GetEntries()[i];
    const InstalledOptionEntry& b = copy.GetEntries()[i];
    differs = differs || a.group != b.group || a.optionId != b.optionId || a.value != b.value;
  }
  if (differs) std::copy(copy.GetEntries(), copy.GetEntries() + copy.GetCount(), store->GetEntries());
  if (changed != nullptr) *changed = differs;
  return result;
}

}  // namespace uicore

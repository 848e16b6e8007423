// The rules that turn the schema's options into the store's values:
// memory, duplex unit, hard disk, output bins, trays and finishers.
#include "device_schema.h"
#include "model_record_list.h"
#include "sheet_utilities.h"

#include <modeldata/le.h>
#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

#include <algorithm>

namespace uicore {
namespace {

using namespace schema_type;

constexpr DWORD kMemoryModuleOptional = 0x1;
constexpr short kTrayKind5 = 5;  // the store's trays of this kind are not counted as trays
constexpr DWORD kOutputBinDetailKind = 3;
constexpr size_t kOutputBinDetailBytes = 192;

// How trays are installed: the first n, the first n and nothing beyond,
// or exactly the first n.
constexpr int kInstallFirst = 1;
constexpr int kRemoveBeyond = 2;
constexpr int kExactly = 3;

bool isTray(DWORD type) { return type >= kFirstTray && type <= kLastTray; }
int trayNumber(DWORD type) { return static_cast<int>(type) - 20; }

// The output bin the schema's bin option stands for: the first of the
// model's detailed bin records that is offered (bit 0 at +8) and takes
// finished output (bit 1 or 2 at +20). Its id is the record's first word,
// as every reader of these records places it.
std::optional<short> schemaOutputBin(const ModelContext* context) {
  CModelDataQuery query(context, modeldata::kOutputBins, 0, kOutputBinDetailKind);
  const auto* bytes = static_cast<const uint8_t*>(query.GetData());
  const size_t count = bytes ? std::min<size_t>(query.GetCount(), query.GetSize() / kOutputBinDetailBytes) : 0;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* record = bytes + i * kOutputBinDetailBytes;
    if ((record[8] & 0x1) && (record[20] & 0x6)) return static_cast<short>(modeldata::load_u16(record));
  }
  return std::nullopt;
}

}  // namespace

void CSchemaOptionRules::FitMemoryModules(DWORD megabytes) {
  const DWORD standard = map_.GetStandardMemorySize();
  DWORD room = megabytes > standard ? megabytes - standard : 0;
  auto modules = FetchRecords<modeldata::MemoryModuleRecord>(context_, modeldata::kMemoryModules, 0, 2);
  // The larger modules first, so that few modules make up the size.
  std::stable_sort(modules.begin(), modules.end(), [](const auto& a, const auto& b) { return a.a > b.a; });
  for (const auto& m : modules) {
    if (!(m.b & kMemoryModuleOptional)) continue;
    InstalledOptionEntry* e = store_->FindEntry(option_group::kMemory, static_cast<short>(m.id));
    if (e == nullptr) continue;
    const bool fits = m.a != 0 && m.a <= room;
    e->value = fits ? 1 : 0;
    if (fits) room -= m.a;
  }
}

void CSchemaOptionRules::InstallTrays(int mode, int count) {
  int counted = 0;
  for (short n = 1;; ++n) {
    InstalledOptionEntry* e = store_->GetNth(option_group::kTrays, n);
    if (e == nullptr) return;
    if (e->kind == kTrayKind5) continue;
    ++counted;
    const bool within = counted <= count;
    switch (mode) {
      case kInstallFirst:
        if (!within) return;
        e->value = 1;
        break;
      case kRemoveBeyond:
        if (!within) e->value = 0;
        break;
      default: e->value = within ? 1 : 0; break;
    }
  }
}

void CSchemaOptionRules::ApplySingle(const SchemaOption& o) {
  const short group = OptionGroupOfSchemaType(o.type);
  if (group == 0 || !Configurable(group)) return;
  switch (o.type) {
    case kMemory1:
    case kMemory9: FitMemoryModules(o.size / 1024); break;
    case kMemory12: {
      const DWORD reported = o.size / 1024;
      const DWORD standard = map_.GetStandardMemorySize();
      FitMemoryModules(standard >= reported ? standard : map_.GetExpandedMemorySize());
      break;
    }
    case kDuplex:
    case kHardDisk3:
    case kHardDisk10: store_->SetValue(group, 1, static_cast<uint32_t>(o.value)); break;
    case kHardDisk13:
    case kHardDisk14: store_->SetValue(option_group::kHardDisk, 1, o.size != 0 ? 1 : 0); break;
    case kOutputBin:
      if (auto bin = schemaOutputBin(context_)) {
        if (InstalledOptionEntry* e = store_->FindEntry(option_group::kOutputBins, *bin)) {
          e->value = static_cast<uint32_t>(o.value);
        }
      }
      break;
    case kTrayCount: {
      if (o.size == 0) break;
      const int trays = static_cast<int>(o.size) - (map_.HasManualFeedSource() ? 1 : 0);
      InstallTrays(kExactly, std::max(0, trays - CountStandardTrays(context_)));
      break;
    }
    case kTray5Kind:
      if (InstalledOptionEntry* e = store_->FindByKind(option_group::kTrays, kTrayKind5, 1)) {
        e->value = static_cast<uint32_t>(o.value);
      }
      break;
    default:
      if (o.type >= kFirstFinisher && o.type <= kLastFinisher) {
        // The k-th finisher of the model that the store knows.
        int k = static_cast<int>(o.type) - 40;
        for (const auto& f : FetchRecords<modeldata::FinisherUnitRecord>(context_, modeldata::kFinishers, 0, 3)) {
          if (f.id == kNoFinisherId) continue;
          InstalledOptionEntry* e = store_->FindEntry(option_group::kFinishers, static_cast<short>(f.id));
          if (e == nullptr || --k != 0) continue;
          if (o.value != 0) store_->ClearGroup(option_group::kFinishers);
          e->value = static_cast<uint32_t>(o.value);
          if (o.value == 0) ApplyNoFinisher();
          break;
        }
      }
      break;
  }
}

void CSchemaOptionRules::ApplyTrays(const std::vector<SchemaOption>& options) {
  std::vector<const SchemaOption*> trays;
  for (const SchemaOption& o : options) {
    if (isTray(o.type)) trays.push_back(&o);
  }
  if (trays.empty()) return;
  int highest = 0;
  int mode = kExactly;
  if (trays.size() == 1) {
    const bool installed = trays[0]->value != 0;
    highest = trayNumber(trays[0]->type) - (installed ? 0 : 1);
    mode = installed ? kInstallFirst : kRemoveBeyond;
  } else {
    for (const SchemaOption* o : trays) {
      if (o->value != 0) highest = std::max(highest, trayNumber(o->type));
    }
  }
  InstallTrays(mode, std::max(0, highest - CountStandardTrays(context_)));
}

void CSchemaOptionRules::ApplyList(const std::vector<SchemaOption>& options) {
  const SchemaOption* staple = nullptr;
  const SchemaOption* punch = nullptr;
  const SchemaOption* finisherName = nullptr;
  const SchemaOption* basic = nullptr;
  bool finisherNamed = false, anyTray = false;
  for (const SchemaOption& o : options) {
    switch (o.type) {
      case kStaple: staple = &o; break;
      case kPunch: punch = &o; break;
      case kFinisherName:
        finisherNamed = true;
        if (o.text) finisherName = &o;
        break;
      case kBasicFinisher:
        finisherNamed = true;
        basic = &o;
        break;
      default:
        anyTray = anyTray || isTray(o.type);
        ApplySingle(o);
        break;
    }
  }
  if (anyTray && Configurable(option_group::kTrays)) ApplyTrays(options);
  if (finisherNamed && Configurable(option_group::kFinishers)) {
    if (finisherName != nullptr) {
      ApplyFinisherName(*finisherName->text, staple, punch);
    } else if (basic != nullptr && basic->value != 0) {
      ApplyBasicFinisher(basic->value);
    } else {
      store_->ClearGroup(option_group::kFinishers);
    }
    ApplyNoFinisher();
  }
}

}  // namespace uicore

#include "installed_units.h"

#include "model_query.h"
#include "model_record_list.h"
#include "sheet_utilities.h"

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

#include <algorithm>

namespace uicore {

namespace {

constexpr WORD kCountedGroupA = 1;
constexpr WORD kCountedGroupB = 2;
constexpr WORD kLargeCapacityGroup = 5;
constexpr DWORD kModuleOptional = 0x1;
constexpr DWORD kModuleKindMask = 0x3;
constexpr DWORD kModuleFixed = 0x2;
constexpr int kMemorySlots = 2;

bool IsAlnum(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c > 0x7F;
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

WORD TrayLayout::SpinUpper() const {
  const int upper = standard + allOptional - static_cast<int>(group5Trays.size());
  return static_cast<WORD>(std::max<int>(standard, upper));
}

TrayLayout ReadTrayLayout(const ModelContext* context) {
  TrayLayout layout;
  layout.standard = CountStandardTrays(context);
  for (const auto& g : FetchRecords<modeldata::TrayGroupRecord>(context, modeldata::kSourceGroups, 0, 2)) {
    const WORD count = std::min<WORD>(g.trayCount, 4);
    layout.allOptional = static_cast<WORD>(layout.allOptional + count);
    for (WORD i = 0; i < count; ++i) {
      if (g.id == kCountedGroupA || g.id == kCountedGroupB) layout.countedTrays.push_back(g.trays[i]);
      if (g.id == kLargeCapacityGroup) layout.group5Trays.push_back(g.trays[i]);
    }
  }
  return layout;
}

WORD InstalledTrayCount(const TrayLayout& layout, const CInstalledOptionStore& store) {
  WORD n = layout.standard;
  for (WORD tray : layout.countedTrays) {
    const InstalledOptionEntry* e = store.FindEntry(option_group::kTrays, static_cast<short>(tray));
    if (e != nullptr && e->value != 0) ++n;
  }
  return n;
}

void InstallCountedTrays(const TrayLayout& layout, CInstalledOptionStore* store, int optional) {
  if (store == nullptr) return;
  const int count = std::clamp<int>(optional, 0, static_cast<int>(layout.countedTrays.size()));
  for (size_t i = 0; i < layout.countedTrays.size(); ++i) {
    InstalledOptionEntry* e = store->FindEntry(option_group::kTrays, static_cast<short>(layout.countedTrays[i]));
    if (e != nullptr) e->value = static_cast<int>(i) < count ? 1 : 0;
  }
}

std::vector<MemoryTotal> ReachableMemoryTotals(const ModelContext* context) {
  modeldata::MemoryInfoRecord info{};
  ReadFirstRecord(context, modeldata::kMemoryModules, 0, 1, &info);
  const auto modules = FetchRecords<modeldata::MemoryModuleRecord>(context, modeldata::kMemoryModules, 0, 2);
  uint64_t base = info.values[0];
  const uint64_t ceiling = info.values[3];
  int slots = kMemorySlots;
  std::vector<const modeldata::MemoryModuleRecord*> optional;
  for (const auto& m : modules) {
    if ((m.b & kModuleKindMask) == kModuleFixed) {
      base += m.a;
      --slots;
    } else if (m.b & kModuleOptional) {
      optional.push_back(&m);
    }
  }
  std::vector<MemoryTotal> totals;
  const auto keep = [&](uint64_t total, std::vector<WORD> set) {
    if (total == 0 || total > 0xFFFFFFFFu || (ceiling != 0 && total > ceiling)) return;
    const auto same = [&](const MemoryTotal& t) { return t.megabytes == total; };
    if (std::find_if(totals.begin(), totals.end(), same) != totals.end()) return;
    totals.push_back({static_cast<DWORD>(total), std::move(set)});
  };
  keep(base, {});
  if (slots >= 1) {
    for (size_t i = 0; i < optional.size(); ++i) {
      for (size_t j = i; j < optional.size(); ++j) {
        if (j == i) {
          keep(base + optional[i]->a, {optional[i]->id});
        } else if (slots >= 2) {
          keep(base + optional[i]->a + optional[j]->a, {optional[i]->id, optional[j]->id});
        }
      }
    }
  }
  std::stable_sort(totals.begin(), totals.end(),
                   [](const MemoryTotal& a, const MemoryTotal& b) { return a.megabytes < b.megabytes; });
  return totals;
}

DWORD InstalledMemoryTotal(const ModelContext* context, const CInstalledOptionStore& store) {
  modeldata::MemoryInfoRecord info{};
  ReadFirstRecord(context, modeldata::kMemoryModules, 0, 1, &info);
  uint64_t total = info.values[0];
  for (const auto& m : FetchRecords<modeldata::MemoryModuleRecord>(context, modeldata::kMemoryModules, 0, 2)) {
    if ((m.b & kModuleKindMask) == kModuleFixed) {
      total += m.a;
    } else if (m.b & kModuleOptional) {
      const InstalledOptionEntry* e = store.FindEntry(option_group::kMemory, static_cast<short>(m.id));
      if (e != nullptr && e->value != 0) total += m.a;
    }
  }
  return static_cast<DWORD>(std::min<uint64_t>(total, 0xFFFFFFFFu));
}

bool InstallMemoryTotal(const ModelContext* context, CInstalledOptionStore* store, DWORD megabytes) {
  if (store == nullptr) return false;
  const std::vector<MemoryTotal> totals = ReachableMemoryTotals(context);
  const auto chosen = std::find_if(totals.begin(), totals.end(),
                                   [&](const MemoryTotal& t) { return t.megabytes == megabytes; });
  if (chosen == totals.end()) return false;
  for (const auto& m : FetchRecords<modeldata::MemoryModuleRecord>(context, modeldata::kMemoryModules, 0, 2)) {
    if ((m.b & kModuleKindMask) == kModuleFixed || !(m.b & kModuleOptional)) continue;
    InstalledOptionEntry* e = store->FindEntry(option_group::kMemory, static_cast<short>(m.id));
    if (e == nullptr) continue;
    const bool in = std::find(chosen->modules.begin(), chosen->modules.end(), m.id) != chosen->modules.end();
    e->value = in ? 1 : 0;
  }
  return true;
}

bool HoldsToken(std::u16string_view name, std::u16string_view word, bool ignoreCase) {
  if (word.empty() || word.size() > name.size()) return false;
  for (size_t at = 0; at + word.size() <= name.size(); ++at) {
    bool same = true;
    for (size_t k = 0; k < word.size() && same; ++k) {
      same = ignoreCase ? Lower(name[at + k]) == Lower(word[k]) : name[at + k] == word[k];
    }
    if (!same) continue;
    const bool startsToken = at == 0 || !IsAlnum(name[at - 1]) || !IsAlnum(word.front());
    const size_t end = at + word.size();
    const bool endsToken = end == name.size() || !IsAlnum(name[end]) || !IsAlnum(word.back());
    if (startsToken && endsToken) return true;
  }
  return false;
}

}  // namespace uicore

#include "output/xl_media.h"

#include "output/pclxl_codes.h"
#include "device/pdev_access.h"
#include "output/xl_write.h"

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

#include <algorithm>
#include <string>

namespace pclscript::xl {

namespace md = modeldata;

namespace {

// Name-block flags of papers, sizes, media and sources.
inline constexpr uint16_t kNamedValueIsCode = 0x1;
inline constexpr uint16_t kSentByName = 0x2;
// Duplex mode records: X2 bit 0 says X3 is the printer's page mode.
inline constexpr uint16_t kDuplexModeHasCode = 0x1;
// The page modes the protocol defines.
inline constexpr uint8_t kSimplexFrontSide = 0;
inline constexpr uint8_t kDuplexHorizontalBinding = 0;
inline constexpr uint8_t kDuplexVerticalBinding = 1;
inline constexpr uint16_t kUserPaperFirst = 456;
inline constexpr uint16_t kAutoSource = DMBIN_AUTO;
inline constexpr int kTrayAssignments = 12;  // uiEnumMyPrinterInfo kind

struct TrayAssignment {  // 8 bytes: {WORD source, WORD, WORD paper, WORD}
  uint16_t source;
  uint16_t reserved2;
  uint16_t paper;
  uint16_t reserved6;
};
static_assert(sizeof(TrayAssignment) == 8);

bool privateSourceRule(const DriverPdev* pdev) {
  const auto pdm = pdevPrivate(pdev);
  return (pdm.FeatureFlags5() & 0x4) != 0 && (pdm.FeatureFlags1() & 0x10) != 0 && pdm.UsePrivateSource() == 1;
}

// How the page's size is named to the printer: by the paper's name or
// code, or as a custom size; kNone when the model gives no way.
enum class SizeBy { kName, kCode, kCustom, kNone };

struct SizeChoice {
  SizeBy by = SizeBy::kNone;
  std::string name;
  uint8_t code = 0;
};

SizeChoice sizeChoice(DriverPdev* pdev) {
  const auto ask = pdevModelQuery(pdev);
  SizeChoice c;
  if (const auto size = model::first<md::NamedEntry68>(ask(md::kPaperSizes, pagePaper(pdev), 8))) {
    const std::string_view name = model::fieldText(size->secondName);
    if ((size->id & kSentByName) != 0 && !name.empty()) {
      c.by = SizeBy::kName;
      c.name = std::string(name);
    } else if ((size->id & kNamedValueIsCode) != 0) {
      c.by = SizeBy::kCode;
      c.code = static_cast<uint8_t>(size->value);
    }
    return c;
  }
  const auto custom = model::first<md::NamedEntry36>(ask(md::kCustomSizeRange, 0, 2));
  if (custom && (custom->id & kNamedValueIsCode) != 0) c.by = SizeBy::kCustom;
  return c;
}

BOOL writeSize(DriverPdev* pdev) {
  const SizeChoice c = sizeChoice(pdev);
  switch (c.by) {
    case SizeBy::kName:
      return ubyteArrayAttribute(pdev, attr::kMediaSize, c.name.data(), static_cast<uint16_t>(c.name.size()));
    case SizeBy::kCode: return xlAttribute(pdev, kMediaAttributeTable[media::kMediaSizeCode], &c.code, 1);
    case SizeBy::kCustom: {
      const uint8_t units = kCustomUnitsTenthMillimetre;
      return xlAttribute(pdev, kMediaAttributeTable[media::kCustomMediaSizeUnits], &units, 1) &&
             real32XyAttribute(pdev, attr::kCustomMediaSize, static_cast<float>(pdev->Devmode.dm.dmPaperWidth),
                               static_cast<float>(pdev->Devmode.dm.dmPaperLength));
    }
    case SizeBy::kNone: return TRUE;
  }
  return TRUE;
}

BOOL writeSource(DriverPdev* pdev) {
  uint8_t code = kUnknownMediaCode;
  mediaSourceCode(pdev, jobSource(pdev), &code);
  return xlAttribute(pdev, kMediaAttributeTable[media::kMediaSource], &code, 1);
}

BOOL writePageMode(DriverPdev* pdev) {
  const short duplex = pdev->Devmode.dm.dmDuplex;
  uint8_t mode = kUnknownMediaCode;
  const auto record =
      model::first<md::DuplexModeRecord>(pdevModelQuery(pdev)(md::kDuplexUnit, static_cast<uint16_t>(duplex), 2));
  if (record && (record->x2 & kDuplexModeHasCode) != 0) mode = static_cast<uint8_t>(record->x3);
  const bool duplexed = duplex == DMDUP_VERTICAL || duplex == DMDUP_HORIZONTAL;
  // A model without the code (or with one the protocol does not define)
  // gets the protocol's own value: the front side, or the binding edge of
  // the device mode's flip. An unknown value would make the printer
  // refuse the page.
  if (!duplexed && mode != kSimplexFrontSide) mode = kSimplexFrontSide;
  if (duplexed && mode != kDuplexHorizontalBinding && mode != kDuplexVerticalBinding) {
    mode = duplex == DMDUP_VERTICAL ? kDuplexVerticalBinding : kDuplexHorizontalBinding;
  }
  return ubyteAttribute(pdev, duplexed ? attr::kDuplexPageMode : attr::kSimplexPageMode, mode);
}

BOOL writeOrientation(DriverPdev* pdev) {
  uint8_t value = pdev->Devmode.dm.dmOrientation == DMORIENT_PORTRAIT ? 0 : 1;
  if (rotate180(pdev)) value += 2;
  return xlAttribute(pdev, kMediaAttributeTable[media::kOrientation], &value, 1);
}

BOOL writeMediaType(DriverPdev* pdev) {
  const auto type = model::first<md::NamedEntry68>(
      pdevModelQuery(pdev)(md::kMediaTypes, static_cast<uint16_t>(jobMediaType(pdev)), 5));
  if (!type || (type->id & kSentByName) == 0) return TRUE;
  const std::string_view name = model::fieldText(type->secondName);
  if (name.empty()) return TRUE;
  return ubyteArrayAttribute(pdev, attr::kMediaType, name.data(), static_cast<uint16_t>(name.size()));
}

BOOL writeCopies(DriverPdev* pdev) {
  const uint16_t copies =
      (pdev->StateFlags & kStateJobCopies) != 0 ? 1 : static_cast<uint16_t>(pdev->Devmode.dm.dmCopies);
  return uint16Attribute(pdev, attr::kPageCopies, copies);
}

// The first words of a record's counted list, bounded by the list's room.
std::vector<uint16_t> listOf(uint16_t count, const uint16_t* words, size_t room) {
  return std::vector<uint16_t>(words, words + std::min<size_t>(count, room));
}

// Sources of the optional tray groups that are not installed.
std::vector<uint16_t> uninstalledGroupSources(DriverPdev* pdev) {
  const uint16_t installed = pdevPrivate(pdev).InstalledOption768();
  const auto groups = model::records<md::SourceRecord>(pdevModelQuery(pdev)(md::kSourceGroups, 0, 3));
  std::vector<uint16_t> out;
  for (size_t i = installed; i < groups.size(); ++i) out.push_back(groups[i].id);
  return out;
}

}  // namespace

uint16_t pagePaper(const DriverPdev* pdev) {
  const uint16_t out = pdevPrivate(pdev).OutputPaperSize();
  const auto paper = static_cast<uint16_t>(pdev->Devmode.dm.dmPaperSize);
  return out != 0 && out != paper ? out : paper;
}

uint16_t jobSource(const DriverPdev* pdev) {
  return privateSourceRule(pdev) ? pdevPrivate(pdev).PrivateSource()
                                 : static_cast<uint16_t>(pdev->Devmode.dm.dmDefaultSource);
}

uint32_t jobMediaType(const DriverPdev* pdev) {
  return privateSourceRule(pdev) ? pdevPrivate(pdev).PrivateMediaType() : pdev->Devmode.dm.dmMediaType;
}

bool rotate180(const DriverPdev* pdev) {
  const auto pdm = pdevPrivate(pdev);
  return (pdm.FeatureFlags1() & 0x2) != 0 && (pdm.FeatureFlags5() & 0x2) != 0 && pdm.Rotate180() == 1;
}

bool mediaSourceCode(DriverPdev* pdev, uint16_t source, uint8_t* code) {
  const auto ask = pdevModelQuery(pdev);
  auto entry = model::first<md::NamedEntry36>(ask(md::kPaperSources, source, 4));
  if (!entry) entry = model::first<md::NamedEntry36>(ask(md::kSourceGroups, source, 4));
  if (!entry || (entry->id & kNamedValueIsCode) == 0) return false;
  *code = static_cast<uint8_t>(entry->value);
  return true;
}

bool pageSizeKnown(DriverPdev* pdev) { return sizeChoice(pdev).by != SizeBy::kNone; }

BOOL xlMediaAttribute(DriverPdev* pdev, int code) {
  if (code < media_code::kUnits) return TRUE;
  switch (code) {
    case media_code::kUnits: {
      const auto r = static_cast<uint16_t>(pdev->Devmode.dm.dmPrintQuality);
      const uint8_t inch = kMeasureInch;
      return uint16XyAttribute(pdev, attr::kUnitsPerMeasure, r, r) &&
             xlAttribute(pdev, kMediaAttributeTable[media::kMeasure], &inch, 1);
    }
    case media_code::kSize: return writeSize(pdev);
    case media_code::kSource: return writeSource(pdev);
    case media_code::kPageMode: return writePageMode(pdev);
    case media_code::kOrientation: return writeOrientation(pdev);
    case media_code::kType: return writeMediaType(pdev);
    case media_code::kCopies: return writeCopies(pdev);
    default: return FALSE;
  }
}

std::vector<uint16_t> sourcesForPaper(DriverPdev* pdev, uint16_t paper, uint16_t media) {
  if (paper == 0 || media == 0) return {};
  const auto ask = pdevModelQuery(pdev);
  std::vector<uint16_t> list;
  bool found = false;
  if (const auto r = model::first<md::PaperSizeRecord>(ask(md::kPaperSizes, paper, 4))) {
    list = listOf(r->count2, r->list2, std::size(r->list2));
    found = true;
  } else if (paper >= kUserPaperFirst) {
    if (const auto c = model::first<md::CustomSizeRangeRecord>(ask(md::kCustomSizeRange, 0, 1))) {
      list = listOf(c->count2, c->list2, std::size(c->list2));
      found = true;
    }
  }
  if (const auto m = model::first<md::MediaRecord>(ask(md::kMediaTypes, media, 3))) {
    const auto allowed = listOf(m->count2, m->list2, std::size(m->list2));
    if (!found) {
      list = allowed;
    } else {
      std::erase_if(list, [&](uint16_t s) { return std::find(allowed.begin(), allowed.end(), s) == allowed.end(); });
    }
  }
  const auto standard = model::records<md::IdAndNameId>(ask(md::kPaperSources, 0, 1));
  const size_t standardCount = standard.empty() ? 3 : standard.size();
  if (list.size() > pdevPrivate(pdev).InstalledOption768() + standardCount) {
    const auto missing = uninstalledGroupSources(pdev);
    std::erase_if(list, [&](uint16_t s) { return std::find(missing.begin(), missing.end(), s) != missing.end(); });
  }
  return list;
}

MediaChoice pageMediaChoice(DriverPdev* pdev, bool firstPage) {
  const auto pdm = pdevPrivate(pdev);
  MediaChoice c{pagePaper(pdev), static_cast<uint16_t>(pdev->Devmode.dm.dmDefaultSource),
                static_cast<uint16_t>(pdev->Devmode.dm.dmMediaType)};
  if (firstPage && (pdm.FeatureFlags1() & 0x20) != 0 && (pdm.FeatureFlags5() & 0x4) != 0 &&
      pdm.UsePrivateSource() != 0) {
    c.media = static_cast<uint16_t>(pdm.PrivateMediaType());
    c.source = pdm.PrivateSource();
  }
  if ((pdm.FeatureFlags2() & 0x08000000) == 0 || pdm.ChangePaperTray() == 0 || c.source != kAutoSource) return c;

  // The automatic tray: when several trays are assigned and exactly one of
  // them holds this paper and can feed it, that tray is taken.
  std::vector<TrayAssignment> trays;
  for (const auto& t : model::records<TrayAssignment>(pdevEnumModel(pdev, kTrayAssignments))) {
    if (t.source != kAutoSource && t.source != 4 && t.source != 6) trays.push_back(t);
  }
  const bool holdsPaper = std::any_of(trays.begin(), trays.end(), [&](const auto& t) { return t.paper == c.paper; });
  if (!holdsPaper || trays.size() < 2) return c;
  const auto candidates = sourcesForPaper(pdev, c.paper, c.media);
  const TrayAssignment* match = nullptr;
  int matches = 0;
  for (const auto& t : trays) {
    if (t.paper == c.paper && std::find(candidates.begin(), candidates.end(), t.source) != candidates.end()) {
      match = &t;
      ++matches;
    }
  }
  if (matches == 1) c.source = match->source;
  return c;
}

}  // namespace pclscript::xl

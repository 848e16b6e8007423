// uiEnumMyPrinterInfo kinds 3 (paper sources), 8 (capability record) and
// 10 (tray paper names) through the real K9PTUI2K and K9PTSP, with the
// two-call protocol and the record layouts the other deliverables read.
#include "form_tray_store.h"
#include "options_fixture.h"
#include "paper_source_list.h"

#include <uicore/exports.h>
#include <uicore/source_and_capability_records.h>

#include <gtest/gtest.h>

#include <cstring>

namespace uicore::testing {
namespace {

namespace g = option_group;

using Listing = InfoListing;

class PrinterInfoSourcesTest : public OptionsTest {
 protected:
  // The sample with the test string module as its resource module.
  void InstallWithTexts(bool withTexts = true) {
    InstallSample();
    if (withTexts) InstallTestResources();
  }
  Listing List(short kind, DWORD room = 0) {
    Listing l = ListPrinterInfo(UiExport<UiEnumMyPrinterInfoFn>(kUiEnumMyPrinterInfo), printer(), image(),
                                static_cast<DWORD>(kind), room);
    EXPECT_EQ(l.sizeCount, 0u) << "a size query returns no records";
    return l;
  }
};

std::u16string Text(const WCHAR* field, size_t size) {
  size_t n = 0;
  while (n < size && field[n] != 0) ++n;
  return std::u16string(field, n);
}

std::vector<std::pair<int, std::u16string>> Sources(const Listing& l) {
  std::vector<std::pair<int, std::u16string>> out;
  for (DWORD i = 0; i < l.returned; ++i) {
    PaperSourceInfoRecord r;
    std::memcpy(&r, l.bytes.data() + i * sizeof(r), sizeof(r));
    out.emplace_back(r.sourceId, Text(r.name, 24));
  }
  return out;
}

TEST_F(PrinterInfoSourcesTest, PaperSourcesListTheInstalledTraysAndTheManualFeedLast) {
  InstallWithTexts();
  Listing bare = List(enum_kind::kPaperSources);
  ASSERT_EQ(bare.sizeResult, 0u);
  EXPECT_EQ(bare.needed, 4u * 50);
  ASSERT_EQ(bare.dataResult, 0u);
  using Row = std::pair<int, std::u16string>;
  EXPECT_EQ(Sources(bare), (std::vector<Row>{
                               {7, u"Automatic Selection"}, {1, u"Tray 1"}, {2, u"Tray 2"}, {4, u"Bypass Tray"}}))
      << "the model lists the bypass tray second";
  // Record 0: source 7 at +0, its name from +2.
  EXPECT_EQ(bare.bytes[0], 7);
  EXPECT_EQ(bare.bytes[1], 0);
  EXPECT_EQ(bare.bytes[2], 'A');
  EXPECT_EQ(bare.bytes[3], 0);

  StoreOptions({{g::kTrays, 258, 1}, {g::kTrays, 11, 1}});
  Listing equipped = List(enum_kind::kPaperSources);
  EXPECT_EQ(Sources(equipped), (std::vector<Row>{{7, u"Automatic Selection"},
                                                 {1, u"Tray 1"},
                                                 {2, u"Tray 2"},
                                                 {258, u"Tray 4"},
                                                 {11, u"Large Capacity Feeder W"},
                                                 {4, u"Bypass Tray"}}))
      << "installed trays in entry order, names cut to the field";

  Listing two = List(enum_kind::kPaperSources, 2 * 50 + 49);
  EXPECT_EQ(two.dataResult, 0u);
  EXPECT_EQ(two.returned, 2u) << "only whole records";
  EXPECT_TRUE(std::all_of(two.bytes.begin() + 100, two.bytes.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(PrinterInfoSourcesTest, SourceListNodesAndItsErrors) {
  InstallSample();
  PaperSourceNode* list = reinterpret_cast<PaperSourceNode*>(1);
  const ModelContext noLibrary{nullptr, image()};
  EXPECT_EQ(BuildPaperSourceList(&noLibrary, nullptr, 0, 0, &list), 127u);
  EXPECT_EQ(list, nullptr);
  InstalledOptionEntry tray;
  tray.group = g::kTrays;
  tray.optionId = 3;
  tray.value = 1;
  ASSERT_EQ(BuildPaperSourceList(model(), &tray, 1, 0, &list), 0u);
  std::vector<std::pair<int, int>> nodes;
  for (const PaperSourceNode* n = list; n != nullptr; n = n->next) nodes.emplace_back(n->sourceId, n->nameId);
  GlobalFree(list);
  EXPECT_EQ(nodes, (std::vector<std::pair<int, int>>{{7, 2507}, {1, 2501}, {2, 2502}, {3, 2503}, {4, 2504}}));
  tray.optionId = 77;
  EXPECT_EQ(BuildPaperSourceList(model(), &tray, 1, 0, &list), 1168u) << "the last query's code: no tray 77";
  EXPECT_NE(list, nullptr) << "the sources found so far";
  GlobalFree(list);
}

TEST_F(PrinterInfoSourcesTest, WithoutTheModelLibraryOrArguments) {
  InstallDriverSet(CompileModel(sample_description()), /*withModelLibrary=*/false);
  const auto bytes = CompileModel(sample_description());
  Image image = MakeImage(bytes);
  auto enumInfo = UiExport<UiEnumMyPrinterInfoFn>(kUiEnumMyPrinterInfo);
  ASSERT_NE(enumInfo, nullptr);
  DWORD needed = 0;
  DWORD returned = kSentinel;
  EXPECT_EQ(enumInfo(printer(), image.get(), 3, nullptr, &needed, &returned), 2u);
  EXPECT_EQ(enumInfo(printer(), image.get(), 3, nullptr, &needed, nullptr), 87u);
  needed = 56;
  std::vector<uint8_t> buffer(56);
  EXPECT_EQ(enumInfo(printer(), image.get(), 8, buffer.data(), &needed, &returned), 2u);
  EXPECT_EQ(returned, 0u);
}

class CapabilityRecordTest : public PrinterInfoSourcesTest {
 protected:
  DWORD Ask(uint32_t request, CapabilityRecord* out, DWORD* returned, DWORD room = sizeof(CapabilityRecord)) {
    auto enumInfo = UiExport<UiEnumMyPrinterInfoFn>(kUiEnumMyPrinterInfo);
    std::vector<uint8_t> buffer(room > sizeof(*out) ? room : sizeof(*out), 0);
    std::memcpy(buffer.data(), &request, 4);
    DWORD size = room;
    *returned = kSentinel;
    const DWORD result = enumInfo(printer(), image(), enum_kind::kCapabilities, buffer.data(), &size, returned);
    std::memcpy(out, buffer.data(), sizeof(*out));
    return result;
  }
};

TEST_F(CapabilityRecordTest, AnswersEveryItemTheModelAndTheUnitsGive) {
  InstallSample();
  DWORD needed = 0;
  DWORD returned = kSentinel;
  auto enumInfo = UiExport<UiEnumMyPrinterInfoFn>(kUiEnumMyPrinterInfo);
  ASSERT_EQ(enumInfo(printer(), image(), 8, nullptr, &needed, &returned), 0u);
  EXPECT_EQ(needed, 56u);
  CapabilityRecord r{};
  EXPECT_EQ(Ask(0xFFF, &r, &returned, 55), 8u) << "a buffer below the record";
  ASSERT_EQ(Ask(0xFFF, &r, &returned), 0u);
  EXPECT_EQ(returned, 1u);
  EXPECT_EQ(r.requested, 0xFFFu);
  EXPECT_EQ(r.answered, 0xFFFu);
  EXPECT_EQ(r.duplex, 1u);
  EXPECT_EQ(r.maxCopies, 999u);
  EXPECT_EQ(r.landscapeRotation, 90u);
  EXPECT_EQ(r.color, 1u);
  EXPECT_EQ(r.memoryKb, 512u * 1024);
  EXPECT_EQ(r.printRate, 35u);
  EXPECT_EQ(r.printRateUnit, 1u);
  EXPECT_EQ(r.pagesPerMinute, 35u);
  EXPECT_EQ(r.stapler, 0u) << "no finisher installed";
  EXPECT_EQ(r.collate, 1u);
  EXPECT_EQ(r.minCustomSize, 900u | 1390u << 16);
  EXPECT_EQ(r.maxCustomSize, 2970u | 4318u << 16);

  StoreOptions({{g::kFinishers, 99, 0}, {g::kFinishers, 1, 0x20001}, {g::kMemory, 1, 1}});
  ASSERT_EQ(Ask(capability::kStapler | capability::kMemory, &r, &returned), 0u);
  EXPECT_EQ(r.answered, capability::kStapler | capability::kMemory);
  EXPECT_EQ(r.stapler, 1u);
  EXPECT_EQ(r.memoryKb, 768u * 1024);
}

TEST_F(CapabilityRecordTest, UnansweredRequestsAndTheRotationOfTheDefaultDevmode) {
  InstallDescription(replace_item(replace_item(sample_description(), 36, ""), 38, ""));
  CapabilityRecord r{};
  DWORD returned = kSentinel;
  EXPECT_EQ(Ask(0x1000 | capability::kMemory | capability::kCollate, &r, &returned), 50u)
      << "no memory, no collation item, no such bit";
  EXPECT_EQ(returned, 0u);
  EXPECT_EQ(r.answered, 0u);
  ASSERT_EQ(Ask(capability::kLandscapeRotation, &r, &returned), 0u) << "rotation is always answered";
  EXPECT_EQ(r.landscapeRotation, 90u);

  auto dm = Defaults();
  PrivateOf(dm.get()).SetRotate180(1);
  PRINTER_INFO_8W info{&dm->dm};
  ASSERT_TRUE(SetPrinterW(printer(), 8, reinterpret_cast<BYTE*>(&info), 0));
  ASSERT_EQ(Ask(capability::kLandscapeRotation, &r, &returned), 0u);
  EXPECT_EQ(r.landscapeRotation, 270u);
}

std::vector<std::u16string> Names(const Listing& l) {
  std::vector<std::u16string> out;
  for (DWORD i = 0; i < l.returned; ++i) {
    TrayPaperNameRecord r;
    std::memcpy(&r, l.bytes.data() + i * sizeof(r), sizeof(r));
    out.push_back(Text(r.name, 64));
  }
  return out;
}

TEST_F(PrinterInfoSourcesTest, TrayPaperNamesListEachLoadedPaperOnce) {
  InstallWithTexts();
  Listing none = List(enum_kind::kTrayPaperNames);
  ASSERT_EQ(none.sizeResult, 0u);
  EXPECT_EQ(none.needed, 128u);
  EXPECT_EQ(Names(none), std::vector<std::u16string>{u"Letter"}) << "the default paper of an inch country";

  CFormTrayExStore trays(printer());
  for (auto [tray, paper] : std::vector<std::pair<int16_t, int16_t>>{{1, 9}, {2, 0}, {3, 9}, {4, 20}, {258, 460}}) {
    TrayAssignmentEntry e;
    e.trayId = tray;
    e.paperId = paper;
    ASSERT_EQ(trays.SetEntry(&e), 1);
  }
  ASSERT_EQ(trays.Save(), 1);
  Listing loaded = List(enum_kind::kTrayPaperNames);
  EXPECT_EQ(loaded.needed, 2u * 128);
  EXPECT_EQ(Names(loaded), (std::vector<std::u16string>{u"A4", u"Envelope #10"}))
      << "A4 once; any paper and a user paper the user does not have are not listed";
}

TEST_F(PrinterInfoSourcesTest, TrayPaperNamesNameTheUsersOwnPapers) {
  InstallWithTexts();
  const WORD card = SaveUserPaper("Index card", 1270, 2032);
  CFormTrayExStore trays(printer());
  for (auto [tray, paper] : std::vector<std::pair<int16_t, WORD>>{{1, card}, {2, 9}}) {
    TrayAssignmentEntry e;
    e.trayId = tray;
    e.paperId = static_cast<int16_t>(paper);
    ASSERT_EQ(trays.SetEntry(&e), 1);
  }
  ASSERT_EQ(trays.Save(), 1);
  EXPECT_EQ(Names(List(enum_kind::kTrayPaperNames)), (std::vector<std::u16string>{u"Index card", u"A4"}));
}

TEST_F(PrinterInfoSourcesTest, TrayPaperNamesNeedTheResourceModule) {
  InstallWithTexts(/*withTexts=*/false);
  EXPECT_EQ(List(enum_kind::kTrayPaperNames).sizeResult, 2u);
}

class MetricTrayPaperNamesTest : public PrinterInfoSourcesTest {
 protected:
  void Configure(WinplatMachineOptions& options) override { options.country = 49; }
};

TEST_F(MetricTrayPaperNamesTest, TheDefaultPaperOfAMetricCountry) {
  InstallWithTexts();
  EXPECT_EQ(Names(List(enum_kind::kTrayPaperNames)), std::vector<std::u16string>{u"A4"});
}

}  // namespace
}  // namespace uicore::testing

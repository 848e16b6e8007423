// Tray paper assignments ("FormTrayEx") of a printer of the sample model:
// the stored bytes, the round trip, and the entries that drop out when a
// tray is not installed or a user paper no longer exists.
#include "form_tray_store.h"
#include "options_fixture.h"

#include <gtest/gtest.h>

namespace uicore::testing {
namespace {

// Leaves fieldMask and the reserved bytes as the struct's own initialisation sets them. A test
// that needs other values there has to write them afterwards.
TrayAssignmentEntry Entry(int16_t tray, int16_t paper, int16_t media) {
  TrayAssignmentEntry e;
  e.trayId = tray;
  e.paperId = paper;
  e.mediaType = media;
  return e;
}

// Lists the entries in store order, so comparing two results checks the order as well as the
// contents. The reserved bytes are left out, so a change to them shows only in the raw printer
// value.
std::vector<std::vector<int>> Rows(const CFormTrayExStore& store) {
  std::vector<std::vector<int>> rows;
  for (uint32_t i = 0; i < store.GetCount(); ++i) {
    const TrayAssignmentEntry& e = store.GetEntries()[i];
    rows.push_back({static_cast<int>(e.fieldMask), e.trayId, e.paperId, e.mediaType});
  }
  return rows;
}

class FormTrayStoreTest : public OptionsTest {
 protected:
  // This override hides the fixture's own SetUp, so that one is called explicitly, and before the
  // sample model goes in.
  void SetUp() override {
    OptionsTest::SetUp();
    InstallSample();
  }
};

TEST_F(FormTrayStoreTest, AssignmentsRoundTripInTheOrderTraysWereFirstSet) {
  CFormTrayExStore store(printer());
  EXPECT_EQ(store.Load(), 0) << "nothing stored yet";
  EXPECT_EQ(store.GetCount(), 0u);
  EXPECT_EQ(store.Save(), 1) << "an empty store writes an empty value";
  EXPECT_TRUE(ReadValue(u"FormTrayEx").empty());

  // This entry is replaced further down. Its odd mask and reserved byte are there to show that
  // nothing of it survives: the final row for tray 2 has mask 7 and the saved bytes have zeros at
  // the end.
  TrayAssignmentEntry stray = Entry(2, 9, 1);
  stray.fieldMask = 0x55;
  stray.reserved[0] = 0xEE;
  ASSERT_EQ(store.SetEntry(&stray), 1);
  // Tray 1 is set between the two settings of tray 2. Replacing in place gives the order 2, 1;
  // removing and appending would give 1, 2, and the row comparison would fail.
  const TrayAssignmentEntry letter = Entry(1, 1, 0);
  const TrayAssignmentEntry glossy = Entry(2, 0, 3);
  ASSERT_EQ(store.SetEntry(&letter), 1);
  ASSERT_EQ(store.SetEntry(&glossy), 1) << "replaces tray 2 where it stands";
  EXPECT_EQ(store.SetEntry(nullptr), 0);
  EXPECT_EQ(Rows(store), (std::vector<std::vector<int>>{{7, 2, 0, 3}, {7, 1, 1, 0}}));
  ASSERT_EQ(store.Save(), 1);
  EXPECT_EQ(PublishPrinterUpdate(printer()), 1);

  // Each entry takes 16 bytes, little-endian: a 4-byte mask, then tray, paper and media type of 2
  // bytes each, then 6 reserved bytes.
  const std::vector<uint8_t> want = {
      7, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0,  // tray 2: any paper, glossy
      7, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // tray 1: Letter, any media
  };
  EXPECT_EQ(ReadValue(u"FormTrayEx"), want);

  CFormTrayExStore again(printer());
  ASSERT_EQ(again.Load(), 1);
  EXPECT_EQ(Rows(again), Rows(store));
  TrayAssignmentEntry* tray1 = again.FindEntry(1);
  ASSERT_NE(tray1, nullptr);
  tray1->mediaType = 257;
  EXPECT_EQ(again.FindEntry(4), nullptr);
}

TEST_F(FormTrayStoreTest, WholeEntriesOnlyAndUserPapersThatNoLongerExist) {
  // 40 bytes: two entries and 8 bytes that are ignored (and dropped by the
  // next save). The second assigns user paper 460, which a user without a
  // paper list does not have.
  std::vector<uint8_t> bytes(40, 0xAB);
  const std::vector<uint8_t> first = {7, 0, 0, 0, 1, 0, 9, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  // The paper bytes 0xCC 0x01 read as 0x01CC, which is 460. Offsets 32 to 39 of the buffer keep
  // their 0xAB filling, because the two entries cover just the first 32 bytes.
  const std::vector<uint8_t> second = {7, 0, 0, 0, 2, 0, 0xCC, 0x01, 0, 0, 0, 0, 0, 0, 0, 0};
  std::copy(first.begin(), first.end(), bytes.begin());
  std::copy(second.begin(), second.end(), bytes.begin() + 16);
  StoreValue(u"FormTrayEx", bytes);
  CFormTrayExStore store(printer());
  ASSERT_EQ(store.Load(), 1);
  EXPECT_EQ(Rows(store), (std::vector<std::vector<int>>{{7, 1, 9, 1}, {7, 2, 0, 0}}))
      << "paper 460 is not among the user's papers: any paper";
  // This load has to come before the Save below. That Save writes the first store, in which paper
  // 460 has already become 0, so a later load could not find 460 any more.
  CFormTrayExStore keeping(printer());
  ASSERT_EQ(keeping.Load(true), 1);
  EXPECT_EQ(Rows(keeping), (std::vector<std::vector<int>>{{7, 1, 9, 1}, {7, 2, 460, 0}}))
      << "a sheet keeps another user's paper as it is stored";
  ASSERT_EQ(store.Save(), 1);
  EXPECT_EQ(ReadValue(u"FormTrayEx").size(), 32u);

  // Against a list of the papers that exist.
  store.FindEntry(1)->paperId = 460;
  store.FindEntry(2)->paperId = 461;
  // Paper 460 is in this list and 461 is not, so tray 1 keeps its paper and tray 2 goes back to 0.
  // The second call returns 0, which shows that paper 0 does not count as missing although the
  // list lacks it.
  const WORD existing[] = {460, 470};
  EXPECT_EQ(store.DropMissingCustomPapers(existing), 1);
  EXPECT_EQ(store.FindEntry(1)->paperId, 460);
  EXPECT_EQ(store.FindEntry(2)->paperId, 0);
  EXPECT_EQ(store.DropMissingCustomPapers(existing), 0) << "nothing left to change";
}

TEST_F(FormTrayStoreTest, UninstalledOptionalTraysDropOut) {
  // Trays 3, 258 and 11 are the sample's optional trays, and 258 is the one stored as installed.
  // Trays 1 and 4 have no entry among the installed options and must survive the removal without
  // one.
  StoreOptions({{option_group::kTrays, 258, 1}});
  CFormTrayExStore store(printer());
  for (int16_t tray : {1, 3, 258, 11, 4}) {
    const TrayAssignmentEntry a4 = Entry(tray, 9, 0);
    ASSERT_EQ(store.SetEntry(&a4), 1);
  }
  CInstalledOptionStore options(printer(), model());
  // Without an option store there is nothing to judge the trays by, so the call reports 0 and
  // leaves the entries for the next call to sort out.
  EXPECT_EQ(store.RemoveUninstalledTrays(nullptr), 0);
  ASSERT_EQ(store.RemoveUninstalledTrays(&options), 1);
  std::vector<int> trays;
  for (const auto& row : Rows(store)) trays.push_back(row[1]);
  EXPECT_EQ(trays, (std::vector<int>{1, 258, 4})) << "trays 3 and 11 are optional and not installed";
  ASSERT_EQ(store.Save(), 1);
  CFormTrayExStore again(printer());
  ASSERT_EQ(again.Load(), 1);
  EXPECT_EQ(again.GetCount(), 3u);
}

TEST(TrayAssignmentBytesTest, ParseAndEncodeAreInverse) {
  // These are 17 bytes: one entry and a stray 9. Read as signed little-endian words, 0xFFFE is
  // tray -2, 0x01C8 is paper 456 and 0x0105 is media type 261; the bytes 1 to 6 are the reserved
  // ones.
  const std::vector<uint8_t> bytes = {0x07, 0, 0, 0, 0xFE, 0xFF, 0xC8, 0x01, 0x05, 0x01, 1, 2, 3, 4, 5, 6, 9};
  const auto entries = ParseTrayAssignments(bytes.data(), bytes.size());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].trayId, -2);
  EXPECT_EQ(entries[0].paperId, 456);
  EXPECT_EQ(entries[0].mediaType, 261);
  uint8_t back[16] = {};
  EncodeTrayAssignment(entries[0], back);
  EXPECT_TRUE(std::equal(back, back + 16, bytes.begin())) << "reserved bytes are carried along";
  // One byte short of an entry gives no entry at all, not a partly filled one.
  EXPECT_TRUE(ParseTrayAssignments(bytes.data(), 15).empty());
  EXPECT_TRUE(ParseTrayAssignments(nullptr, 16).empty());
}

}  // namespace
}  // namespace uicore::testing

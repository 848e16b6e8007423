// The watermark list file and records as read from files nobody checked:
// what is kept, what is bounded, and a corpus of damaged lists and overlay
// headers that must read without a fault.
#include "overlay_dialog.h"
#include "watermark_list_file.h"

#include "testing/machine_fixture.h"

#include <modeldata/le.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace uicore::testing {
namespace {

using Bytes = std::vector<uint8_t>;

WatermarkRecord Named(const std::string& name, int size) {
  WatermarkRecord r = DefaultWatermarkRecord(WatermarkOptions{}, "DRAFT", "Arial");
  r.SetName(name);
  r.SetPointSize(size);
  return r;
}

class WatermarkListFileTest : public winplat::testing::MachineTest {
 protected:
  void Configure(WinplatMachineOptions& options) override { options.ansiCodePage = 932; }
};

TEST_F(WatermarkListFileTest, ARecordListSurvivesTheFileAndBadRecordsAreLeftOut) {
  const std::vector<WatermarkRecord> records = {Named("One", 36), Named("Two", 48), Named("Three", 72)};
  Bytes file = BuildWatermarkList(records);
  ASSERT_EQ(file.size(), 24u + 3 * 216u);
  EXPECT_EQ(std::memcmp(file.data(), "VRTD", 4), 0);
  EXPECT_EQ(modeldata::load_u32(file.data() + 20), 3u);

  std::vector<WatermarkRecord> read;
  ASSERT_TRUE(ParseWatermarkList(file.data(), file.size(), &read));
  ASSERT_EQ(read.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(IsSameWatermark(read[i], records[i])) << i;

  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    bool list;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"version 2", [](Bytes& b) { modeldata::store_u32(b.data() + 8, 2); }, false, {}},
      {"another signature", [](Bytes& b) { b[0] = 'X'; }, false, {}},
      {"a record of size 204", [](Bytes& b) { modeldata::store_u16(b.data() + 24 + 216 + 2, 204); }, true,
       {"One", "Three"}},
      {"a record of version 0", [](Bytes& b) { modeldata::store_u16(b.data() + 24, 0); }, true, {"Two", "Three"}},
      {"a count larger than the file", [](Bytes& b) { modeldata::store_u32(b.data() + 20, 0xFFFFFFF0); }, true,
       {"One", "Two", "Three"}},
      {"a cut last record", [](Bytes& b) { b.resize(b.size() - 10); }, true, {"One", "Two"}},
      {"a header only", [](Bytes& b) { b.resize(24); }, true, {}},
      {"a short header", [](Bytes& b) { b.resize(23); }, false, {}},
  };
  for (const Case& c : cases) {
    Bytes damaged = file;
    c.damage(damaged);
    std::vector<WatermarkRecord> out;
    EXPECT_EQ(ParseWatermarkList(damaged.data(), damaged.size(), &out), c.list) << c.what;
    std::vector<std::string> names;
    for (const WatermarkRecord& r : out) names.push_back(r.name());
    EXPECT_EQ(names, c.names) << c.what;
  }
}

TEST_F(WatermarkListFileTest, ValuesFromTheFileAreBoundedBeforeUse) {
  WatermarkRecord wild = Named("Wild", 99999);
  wild.SetAngleTenths(-450);
  wild.SetOffsetX(700);
  wild.SetOffsetY(-51);
  wild.SetFrame(9);
  wild.SetFlags(0xFFFF);
  // Texts without a terminator anywhere in their fields.
  std::memset(wild.data() + wm_at::kName, 'N', 64);
  std::memset(wild.data() + wm_at::kText, 'T', 64);
  std::memset(wild.data() + wm_at::kFaceName, 'F', 32);
  const Bytes file = BuildWatermarkList({wild});
  std::vector<WatermarkRecord> read;
  ASSERT_TRUE(ParseWatermarkList(file.data(), file.size(), &read));
  ASSERT_EQ(read.size(), 1u);
  const WatermarkRecord& r = read[0];
  EXPECT_EQ(r.pointSize(), 500);
  EXPECT_EQ(r.angleTenths(), 0);
  EXPECT_EQ(r.offsetX(), 50);
  EXPECT_EQ(r.offsetY(), -50);
  EXPECT_EQ(r.frame(), 0);
  EXPECT_EQ(r.flags(), 3);
  EXPECT_EQ(r.name(), std::string(63, 'N'));
  EXPECT_EQ(r.text(), std::string(63, 'T'));
  EXPECT_EQ(r.faceName(), std::string(31, 'F'));
  EXPECT_EQ(r.font().lfFaceName[31], 0);
}

TEST_F(WatermarkListFileTest, NamesAreFoundLetterCaseAsideAndCutWithoutSplittingACharacter) {
  const std::vector<WatermarkRecord> records = {Named("Draft", 36), Named("draft", 40), Named("Final", 36)};
  EXPECT_EQ(FindWatermarkEntryByName(records, "DRAFT"), 0);
  EXPECT_EQ(FindWatermarkEntryByName(records, "final"), 2);
  EXPECT_EQ(FindWatermarkEntryByName(records, "Fin"), -1);
  // A name longer than a record's field finds the entry its field holds.
  WatermarkRecord longName = Named(std::string(40, 'x'), 36);
  longName.SetName(std::string(80, 'y'));
  EXPECT_EQ(longName.name(), std::string(31, 'y')) << "a typed name is at most 31 bytes";
  EXPECT_EQ(FindWatermarkEntryByName({longName}, std::string(31, 'y') + "zzz"), -1);

  // Shift-JIS: 0x82 0xA0 is one character of two bytes.
  const std::string kana = "ab\x82\xa0\x82\xa0";
  EXPECT_EQ(AnsiCutLength(kana, 3), 2u) << "the half character is dropped";
  EXPECT_EQ(AnsiCutLength(kana, 4), 4u);
  WatermarkRecord r;
  r.SetName(std::string(30, 'a') + "\x82\xa0");
  EXPECT_EQ(r.name(), std::string(30, 'a')) << "31 bytes would split the last character";
}

TEST_F(WatermarkListFileTest, TheRestrictionsOfThePrintModeDecideWhetherAnEntryIsTheSame) {
  WatermarkRecord entry = Named("Box", 36);
  entry.SetFrame(2);
  WatermarkRecord asPrinted = entry;
  asPrinted.SetFrame(0);
  EXPECT_EQ(FindListedWatermark({entry}, entry, {}), 0);
  EXPECT_EQ(FindListedWatermark({entry}, asPrinted, {}), -1);
  WatermarkRestrictions frame;
  frame.frame = true;
  EXPECT_EQ(FindListedWatermark({asPrinted}, entry, frame), 0)
      << "a framed watermark counts as the entry when frames cannot print";
}

void WriteFileW(const std::u16string& path, const Bytes& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

TEST_F(WatermarkListFileTest, ANewUserStartsFromTheShippedListCopiedOnceAndNeverOverAList) {
  const std::u16string shipped = u"C:\\TEMP\\shipped.PWM";
  const Bytes shippedBytes = BuildWatermarkList({Named("Shipped", 36)});
  WriteFileW(shipped, shippedBytes);
  ASSERT_TRUE(CreateDirectoryW(u"C:\\TEMP\\user", nullptr));
  const std::u16string user = u"C:\\TEMP\\user\\H5KDWM.PWM";
  std::vector<WatermarkRecord> read = LoadWatermarkListFile(user, shipped);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].name(), "Shipped") << "copied for the new user";

  const Bytes own = BuildWatermarkList({Named("Mine", 36), Named("Also mine", 40)});
  WriteFileW(user, own);
  read = LoadWatermarkListFile(user, shipped);
  ASSERT_EQ(read.size(), 2u) << "the user's own list is never replaced";
  EXPECT_EQ(read[0].name(), "Mine");

  // A folder that may not be made, and a shipped list that is missing:
  // an empty list at once, no second try.
  EXPECT_TRUE(LoadWatermarkListFile(u"C:\\WINDOWS\\nowhere\\H5KDWM.PWM", shipped).empty());
  EXPECT_EQ(GetFileAttributesW(u"C:\\WINDOWS\\nowhere"), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(LoadWatermarkListFile(u"C:\\TEMP\\user\\other.PWM", u"C:\\TEMP\\missing.PWM").empty());
}

// Damaged copies of a good list and a good overlay file, each read as the
// dialogs read them. Run under the sanitizers, nothing may fault.
TEST_F(WatermarkListFileTest, ACorpusOfDamagedListsAndOverlaysReadsWithoutAFault) {
  const Bytes list = BuildWatermarkList({Named("A", 36), Named("B", 48)});
  Bytes overlay(288 + 64, 0);
  std::memcpy(overlay.data(), "VRTD", 4);
  modeldata::store_u32(overlay.data() + 8, 2);
  modeldata::store_u32(overlay.data() + 284, 64);
  std::mt19937 random(17);
  const std::u16string path = u"C:\\TEMP\\case.POL";
  for (int round = 0; round < 400; ++round) {
    for (const Bytes* source : std::vector<const Bytes*>{&list, &overlay}) {
      Bytes bytes = *source;
      const int edits = 1 + static_cast<int>(random() % 8);
      for (int e = 0; e < edits; ++e) {
        switch (random() % 3) {
          case 0: bytes[random() % bytes.size()] = static_cast<uint8_t>(random()); break;
          case 1: bytes.resize(random() % (bytes.size() + 1)); break;
          default: modeldata::store_u32(bytes.data() + (random() % 72) * 4 % (bytes.size() >= 4 ? bytes.size() - 3 : 1),
                                        static_cast<uint32_t>(random()));
        }
        if (bytes.size() < 4) bytes.resize(4, 0);
      }
      if (source == &list) {
        std::vector<WatermarkRecord> out;
        ParseWatermarkList(bytes.data(), bytes.size(), &out);
        for (const WatermarkRecord& r : out) {
          EXPECT_GE(r.pointSize(), kMinPointSize);
          EXPECT_LE(r.pointSize(), kMaxPointSize);
          EXPECT_LE(r.name().size(), 63u);
        }
      } else {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
        OverlayFileHeader header;
        if (ReadOverlayFileHeader(path, &header)) {
          EXPECT_LE(header.emfBytes, bytes.size() > 288 ? bytes.size() - 288 : 0u) << "never more than the file holds";
        }
      }
    }
  }
}

}  // namespace
}  // namespace uicore::testing

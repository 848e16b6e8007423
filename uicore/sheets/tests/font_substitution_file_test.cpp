// The font substitution file: its bytes, files that lie about their
// count, the replace-through-rename write, and which entries are stored.
#include "font_substitution_file.h"
#include "helper_models.h"
#include "model_fixture.h"

#include "binding/user_data_folder.h"

#include <modeldata/le.h>

#include <win/windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace uicore::testing {
namespace {

FontSubstitutionRecord Record(const char* face, const char* device, uint32_t flags = 1) {
  FontSubstitutionRecord r;
  std::strncpy(r.face, face, sizeof(r.face) - 1);
  r.SetDeviceFont(device);
  r.flags = flags;
  return r;
}

TEST(FontSubstitutionFile, HeaderAndRecordsStandAtTheirOffsets) {
  FontSubstitutionRecord r = Record("Arial", "Helvetica");
  r.weight = 700;
  r.italic = 1;
  r.charSet = 2;
  r.position = 5;
  const std::vector<uint8_t> b = EncodeFontSubstitutionFile(std::span(&r, 1));
  ASSERT_EQ(b.size(), 20u + 192u);
  EXPECT_EQ(modeldata::load_u32(b.data()), 0x4D46u) << "magic";
  EXPECT_EQ(modeldata::load_u32(b.data() + 4), 20u) << "header size";
  EXPECT_EQ(modeldata::load_u32(b.data() + 8), 1u) << "version";
  EXPECT_EQ(modeldata::load_u32(b.data() + 12), 1u) << "count";
  EXPECT_EQ(modeldata::load_u32(b.data() + 16), 0u);
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + 20), "Arial");
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + 20 + 64), "Helvetica");
  EXPECT_EQ(modeldata::load_u32(b.data() + 20 + 128), 700u) << "weight";
  EXPECT_EQ(b[20 + 132], 1) << "italic";
  EXPECT_EQ(b[20 + 135], 2) << "character set";
  EXPECT_EQ(modeldata::load_u32(b.data() + 20 + 136), 5u) << "position";
  EXPECT_EQ(modeldata::load_u32(b.data() + 20 + 140), 1u) << "flags";

  const auto back = DecodeFontSubstitutionFile(b);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 1u);
  EXPECT_EQ((*back)[0].DeviceFont(), "Helvetica");
}

TEST(FontSubstitutionFile, FilesOfAnotherFormOrWithAShortBodyAreNotRead) {
  const FontSubstitutionRecord records[] = {Record("Arial", "Helvetica"), Record("Times New Roman", "Times")};
  const std::vector<uint8_t> good = EncodeFontSubstitutionFile(records);
  struct Row {
    const char* what;
    size_t offset;
    uint32_t value;
    size_t keep;
    bool read;
  };
  const Row rows[] = {
      {"as written", 0, 0x4D46, good.size(), true},
      {"another magic", 0, 0x4D47, good.size(), false},
      {"version 2", 8, 2, good.size(), false},
      {"a count larger than the records", 12, 3, good.size(), false},
      {"a count that wraps", 12, 0xFFFFFFFF, good.size(), false},
      {"a cut record", 0, 0x4D46, good.size() - 1, false},
      {"header size and last dword are not checked", 4, 99, good.size(), true},
      {"a header alone", 0, 0x4D46, 12, false},
  };
  for (const Row& row : rows) {
    std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(row.keep));
    if (row.offset + 4 <= bytes.size()) modeldata::store_u32(bytes.data() + row.offset, row.value);
    EXPECT_EQ(DecodeFontSubstitutionFile(bytes).has_value(), row.read) << row.what;
  }
}

TEST(FontSubstitutionFile, OnlyChangesOfTheDefaultMappingAreStored) {
  const std::vector<std::string> deviceFonts = {"Arial", "Courier New"};
  const std::string none = "(Print as TrueType)";
  const FontSubstitutionRecord table[] = {
      Record("Arial", "Arial"),               // a device font mapped to itself: the default, not stored
      Record("Courier New", ""),              // a device font printed as TrueType: stored, empty
      Record("Verdana", ""),                  // no substitution: the default
      Record("Tahoma", "Arial"),              // substituted: stored
      Record("Georgia", none.c_str()),        // the "no substitution" entry: stored without a font
      Record("", "Arial"),                    // no face: never stored
  };
  const FontSubstitutionRecord fromFile[] = {
      Record("Gone Font", "Courier New"),     // no longer installed: kept
      Record("Gone Blank", ""),               // nothing to keep
      Record("Tahoma", "Courier New"),        // installed: the table decides
  };
  const auto stored = SelectFontSubstitutionsToStore(table, deviceFonts, fromFile, none);
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& r : stored) got.emplace_back(r.Face(), r.DeviceFont());
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Courier New", ""}, {"Tahoma", "Arial"}, {"Georgia", ""}, {"Gone Font", "Courier New"}};
  EXPECT_EQ(got, expected);

  std::vector<FontSubstitutionRecord> merged = {Record("Tahoma", ""), Record("Arial", "Arial")};
  const FontSubstitutionRecord later[] = {Record("Tahoma", "Arial"), Record("tahoma", "Courier New"),
                                          Record("Tahoma", "Courier New")};
  MergeFontSubstitutions(merged, later);
  EXPECT_EQ(merged[0].DeviceFont(), "Courier New") << "the exact face, the later record wins";
  EXPECT_EQ(merged[1].DeviceFont(), "Arial");
}

class FontSubstitutionFileOnDisk : public ModelContextTest {};

TEST_F(FontSubstitutionFileOnDisk, WritingReplacesTheFileWhole) {
  const std::u16string path = u"C:\\Documents and Settings\\fonts.dat";
  const auto host = machine().drive_c() / "Documents and Settings" / "fonts.dat";
  const FontSubstitutionRecord first[] = {Record("Arial", "Helvetica"), Record("Tahoma", "Arial")};
  ASSERT_EQ(WriteFontSubstitutionFile(path, first), 1);
  std::vector<FontSubstitutionRecord> read;
  ASSERT_EQ(ReadFontSubstitutionFile(path, &read), 1);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].Face(), "Tahoma");

  const FontSubstitutionRecord second[] = {Record("Verdana", "Arial")};
  ASSERT_EQ(WriteFontSubstitutionFile(path, second), 1);
  ASSERT_EQ(ReadFontSubstitutionFile(path, &read), 1);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(host), 20u + 192u) << "the old, longer file is gone";
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(host.parent_path())) {
    if (entry.is_regular_file()) ++files;
  }
  EXPECT_EQ(files, 1u) << "no temporary file is left";

  // A file held open without sharing cannot be replaced; the old one stays.
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadFontSubstitutionFile(path, &read), 0) << "opened without sharing";
  EXPECT_TRUE(read.empty());
  CloseHandle(held);
  EXPECT_EQ(ReadFontSubstitutionFile(u"C:\\missing.dat", &read), 0);
  EXPECT_EQ(WriteFontSubstitutionFile(u"C:\\No Such Folder\\fonts.dat", second), 0);
}

TEST_F(FontSubstitutionFileOnDisk, TheFileNameComesFromTheModel) {
  EXPECT_EQ(FontSubstitutionFileName(Context(CompiledModel(kHelperModel))), u"FONTS.DAT");
  EXPECT_EQ(FontSubstitutionFileName(Context(SampleModelBytes("K9PT20M.DAT"))), u"QVRXFN.DAT");
  EXPECT_EQ(FontSubstitutionFileName(Context(CompiledModel("format 0x012F\nitem 11 ModelName\n  text=\"X\"\nend\n"))),
            u"QVRXFN.DAT")
      << "a model without entry 9";
  EXPECT_EQ(FontSubstitutionFileName(Context(CompiledModel(R"(
format 0x012F
item 7 ModuleList
  module id=9 kind=4 name="..\\X.DAT"
end
)"))), u"") << "a name that leads out of the folder is refused";
}

}  // namespace
}  // namespace uicore::testing

namespace uicore::testing {
namespace {

TEST_F(FontSubstitutionFileOnDisk, TheUsersFolderIsMadeWhenItIsMissingAndNowhereElse) {
  const std::u16string base = pclscript::ProfileDataFolder();
  const std::u16string path = base + u"K9PT Maker\\K9PT Model\\PCLXL\\QVRXFN.DAT";
  const FontSubstitutionRecord records[] = {Record("DejaVu Serif", "Courier New")};
  ASSERT_EQ(WriteFontSubstitutionFile(path, records), 1);
  std::vector<FontSubstitutionRecord> read;
  EXPECT_EQ(ReadFontSubstitutionTable(path, &read), FontFileRead::kRead);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].DeviceFont(), "Courier New");
  EXPECT_EQ(ReadFontSubstitutionTable(base + u"Nobody\\QVRXFN.DAT", &read), FontFileRead::kMissing);
  EXPECT_EQ(WriteFontSubstitutionFile(u"C:\\Elsewhere\\QVRXFN.DAT", records), 0) << "only the user's own folders are made";
}

}  // namespace
}  // namespace uicore::testing

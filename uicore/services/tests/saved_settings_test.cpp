// Saved settings: both file formats, the operations of the store, applying
// an entry, and comparing settings with the lines that name differences.
// The device modes are the real K9PTSP's defaults of the colour sample.
#include "custom_paper_list.h"
#include "devmode_forms.h"
#include "resource_texts.h"
#include "saved_settings_fixture.h"
#include "settings_compare.h"
#include "settings_option_facts.h"
#include "test_models.h"
#include "user_folder.h"

#include <modeldata/le.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace uicore::testing {
namespace {

using modeldata::AnsiWorkingDevmode;
using modeldata::load_u32;

// A file that cannot be opened gives an empty vector instead of an error, so callers that index
// into the result need the file to exist.
std::vector<uint8_t> Bytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// The stream is a temporary that closes at the end of its statement, so the bytes are written out
// before a store opens the file. Truncating matters where a shorter file follows a longer one at
// the same path.
void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool Holds(const std::vector<uint8_t>& bytes, const std::string& text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

std::string Text(std::string_view text) { return std::string(text); }

// Low byte first, whatever the host's byte order: 52 goes out as the hex bytes 34 00 00 00.
void Put(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The resize both pads and cuts: "K9PT75C" in a field of 16 gets nine zero bytes, while "VRTP" in
// a field of 4 fills it and has no terminator.
void PutText(std::vector<uint8_t>& b, const std::string& text, size_t field) {
  std::string padded = text;
  padded.resize(field, '\0');
  b.insert(b.end(), padded.begin(), padded.end());
}
void PutImage(std::vector<uint8_t>& b, const AnsiWorkingDevmode& image) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&image);
  b.insert(b.end(), bytes, bytes + sizeof(image));
}

// Settings start as copies of the driver's defaults, are changed in their wide form and reach the
// store as ANSI images. OlderFile goes round the store and lays the bytes out by hand, so reading
// the older format is checked independently of the store's own writer.
class SavedSettingsTest : public SavedSettingsFixture {
 protected:
  // Runs inside SetUp ahead of the image and the driver's export call, so the test resources are
  // already in place when those are made.
  void InstallMore() override { InstallTestResources(); }
  std::filesystem::path HostFile() { return HostOf(userPath_); }
  // The ANSI image of a WorkingDevmode, as the page hands it to the store.
  static AnsiWorkingDevmode AnsiImage(const WorkingDevmode& dm) {
    // Zeroed first, so bytes the conversion does not write have a known value when the image is
    // stored or copied out raw.
    AnsiWorkingDevmode image{};
    DevmodeWToA(&dm.dm, &image.dm);
    return image;
  }
  // Returns a fresh copy, so a test may change it freely and defaults_ stays usable as the
  // untouched target of a later LoadEntry.
  std::unique_ptr<WorkingDevmode> Settings(short copies, short orientation) {
    auto dm = std::make_unique<WorkingDevmode>(*defaults_);
    dm->dm.dmCopies = copies;
    dm->dm.dmOrientation = orientation;
    return dm;
  }
  // A file of the older driver: 52-byte header, `entrySize`-byte entries.
  std::vector<uint8_t> OlderFile(const char* model, DWORD layout, DWORD entrySize,
                                 const std::vector<std::pair<std::string, AnsiWorkingDevmode>>& entries) {
    // The header adds up to its stated 52 bytes: four 4-byte values, two 16-byte names and the
    // layout, which therefore lies at offset 48. The entries follow at once, each with its image
    // directly behind it; entrySize counts the fields before the image, not the image.
    std::vector<uint8_t> b;
    PutText(b, "VRTP", 4);
    Put(b, 52);                           // header size
    Put(b, 3);                            // version
    Put(b, static_cast<uint32_t>(entries.size()));
    PutText(b, model, 16);                // model name
    PutText(b, "PCL XL", 16);             // model family
    Put(b, layout);                       // settings layout
    for (const auto& [name, image] : entries) {
      PutText(b, name, 64);
      PutText(b, "from the old driver", 128);
      Put(b, 0);                          // flags
      // The short entry is 64 + 128 + 4 + 4 = 200 bytes with the size at offset 196. The two extra
      // values make it 208 and move the size to 200, so a reader that assumes the wrong length
      // takes a wrong size and loses its place for the entries after it.
      if (entrySize == 208) Put(b, 0);    // not read
      Put(b, sizeof(image));              // device-mode size
      if (entrySize == 208) Put(b, 0);    // not read
      PutImage(b, image);
    }
    return b;
  }
};

// Follows one entry through the whole cycle: stored by one store, checked byte by byte in the
// file, then read by a second store and applied to settings that have secrets of their own.
TEST_F(SavedSettingsTest, AnEntryIsWrittenInTheCurrentFormatAndAppliedBack) {
  auto saved = Settings(3, DMORIENT_LANDSCAPE);
  const auto sp = PrivateOf(saved.get());
  sp.SetSecurePassword("4711");
  sp.SetDeptCode("D-0815");
  sp.SetJobType(3);
  sp.SetSecureBoxID("safe-9");
  sp.SetSavedSettingName("Monthly");
  const AnsiWorkingDevmode image = AnsiImage(*saved);
  const SavedSettingEntry row = Row("Monthly", "three landscape copies");
  {
    // The block ends this store before the file is examined, so the store opened further down has
    // to get the entry from the file and not from memory.
    CSavedSettingsStore store(&context_, userPath_.c_str());
    ASSERT_TRUE(store.AddOrReplaceEntry(&image.dm, &row, FALSE)) << store.GetErrorCode() << " " << store.GetWin32Error();
  }
  const std::vector<uint8_t> file = Bytes(HostFile());
  // File header, head chunk, one entry chunk and end chunk: 1568 bytes. Each further entry with
  // this device mode adds another 1472.
  ASSERT_EQ(file.size(), 16u + 72u + 1472u + 8u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "VRTP");
  EXPECT_EQ(load_u32(&file[4]), 0u);
  EXPECT_EQ(load_u32(&file[8]), 9u) << "version";
  EXPECT_EQ(std::string(file.begin() + 16, file.begin() + 20), "hea-");
  // A chunk's size includes its own 8 bytes of tag and size: the head chunk starts at 16, and 16 +
  // 72 = 88 is where the entry chunk begins.
  EXPECT_EQ(load_u32(&file[20]), 72u) << "head chunk size";
  // The 16 bytes of the fixed part run from offset 24 to 40, where the model name starts; version
  // and entry count lie inside them.
  EXPECT_EQ(load_u32(&file[24]), 16u) << "fixed part";
  EXPECT_EQ(load_u32(&file[28]), 9u);
  EXPECT_EQ(load_u32(&file[32]), 1u) << "entries";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[40])), "K9PT 75C");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[56])), "PCL XL");
  EXPECT_EQ(load_u32(&file[72]), 0x100000u) << "settings layout";
  const size_t inf = 16 + 72;
  EXPECT_EQ(std::string(file.begin() + inf, file.begin() + inf + 4), "inf-");
  EXPECT_EQ(load_u32(&file[inf + 4]), 1472u);
  // Counted from behind the chunk's tag and size, so the device mode starts at 8 + 208 = 216. That
  // is also where the 128-byte comment field at 88 ends, and 216 + 1256 gives the chunk size of
  // 1472.
  EXPECT_EQ(load_u32(&file[inf + 8]), 208u) << "device-mode offset";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[inf + 24])), "Monthly");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[inf + 88])), "three landscape copies");
  // Offset 36 of a DEVMODEA is dmSize, and 156 is the size of the public ANSI structure; a wide
  // device mode stored by mistake would show another value here.
  EXPECT_EQ(modeldata::load_u16(&file[inf + 216 + 36]), 156) << "the stored DEVMODEA";
  EXPECT_EQ(std::string(file.end() - 8, file.end() - 4), "eof-");
  // The password and department code were set before the image was made, so leaving them out is
  // the store's work. The search covers the whole file, not just the fields where they would be
  // expected, and the box id shows that other private texts do get through.
  EXPECT_FALSE(Holds(file, "4711")) << "the password is never written into a saved setting";
  EXPECT_FALSE(Holds(file, "D-0815")) << "nor the department code";
  EXPECT_TRUE(Holds(file, "safe-9"));

  CSavedSettingsStore store(&context_, userPath_.c_str());
  SavedSettingEntry* rows = nullptr;
  unsigned count = 0;
  ASSERT_TRUE(store.GetEntries(&rows, &count));
  ASSERT_EQ(count, 1u);
  EXPECT_STREQ(rows[0].name, "Monthly");
  EXPECT_STREQ(rows[0].comment, "three landscape copies");
  EXPECT_EQ(rows[0].size, 1256u);
  // Names match without regard to case in both the narrow and the wide lookup, and the result
  // points into the same array that GetEntries handed out.
  EXPECT_EQ(store.FindEntry("MONTHLY"), &rows[0]);
  EXPECT_EQ(store.FindEntryW(u"monthly"), &rows[0]);
  EXPECT_EQ(store.FindEntry("Weekly"), nullptr);

  auto target = std::make_unique<WorkingDevmode>(*defaults_);
  // The target gets its own password, code and flag so that the checks below can tell a value that
  // was kept from one that was cleared or overwritten by the entry.
  PrivateOf(target.get()).SetSecurePassword("mine");
  PrivateOf(target.get()).SetJobOptionFlags(0x1);
  PrivateOf(target.get()).SetDeptCode("MY-CODE");
  ASSERT_TRUE(store.LoadEntry(&target->dm, &rows[0]));
  EXPECT_EQ(target->dm.dmCopies, 3);
  EXPECT_EQ(target->dm.dmOrientation, DMORIENT_LANDSCAPE);
  const auto tp = PrivateOf(target.get());
  EXPECT_EQ(tp.JobType(), 3);
  EXPECT_EQ(Text(tp.SecureBoxID()), "safe-9");
  EXPECT_EQ(Text(tp.SavedSettingName()), "Monthly");
  EXPECT_EQ(Text(tp.SecurePassword()), "mine") << "a saved setting brings no password, so the own one stays";
  EXPECT_EQ(Text(tp.DeptCode()), "MY-CODE");
  EXPECT_EQ(tp.JobOptionFlags() & 0x1, 0x1) << "whether a code is used stays the target's";
}

// Stores the same image twice, with and without the flag, so any difference after loading comes
// from the flag alone. The flag covers the paper size, the orientation and the private 180-degree
// rotation together.
TEST_F(SavedSettingsTest, KeepPaperLeavesThePaperFieldsAlone) {
  auto saved = Settings(2, DMORIENT_LANDSCAPE);
  saved->dm.dmPaperSize = DMPAPER_A3;
  PrivateOf(saved.get()).SetRotate180(1);
  const AnsiWorkingDevmode image = AnsiImage(*saved);
  CSavedSettingsStore store(&context_, userPath_.c_str());
  const SavedSettingEntry keep = Row("Keep", "", kKeepPaperFlag);
  const SavedSettingEntry take = Row("Take");
  ASSERT_TRUE(store.AddOrReplaceEntry(&image.dm, &keep, FALSE));
  ASSERT_TRUE(store.AddOrReplaceEntry(&image.dm, &take, FALSE));
  for (const SavedSettingEntry& row : {keep, take}) {
    auto target = std::make_unique<WorkingDevmode>(*defaults_);
    target->dm.dmPaperSize = DMPAPER_LETTER;
    target->dm.dmOrientation = DMORIENT_PORTRAIT;
    // Loads through the row the store found, not the local one, so the flag has to come back from
    // the store's own list.
    ASSERT_TRUE(store.LoadEntry(&target->dm, store.FindEntry(row.name)));
    const bool kept = row.flags & kKeepPaperFlag;
    EXPECT_EQ(target->dm.dmPaperSize, kept ? DMPAPER_LETTER : DMPAPER_A3) << row.name;
    EXPECT_EQ(target->dm.dmOrientation, kept ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE) << row.name;
    EXPECT_EQ(PrivateOf(target.get()).Rotate180(), kept ? 0 : 1) << row.name;
    EXPECT_EQ(target->dm.dmCopies, 2) << "everything else is taken: " << row.name;
  }
}

TEST_F(SavedSettingsTest, ReplacingPuttingFirstAndDeleting) {
  CSavedSettingsStore store(&context_, userPath_.c_str());
  // Asks the store anew on each call, so the list reflects the last operation and also shows the
  // order of the entries.
  auto names = [&store]() {
    SavedSettingEntry* rows = nullptr;
    unsigned count = 0;
    store.GetEntries(&rows, &count);
    std::vector<std::string> out;
    for (unsigned i = 0; i < count; ++i) out.emplace_back(rows[i].name);
    return out;
  };
  for (const char* name : {"One", "Two", "Three"}) {
    const AnsiWorkingDevmode image = AnsiImage(*Settings(1, DMORIENT_PORTRAIT));
    const SavedSettingEntry row = Row(name);
    ASSERT_TRUE(store.AddOrReplaceEntry(&image.dm, &row, FALSE));
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"One", "Two", "Three"}));
  const AnsiWorkingDevmode five = AnsiImage(*Settings(5, DMORIENT_PORTRAIT));
  const SavedSettingEntry two = Row("TWO", "replaced");
  // Finds "Two" although the case differs and keeps its place, but takes over the new spelling
  // along with the comment and settings.
  ASSERT_TRUE(store.AddOrReplaceEntry(&five.dm, &two, FALSE));
  EXPECT_EQ(names(), (std::vector<std::string>{"One", "TWO", "Three"})) << "in place, whatever the case";
  // The last argument TRUE moves the existing entry to the front instead of adding a second one:
  // the list still has three names.
  ASSERT_TRUE(store.AddOrReplaceEntry(&five.dm, &two, TRUE));
  EXPECT_EQ(names(), (std::vector<std::string>{"TWO", "One", "Three"})) << "put first";

  const std::vector<uint8_t> before = Bytes(HostFile());
  // Deleting a name that is not there counts as success and must leave the file byte for byte the
  // same, including the entry count in its head.
  EXPECT_TRUE(store.DeleteEntry("Missing"));
  EXPECT_EQ(Bytes(HostFile()), before) << "the same entries and the true count";
  EXPECT_TRUE(store.DeleteEntry("one"));
  EXPECT_EQ(names(), (std::vector<std::string>{"TWO", "Three"}));
  EXPECT_EQ(load_u32(&Bytes(HostFile())[32]), 2u);
  EXPECT_TRUE(store.DeleteAllEntries());
  EXPECT_TRUE(names().empty());
  // Deleting everything keeps a valid file without entries: header, head chunk and end chunk, 96
  // bytes.
  EXPECT_EQ(Bytes(HostFile()).size(), 16u + 72u + 8u);
}

// Separates three steps: reading an older file leaves it unchanged, loading from it corrects the
// settings on their way to the target, and upgrading writes the corrected settings back in the
// current format.
TEST_F(SavedSettingsTest, OlderFilesAreReadAsTheyAreAndUpgradedWithTheirFixups) {
  // Settings of an older layout (ICM bit set): applying them sets the ICM
  // method from the colour quality.
  auto saved = Settings(4, DMORIENT_PORTRAIT);
  saved->dm.dmICMMethod = 1;
  saved->dm.dmICMIntent = 1;
  PrivateOf(saved.get()).SetColorQuality(3);
  PrivateOf(saved.get()).SetNupItem28Choice(5);
  const AnsiWorkingDevmode image = AnsiImage(*saved);
  // Both entry lengths are tried, and nothing in the header says which one is used. Two entries
  // are needed to show that the length was recognised, since the second is found only if the first
  // was measured correctly.
  for (DWORD entrySize : {200u, 208u}) {
    SCOPED_TRACE(entrySize);
    const std::vector<uint8_t> old =
        OlderFile("K9PT75C", 0x20000 | 0x80000, entrySize, {{"Old A", image}, {"Old B", image}});
    Write(HostFile(), old);
    CSavedSettingsStore store(&context_, userPath_.c_str());
    SavedSettingEntry* rows = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(store.GetEntries(&rows, &count)) << store.GetErrorCode();
    ASSERT_EQ(count, 2u) << "the model's alias name is accepted";
    EXPECT_STREQ(rows[1].name, "Old B");
    EXPECT_STREQ(rows[1].comment, "from the old driver");
    EXPECT_EQ(Bytes(HostFile()), old) << "reading does not rewrite the file";

    auto target = std::make_unique<WorkingDevmode>(*defaults_);
    // The stored method and intent are both 1 and the stored choice is 5, so the values 2, 2 and 0
    // expected below are results of the correction and not plain copies.
    ASSERT_TRUE(store.LoadEntry(&target->dm, &rows[0]));
    EXPECT_EQ(target->dm.dmCopies, 4);
    EXPECT_EQ(target->dm.dmICMMethod, 2) << "the fix-up of the older layout";
    EXPECT_EQ(target->dm.dmICMIntent, 2);
    EXPECT_EQ(PrivateOf(target.get()).NupItem28Choice(), 0);

    ASSERT_TRUE(store.UpgradeAllEntries());
    const std::vector<uint8_t> upgraded = Bytes(HostFile());
    EXPECT_EQ(load_u32(&upgraded[8]), 9u);
    // The layout has moved from offset 48 in the older header to 72 in the current one, and its
    // value rises from 0xA0000 to 0x100000, which marks the settings as already corrected.
    EXPECT_EQ(load_u32(&upgraded[72]), 0x100000u);
    EXPECT_EQ(load_u32(&upgraded[32]), 2u);
    // The fix-ups are in the stored settings now, and apply no more.
    auto again = std::make_unique<WorkingDevmode>(*defaults_);
    // A value found neither in the old entry (1) nor in the corrected one (2), so the 2 expected
    // below must come from the stored settings and cannot be left over from the target.
    again->dm.dmICMIntent = 7;
    ASSERT_TRUE(store.LoadEntry(&again->dm, store.FindEntry("Old A")));
    EXPECT_EQ(again->dm.dmICMIntent, 2);
    EXPECT_EQ(PrivateOf(again.get()).NupItem28Choice(), 0);
  }
}

// Each case changes one thing in an otherwise valid file and expects a particular error code.
// Where no entries come out, the store must also refuse to add one, because writing would replace
// data it could not read.
TEST_F(SavedSettingsTest, AnotherModelsOrADamagedFileGivesNoEntriesAndIsNotOverwritten) {
  const AnsiWorkingDevmode image = AnsiImage(*Settings(1, DMORIENT_PORTRAIT));
  std::vector<uint8_t> current;
  {
    // Two entries are stored so that a count can be wrong in both directions and one bad entry can
    // still leave a good one behind. The file is 16 + 72 + 2 x 1472 + 8 = 3040 bytes.
    CSavedSettingsStore store(&context_, userPath_.c_str());
    const SavedSettingEntry one = Row("One");
    const SavedSettingEntry two = Row("Two");
    ASSERT_TRUE(store.AddOrReplaceEntry(&image.dm, &one, FALSE));
    ASSERT_TRUE(store.AddOrReplaceEntry(&image.dm, &two, FALSE));
    current = Bytes(HostFile());
  }
  // Works on a copy of the good file and overwrites four bytes, low byte first, so the cases do
  // not build on one another.
  auto patched = [&current](size_t at, uint32_t value) {
    std::vector<uint8_t> b = current;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return b;
  };
  std::vector<uint8_t> otherModel = current;
  // Both names have eight characters, so the zero bytes behind the name stay as they were.
  std::memcpy(&otherModel[40], "K9PT 20M", 8);
  std::vector<uint8_t> olderVersion4 = OlderFile("K9PT 75C", 0x100000, 200, {{"A", image}});
  // Offset 8 is the low byte of the older header's version, after signature and header size; this
  // turns 3 into 4.
  olderVersion4[8] = 4;
  std::vector<uint8_t> badEntry = current;
  // 16 + 72 reaches the first entry chunk, 216 its device mode and 156 the first byte behind the
  // public DEVMODEA, where the private part starts.
  badEntry[16 + 72 + 216 + 156] = 'X';  // the first entry's private signature
  // The offsets are those of the current format: 24 is the fixed part's size, 28 the version, 32
  // the entry count, and 92 the size of the first entry chunk, where 100000 goes far beyond the
  // file's 3040 bytes. Cutting 20 bytes removes the 8-byte end chunk and the last 12 bytes of the
  // second entry.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    DWORD code;
    unsigned count;
  } rows[] = {
      {"another model", otherModel, saved_error::kOtherModel, 0},
      {"another model's older file", OlderFile("K9PT20M", 0x100000, 200, {{"A", image}}), saved_error::kOtherModel, 0},
      {"a bad signature", patched(0, 0x58585858), saved_error::kSignature, 0},
      {"a fixed part other than 16", patched(24, 20), saved_error::kHeaderSize, 0},
      {"version 10", patched(28, 10), saved_error::kVersion, 0},
      {"a count above the entries held", patched(32, 3), saved_error::kRead, 0},
      {"a count below them", patched(32, 1), saved_error::kRead, 0},
      {"a chunk past the end", patched(16 + 72 + 4, 100000), saved_error::kRead, 0},
      {"a cut file", std::vector<uint8_t>(current.begin(), current.end() - 20), saved_error::kRead, 0},
      {"an older file of another version", olderVersion4, saved_error::kVersion, 0},
      {"an entry with another device mode is passed over", badEntry, saved_error::kDeviceMode, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Write(HostFile(), row.bytes);
    CSavedSettingsStore store(&context_, userPath_.c_str());
    SavedSettingEntry* entries = nullptr;
    // Starts at a number no case expects, so a zero has to be written by the store even when
    // reading fails.
    unsigned count = 99;
    store.GetEntries(&entries, &count);
    EXPECT_EQ(count, row.count);
    EXPECT_EQ(store.GetErrorCode(), row.code);
    // The file with one unusable entry still yields the other and reports an error code all the
    // same, so a code other than zero does not mean an empty list. The refusal to write is checked
    // just for the files that yield nothing.
    if (row.count != 0) continue;
    const SavedSettingEntry added = Row("Added");
    EXPECT_FALSE(store.AddOrReplaceEntry(&image.dm, &added, FALSE)) << "a file that is not ours is kept";
    // The refused write reports the reason the file could not be read, not a general write error,
    // and the bytes stay as they were put there.
    EXPECT_EQ(store.GetErrorCode(), row.code);
    EXPECT_EQ(Bytes(HostFile()), row.bytes);
  }
}

TEST_F(SavedSettingsTest, ImportLeavesTheSourceAndExportReportsFailures) {
  auto saved = Settings(6, DMORIENT_PORTRAIT);
  const AnsiWorkingDevmode image = AnsiImage(*saved);
  const std::u16string importPath = u"C:\\TEMP\\import.dat";
  const std::vector<uint8_t> old = OlderFile("K9PT 75C", 0x100000, 208, {{"Shared", image}});
  Write(HostOf(importPath), old);

  CSavedSettingsStore user(&context_, userPath_.c_str());
  CSavedSettingsStore source(&context_, importPath.c_str());
  SavedSettingEntry* rows = nullptr;
  unsigned count = 0;
  ASSERT_TRUE(source.GetEntries(&rows, &count));
  ASSERT_EQ(count, 1u);
  const SavedSettingEntry renamed = Row("Shared (imported)", "renamed on import");
  // The third argument gives the copy its new name and comment, while the settings come from the
  // source's row. The source is an older file with 208-byte entries, so the copy also crosses from
  // one format to the other.
  ASSERT_TRUE(user.CopyEntryFrom(&source, &rows[0], &renamed, TRUE)) << user.GetErrorCode();
  EXPECT_EQ(Bytes(HostOf(importPath)), old) << "import never converts the source";
  ASSERT_NE(user.FindEntry("Shared (imported)"), nullptr);
  EXPECT_STREQ(user.FindEntry("Shared (imported)")->comment, "renamed on import");

  // Export into a file someone holds open without sharing: the store says
  // so and the file keeps what it had.
  const std::u16string exportPath = u"C:\\TEMP\\export.dat";
  CSavedSettingsStore target(&context_, exportPath.c_str());
  ASSERT_TRUE(target.CopyEntryFrom(&user, user.FindEntry("Shared (imported)"), nullptr, TRUE));
  const std::vector<uint8_t> exported = Bytes(HostOf(exportPath));
  // A share mode of 0 refuses other opens of the file until the handle is closed, which makes the
  // next copy fail at the file and not because of its arguments.
  HANDLE holder = CreateFileW(exportPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const SavedSettingEntry second = Row("Second");
  EXPECT_FALSE(target.CopyEntryFrom(&user, user.FindEntry("Shared (imported)"), &second, TRUE));
  EXPECT_NE(target.GetErrorCode(), 0u);
  CloseHandle(holder);
  // Compares with the bytes read before the failed copy, so a file that was emptied or half
  // written would be noticed.
  EXPECT_EQ(Bytes(HostOf(exportPath)), exported);
  // The holder is closed by now, so sharing can no longer be the cause: the copy fails because
  // user has no entry named "Second".
  EXPECT_FALSE(target.CopyEntryFrom(&user, &second, nullptr, TRUE)) << "a row the source does not have";
}

// Texts of the test resource module that the lines use.
class SettingsComparisonTest : public SavedSettingsTest {
 protected:
  SettingsComparison Comparison() {
    texts_ = std::make_unique<CModelResourceTexts>(printer(), image_.get());
    SettingsComparison c;
    c.model = &context_;
    c.texts = texts_.get();
    return c;
  }
  // Keeps the texts in the order the store lists them and drops their keys. The values named are
  // those of the first settings, so swapping a and b changes the texts.
  std::vector<std::u16string> Lines(const WorkingDevmode& a, const WorkingDevmode& b) {
    CSettingDifferenceLines lines;
    CSavedSettingsStore::ListSettingDifferences(&a.dm, &b.dm, Comparison(), &lines);
    std::vector<std::u16string> out;
    for (const auto& line : lines.Lines()) out.push_back(line.second);
    return out;
  }
  std::unique_ptr<CModelResourceTexts> texts_;
};

TEST_F(SettingsComparisonTest, SameAndDifferent) {
  const SettingsComparison c = Comparison();
  auto a = Settings(1, DMORIENT_PORTRAIT);
  auto b = Settings(1, DMORIENT_PORTRAIT);
  EXPECT_TRUE(CSavedSettingsStore::IsSameSettings(&a->dm, &b->dm, c));

  PrivateOf(a.get()).SetSortMode(1);
  PrivateOf(b.get()).SetSortMode(0);
  EXPECT_TRUE(CSavedSettingsStore::IsSameSettings(&a->dm, &b->dm, c)) << "collated and uncollated sort alike";
  PrivateOf(a.get()).SetSecurePassword("x");
  PrivateOf(a.get()).SetDeptCode("y");
  EXPECT_TRUE(CSavedSettingsStore::IsSameSettings(&a->dm, &b->dm, c)) << "secrets are not settings";

  // Both sides get the same layout mode, so the page counts, 4 against 2, are the difference that
  // matters here.
  PrivateOf(a.get()).SetLayoutMode(1);
  PrivateOf(b.get()).SetLayoutMode(1);
  PrivateOf(a.get()).SetNupPages(4);
  PrivateOf(b.get()).SetNupPages(2);
  EXPECT_FALSE(CSavedSettingsStore::IsSameSettings(&a->dm, &b->dm, c));
  // An empty list of lines is therefore no proof of equal settings; IsSameSettings has to be asked
  // for that.
  EXPECT_TRUE(Lines(*a, *b).empty()) << "a difference in the page count alone names no setting";

  // Starts from a fresh pair because a and b already differ in their page counts, which would hide
  // the effect of the sort mode.
  auto x = Settings(1, DMORIENT_PORTRAIT);
  auto y = Settings(1, DMORIENT_PORTRAIT);
  PrivateOf(x.get()).SetSortMode(2);
  EXPECT_FALSE(CSavedSettingsStore::IsSameSettings(&x->dm, &y->dm, c));
}

TEST_F(SettingsComparisonTest, EachDifferenceIsOneLineOfItsSetting) {
  auto a = Settings(3, DMORIENT_LANDSCAPE);
  auto b = Settings(1, DMORIENT_PORTRAIT);
  a->dm.dmPaperSize = DMPAPER_A4;
  b->dm.dmPaperSize = DMPAPER_LETTER;
  // Collation is the same on both sides, yet it gets a line below because the first settings print
  // three copies.
  a->dm.dmCollate = 1;
  b->dm.dmCollate = 1;
  PrivateOf(a.get()).SetJobType(3);
  PrivateOf(a.get()).SetSecureBoxID("safe-1");
  PrivateOf(a.get()).SetSecurePassword("4711");
  PrivateOf(b.get()).SetSecurePassword("0000");
  // Modes 3 and 2 differ only in collation, like 1 and 0 in the test above, so no line is expected
  // for them.
  PrivateOf(a.get()).SetSortMode(3);
  PrivateOf(b.get()).SetSortMode(2);
  const std::vector<std::u16string> lines = Lines(*a, *b);
  EXPECT_EQ(lines, (std::vector<std::u16string>{
                       u"Paper\t:A4",
                       u"Orientation\t:Landscape",
                       u"Copies\t:3",
                       u"Collate\t:On",  // with more than one copy the collation is named too
                       u"Job type\t:Secure print",
                   }))
      << "the password is never listed, nor a sort mode that differs only in collation";

  // A model whose job type asks for the box id: the line names the id.
  const std::vector<uint8_t> asking = CompileModel(std::string(kTestModel) + "item 74 JobMode3\n  d0=0x12\nend\n");
  // The image and the context made from it are locals that last to the end of the test, as the
  // comparison refers to them by pointer.
  Image askingImage = MakeImage(asking);
  const ModelContext askingModel{ModelLibrary(), askingImage.get()};
  SettingsComparison c = Comparison();
  // Only the model is exchanged; the texts remain those of the sample model, so the added box id
  // comes from the item in the new model.
  c.model = &askingModel;
  CSettingDifferenceLines lines2;
  CSavedSettingsStore::ListSettingDifferences(&a->dm, &b->dm, c, &lines2);
  // Stops the test on an empty list, because back() below needs at least one line.
  ASSERT_FALSE(lines2.Lines().empty());
  EXPECT_EQ(lines2.Lines().back().second, u"Job type\t:Secure print: safe-1");
  EXPECT_EQ(lines2.Lines().back().first, 120u) << "keyed by the job type's offset";
}

}  // namespace
}  // namespace uicore::testing

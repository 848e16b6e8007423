// The installed-option store over the real K9PTSP: the model's defaults,
// the printer's stored values over them, the defaults of a printer that
// stored nothing, the memory limit, and the printer data it writes.
#include "installed_option_store.h"
#include "options_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace uicore::testing {
namespace {

namespace g = option_group;

class InstalledOptionStoreTest : public OptionsTest {
 protected:
  // EXPECT_NE records a failure but lets the function go on, so the null case needs its own
  // return. The marker value equals none of the values these tests expect, so the caller's
  // comparison fails too.
  static uint32_t ValueOf(const CInstalledOptionStore& store, short group, short id) {
    const InstalledOptionEntry* e = store.FindEntry(group, id);
    EXPECT_NE(e, nullptr) << "no entry " << group << "/" << id;
    return e != nullptr ? e->value : 0xDEADBEEF;
  }
};

TEST_F(InstalledOptionStoreTest, SampleDefaults) {
  InstallSample();
  CInstalledOptionStore store(printer(), model());
  // The rows are compared by index, so their order is part of the expectation. Positions within a
  // group, as SetValue and GetNth use them, depend on this order as well.
  struct Row {
    short group, id;
    uint32_t value, configurable;
    short kind;
  };
  // Duplex unit standard (not configurable); trays 3 and 258 of group 1 and
  // 11 of group 5, optional; "no finisher" installed, the staple finisher
  // optional; the disk and both memory modules optional.
  const Row rows[] = {
      {g::kDuplexUnit, 25, 0, 0, 0}, {g::kTrays, 3, 0, 1, 1},      {g::kTrays, 258, 0, 1, 1},
      {g::kTrays, 11, 0, 1, 5},      {g::kFinishers, 99, 1, 1, 0}, {g::kFinishers, 1, 0, 1, 0},
      {g::kHardDisk, 1, 0, 1, 0},    {g::kMemory, 1, 0, 1, 0},     {g::kMemory, 2, 0, 1, 0},
  };
  // This must be an ASSERT: with fewer entries the loop below would read past the end of the
  // store's array.
  ASSERT_EQ(store.GetCount(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const InstalledOptionEntry& e = store.GetEntries()[i];
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_EQ(e.group, rows[i].group);
    EXPECT_EQ(e.optionId, rows[i].id);
    EXPECT_EQ(e.value, rows[i].value);
    EXPECT_EQ(e.configurable, rows[i].configurable);
    EXPECT_EQ(e.kind, rows[i].kind);
  }
  EXPECT_FALSE(store.SupportsChangePaperTray()) << "the sample's driver flags lack 0x20";
}

TEST_F(InstalledOptionStoreTest, StoredValuesChangeOnlyConfigurableUnitsTheModelLists) {
  InstallSample();
  StoreOptions({{g::kTrays, 3, 1},
                {g::kFinishers, 99, 0},
                {g::kFinishers, 1, 0x20001},
                {g::kDuplexUnit, 25, 1},  // standard: not configurable
                {g::kTrays, 77, 1},       // no such tray
                {g::kHardDisk, 1, 1}});
  // There is no separate load call. The constructor takes the model's entries and puts the stored
  // values over them, so StoreOptions has to run before the store is made.
  CInstalledOptionStore store(printer(), model());
  EXPECT_EQ(ValueOf(store, g::kTrays, 3), 1u);
  EXPECT_EQ(ValueOf(store, g::kTrays, 258), 0u);
  EXPECT_EQ(ValueOf(store, g::kFinishers, 99), 0u);
  // The value comes back whole, with its upper bits, and is not reduced to installed or not
  // installed.
  EXPECT_EQ(ValueOf(store, g::kFinishers, 1), 0x20001u);
  EXPECT_EQ(ValueOf(store, g::kDuplexUnit, 25), 0u) << "a unit that is not configurable keeps the model's value";
  EXPECT_EQ(store.FindEntry(g::kTrays, 77), nullptr);
  EXPECT_EQ(ValueOf(store, g::kHardDisk, 1), 1u);

  // LoadDefaults works on this object alone. The printer still holds the stored values, and a new
  // store would pick them up again.
  store.LoadDefaults();
  EXPECT_EQ(ValueOf(store, g::kTrays, 3), 0u) << "the defaults forget the stored values";
  EXPECT_EQ(ValueOf(store, g::kFinishers, 99), 1u);
}

TEST_F(InstalledOptionStoreTest, AValueThatLiesAboutItsCountIsIgnoredWhole) {
  InstallSample();
  StoreOptions({{g::kTrays, 3, 1}});
  // The bytes start as a correct value of one entry, so the added half entry is the sole reason
  // for the refusal. Its first 16 bytes still say that tray 3 is installed; a reader that took
  // whole entries and dropped the rest would return 1 for it.
  std::vector<uint8_t> bytes = ReadValue(u"InstallOption");
  ASSERT_EQ(bytes.size(), 16u);
  bytes.resize(24);  // one and a half entries
  StoreValue(u"InstallOption", bytes);
  CInstalledOptionStore store(printer(), model());
  EXPECT_EQ(store.GetCount(), 9u) << "the model's entries stand";
  EXPECT_EQ(ValueOf(store, g::kTrays, 3), 0u) << "no stored value is taken from a value of 24 bytes";

  bytes.resize(0);
  StoreValue(u"InstallOption", bytes);
  CInstalledOptionStore empty(printer(), model());
  EXPECT_EQ(ValueOf(empty, g::kTrays, 3), 0u) << "an empty stored value changes nothing";
}

TEST_F(InstalledOptionStoreTest, SaveWritesTheArrayAndItsSizeAndReloads) {
  InstallSample();
  {
    CInstalledOptionStore store(printer(), model());
    // The second argument is a position within the group, counted from 1, and not an option id.
    // The group holds 3, 258 and 11 in that order, so position 2 is tray 258 and position 4 does
    // not exist.
    ASSERT_EQ(store.SetValue(g::kTrays, 2, 1), 1) << "the second tray entry is tray 258";
    EXPECT_EQ(store.SetValue(g::kTrays, 4, 1), 0) << "there are three";
    ASSERT_EQ(store.Save(), 1);
  }
  const std::vector<uint8_t> stored = ReadValue(u"InstallOption");
  // Save writes all nine entries, including those still at their defaults and the duplex unit that
  // is not configurable, and not just the one that was changed.
  ASSERT_EQ(stored.size(), 9u * 16);
  const std::vector<uint8_t> size = ReadValue(u"InstallOptionSize");
  ASSERT_EQ(size.size(), 4u);
  // The size value counts bytes, not entries: 9 entries of 16 bytes make 144.
  EXPECT_EQ(size[0] | size[1] << 8, 144);
  // Entry 2 (tray 258): group 26, option 258, kind 1, value 1, configurable 1.
  // Word 6 is the tray's name id (2758) as the model's defaults give it.
  const uint8_t want[16] = {26, 0, 0x02, 0x01, 1, 0, 0xC6, 0x0A, 1, 0, 0, 0, 1, 0, 0, 0};
  // Offset 32 is two entries of 16 bytes further on, behind the duplex unit and tray 3.
  EXPECT_EQ(std::memcmp(stored.data() + 32, want, 16), 0);
  EXPECT_TRUE(ReadValue(u"ChangePaperTray").empty()) << "the model keeps no change-paper-tray setting";

  // A second store built from the printer data shows that the value came through the printer and
  // not from the first object, whose scope has ended.
  CInstalledOptionStore again(printer(), model());
  EXPECT_EQ(ValueOf(again, g::kTrays, 258), 1u);
  EXPECT_EQ(ValueOf(again, g::kTrays, 3), 0u);
}

TEST_F(InstalledOptionStoreTest, LookupsByPositionKindAndValue) {
  InstallSample();
  StoreOptions({{g::kTrays, 258, 1}, {g::kTrays, 11, 1}});
  CInstalledOptionStore store(printer(), model());
  // The group holds tray 3 and tray 258 of kind 1 and tray 11 of kind 5; kind -1 matches any kind.
  // CountEntries counts what the model lists, CountInstalled those with a value set. Here that is
  // 258 and 11, so the answers are 3, 2, 2 and 1.
  EXPECT_EQ(store.CountEntries(g::kTrays, -1), 3u);
  EXPECT_EQ(store.CountEntries(g::kTrays, 1), 2u);
  EXPECT_EQ(store.CountInstalled(g::kTrays, -1), 2u);
  EXPECT_EQ(store.CountInstalled(g::kTrays, 5), 1u);
  // GetNth counts from 1 and does not treat 0 as 1, unlike FindByKind below. Positions outside 1
  // to 3 give null.
  EXPECT_EQ(store.GetNth(g::kTrays, 0), nullptr);
  EXPECT_EQ(store.GetNth(g::kTrays, 3)->optionId, 11);
  EXPECT_EQ(store.GetNth(g::kTrays, 4), nullptr);
  EXPECT_EQ(store.FindOption(g::kTrays, 258), store.FindEntry(g::kTrays, 258));
  EXPECT_EQ(store.FindByKind(g::kTrays, 1, 0)->optionId, 3) << "n 0 counts as 1";
  // Here n counts within the kind: the second entry of kind 1 is tray 258. Kind 5 has a single
  // entry, so asking for its second gives null.
  EXPECT_EQ(store.FindByKind(g::kTrays, 1, 2)->optionId, 258);
  EXPECT_EQ(store.FindByKind(g::kTrays, 5, 2), nullptr);
  EXPECT_EQ(store.FindInstalled(g::kTrays, 0)->optionId, 258) << "start 0 searches from the first";
  // The start is a position in the group, counted from 1, and is itself part of the search.
  // Starting at 3 passes over tray 258 at position 2 and finds tray 11.
  EXPECT_EQ(store.FindInstalled(g::kTrays, 3)->optionId, 11);
  EXPECT_EQ(store.FindInstalled(g::kHardDisk, 0), nullptr);
  store.ClearGroup(g::kTrays);
  EXPECT_EQ(store.CountInstalled(g::kTrays, -1), 0u);
}

// Trays and memory of a printer that has stored nothing come from the unit
// records.
constexpr char kUnitDefaults[] = R"(
item 26 SourceGroups
  group id=3 name_id=2601 value=0x3 option=1 trays=[3] {
    source id=3 name_id=2503 values4=[3, 0x3, 0, 0] value=9 value2=1
  }
end
item 36 MemoryModules
  values=[512, 256, 0, 1024, 0]
  module id=1 name_id=3111 a=512 b=0x3
  module id=2 name_id=3112 a=512 b=0x3
  module id=3 name_id=3113 a=128 b=0x1
end
item 37 InstalledOptionDefaults
  set items=[26, 36]
end
)";

TEST_F(InstalledOptionStoreTest, UnitDefaultsOfAPrinterWithoutStoredValues) {
  std::string description = sample_description();
  // The sample's own items 26, 36 and 37 are blanked first, so that the description ends up with
  // one version of each, the one appended below.
  for (int id : {26, 36, 37}) description = replace_item(description, id, "");
  InstallDescription(description + kUnitDefaults);
  CInstalledOptionStore store(printer(), model());
  // The tray's group record (looked up by the tray's id) says installed.
  EXPECT_EQ(ValueOf(store, g::kTrays, 3), 1u);
  // 256 counted with the modules: 256 + 512 + 512 > 1024, so installing the
  // second module by default takes the first one out.
  EXPECT_EQ(ValueOf(store, g::kMemory, 1), 0u);
  EXPECT_EQ(ValueOf(store, g::kMemory, 2), 1u);
  // Module 3 differs from the other two in its b value, 0x1 against 0x3, and is not installed by
  // default.
  EXPECT_EQ(ValueOf(store, g::kMemory, 3), 0u);

  // From here on the printer has a stored value, and the next store takes another path. Memory 1
  // comes from that value and memory 2 from the defaults, which makes 256 + 512 + 512 = 1280. That
  // is above the limit of 1024 and is accepted.
  StoreOptions({{g::kMemory, 1, 1}});
  CInstalledOptionStore stored(printer(), model());
  EXPECT_EQ(ValueOf(stored, g::kMemory, 1), 1u) << "stored values are not checked against the limit";
  EXPECT_EQ(ValueOf(stored, g::kMemory, 2), 1u) << "installed by default and not stored otherwise";
  EXPECT_EQ(ValueOf(stored, g::kTrays, 3), 0u) << "with stored values the unit defaults do not apply";
}

TEST_F(InstalledOptionStoreTest, ChangePaperTrayOnlyForModelsThatKeepIt) {
  // 0x6B is 0x40 + 0x20 + 0x08 + 0x02 + 0x01, so it contains the bit 0x20 that the sample's own
  // flags lack.
  InstallDescription(replace_item(sample_description(), 79, "item 79 DriverFlags\n  d0=0x6B\nend"));
  // The stored byte is 0 because the default is 1. Reading 0 back therefore proves that the
  // printer's value was used.
  StoreValue(u"ChangePaperTray", {0});
  CInstalledOptionStore store(printer(), model());
  ASSERT_TRUE(store.SupportsChangePaperTray());
  EXPECT_EQ(store.GetChangePaperTray(), 0u) << "the stored byte";
  store.SetChangePaperTray(5);
  ASSERT_EQ(store.Save(), 1);
  EXPECT_EQ(ReadValue(u"ChangePaperTray"), std::vector<uint8_t>{5});
  EXPECT_EQ(ReadValue(u"ChangePaperTraySize"), (std::vector<uint8_t>{1, 0, 0, 0}));
  // The printer holds 5 at this point, so the 1 that follows can come neither from the stored byte
  // nor from the value set before.
  store.LoadDefaults();
  EXPECT_EQ(store.GetChangePaperTray(), 1u) << "the default";
}

TEST_F(InstalledOptionStoreTest, ArgumentRulesOfTheFreeFunctions) {
  InstallSample();
  // Both start at 7 so that a cleared value can be told from one that was never touched.
  uint32_t size = 7;
  uint32_t count = 7;
  EXPECT_EQ(LoadInstallOptions(printer(), nullptr, &size, &count, nullptr), 13u);
  EXPECT_EQ(LoadInstallOptions(printer(), nullptr, nullptr, &count, model()), 13u);
  const ModelContext noLibrary{nullptr, image()};
  // The missing library is reported with another code than a missing model or a missing size
  // pointer, and the size is already 0 when the call returns.
  EXPECT_EQ(LoadInstallOptions(printer(), nullptr, &size, &count, &noLibrary), 127u);
  EXPECT_EQ(size, 0u) << "the size is cleared first";
  // A null entry buffer asks for the size: the call succeeds and gives the bytes needed, 9 entries
  // of 16.
  ASSERT_EQ(LoadInstallOptions(printer(), nullptr, &size, &count, model()), 0u);
  EXPECT_EQ(size, 144u);
  std::vector<InstalledOptionEntry> entries(4);
  // On input the size is the capacity of the buffer in bytes. 64 bytes hold four of the nine
  // entries, and the call then fills four and still returns 0, so a caller can't learn from the
  // result that entries were left out.
  size = 4 * 16;
  ASSERT_EQ(LoadInstallOptions(printer(), entries.data(), &size, &count, model()), 0u);
  EXPECT_EQ(count, 4u) << "never more than the buffer holds";
  EXPECT_EQ(SaveInstallOptions(printer(), nullptr, 0, model()), 13u);
}

TEST_F(InstalledOptionStoreTest, StoredEntriesAreMergedAtTheirByteOffsets) {
  // The reader alone, on bytes as another writer could have left them.
  InstalledOptionEntry entries[2];
  entries[0].group = 26, entries[0].optionId = 258, entries[0].configurable = 1;
  entries[1].group = 36, entries[1].optionId = 1, entries[1].configurable = 0;
  // Within an entry the group is at byte 0, the option id at 2, the kind at 4, the name id at 6,
  // the value at 8 and the configurable flag at 12. The bytes 01 00 02 00 at offset 8 read as
  // 0x00020001. The nines fill kind and name id, so copying them would show.
  const uint8_t stored[] = {
      26, 0, 0x02, 0x01, 9, 9, 9, 9, 0x01, 0x00, 0x02, 0x00, 0, 0, 0, 0,  // tray 258: 0x20001
      36, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,                     // memory 1: not configurable here
  };
  ASSERT_TRUE(MergeStoredOptions(entries, 2, stored, sizeof(stored)));
  EXPECT_EQ(entries[0].value, 0x20001u);
  EXPECT_EQ(entries[0].kind, 0) << "only the value is taken";
  // The stored entry claims to be configurable and holds value 1, but the flag of the entry in
  // memory decides. That flag is 0, so the value stays as it was.
  EXPECT_EQ(entries[1].value, 0u);
  // 31 bytes are not a multiple of 16 and are refused, while a length of 0 counts as a success
  // with nothing to merge.
  EXPECT_FALSE(MergeStoredOptions(entries, 2, stored, sizeof(stored) - 1));
  EXPECT_TRUE(MergeStoredOptions(entries, 2, stored, 0));
}

}  // namespace
}  // namespace uicore::testing

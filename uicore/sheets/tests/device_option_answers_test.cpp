// What the device's answers do to the installed options of the sample
// model (two standard trays and a bypass tray, a feed cabinet with Tray 3
// and Tray 4, a large-capacity tray, a staple finisher with an optional
// punch kit, a hard disk, 512 MB and modules of 256 and 512 MB), and the
// memory totals a model's modules can make.
#include "device_option_answers.h"
#include "installed_units.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uicore::testing {
namespace {

class DeviceAnswersTest : public ModelContextTest {
 protected:
  void SetUp() override {
    ModelContextTest::SetUp();
    model_ = Context(SampleModelBytes("K9PT75C.DAT"));
  }
  static uint32_t Value(const CInstalledOptionStore& store, short group, short id) {
    const InstalledOptionEntry* e = store.FindEntry(group, id);
    return e != nullptr ? e->value : 0xFFFFFFFFu;
  }
  // Group, id and value of every entry, to compare stores whole.
  static std::vector<std::vector<uint32_t>> Entries(const CInstalledOptionStore& store) {
    std::vector<std::vector<uint32_t>> rows;
    for (uint32_t i = 0; i < store.GetCount(); ++i) {
      const InstalledOptionEntry& e = store.GetEntries()[i];
      rows.push_back({static_cast<uint32_t>(e.group), static_cast<uint32_t>(e.optionId), e.value});
    }
    return rows;
  }
  static DeviceAnswers Full() {
    DeviceAnswers a;
    a.description = "Corvane K9PT 75C PCL XL";
    a.hardDisk = true;
    a.duplex = true;
    a.memoryKilobytes = 1024 * 1024;
    a.inputCount = 6;
    a.finisher = "FS-1";
    a.punch = 1;
    return a;
  }

  const ModelContext* model_ = nullptr;
};

TEST_F(DeviceAnswersTest, AFullAnswerInstallsExactlyTheUnitsReported) {
  CInstalledOptionStore store(nullptr, model_);
  ASSERT_GT(store.GetCount(), 0u);
  ASSERT_EQ(ApplyDeviceAnswers(model_, Full(), &store), DeviceQueryResult::kTaken);
  EXPECT_EQ(Value(store, option_group::kHardDisk, 1), 1u);
  // Six inputs: bypass, two standard trays, then the counted trays.
  EXPECT_EQ(Value(store, option_group::kTrays, 3), 1u);
  EXPECT_EQ(Value(store, option_group::kTrays, 258), 1u);
  EXPECT_EQ(Value(store, option_group::kTrays, 11), 0u) << "no names: the large-capacity tray is not counted";
  EXPECT_EQ(InstalledMemoryTotal(model_, store), 1024u);
  EXPECT_EQ(Value(store, option_group::kMemory, 2), 1u);
  EXPECT_EQ(Value(store, option_group::kMemory, 1), 0u);
  EXPECT_EQ(Value(store, option_group::kFinishers, 1), 1u | kFinisherHasPunch | kFinisherHasStapler)
      << "the stapler is built in, the punch kit reported";
  EXPECT_EQ(Value(store, option_group::kFinishers, 99), 0u);
}

TEST_F(DeviceAnswersTest, OutsideFiguresAreCheckedBeforeTheyChangeAnything) {
  struct Case {
    const char* what;
    void (*change)(DeviceAnswers&);
  };
  // Each answer is out of bounds; the store must stay as the defaults.
  const Case cases[] = {
      {"memory zero", [](DeviceAnswers& a) { a.memoryKilobytes = 0; }},
      {"memory negative", [](DeviceAnswers& a) { a.memoryKilobytes = -4096; }},
      {"memory absurd", [](DeviceAnswers& a) { a.memoryKilobytes = int64_t{64} << 30; }},
      {"memory below the base", [](DeviceAnswers& a) { a.memoryKilobytes = 100 * 1024; }},
      {"unknown finisher", [](DeviceAnswers& a) { a.finisher = "KR-FS530"; }},
      {"finisher name inside another", [](DeviceAnswers& a) { a.finisher = "FS-12"; }},
      {"no inputs", [](DeviceAnswers& a) { a.inputCount = 0; }},
  };
  for (const Case& c : cases) {
    CInstalledOptionStore defaults(nullptr, model_);
    CInstalledOptionStore store(nullptr, model_);
    DeviceAnswers a;
    a.description = "K9PT 75C";
    c.change(a);
    ASSERT_EQ(ApplyDeviceAnswers(model_, a, &store), DeviceQueryResult::kTaken) << c.what;
    EXPECT_EQ(Entries(store), Entries(defaults)) << c.what;
  }
}

TEST_F(DeviceAnswersTest, TraysAreClampedToTheModelAndTakenByNameWhenTheDeviceNamesThem) {
  struct Case {
    int inputs;
    std::vector<std::string> names;
    uint32_t tray3, tray4, large;
  };
  const Case cases[] = {
      {40, {}, 1, 1, 0},                             // far more than the model has: all counted trays
      {4, {}, 1, 0, 0},                              // bypass, Tray 1, 2, 3
      {2, {}, 0, 0, 0},                              // fewer than the standard trays: none
      {5, {"BYPASS", "TRAY1", "TRAY2", "TRAY4", "LCT"}, 0, 1, 1},  // by name
      {4, {"BYPASS", "TRAY1", "TRAY2", "lct"}, 0, 0, 1},  // the large tray by name, the count for the rest
  };
  for (const Case& c : cases) {
    CInstalledOptionStore store(nullptr, model_);
    DeviceAnswers a;
    a.description = "K9PT75C";
    a.inputCount = c.inputs;
    a.inputNames = c.names;
    ASSERT_EQ(ApplyDeviceAnswers(model_, a, &store), DeviceQueryResult::kTaken);
    const std::string what = std::to_string(c.inputs) + " inputs, " + std::to_string(c.names.size()) + " names";
    EXPECT_EQ(Value(store, option_group::kTrays, 3), c.tray3) << what;
    EXPECT_EQ(Value(store, option_group::kTrays, 258), c.tray4) << what;
    EXPECT_EQ(Value(store, option_group::kTrays, 11), c.large) << what;
  }
}

TEST_F(DeviceAnswersTest, OnlyADeviceOfTheModelIsTakenAndAReportedNoFinisherRemovesOne) {
  CInstalledOptionStore store(nullptr, model_);
  ASSERT_EQ(ApplyDeviceAnswers(model_, Full(), &store), DeviceQueryResult::kTaken);
  const auto before = Entries(store);
  for (const char* other : {"Corvane K9PT 75CX", "K9PT 750C", "", "XK9PT75C"}) {
    DeviceAnswers a = Full();
    a.description = other;
    a.hardDisk = false;
    EXPECT_EQ(ApplyDeviceAnswers(model_, a, &store), DeviceQueryResult::kOtherModel) << other;
    EXPECT_EQ(Entries(store), before) << other;
  }
  DeviceAnswers none = Full();
  none.finisher = std::string();
  ASSERT_EQ(ApplyDeviceAnswers(model_, none, &store), DeviceQueryResult::kTaken);
  EXPECT_EQ(Value(store, option_group::kFinishers, 1), 0u);
  EXPECT_EQ(Value(store, option_group::kFinishers, 99), 1u);
}

// A model with a memory base of 0 and three optional modules: the totals
// of one module and of two different ones, and exactly the modules of the
// total chosen (filling the largest module first would put 300 MB in for
// 350).
constexpr char kMemoryModel[] = R"(
format 0x012F
item 1 ModelLibraryName
  text="K9PTSP.DLL"
end
item 36 MemoryModules
  values=[0, 0, 0, 0, 0]
  module id=1 name_id=3111 a=300 b=1
  module id=2 name_id=3112 a=200 b=1
  module id=3 name_id=3113 a=150 b=1
end
item 37 InstalledOptionDefaults
  set items=[36]
end
)";

TEST_F(DeviceAnswersTest, MemoryTotalsAreTheSumsTheInstalledModulesMake) {
  const ModelContext* ctx = Context(CompiledModel(kMemoryModel));
  std::vector<DWORD> sizes;
  for (const MemoryTotal& t : ReachableMemoryTotals(ctx)) sizes.push_back(t.megabytes);
  EXPECT_EQ(sizes, (std::vector<DWORD>{150, 200, 300, 350, 450, 500}));
  CInstalledOptionStore store(nullptr, ctx);
  ASSERT_TRUE(InstallMemoryTotal(ctx, &store, 350));
  EXPECT_EQ(Value(store, option_group::kMemory, 1), 0u);
  EXPECT_EQ(Value(store, option_group::kMemory, 2), 1u);
  EXPECT_EQ(Value(store, option_group::kMemory, 3), 1u);
  EXPECT_EQ(InstalledMemoryTotal(ctx, store), 350u);
  EXPECT_FALSE(InstallMemoryTotal(ctx, &store, 600)) << "three modules do not fit two slots";
  EXPECT_EQ(InstalledMemoryTotal(ctx, store), 350u);

  std::vector<DWORD> sample;
  for (const MemoryTotal& t : ReachableMemoryTotals(model_)) sample.push_back(t.megabytes);
  EXPECT_EQ(sample, (std::vector<DWORD>{512, 768, 1024, 1280}));
}

TEST(TokenMatchTest, WholeTokensOnly) {
  EXPECT_TRUE(HoldsToken(u"Corvane FS-1 finisher", u"fs-1", true));
  EXPECT_FALSE(HoldsToken(u"Corvane FS-1 finisher", u"fs-1", false));
  EXPECT_FALSE(HoldsToken(u"FS-10", u"FS-1", true));
  EXPECT_FALSE(HoldsToken(u"AFS-1", u"FS-1", true));
  EXPECT_TRUE(HoldsToken(u"FS-1", u"FS-1", false));
  EXPECT_FALSE(HoldsToken(u"FS", u"FS-1", true));
  EXPECT_FALSE(HoldsToken(u"anything", u"", true));
}

}  // namespace
}  // namespace uicore::testing

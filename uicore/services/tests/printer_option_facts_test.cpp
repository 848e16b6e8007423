// Saved settings and their comparison over the printer's real installed
// options: the duplex and collation fix-ups of a saved setting, and the
// names of the finishing values the device mode's finisher gives.
#include "printer_option_facts.h"

#include "devmode_forms.h"
#include "model_constraints.h"
#include "options_fixture.h"
#include "resource_texts.h"
#include "saved_settings_store.h"
#include "settings_compare.h"
#include "user_folder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace uicore::testing {
namespace {

namespace g = option_group;
using modeldata::AnsiWorkingDevmode;

class PrinterOptionFactsTest : public OptionsTest {
 protected:
  // Saves `settings` as the entry "Mine" and applies it to the defaults
  // through a store that knows the printer (and nothing else) or not.
  std::unique_ptr<WorkingDevmode> SaveAndApply(const WorkingDevmode& settings, bool withPrinter) {
    CSavedSettingsStore store(model(), (PerUserFolderOf(model()) + u"H51DPR.DAT").c_str());
    if (withPrinter) store.SetPrinter(printer());
    AnsiWorkingDevmode image{};
    DevmodeWToA(&settings.dm, &image.dm);
    SavedSettingEntry row{};
    std::strcpy(row.name, "Mine");
    row.size = sizeof(image);
    EXPECT_TRUE(store.AddOrReplaceEntry(&image.dm, &row, FALSE)) << store.GetErrorCode();
    auto target = Defaults();
    EXPECT_TRUE(store.LoadEntry(&target->dm, store.FindEntry("Mine"))) << store.GetErrorCode();
    return target;
  }
};

TEST_F(PrinterOptionFactsTest, ASavedDuplexMethodFollowsTheDuplexUnit) {
  InstallDescription(DuplexUnitModel());
  auto withUnit = Defaults();
  PrivateOf(withUnit.get()).SetDuplexOption(0);
  PrivateOf(withUnit.get()).SetInstalledDuplex(1);
  EXPECT_EQ(PrivateOf(SaveAndApply(*withUnit, true).get()).DuplexOption(), 1)
      << "saved with the unit, applied without it: the second method";
  EXPECT_EQ(PrivateOf(SaveAndApply(*withUnit, false).get()).DuplexOption(), 0)
      << "a store without the printer leaves the choice as saved";

  StoreOptions({{g::kDuplexUnit, 25, 1}});
  CPrinterOptionFacts facts(model(), nullptr, printer());
  EXPECT_EQ(facts.CountInstalledDuplexUnits(), 1);
  EXPECT_TRUE(facts.IsPrimaryDuplexAvailable());
  auto withoutUnit = Defaults();
  PrivateOf(withoutUnit.get()).SetDuplexOption(1);
  PrivateOf(withoutUnit.get()).SetInstalledDuplex(0);
  EXPECT_EQ(PrivateOf(SaveAndApply(*withoutUnit, true).get()).DuplexOption(), 0)
      << "saved without the unit, applied with it: the unit's own method";
}

TEST_F(PrinterOptionFactsTest, DriverCollationFollowsWhetherThePrinterCanCollate) {
  // Collation needs the hard disk here.
  InstallDescription(replace_item(sample_description(), 38, "item 38 CollateSupport\n  d0=1 d4=0x1\nend"));
  auto saved = Defaults();
  ASSERT_NE(PrivateOf(saved.get()).FeatureFlags1() & modeldata::feature1::kCollateByDriver, 0u);
  PrivateOf(saved.get()).SetCollateByDriver(0);
  EXPECT_EQ(PrivateOf(SaveAndApply(*saved, true).get()).CollateByDriver(), 1) << "no disk: the driver collates";
  StoreOptions({{g::kHardDisk, 1, 1}});
  PrivateOf(saved.get()).SetCollateByDriver(1);
  EXPECT_EQ(PrivateOf(SaveAndApply(*saved, true).get()).CollateByDriver(), 0) << "the printer collates";
}

TEST_F(PrinterOptionFactsTest, FinishingDifferencesAreNamedByTheDeviceModesFinisher) {
  InstallSample();
  InstallTestResources();
  StoreOptions({{g::kFinishers, 1, 0x20001}});
  const CModelResourceTexts texts(printer(), image());
  const CPrinterOptionFacts facts(model(), nullptr, printer());
  SettingsComparison comparison;
  comparison.model = model();
  comparison.texts = &texts;
  comparison.facts = &facts;

  auto b = Defaults();
  auto a = std::make_unique<WorkingDevmode>(*b);
  PrivateOf(a.get()).SetInstalledFinisher(1);
  PrivateOf(a.get()).SetFinisherMode(2);
  PrivateOf(a.get()).SetOutputBin(257);
  CSettingDifferenceLines lines;
  CSavedSettingsStore::ListSettingDifferences(&a->dm, &b->dm, comparison, &lines);
  std::vector<std::u16string> texts2;
  for (const auto& line : lines.Lines()) texts2.push_back(line.second);
  EXPECT_EQ(texts2, (std::vector<std::u16string>{u"Output bin\t:Finisher tray 1", u"Staple\t:Two staples"}));

  // The same values under another finisher index: the model's other lists
  // name them; a value no list has gets no name.
  struct Case {
    FinishingSetting setting;
    WORD value, finisher;
    UINT nameId;
  } cases[] = {
      {FinishingSetting::kStaple, 1, 1, 2821},     {FinishingSetting::kStaple, 1, 7, 2821},
      {FinishingSetting::kStaple, 1, 0, 0},        {FinishingSetting::kStaple, 5, 1, 0},
      {FinishingSetting::kOutputBin, 513, 1, 3004}, {FinishingSetting::kOutputBin, 0, 0, 3001},
      {FinishingSetting::kPunch, 2, 1, 2811},      {FinishingSetting::kPunch, 1, 1, 2813},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(facts.FinishingNameId(c.setting, c.value, c.finisher), c.nameId)
        << static_cast<int>(c.setting) << " " << c.value << " " << c.finisher;
  }
  EXPECT_FALSE(facts.IsOptionBlocked(feature::kSource, 3)) << "no engine: nothing is blocked";
  CInstalledOptionStore store(printer(), model());
  CInstalledOptionsMap map(model(), &store);
  auto engine = BuildModelConstraints(model(), nullptr, nullptr, b.get(), &map);
  ASSERT_NE(engine, nullptr);
  const CPrinterOptionFacts withEngine(model(), &store, printer(), engine.get());
  EXPECT_TRUE(withEngine.IsOptionBlocked(feature::kSource, 3)) << "tray 3 is not installed";
  EXPECT_FALSE(withEngine.IsOptionBlocked(feature::kSource, 1));
}

}  // namespace
}  // namespace uicore::testing

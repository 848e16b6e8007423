// The installed-options map over the real K9PTSP: its answers for the
// sample printer as units are installed, the engine rules and finishing
// features it makes, and revisions through uiReviseDevmodeEx whose result
// the installed units decide.
#include "constraint_tables.h"
#include "installed_options_map.h"
#include "model_constraints.h"
#include "options_fixture.h"
#include "printer_model.h"

#include <gtest/gtest.h>

#include <functional>

namespace uicore::testing {
namespace {

namespace g = option_group;
namespace f = feature;

// The two overloads keep the cases short: the pointer form gives a view that the edits write
// through, the const reference form a view for the checks, which can't change the device mode.
modeldata::PrivateDevmodeView P(WorkingDevmode* d) { return PrivateOf(d); }
modeldata::ConstPrivateDevmodeView P(const WorkingDevmode& d) { return PrivateOf(&d); }

class InstalledOptionsTest : public OptionsTest {
 protected:
  // A map over the printer's stored options, made for each question.
  template <typename Ask>
  auto With(Ask ask) {
    // The map holds a pointer to the store, so the store is declared first and destroyed last.
    // Both are gone when this function returns, so an answer must be a plain value and not a
    // pointer into either. Reading the printer afresh for each question is what lets a
    // StoreOptions call between two questions take effect.
    CInstalledOptionStore store(printer(), model());
    CInstalledOptionsMap map(model(), &store);
    return ask(map);
  }
};

TEST_F(InstalledOptionsTest, AnswersFollowTheInstalledUnits) {
  InstallSample();
  // Each question returns a long, so that yes/no answers and sizes fit into one table.
  struct Row {
    const char* question;
    std::function<long(const CInstalledOptionsMap&)> ask;
    long bare;       // nothing stored
    long equipped;   // finisher with stapler, disk, memory module 2, tray 3
  };
  const Row rows[] = {
      {"finisher", [](auto& m) { return long{m.IsFinisherAvailable()}; }, 0, 1},
      {"hard disk", [](auto& m) { return long{m.IsHardDiskAvailable()}; }, 0, 1},
      {"disk size", [](auto& m) { return long{m.GetHardDiskSize()}; }, 1, 250001},
      {"memory module", [](auto& m) { return long{m.IsMemoryModuleAvailable()}; }, 0, 1},
      {"installed memory", [](auto& m) { return long{m.GetInstalledMemorySize()}; }, 512, 1024},
      {"standard memory", [](auto& m) { return long{m.GetStandardMemorySize()}; }, 512, 512},
      {"tray 3", [](auto& m) { return long{m.IsPaperSourceAvailable(3)}; }, 0, 1},
      {"tray 258", [](auto& m) { return long{m.IsPaperSourceAvailable(258)}; }, 0, 0},
      {"tray 1 (standard)", [](auto& m) { return long{m.IsPaperSourceAvailable(1)}; }, 1, 1},
      {"stored job (needs the disk)", [](auto& m) { return long{m.IsJobType4Available()}; }, 0, 1},
      {"secure job", [](auto& m) { return long{m.IsJobType5Available()}; }, 1, 1},
      {"duplex unit (standard)", [](auto& m) { return long{m.IsDuplexUnitAvailable()}; }, 1, 1},
      {"primary duplex", [](auto& m) { return long{m.IsPrimaryDuplexAvailable()}; }, 1, 1},
      {"secondary duplex", [](auto& m) { return long{m.IsSecondaryDuplexAvailable()}; }, 0, 0},
      {"booklet", [](auto& m) { return long{m.IsBookletAvailable()}; }, 1, 1},
      {"collation", [](auto& m) { return long{m.IsCollateAvailable()}; }, 1, 1},
  };
  std::vector<long> bare;
  // The answers for the bare printer are collected before StoreOptions runs, because storing
  // changes the printer for each question asked after it. The loop below then compares both sets.
  for (const Row& r : rows) bare.push_back(With([&](auto& m) { return r.ask(m); }));
  // The entry for no finisher, 99, is installed by default, so equipping the printer means
  // clearing it as well as setting finisher 1. Memory module 2 is what raises the installed memory
  // from 512 to 1024, while the standard memory stays at 512.
  StoreOptions({{g::kFinishers, 99, 0}, {g::kFinishers, 1, 0x20001}, {g::kHardDisk, 1, 1},
                {g::kMemory, 2, 1}, {g::kTrays, 3, 1}});
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(bare[i], rows[i].bare) << rows[i].question << ", nothing installed";
    EXPECT_EQ(With([&](auto& m) { return rows[i].ask(m); }), rows[i].equipped) << rows[i].question << ", equipped";
  }
}

TEST_F(InstalledOptionsTest, ModelFactsOfTheSample) {
  InstallSample();
  With([](CInstalledOptionsMap& m) {
    EXPECT_TRUE(m.HasManualFeedSource());
    EXPECT_TRUE(m.HasSourceGroup5());
    EXPECT_TRUE(m.HasOptionalPunchUnit()) << "the finisher's punch kit is optional";
    EXPECT_FALSE(m.HasOptionalStapler()) << "its stapler is built in";
    EXPECT_TRUE(m.IsOptionGroupConfigurable(g::kTrays));
    EXPECT_FALSE(m.IsOptionGroupConfigurable(g::kDuplexUnit)) << "a standard duplex unit";
    EXPECT_TRUE(m.IsOptionGroupPresent(g::kFinishers));
    EXPECT_TRUE(m.SupportsCustomPaperSize());
    EXPECT_TRUE(m.IsMediaTypeSelectable());
    EXPECT_TRUE(m.HasCoverSheets());
    EXPECT_TRUE(m.HasJobInformation());
    EXPECT_TRUE(m.HasDeviceWebPage());
    EXPECT_FALSE(m.HasDuplexMargin());
    std::u16string name;
    EXPECT_EQ(m.GetDataFileName(4, &name), 1);
    EXPECT_EQ(name, u"H51DPR.DAT");
    // The name still holds the result of the call before. The empty string after this call shows
    // that a failed lookup clears its output and does not leave the old name there.
    EXPECT_EQ(m.GetDataFileName(5, &name), 0);
    EXPECT_EQ(name, u"");
    return 0;
  });
}

TEST_F(InstalledOptionsTest, InstallingAFinisherTakesTheUnitsItCarries) {
  InstallSample();
  // The map writes through its pointer into this store, which is why the checks below can read the
  // result from the store. Nothing is saved to the printer.
  CInstalledOptionStore store(printer(), model());
  CInstalledOptionsMap map(model(), &store);
  struct Case {
    short id;
    int punch, stapler;
    int result;
    uint32_t value;
  };
  // Finisher 1: punch kit optional (word 0), stapler built in (word 1);
  // "no finisher" 99: neither (words -1).
  const Case cases[] = {{1, 0, 0, 1, 0x20001}, {1, 1, 0, 1, 0x30001}, {1, 1, 1, 1, 0x30001},
                        {99, 1, 1, 1, 0x1},    {77, 1, 1, 0, 0}};
  // The value is put together from bits: 0x1 for installed, 0x10000 for the punch kit and 0x20000
  // for the stapler. The built-in stapler is set even when it is not asked for, so (1, 0, 0) gives
  // 0x20001; the optional punch kit is added on request, so (1, 1, 0) gives 0x30001. Finisher 99
  // carries neither and stays at 0x1 although both are asked for.
  for (const Case& c : cases) {
    EXPECT_EQ(map.InstallFinisher(c.id, c.punch, c.stapler), c.result) << c.id;
    // Id 77 is not in the model, so there is no entry for it and the lookup would give a null
    // pointer.
    if (c.result) {
      EXPECT_EQ(store.FindEntry(g::kFinishers, c.id)->value, c.value) << c.id << " " << c.punch;
    }
  }
}

TEST_F(InstalledOptionsTest, EngineRulesOfTheInstalledUnits) {
  InstallSample();
  const auto defaults = Defaults();
  CInstalledOptionStore store(printer(), model());
  CInstalledOptionsMap map(model(), &store);
  // The map goes in as the last argument, so the first set of rules already reflects the installed
  // units. At this point that is a printer with its defaults, without finisher or optional trays.
  auto engine = BuildModelConstraints(model(), nullptr, nullptr, defaults.get(), &map);
  ASSERT_NE(engine, nullptr);
  // The rule has to reach the three features that choose a paper source, the covers included;
  // otherwise a cover could still be fed from a tray that is not there.
  for (WORD id : {f::kSource, f::kFrontCoverSource, f::kBackCoverSource}) {
    EXPECT_EQ(engine->FindFeature(id)->IsOptionBlockedBy(3, f::kInstalledOptions), 1) << "tray 3, feature " << id;
    EXPECT_EQ(engine->FindFeature(id)->IsOptionBlockedBy(1, f::kInstalledOptions), 0) << "tray 1, feature " << id;
  }
  // Without a finisher of its own the printer has only the main tray.
  ASSERT_NE(engine->FindFeature(f::kOutputBin), nullptr);
  EXPECT_EQ(engine->FindFeature(f::kOutputBin)->GetOptionCount(), 1u);
  // The finisher and punch features do not exist at all without a finisher, so code that looks
  // them up must expect null.
  EXPECT_EQ(engine->FindFeature(f::kFinisher), nullptr);
  EXPECT_EQ(engine->FindFeature(f::kPunch), nullptr);

  // The device options page installs the finisher with its punch kit and a
  // tray, then applies the options again.
  store.ClearGroup(g::kFinishers);
  ASSERT_EQ(map.InstallFinisher(1, 1, 0), 1);
  // The tray is switched on directly in the store, without a Save. That is enough, because the map
  // reads this same store when the options are applied.
  store.FindEntry(g::kTrays, 3)->value = 1;
  // Applying works on the engine that already exists. It has to take back what the first pass set
  // up, such as the block on tray 3, and add the finisher's bins, staples and punches.
  ASSERT_EQ(map.ApplyInstalledOptions(engine.get()), 1);
  EXPECT_EQ(engine->FindFeature(f::kSource)->IsOptionBlockedBy(3, f::kInstalledOptions), 0);
  // The features are looked up again after the options were applied. The bin list has grown from
  // one option to three, and the finisher and punch features did not exist before.
  const CConstraintFeature* bins = engine->FindFeature(f::kOutputBin);
  ASSERT_EQ(bins->GetOptionCount(), 3u);
  EXPECT_EQ(bins->GetOption(1)->value, 257);
  EXPECT_EQ(bins->GetDefault(), 257) << "the finisher's default bin";
  const CConstraintFeature* staples = engine->FindFeature(f::kFinisher);
  ASSERT_NE(staples, nullptr);
  ASSERT_EQ(staples->GetOptionCount(), 3u) << "none, one staple, two staples";
  EXPECT_EQ(staples->GetOption(1)->nameId, 2821u);
  const CConstraintFeature* punches = engine->FindFeature(f::kPunch);
  ASSERT_NE(punches, nullptr);
  EXPECT_EQ(punches->GetOptionCount(), 4u);
  EXPECT_EQ(punches->FindOption(2)->extra, 2323u) << "icon of the two-hole punch";
  // Stapling decides the bin (mask 0x10) and asks for collation (0x4000).
  EXPECT_EQ(engine->HasDependency(f::kFinisherValue, f::kOutputBin), 1);
  EXPECT_EQ(engine->HasDependency(f::kFinisherValue, f::kCollate), 1);
  // The first pair names the option in question, the second the choice made elsewhere. With one
  // staple chosen, the main tray 0 is blocked and the finisher's bin 257 stays open.
  EXPECT_EQ(engine->IsOptionBlockedWith(f::kOutputBin, 0, f::kFinisherValue, 1), 1);
  EXPECT_EQ(engine->IsOptionBlockedWith(f::kOutputBin, 257, f::kFinisherValue, 1), 0);
  // Uncollated output is blocked as soon as there is stapling, here with two staples, and is free
  // again with finisher value 0.
  EXPECT_EQ(engine->IsOptionBlockedWith(f::kCollate, 0, f::kFinisherValue, 2), 1);
  EXPECT_EQ(engine->IsOptionBlockedWith(f::kCollate, 0, f::kFinisherValue, 0), 0);
  // A punch forbids the booklet (its booklet bits allow only "no booklet").
  EXPECT_EQ(engine->IsOptionBlockedWith(f::kPunch, 2, f::kBookletBit, 2), 0)
      << "no dependency 213 -> 5 in the finisher's mask: no rule";
}

// Revisions through the export, each from the model's defaults.
struct RevisionCase {
  const char* what;
  // The installed units of the case, written to the printer before its defaults are read. An empty
  // list stands for a printer with nothing installed.
  std::vector<StoredOption> stored;
  // Applied to a copy of the defaults. It may set combinations that contradict each other;
  // resolving them is the work of the revision.
  std::function<void(WorkingDevmode*)> edit;
  std::function<void(const WorkingDevmode&)> check;
};

class InstalledRevisionTest : public InstalledOptionsTest {
 protected:
  void Run(const std::vector<RevisionCase>& cases) {
    for (const RevisionCase& c : cases) {
      // The options are stored first, because the defaults depend on the installed units too. An
      // empty list also takes away what an earlier case or the test itself had stored, so the
      // cases don't inherit units from one another.
      StoreOptions(c.stored);
      const auto defaults = Defaults();
      auto before = std::make_unique<WorkingDevmode>(*defaults);
      c.edit(before.get());
      const auto after = Revised(*before);
      // The trace can be made only now, since it lists the differences between the two device
      // modes. It stays active to the end of the loop body, so a failure inside the check names
      // its case.
      SCOPED_TRACE(std::string(c.what) + "; changed:" + DescribeChanges(*before, *after));
      c.check(*after);
    }
  }
};

TEST_F(InstalledRevisionTest, TheInstalledFinisherDecidesTheFinishing) {
  InstallSample();
  // These settings conflict on purpose: one staple and a punch, but delivery to the main tray and
  // no collation. By the engine rules, stapling allows neither bin 0 nor uncollated output, so the
  // revision must either drop the stapling or change the other two.
  auto stapledToTheMainTray = [](WorkingDevmode* d) {
    P(d).SetFinisherMode(1);
    P(d).SetPunchMode(2);
    P(d).SetOutputBin(0);
    d->dm.dmCollate = DMCOLLATE_FALSE;
  };
  Run({
      {"no finisher installed: stapling and punching are dropped", {}, stapledToTheMainTray,
       [](const WorkingDevmode& d) {
         EXPECT_EQ(P(d).FinisherMode(), 0);
         EXPECT_EQ(P(d).PunchMode(), 0);
         EXPECT_EQ(P(d).OutputBin(), 0);
         // The revision also records the installed finisher in the device mode. For a printer
         // without one that is the id of the no-finisher entry, 99, and not 0.
         EXPECT_EQ(P(d).InstalledFinisher(), 99);
       }},
      {"the staple finisher without its punch kit: stapling stays, to the finisher's tray, collated",
       {{g::kFinishers, 99, 0}, {g::kFinishers, 1, 0x20001}}, stapledToTheMainTray,
       [](const WorkingDevmode& d) {
         EXPECT_EQ(P(d).FinisherMode(), 1);
         // The stored value 0x20001 has the stapler bit but not the punch bit 0x10000, so the
         // punch goes while the staple stays. In the next case 0x30001 has both bits, and the same
         // edit keeps its punch.
         EXPECT_EQ(P(d).PunchMode(), 0);
         EXPECT_EQ(P(d).OutputBin(), 257);
         EXPECT_EQ(d.dm.dmCollate, DMCOLLATE_TRUE);
         EXPECT_EQ(P(d).InstalledFinisher(), 1);
       }},
      {"with the punch kit the punch stays", {{g::kFinishers, 99, 0}, {g::kFinishers, 1, 0x30001}},
       stapledToTheMainTray,
       [](const WorkingDevmode& d) {
         EXPECT_EQ(P(d).FinisherMode(), 1);
         EXPECT_EQ(P(d).PunchMode(), 2);
       }},
      {"a bin of another finisher is dropped", {}, [](WorkingDevmode* d) { P(d).SetOutputBin(513); },
       [](const WorkingDevmode& d) { EXPECT_EQ(P(d).OutputBin(), 0); }},
  });
}

TEST_F(InstalledRevisionTest, OptionalTraysMustBeInstalled) {
  InstallSample();
  // Two source settings are changed, the document's own and the back cover's, each to a different
  // optional tray, so that the cover is checked as well as the main source.
  auto fromTray3 = [](WorkingDevmode* d) {
    d->dm.dmDefaultSource = 3;
    P(d).SetBackCoverSource(258);
  };
  Run({
      {"trays of the feed cabinet not installed: automatic selection", {}, fromTray3,
       [](const WorkingDevmode& d) {
         // Source 7 is the automatic selection. The cover falls back to it separately from the
         // document's source.
         EXPECT_EQ(d.dm.dmDefaultSource, 7);
         EXPECT_EQ(P(d).BackCoverSource(), 7);
         EXPECT_EQ(P(d).InstalledOption768(), 0);
       }},
      {"the feed cabinet installed", {{g::kTrays, 3, 1}, {g::kTrays, 258, 1}}, fromTray3,
       [](const WorkingDevmode& d) {
         EXPECT_EQ(d.dm.dmDefaultSource, 3);
         EXPECT_EQ(P(d).BackCoverSource(), 258);
         EXPECT_EQ(P(d).InstalledOption768(), 2);
       }},
  });
  // These questions go to the printer as the last case left it, with trays 3 and 258 installed.
  // Tray 11 is optional and was not stored; tray 4 is not an optional unit and needs no entry.
  // Changing the order of the cases above changes these answers.
  EXPECT_FALSE(IsPaperSourceAvailableForPrinter(printer(), 11));
  EXPECT_TRUE(IsPaperSourceAvailableForPrinter(printer(), 3)) << "the last case stored the cabinet";
  EXPECT_TRUE(IsPaperSourceAvailableForPrinter(printer(), 4));
  EXPECT_FALSE(IsPaperSourceAvailableForPrinter(nullptr, 4)) << "no model data";
}

// Stored and secure jobs: proof and stored jobs offered (0x10), secure
// print the default job type of new device modes (0x20, and without 0x10
// the user's own choice stands in revisions) with its password (0x4); a
// stored job needs the hard disk (its requirement mask 0x1).
std::string JobModel() {
  std::string d = sample_description();
  d = replace_item(d, 60, "item 60 JobMode1\n  d0=0x11 d4=0 s16=\"Proof print\" s56=\"Proof\"\nend");
  d = replace_item(d, 61, "item 61 JobMode4\n  d0=0x11 d4=0x1 s16=\"Stored job\" s56=\"Store\"\nend");
  // 0x25 contains 0x20 and 0x4 but not 0x10, so secure print is the default job and has a
  // password, yet the user's choice stands in a revision. That is why the stored-job case below
  // can end with job type 4 and is not turned back into 5.
  return replace_item(d, 62, "item 62 JobMode5\n  d0=0x25 d4=0 s16=\"Secure print\" s56=\"Secure\"\nend");
}

TEST_F(InstalledRevisionTest, AHardDiskEnablesTheSecurePrintDefault) {
  InstallDescription(JobModel());
  EXPECT_EQ(P(*Defaults()).JobType(), 0) << "without a disk nothing is stored on the printer";
  StoreOptions({{g::kHardDisk, 1, 1}});
  const auto defaults = Defaults();
  EXPECT_EQ(P(*defaults).JobType(), 5) << "the secure job is the default";
  // Fresh defaults say 1 here although the disk is stored as installed. It is the revision that
  // puts in 250001, as the second case below checks, so the two device modes must not be expected
  // to agree in this field.
  EXPECT_EQ(P(*defaults).InstalledHdd(), 1u) << "defaults hold the model's own disk value";
  // The disk was stored just above, and the empty list of the first case removes it again. Without
  // that, job type 4 would be allowed and the first check would fail.
  Run({
      {"a stored job without the disk", {}, [](WorkingDevmode* d) { P(d).SetJobType(4); },
       [](const WorkingDevmode& d) { EXPECT_EQ(P(d).JobType(), 0); }},
      {"a stored job with the disk", {{g::kHardDisk, 1, 1}}, [](WorkingDevmode* d) { P(d).SetJobType(4); },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(P(d).JobType(), 4);
         EXPECT_EQ(P(d).InstalledHdd(), 250001u);
       }},
  });
}

// An optional duplex unit that both duplex methods and the booklet need.
TEST_F(InstalledRevisionTest, TheDuplexUnitDecidesDuplexAndBooklets) {
  InstallDescription(DuplexUnitModel());
  EXPECT_EQ(P(*Defaults()).DuplexOption(), 1) << "no unit: the defaults take the second method";
  Run({
      {"no duplex unit: one side, no booklet", {},
       [](WorkingDevmode* d) {
         // The edit asks for what the missing unit would have to do: two-sided printing, the
         // booklet layout (bit 2 of the layout mode) and duplex method 0.
         d->dm.dmDuplex = DMDUP_VERTICAL;
         d->dm.dmPaperSize = 9;
         P(d).SetLayoutMode(2);
         P(d).SetDuplexOption(0);
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(d.dm.dmDuplex, DMDUP_SIMPLEX);
         // Just the booklet bit is tested, so the other bits of the layout mode are free to hold
         // what the model gives them.
         EXPECT_EQ(P(d).LayoutMode() & 2, 0);
         EXPECT_EQ(P(d).DuplexOption(), 1);
         EXPECT_EQ(P(d).InstalledDuplex(), 0);
       }},
      {"a unit just installed: its own method again", {{g::kDuplexUnit, 25, 1}},
       [](WorkingDevmode* d) {
         d->dm.dmDuplex = DMDUP_VERTICAL;
         P(d).SetDuplexOption(1);
         // The device mode carries the state of the unit from its last revision. With 0 recorded
         // here and the unit now stored as installed, the revision sees a new unit and moves the
         // method from 1 back to 0.
         P(d).SetInstalledDuplex(0);
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(d.dm.dmDuplex, DMDUP_VERTICAL);
         EXPECT_EQ(P(d).DuplexOption(), 0);
         EXPECT_EQ(P(d).InstalledDuplex(), 1);
       }},
      {"a unit installed earlier keeps the user's method", {{g::kDuplexUnit, 25, 1}},
       [](WorkingDevmode* d) {
         P(d).SetDuplexOption(1);
         // Here the device mode already knows about the unit, so nothing has changed since the
         // last revision and method 1 counts as the user's own choice. The recorded state is the
         // one thing that separates this case from the one before.
         P(d).SetInstalledDuplex(1);
       },
       [](const WorkingDevmode& d) { EXPECT_EQ(P(d).DuplexOption(), 1); }},
  });
  // The unit is stored again so that the checks below don't depend on which case ran last.
  StoreOptions({{g::kDuplexUnit, 25, 1}});
  EXPECT_EQ(P(*Defaults()).DuplexOption(), 0);
  With([](CInstalledOptionsMap& m) {
    EXPECT_EQ(m.GetDuplexMarginLimit(1), 200);
    EXPECT_EQ(m.GetDuplexMarginLimit(0), 500);
    return 0;
  });
}

TEST_F(InstalledRevisionTest, DefaultsTakeTheInstalledFinishersBin) {
  InstallSample();
  EXPECT_EQ(P(*Defaults()).OutputBin(), 0) << "the main tray of the printer without a finisher";
  StoreOptions({{g::kFinishers, 99, 0}, {g::kFinishers, 1, 0x20001}});
  // This is the same bin that the engine gives as the default of its output bin feature once
  // finisher 1 is installed, so new device modes and the rules agree.
  EXPECT_EQ(P(*Defaults()).OutputBin(), 257);
}

}  // namespace
}  // namespace uicore::testing

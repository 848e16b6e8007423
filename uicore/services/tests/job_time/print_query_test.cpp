// uiDevQueryPrintEx of the installed interface core: jobs held against the
// paper and media the printer's trays are set to hold, and the reasons
// given for the ones that cannot print.
#include "driver_set_fixture.h"
#include "form_tray_store.h"
#include "job_time_models.h"

#include <uicore/event_exports.h>

#include <modeldata/private_devmode.h>
#include <win/windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uicore::testing {
namespace {

// Tray 1, Tray 2 and a Tray 3 that automatic selection never takes
// (0x40 in its record).
constexpr char kQueryItems[] = R"(
item 20 PaperSizes
  value=0 metric_default=9 inch_default=1 resolution=600
  paper id=1 name_id=2001 p=1 width=2159 length=2794
  paper id=5 name_id=2005 p=1 width=2159 length=3556
  paper id=9 name_id=2009 p=1 width=2100 length=2970
end
item 22 MediaTypes
  default=1
  media id=1 name_id=2301
  media id=2 name_id=2302
end
item 24 PaperSources
  default=7
  source id=7 name_id=2507 value=9 value2=1
  source id=1 name_id=2501 value=9 value2=1
  source id=2 name_id=2502 value=9 value2=1
  source id=3 name_id=2503 values2=[0, 0x40] value=9 value2=1
end
)";

struct Assignment {
  int16_t tray, paper, media;
};

class PrintQueryTest : public DriverSetTest {
 protected:
  void SetUp() override {
    DriverSetTest::SetUp();
    InstallDriverSet(CompileModel(std::string(kJobTimeModelHead) + kQueryItems));
    machine().install_driver_file("K9PTUIRC.DLL");
  }
  void assign(const std::vector<Assignment>& trays) {
    std::vector<uint8_t> value(trays.size() * kTrayAssignmentSize);
    for (size_t i = 0; i < trays.size(); ++i) {
      TrayAssignmentEntry e;
      e.fieldMask = kTrayAssignmentFields;
      e.trayId = trays[i].tray;
      e.paperId = trays[i].paper;
      e.mediaType = trays[i].media;
      EncodeTrayAssignment(e, &value[i * kTrayAssignmentSize]);
    }
    ASSERT_EQ(SetPrinterDataW(printer(), u"FormTrayEx", REG_BINARY, value.data(), static_cast<DWORD>(value.size())),
              static_cast<DWORD>(ERROR_SUCCESS));
  }
  // The query for a job; the reason it gave (empty when none).
  BOOL query(short paper, short media, short source, std::u16string* reason = nullptr, DWORD cch = 256) {
    auto dm = EmptyWorkingDevmode();
    dm->dm.dmPaperSize = paper;
    dm->dm.dmMediaType = static_cast<DWORD>(media);
    dm->dm.dmDefaultSource = source;
    modeldata::PrivateDevmodeView(dm->privatePart, modeldata::PrivateLayout::k1100)
        .SetSignature(modeldata::kPrivateSignature);
    std::vector<WCHAR> text(cch + 1, u'#');
    DEVQUERYPRINT_INFO info{sizeof info, 1, printer(), &dm->dm, text.data(), cch, kSentinel};
    const BOOL result = UiExport<UiDevQueryPrintExFn>(kUiDevQueryPrintEx)(&info);
    if (reason != nullptr) *reason = info.cchNeeded == kSentinel ? u"(none)" : std::u16string(text.data());
    needed_ = info.cchNeeded;
    return result;
  }

  DWORD needed_ = 0;
};

TEST_F(PrintQueryTest, WithoutTrayAssignmentsEveryJobPrints) {
  EXPECT_TRUE(query(DMPAPER_LEGAL, 2, 1));
  EXPECT_TRUE(query(DMPAPER_LETTER, 1, DMBIN_AUTO));
}

TEST_F(PrintQueryTest, JobsThatNoTrayTakesAreRefusedWithTheReason) {
  assign({{1, DMPAPER_A4, 0}, {2, DMPAPER_LETTER, 1}, {3, DMPAPER_LEGAL, 0}});
  struct Case {
    const char* what;
    short paper, media, source;
    BOOL result;
    std::u16string reason;
  } cases[] = {
      {"automatic selection finds Tray 2", DMPAPER_LETTER, 1, DMBIN_AUTO, TRUE, u"(none)"},
      {"Tray 1 takes any media", DMPAPER_A4, 2, DMBIN_AUTO, TRUE, u"(none)"},
      {"only a tray automatic selection never takes has the paper", DMPAPER_LEGAL, 1, DMBIN_AUTO, FALSE,
       u"No tray holds Legal of media type Plain Paper."},
      {"no tray holds the media", DMPAPER_LETTER, 2, DMBIN_AUTO, FALSE,
       u"No tray holds Letter of media type Transparency."},
      {"the chosen tray holds the paper", DMPAPER_A4, 1, 1, TRUE, u"(none)"},
      {"the chosen tray holds another paper", DMPAPER_LETTER, 1, 1, FALSE,
       u"Letter of media type Plain Paper is not the paper loaded in Tray 1."},
      {"the chosen tray has no assignment", DMPAPER_A4, 1, DMBIN_MANUAL, FALSE, u"The tray  is not known."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string reason;
    EXPECT_EQ(query(c.paper, c.media, c.source, &reason), c.result);
    EXPECT_EQ(reason, c.reason);
  }
}

TEST_F(PrintQueryTest, AShortBufferGetsTheReasonCutAndLearnsItsLength) {
  assign({{1, DMPAPER_A4, 0}});
  std::u16string reason;
  EXPECT_FALSE(query(DMPAPER_LETTER, 1, 1, &reason, 8));
  EXPECT_EQ(reason, u"Letter ") << "cut to the buffer with its terminator";
  EXPECT_EQ(needed_, std::u16string(u"Letter of media type Plain Paper is not the paper loaded in Tray 1.").size() + 1);
}

TEST_F(PrintQueryTest, ARefusalStandsWhenItsTextCannotBeHad) {
  assign({{1, DMPAPER_A4, 0}});
  std::filesystem::remove(machine().driver_dir() / "K9PTUIRC.DLL");
  std::u16string reason;
  EXPECT_FALSE(query(DMPAPER_LETTER, 1, 1, &reason));
  EXPECT_EQ(reason, u"(none)") << "the caller's buffer is left as it was";
}

}  // namespace
}  // namespace uicore::testing

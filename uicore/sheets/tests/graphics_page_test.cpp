// The graphics page through the real K9PTUI2K.DLL: colour mode and
// quality, the quality mode that sets the resolution, and the call of the
// outside colour-adjust module (a stand-in of the tests').
#include "color_adjust_call.h"
#include "page_actions.h"
#include "sheet_fixture.h"
#include "sheet_harness.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/le.h>
#include <modeldata/private_devmode.h>

#include <win/winplat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace uicore::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kGraphicsTab = 3;

class GraphicsPageTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    InstallDriverSet(SampleModelBytes("K9PT75C.DAT"));
  }
  // Runs the sheet on the graphics page and confirms it.
  WorkingDevmode Run(const std::function<void(HWND page)>& act) {
    SheetHarness sheet(Ui(), printer());
    EXPECT_TRUE(sheet.Open());
    sheet.Run([&](HWND window) {
      act(ShowTab(window, kGraphicsTab));
      PressOk(window);
    });
    EXPECT_TRUE(sheet.Confirmed());
    messages_ = sheet.Messages();
    return sheet.Result();
  }
  // The colour-adjust module and its three files beside the driver.
  void InstallColourAdjust(bool withGreyBitmap) {
    const fs::path folder = machine().driver_dir();
    fs::copy_file(COLOR_ADJUST_STAND_IN, folder / "W3LNCA.DLL", fs::copy_options::overwrite_existing);
    for (const char* file : {"W3LNCARC.DLL", "W3LNCAC.BMP", "W3LNCAG.BMP"}) {
      if (std::string(file) == "W3LNCAG.BMP" && !withGreyBitmap) continue;
      std::ofstream(folder / file) << "stand-in";
    }
  }
  std::vector<uint8_t> ModuleCall() {
    std::ifstream in(machine().drive_c() / "colour_adjust_call.bin", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::u16string> messages_;
};

TEST_F(GraphicsPageTest, ColourModesSetTheQualityFieldsTheyUse) {
  struct Row {
    const char* what;
    std::vector<DWORD_PTR> modes;  // chosen in turn
    WORD colourMode;
    WORD monoQuality;
    WORD colourQuality;
    DWORD icmMethod;
    std::vector<DWORD_PTR> qualities;  // what the quality list then offers
  };
  const Row rows[] = {
      {"black and white", {1}, 1, 1, 0, 1, {1}},
      {"back to colour", {1, 2}, 2, 0, 0, 1, {0, 3}},
      {"automatic colour", {3}, 3, 0, 0, 1, {0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<DWORD_PTR> offered;
    const WorkingDevmode out = Run([&](HWND page) {
      for (DWORD_PTR mode : row.modes) Choose(page, IDC_COLOR_MODE, mode);
      offered = ComboItems(GetDlgItem(page, IDC_QUALITY));
    });
    const auto p = PrivateOf(&out);
    EXPECT_EQ(p.ColorMode(), row.colourMode);
    EXPECT_EQ(p.MonoQuality(), row.monoQuality);
    EXPECT_EQ(p.ColorQuality(), row.colourQuality);
    EXPECT_EQ(out.dm.dmICMMethod, row.icmMethod);
    EXPECT_EQ(offered, row.qualities);
  }
  const WorkingDevmode photo = Run([](HWND page) { Choose(page, IDC_QUALITY, 3); });
  EXPECT_EQ(PrivateOf(&photo).ColorQuality(), 3);
  EXPECT_EQ(photo.dm.dmICMMethod, 2u) << "photo quality in colour";
}

TEST_F(GraphicsPageTest, TheQualityModeSetsTheResolution) {
  struct Row {
    DWORD_PTR mode;
    short dpi;
  };
  for (const Row& row : {Row{3, 1200}, Row{2, 600}}) {
    const WorkingDevmode out = Run([&](HWND page) {
      if (row.mode == 2) Choose(page, IDC_QUALITY_MODE, 3);
      Choose(page, IDC_QUALITY_MODE, row.mode);
    });
    EXPECT_EQ(PrivateOf(&out).QualityMode(), row.mode);
    EXPECT_EQ(out.dm.dmPrintQuality, row.dpi);
    EXPECT_EQ(out.dm.dmYResolution, row.dpi);
  }
}

TEST_F(GraphicsPageTest, AMissingColourAdjustFileIsReportedAndChangesNothing) {
  InstallColourAdjust(false);
  const WorkingDevmode out = Run([](HWND page) { Click(page, IDC_COLOR_ADJUST); });
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find(u"W3LNCA.DLL"), std::u16string::npos);
  EXPECT_TRUE(ModuleCall().empty()) << "the module was not called";
  const uint8_t* block = PrivateOf(&out).ColorAdjust();
  EXPECT_NE(block[0], 0x5A);
}

TEST_F(GraphicsPageTest, TheColourAdjustModuleGetsItsRecordAndItsAnswerIsKept) {
  InstallColourAdjust(true);
  struct Row {
    DWORD_PTR quality;
    int mode;
    DWORD icmMethod;  // taken from the module in mode 1 only
  };
  for (const Row& row : {Row{3, 1, 3}, Row{0, 3, 1}}) {
    SCOPED_TRACE(row.mode);
    const WorkingDevmode out = Run([&](HWND page) {
      Choose(page, IDC_QUALITY, row.quality);
      Click(page, IDC_COLOR_ADJUST);
    });
    EXPECT_TRUE(messages_.empty());
    const std::vector<uint8_t> call = ModuleCall();
    ASSERT_EQ(call.size(), 4u + kColorAdjustRecordSize);
    EXPECT_EQ(modeldata::load_u32(call.data()), static_cast<uint32_t>(row.mode));
    const uint8_t* record = call.data() + 4;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record), 4), "TRVA");
    EXPECT_EQ(modeldata::load_u32(record + 4), kColorAdjustRecordSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record + 128)), "W3LNCARC.DLL");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record + 160)), "W3LNCAC.BMP");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record + 192)), "W3LNCAG.BMP");
    EXPECT_NE(std::string(reinterpret_cast<const char*>(record + 224)).find("K9PTHELP.CHM"), std::string::npos);
    EXPECT_EQ(record[kColorAdjustRecordSize - 1], 0);
    const uint8_t* block = PrivateOf(&out).ColorAdjust();
    EXPECT_EQ(std::vector<uint8_t>(block, block + 48), std::vector<uint8_t>(48, 0x5A));
    EXPECT_EQ(out.dm.dmICMMethod, row.icmMethod);
  }
}

}  // namespace
}  // namespace uicore::testing

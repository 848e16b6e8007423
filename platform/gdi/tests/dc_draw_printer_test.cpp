// Drawing calls on printer DCs: the DDI call each makes, with the path,
// rectangles, clip, brush, translation and mix the driver receives.
#include "printer_dc_fixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using winplat::gdi::testing::only;
using winplat::gdi::testing::PrinterDcTest;

namespace {

const std::initializer_list<const char*> kDrawing = {
    "DrvStrokePath", "DrvFillPath", "DrvStrokeAndFillPath", "DrvLineTo", "DrvBitBlt", "DrvCopyBits",
    "DrvStretchBlt", "DrvTransparentBlt", "DrvGradientFill", "DrvRealizeBrush", "DrvTextOut"};

class PrinterDrawTest : public PrinterDcTest {
 protected:
  // A DC in a page of a running document, its log cleared.
  HDC page(short quality = 600) {
    HDC dc = create_dc(quality);
    EXPECT_NE(dc, nullptr) << GetLastError();
    DOCINFOW info = doc(u"drawing");
    EXPECT_GT(StartDocW(dc, &info), 0);
    EXPECT_GT(StartPage(dc), 0);
    clear_log();
    return dc;
  }
  std::vector<std::string> drawn() const { return only(log(), kDrawing); }
};

TEST_F(PrinterDrawTest, Smoke) {
  HDC dc = page();
  MoveToEx(dc, 10, 20, nullptr);
  LineTo(dc, 110, 20);
  Rectangle(dc, 10, 10, 60, 40);
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
  SelectObject(dc, hatch);
  Ellipse(dc, 0, 0, 100, 50);
  RECT r{5, 5, 15, 25};
  FillRect(dc, &r, hatch);
  for (const auto& line : drawn()) std::printf("%s\n", line.c_str());
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
  DeleteObject(hatch);
}

}  // namespace

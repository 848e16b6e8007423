// Revision of incoming device modes (mdReviseDevmode mode 2): every field
// the model cannot print falls back to its default; the defaults and a
// revised device mode are fixed points.
#include "devmode_blocks.h"

#include <functional>

namespace modeldata::testing {
namespace {

class ReviseTest : public K9ptspTest {
 protected:
  AnsiBlock Defaults(const ModelImage& image, uint16_t extra = kPrivateSize1100) const {
    AnsiBlock block(extra);
    EXPECT_EQ(revise()(image.get(), nullptr, block.dm(), kReviseModeDefaults), ERROR_SUCCESS);
    return block;
  }
  // Revises `in` into a copy of the defaults, as the interface core does.
  AnsiBlock Revised(const ModelImage& image, const AnsiBlock& in) const {
    AnsiBlock out = Defaults(image, in.dm()->dmDriverExtra);
    EXPECT_EQ(revise()(image.get(), in.dm(), out.dm(), kReviseModeRevise), ERROR_SUCCESS);
    return out;
  }

  const ModelImage colour_ = ModelImage::Sample("K9PT75C.DAT");
  const ModelImage mono_ = ModelImage::Sample("K9PT20M.DAT");
};

TEST_F(ReviseTest, DefaultsAreAFixedPoint) {
  for (const ModelImage* image : {&colour_, &mono_}) {
    for (uint16_t extra : {kPrivateSize1100, kPrivateSize908}) {
      const AnsiBlock defaults = Defaults(*image, extra);
      const AnsiBlock revised = Revised(*image, defaults);
      EXPECT_TRUE(revised == defaults) << "layout " << extra << ": " << DiffBytes(defaults.bytes(), revised.bytes());
    }
  }
}

// Incoming device modes with values the model cannot print, each with the
// field that must come back and its value.
struct FieldCase {
  const char* what;
  std::function<void(AnsiBlock&)> change;
  std::function<int64_t(AnsiBlock&)> read;
  int64_t expected;
};

std::vector<FieldCase> ColourCases() {
  auto pub = [](auto member) { return [member](AnsiBlock& b) -> int64_t { return b.dm()->*member; }; };
  return {
      {"orientation 5 takes the default", [](AnsiBlock& b) { b.dm()->dmOrientation = 5; }, pub(&DEVMODEA::dmOrientation), 1},
      {"landscape stays", [](AnsiBlock& b) { b.dm()->dmOrientation = 2; }, pub(&DEVMODEA::dmOrientation), 2},
      {"scale 0", [](AnsiBlock& b) { b.dm()->dmScale = 0; b.dm()->dmFields |= DM_SCALE; }, pub(&DEVMODEA::dmScale), 100},
      {"scale 1000 stays", [](AnsiBlock& b) { b.dm()->dmScale = 1000; b.dm()->dmFields |= DM_SCALE; }, pub(&DEVMODEA::dmScale), 1000},
      {"copies 0", [](AnsiBlock& b) { b.dm()->dmCopies = 0; }, pub(&DEVMODEA::dmCopies), 1},
      {"copies 999 stay", [](AnsiBlock& b) { b.dm()->dmCopies = 999; }, pub(&DEVMODEA::dmCopies), 999},
      {"copies 1000", [](AnsiBlock& b) { b.dm()->dmCopies = 1000; }, pub(&DEVMODEA::dmCopies), 1},
      {"an unknown source", [](AnsiBlock& b) { b.dm()->dmDefaultSource = 99; }, pub(&DEVMODEA::dmDefaultSource), 7},
      {"a tray group's source stays", [](AnsiBlock& b) { b.dm()->dmDefaultSource = 258; }, pub(&DEVMODEA::dmDefaultSource), 258},
      {"colour 3", [](AnsiBlock& b) { b.dm()->dmColor = 3; }, pub(&DEVMODEA::dmColor), 2},
      {"duplex 4", [](AnsiBlock& b) { b.dm()->dmDuplex = 4; }, pub(&DEVMODEA::dmDuplex), 1},
      {"duplex 3 stays", [](AnsiBlock& b) { b.dm()->dmDuplex = 3; }, pub(&DEVMODEA::dmDuplex), 3},
      {"collate 2", [](AnsiBlock& b) { b.dm()->dmCollate = 2; }, pub(&DEVMODEA::dmCollate), 1},
      {"ICM method 3", [](AnsiBlock& b) { b.dm()->dmICMMethod = 3; }, pub(&DEVMODEA::dmICMMethod), 1},
      {"ICM intent 4 stays outside Windows 95", [](AnsiBlock& b) { b.dm()->dmICMIntent = 4; }, pub(&DEVMODEA::dmICMIntent), 4},
      {"ICM intent 5", [](AnsiBlock& b) { b.dm()->dmICMIntent = 5; }, pub(&DEVMODEA::dmICMIntent), 2},
      {"an unknown media type", [](AnsiBlock& b) { b.dm()->dmMediaType = 999; }, pub(&DEVMODEA::dmMediaType), 1},
      {"envelope media stays", [](AnsiBlock& b) { b.dm()->dmMediaType = 260; }, pub(&DEVMODEA::dmMediaType), 260},
      {"dither 7", [](AnsiBlock& b) { b.dm()->dmDitherType = 7; b.dm()->dmFields |= DM_DITHERTYPE; }, pub(&DEVMODEA::dmDitherType), 1},
      {"dither 10 stays", [](AnsiBlock& b) { b.dm()->dmDitherType = 10; b.dm()->dmFields |= DM_DITHERTYPE; }, pub(&DEVMODEA::dmDitherType), 10},
      {"dither 300 stays", [](AnsiBlock& b) { b.dm()->dmDitherType = 300; b.dm()->dmFields |= DM_DITHERTYPE; }, pub(&DEVMODEA::dmDitherType), 300},
      {"quality mode 3 gives 1200 dpi", [](AnsiBlock& b) { b.priv().SetQualityMode(3); }, pub(&DEVMODEA::dmPrintQuality), 1200},
      {"quality mode 9 gives the default", [](AnsiBlock& b) { b.priv().SetQualityMode(9); b.dm()->dmPrintQuality = 300; }, pub(&DEVMODEA::dmPrintQuality), 600},
      {"log pixels follow the print quality",
       [](AnsiBlock& b) { b.priv().SetQualityMode(3); b.dm()->dmFields |= DM_LOGPIXELS; b.dm()->dmLogPixels = 72; },
       pub(&DEVMODEA::dmLogPixels), 1200},
      {"a paper the model lacks", [](AnsiBlock& b) { b.dm()->dmPaperSize = 70; }, pub(&DEVMODEA::dmPaperSize), 1},
      {"A4 with stray dimensions keeps its own",
       [](AnsiBlock& b) { b.dm()->dmPaperSize = 9; b.dm()->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH; b.dm()->dmPaperWidth = 1000; b.dm()->dmPaperLength = 1000; },
       [](AnsiBlock& b) -> int64_t { return b.dm()->dmPaperWidth * 10000 + b.dm()->dmPaperLength; }, 2100 * 10000 + 2970},
      {"... and loses the dimension bits",
       [](AnsiBlock& b) { b.dm()->dmPaperSize = 9; b.dm()->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH; b.dm()->dmPaperWidth = 1000; b.dm()->dmPaperLength = 1000; },
       [](AnsiBlock& b) -> int64_t { return b.dm()->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH); }, 0},
      {"a custom size inside the first range",
       [](AnsiBlock& b) { b.dm()->dmPaperSize = 256; b.dm()->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH; b.dm()->dmPaperWidth = 2100; b.dm()->dmPaperLength = 2970; },
       pub(&DEVMODEA::dmPaperSize), 256},
      {"a banner inside the second range",
       [](AnsiBlock& b) { b.dm()->dmPaperSize = 256; b.dm()->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH; b.dm()->dmPaperWidth = 2100; b.dm()->dmPaperLength = 9000; },
       pub(&DEVMODEA::dmPaperLength), 9000},
      {"a custom size outside both ranges",
       [](AnsiBlock& b) { b.dm()->dmPaperSize = 256; b.dm()->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH; b.dm()->dmPaperWidth = 3500; b.dm()->dmPaperLength = 2970; },
       pub(&DEVMODEA::dmPaperSize), 1},
      {"output bin 0x103", [](AnsiBlock& b) { b.priv().SetOutputBin(0x103); }, [](AnsiBlock& b) -> int64_t { return b.priv().OutputBin(); }, 0},
      {"output bin 0x302 stays", [](AnsiBlock& b) { b.priv().SetOutputBin(0x302); }, [](AnsiBlock& b) -> int64_t { return b.priv().OutputBin(); }, 0x302},
      {"zoom 401", [](AnsiBlock& b) { b.priv().SetZoomPercent(401); }, [](AnsiBlock& b) -> int64_t { return b.priv().ZoomPercent(); }, 100},
      {"zoom 25 stays", [](AnsiBlock& b) { b.priv().SetZoomPercent(25); }, [](AnsiBlock& b) -> int64_t { return b.priv().ZoomPercent(); }, 25},
      {"zoom anchor 9", [](AnsiBlock& b) { b.priv().SetZoomAnchor(9); }, [](AnsiBlock& b) -> int64_t { return b.priv().ZoomAnchor(); }, 4},
      {"zoom anchor 0x18 (low bits 8) stays", [](AnsiBlock& b) { b.priv().SetZoomAnchor(0x18); }, [](AnsiBlock& b) -> int64_t { return b.priv().ZoomAnchor(); }, 0x18},
      {"layout mode 3", [](AnsiBlock& b) { b.priv().SetLayoutMode(3); }, [](AnsiBlock& b) -> int64_t { return b.priv().LayoutMode(); }, 0},
      {"sort mode 6", [](AnsiBlock& b) { b.priv().SetSortMode(6); }, [](AnsiBlock& b) -> int64_t { return b.priv().SortMode(); }, 0},
      {"error report mode 0", [](AnsiBlock& b) { b.priv().SetErrorReportMode(0); }, [](AnsiBlock& b) -> int64_t { return b.priv().ErrorReportMode(); }, 1},
      {"colour quality 5", [](AnsiBlock& b) { b.priv().SetColorQuality(5); }, [](AnsiBlock& b) -> int64_t { return b.priv().ColorQuality(); }, 1},
      {"N-up order 4", [](AnsiBlock& b) { b.priv().SetNupOrder(4); }, [](AnsiBlock& b) -> int64_t { return b.priv().NupOrder(); }, 0},
      {"resolution 0 follows the print quality", [](AnsiBlock& b) { b.priv().SetResolution(0); }, [](AnsiBlock& b) -> int64_t { return b.priv().Resolution(); }, 600},
      {"layout resolution 0 follows the print quality", [](AnsiBlock& b) { b.priv().SetLayoutResolution(0); }, [](AnsiBlock& b) -> int64_t { return b.priv().LayoutResolution(); }, 600},
      {"a layout resolution no printer has follows the print quality", [](AnsiBlock& b) { b.priv().SetLayoutResolution(60000); }, [](AnsiBlock& b) -> int64_t { return b.priv().LayoutResolution(); }, 600},
      {"a layout resolution of the printer stays", [](AnsiBlock& b) { b.priv().SetLayoutResolution(1200); }, [](AnsiBlock& b) -> int64_t { return b.priv().LayoutResolution(); }, 1200},
      {"unit flags always the default", [](AnsiBlock& b) { b.priv().SetUnitFlags(3); }, [](AnsiBlock& b) -> int64_t { return b.priv().UnitFlags(); }, 0},
      {"a kept field", [](AnsiBlock& b) { b.priv().SetPosterColumns(7); }, [](AnsiBlock& b) -> int64_t { return b.priv().PosterColumns(); }, 7},
      {"an output paper without a layout becomes the page's paper",
       [](AnsiBlock& b) { b.priv().SetOutputPaperSize(8); }, [](AnsiBlock& b) -> int64_t { return b.priv().OutputPaperSize(); }, 1},
      {"an output paper of a layout stays",
       [](AnsiBlock& b) { b.priv().SetLayoutMode(8); b.priv().SetOutputPaperSize(8); }, [](AnsiBlock& b) -> int64_t { return b.priv().OutputPaperSize(); }, 8},
      {"a custom output paper sets its feature bit",
       [](AnsiBlock& b) { b.priv().SetLayoutMode(1); b.priv().SetOutputPaperSize(500); b.priv().SetOutputPaperWidth(2000); b.priv().SetOutputPaperLength(3000); },
       [](AnsiBlock& b) -> int64_t { return b.priv().FeatureFlags1() & feature1::kCustomOutputPaper; }, feature1::kCustomOutputPaper},
      {"an unterminated department code is cut to its field",
       [](AnsiBlock& b) { std::memset(b.priv().data() + pdm::DeptCode.offset1100, '7', 32); },
       [](AnsiBlock& b) -> int64_t { return static_cast<int64_t>(b.priv().DeptCode().size()); }, 31},
  };
}

TEST_F(ReviseTest, FieldsTheModelCannotPrintTakeTheirDefault) {
  for (const FieldCase& c : ColourCases()) {
    AnsiBlock in = Defaults(colour_);
    c.change(in);
    AnsiBlock out = Revised(colour_, in);
    EXPECT_EQ(c.read(out), c.expected) << c.what;
  }
}

TEST_F(ReviseTest, RevisingTwiceChangesNothing) {
  for (const FieldCase& c : ColourCases()) {
    AnsiBlock in = Defaults(colour_);
    c.change(in);
    const AnsiBlock once = Revised(colour_, in);
    const AnsiBlock twice = Revised(colour_, once);
    EXPECT_TRUE(twice == once) << c.what << ": " << DiffBytes(once.bytes(), twice.bytes());
  }
}

TEST_F(ReviseTest, FeatureWordsComeFromTheModelNotFromTheInput) {
  // An input that claims the model offers nothing cannot switch the checks
  // off, and gets the model's feature words back.
  AnsiBlock in = Defaults(colour_);
  in.priv().SetFeatureFlags1(0);
  in.priv().SetFeatureFlags2(0);
  in.priv().SetFeatureFlags3(0);
  in.priv().SetOutputBin(0x103);
  in.priv().SetZoomPercent(5000);
  in.priv().SetErrorReportMode(7);
  const AnsiBlock out = Revised(colour_, in);
  AnsiBlock expected = Defaults(colour_);
  EXPECT_TRUE(out == expected) << DiffBytes(expected.bytes(), out.bytes());

  // And one that claims everything does not get checks the model lacks:
  // the monochrome model has no output bins, so any bin code stays.
  AnsiBlock mono = Defaults(mono_);
  mono.priv().SetFeatureFlags1(0xFFFFFFFF);
  mono.priv().SetOutputBin(0x103);
  AnsiBlock monoOut = Revised(mono_, mono);
  EXPECT_EQ(monoOut.priv().OutputBin(), 0x103);
  EXPECT_EQ(monoOut.priv().FeatureFlags1(), Defaults(mono_).priv().FeatureFlags1());
}

TEST_F(ReviseTest, CopiesWithoutAMaximumAreOne) {
  const ModelImage image = ModelImage::Compile(Model("0x012F", R"(
item 20 PaperSizes
  metric_default=9 inch_default=1 resolution=600
  paper id=1 name_id=2001 width=2159 length=2794
end
item 24 PaperSources
  default=7
  source id=7 name_id=2507
end
)"));
  AnsiBlock in = Defaults(image);
  in.dm()->dmCopies = 5;
  EXPECT_EQ(Revised(image, in).dm()->dmCopies, 1);
}

TEST_F(ReviseTest, AnUnsignedPrivatePartLeavesTheCallersPrivatePart) {
  AnsiBlock in = Defaults(colour_);
  std::memset(in.priv().data(), 0x5A, kPrivateSize1100);  // no signature
  in.dm()->dmOrientation = 9;
  AnsiBlock out = Defaults(colour_);
  std::memset(out.priv().data(), 0xA5, kPrivateSize1100);
  const std::vector<uint8_t> before(out.priv().data(), out.priv().data() + kPrivateSize1100);
  ASSERT_EQ(revise()(colour_.get(), in.dm(), out.dm(), kReviseModeRevise), ERROR_SUCCESS);
  EXPECT_EQ(std::vector<uint8_t>(out.priv().data(), out.priv().data() + kPrivateSize1100), before);
  EXPECT_EQ(out.dm()->dmOrientation, 1) << "the public fields are still revised";
}

TEST_F(ReviseTest, PublicFieldsTheInputDoesNotNameStayAsTheCallerGaveThem) {
  AnsiBlock in = Defaults(colour_);
  in.dm()->dmFields = DM_ORIENTATION;
  in.dm()->dmColor = 9;
  AnsiBlock out = Defaults(colour_);
  out.dm()->dmColor = 7;
  out.dm()->dmFields = 0;
  ASSERT_EQ(revise()(colour_.get(), in.dm(), out.dm(), kReviseModeRevise), ERROR_SUCCESS);
  EXPECT_EQ(out.dm()->dmColor, 7);
  EXPECT_EQ(out.dm()->dmFields, DWORD{DM_ORIENTATION});
}

TEST_F(ReviseTest, SizesMustMatch) {
  AnsiBlock in = Defaults(colour_, kPrivateSize908);
  AnsiBlock out = Defaults(colour_, kPrivateSize1100);
  const std::vector<uint8_t> before = out.bytes();
  EXPECT_EQ(revise()(colour_.get(), in.dm(), out.dm(), kReviseModeRevise), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(out.bytes(), before);
  EXPECT_EQ(revise()(colour_.get(), nullptr, out.dm(), kReviseModeRevise), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(revise()(colour_.get(), out.dm(), nullptr, kReviseModeRevise), ERROR_INVALID_PARAMETER);
}

TEST_F(ReviseTest, OneBlockAsInputAndOutput) {
  AnsiBlock block = Defaults(colour_);
  block.dm()->dmDuplex = 8;
  block.priv().SetSortMode(9);
  ASSERT_EQ(revise()(colour_.get(), block.dm(), block.dm(), kReviseModeRevise), ERROR_SUCCESS);
  EXPECT_TRUE(block == Defaults(colour_)) << DiffBytes(Defaults(colour_).bytes(), block.bytes());
}

TEST_F(ReviseTest, OlderLayoutIsRevisedAtItsOwnOffsets) {
  AnsiBlock in = Defaults(colour_, kPrivateSize908);
  uint8_t* p = in.priv().data();
  store_u16(p + 830, 9);                     // ErrorReportMode
  store_u16(p + 828, 7);                     // AuxOption840
  store_u32(p + 740, 0x1234);                // InstalledHdd, kept
  std::memset(p + 764, 'S', 64);             // SavedSettingName, unterminated
  in.priv().SetOutputBin(0x999);
  const AnsiBlock out = Revised(colour_, in);
  const uint8_t* q = const_cast<AnsiBlock&>(out).priv().data();
  EXPECT_EQ(load_u16(q + 830), 1);
  EXPECT_EQ(load_u16(q + 828), 0);
  EXPECT_EQ(load_u32(q + 740), 0x1234u);
  EXPECT_EQ(q[764 + 63], 0) << "the saved-setting name ends inside its field";
  EXPECT_EQ(q[764 + 62], 'S');
  EXPECT_EQ(const_cast<AnsiBlock&>(out).priv().OutputBin(), 0);
  EXPECT_FALSE(out.dm()->dmFields & DM_YRESOLUTION) << "equal x and y dpi in this layout";
}

}  // namespace
}  // namespace modeldata::testing

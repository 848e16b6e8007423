// Rendering items: device fonts, resolutions, quality modes, halftone
// matrices, option 46, print modes, tone curves and resource ids; and the
// text items.
#include "k9ptsp_fixture.h"

namespace modeldata::testing {
namespace {

class ExtractRenderingTest : public K9ptspTest {};

TEST_F(ExtractRenderingTest, DeviceFonts) {
  const char* fonts = R"(
item 39 DeviceFonts
  flags=0x183 value=1 extra=5
  font name="Courier New" a=1 b=2 name2="Courier" alternate="CourierA"
  font name="Arial" a=3 b=4 name2="Arial2" alternate="Helvetica"
end
)";
  std::string old = fonts;
  for (std::string_view cut : {" extra=5", " alternate=\"CourierA\"", " alternate=\"Helvetica\""}) {
    old.erase(old.find(cut), cut.size());
  }
  const std::string current = Model("0x0120", fonts);
  const std::string before0x0120 = Model("0x0119", old);
  ExpectAnswers({
      {"39/1", current, 39, 0, 1, 1, Bytes().u32(0x183).u16(1).u16(2)},
      {"39/2 second font by position", current, 39, 2, 2, 1,
       Bytes().text("Arial", 64).text("Arial2", 32).u32(3).u32(4)},
      {"39/2 104-byte records", before0x0120, 39, 2, 2, 1,
       Bytes().text("Arial", 64).text("Arial2", 32).u32(3).u32(4)},
      {"39/3 word after the last font", current, 39, 0, 3, 1, Bytes().u32(0x183).u32(1).u32(5)},
      {"39/4 alternate names", current, 39, 1, 4, 1, Bytes().text("CourierA", 64).text("Courier", 32).u32(1).u32(2)},
  });
}

TEST_F(ExtractRenderingTest, ResolutionsAndQualityModes) {
  const char* resolutions = R"(
item 41 Resolutions
  value=9 default=3
  resolution id=2 x=600 y=600
  resolution id=3 x=1200 y=600
end
)";
  const std::string oldModes = Model("0x0105", std::string(resolutions) + R"(
item 42 QualityModes
  default=2
  mode id=2 name_id=2902 a=1 b=2 c=3 d=4 e=5
end
)");
  const std::string modes = Model("0x012F", std::string(resolutions) + R"(
item 42 QualityModes
  default=3
  mode id=3 name_id=2903 a=1 b=2 c=3 d=4 e=5 x_dpi=1200 y_dpi=1200 f=6 g=7 h=8 i=9 {
    list1=[1, 2] list2=[3] list3=[4, 5, 6]
  }
  mode id=2 name_id=2902 x_dpi=0 y_dpi=300
end
)");
  std::string missingDefault = modes;
  missingDefault.replace(missingDefault.find("default=3"), 9, "default=7");
  ExpectAnswers({
      {"41/1 the default's dpi", modes, 41, 0, 1, 1, Bytes().u16(3).u16(0).u32(9).u32(1200).u32(600)},
      {"41/1 without a record for the default", missingDefault, 41, 0, 1, 1, Bytes().u16(7).u16(0).u32(9).u32(0).u32(0)},
      {"41/2", modes, 41, 2, 2, 1, Bytes().u16(2).u16(0).u32(600).u32(600).u32(0)},
      {"42/1 dpi from the resolution before 0x0106", oldModes, 42, 0, 1, 1,
       Bytes().u16(2).u16(2902).u32(600).u32(600).u32(2).u32(3).u16(4).u16(0).u32(1).u32(5)},
      {"42/1 the mode's own dpi", modes, 42, 3, 1, 1,
       Bytes().u16(3).u16(2903).u32(1200).u32(1200).u32(2).u32(3).u16(4).u16(0).u32(1).u32(5)},
      {"42/1 a zero dpi falls back to the resolution", modes, 42, 2, 1, 1,
       Bytes().u16(2).u16(2902).u32(600).u32(600).u32(0).u32(0).u16(0).u16(0).u32(0).u32(0)},
      {"42/2", modes, 42, 0, 2, 1, Bytes().u16(3)},
      {"42/3", modes, 42, 3, 3, 1, Bytes().u16(3).u16(6)},
      {"42/4", modes, 42, 3, 4, 1, Bytes().u16(3).u16(7)},
      {"42/5", modes, 42, 3, 5, 1, Bytes().u16(3).u16(8).u16(9).u16(0)},
      {"42/6 and the second record after the lists", modes, 42, 0, 6, 2,
       Bytes().u16(3).u16(2).u16(1).u16(3).words({1, 2}, 64).words({3}, 16).words({4, 5, 6}, 20)
           .u16(2).u16(0).u16(0).u16(0).words({}, 64).words({}, 16).words({}, 20)},
  });
}

TEST_F(ExtractRenderingTest, MatricesOptionPrintModesCurvesResources) {
  const std::string model = Model("0x012F", R"(
item 43 HalftoneMatrices
  matrix id=1 width=3 height=2 value=9 thresholds=[1, 2, 3, 4, 5, 6]
  matrix id=2 width=1 height=1 value=8 thresholds=[7]
end
item 46 Option46
  value=5 values=[10, 20] extra=7 name="A" name2="B"
end
item 47 PrintModes
  default=2 value2=6
  mode id=1 name_id=2951 value=3 flags=0x8000000 extra=4
  mode id=2 name_id=2952 value=5 flags=1 extra=0
end
item 69 ToneCurves
  curve id=1 value=2 curve=[0..255]
end
item 70 ResourceIdTable
  entry key=2 resource=2521
end
)");
  std::vector<uint8_t> curve = Bytes().u16(1).u16(2).u32(0);
  for (int i = 0; i < 256; ++i) curve.push_back(static_cast<uint8_t>(i));
  ExpectAnswers({
      {"43/1", model, 43, 0, 1, 2, Bytes().u16(1).u16(9).u16(2).u16(8)},
      {"43/2 the second matrix after the padded first", model, 43, 2, 2, 1,
       Bytes().u16(2).u16(8).u16(1).u16(1).u8(7).zeros(4095)},
      {"43/2", model, 43, 1, 2, 1, Bytes().u16(1).u16(9).u16(3).u16(2).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).zeros(4090)},
      {"46/1", model, 46, 0, 1, 1, Bytes().u32(5)},
      {"46/2", model, 46, 0, 2, 2, Bytes().u16(10).u16(20)},
      {"46/2 the index is the value", model, 46, 20, 2, 1, Bytes().u16(20)},
      {"46/3", model, 46, 0, 3, 1, Bytes().u32(5).u32(7).text("A", 32).text("B", 32)},
      {"47/1", model, 47, 0, 1, 1, Bytes().u16(2)},
      {"47/2 the value field", model, 47, 0, 2, 2, Bytes().u16(3).u16(5)},
      {"47/3", model, 47, 2, 3, 1, Bytes().u16(2).u16(2952).u16(5).u16(0)},
      {"47/4", model, 47, 1, 4, 1, Bytes().u16(1).u16(0).u32(0x8000000)},
      {"47/5", model, 47, 1, 5, 1, Bytes().u16(1).u16(2951).u16(3).u16(4)},
      {"47/6", model, 47, 0, 6, 1, Bytes().u16(2).u16(6)},
      {"69/1", model, 69, 0, 1, 1, curve},
      {"70/1", model, 70, 2, 1, 1, Bytes().u16(2).u16(2521).u32(0)},
  });
}

TEST_F(ExtractRenderingTest, PrintModeValueBefore0x010DIsTheRecordItself) {
  const std::string model = Model("0x010C", R"(
item 47 PrintModes
  default=2
  mode value=7
  mode value=9
end
)");
  ExpectAnswers({{"47/2 before 0x010D", model, 47, 0, 2, 2, Bytes().u16(7).u16(9)}});
}

TEST_F(ExtractRenderingTest, Option46Kind3NeedsItsFormat) {
  const ModelImage image = ModelImage::Compile(Model("0x012A", "item 46 Option46\n  value=5 values=[10]\nend\n"));
  DWORD size = 0;
  DWORD count = 0xDEADBEEF;
  EXPECT_EQ(info()(image.get(), 46, 0, 3, nullptr, &size, &count), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(count, 0u);
}

TEST_F(ExtractRenderingTest, TextItems) {
  const std::string model = Model("0x012F", R"(
item 1 ModelLibraryName
  text="K9PTSP.DLL"
end
item 7 ModuleList
  module id=9 kind=4 name="QVRXFN.DAT"
  module id=7 kind=5 name="K9PT%s.INF"
end
item 14 PdlName
  text="PCL XL" second="PCL XL 2.1"
end
item 18 LinkTexts
  link id=2 text="https://www.example.com/k9pt"
end
)");
  const std::string noSecond = Model("0x012F", "item 14 PdlName\n  text=\"PCL XL\"\nend\n");
  auto text = [](const char* s) { return Bytes().text(s, std::string_view(s).size() + 1); };
  ExpectAnswers({
      {"1", model, 1, 0, 0, 1, text("K9PTSP.DLL")},
      {"7/1", model, 7, 7, 1, 1, Bytes().u16(7).u16(0).u32(5).text("K9PT%s.INF", 16).zeros(16)},
      {"14 kind 1", model, 14, 0, 1, 1, text("PCL XL")},
      {"14 kind 2 the second text", model, 14, 0, 2, 1, text("PCL XL 2.1")},
      {"14 another kind is empty", model, 14, 0, 3, 1, text("")},
      {"18/1", model, 18, 2, 1, 1, Bytes().u16(2).text("https://www.example.com/k9pt", 254)},
  });
  const ModelImage image = ModelImage::Compile(noSecond);
  DWORD size = 0;
  EXPECT_EQ(info()(image.get(), 14, 0, 2, nullptr, &size, nullptr), ERROR_NOT_SUPPORTED)
      << "kind 2 without a second text";
  const ModelImage old = ModelImage::Compile(Model("0x012C", "item 14 PdlName\n  text=\"PCL XL\"\nend\n"));
  EXPECT_EQ(info()(old.get(), 14, 0, 2, nullptr, &size, nullptr), ERROR_NOT_SUPPORTED) << "kind 2 before 0x012D";
  const ModelImage absent = ModelImage::Compile(Model("0x012F", "item 10 NoticeHolder\nend\n"));
  EXPECT_EQ(info()(absent.get(), 10, 0, 0, nullptr, &size, nullptr), ERROR_NOT_SUPPORTED) << "a zero text area";
}

}  // namespace
}  // namespace modeldata::testing

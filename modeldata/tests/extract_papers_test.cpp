// Papers, custom sizes, media, sources and tray groups: each kind against
// a model stated in the description format, at the format versions where
// its layout changes. Expected records are written field by field from the
// output record layouts.
#include "k9ptsp_fixture.h"

namespace modeldata::testing {
namespace {

class ExtractPapersTest : public K9ptspTest {};

// One A4 paper with distinct values everywhere, at the layout of `format`.
std::string PaperModel(const char* format, std::string_view tail) {
  return Model(format, std::string(R"(
item 20 PaperSizes
  value=7 metric_default=9 inch_default=1 resolution=600
  paper id=9 name_id=2009 p=1 width=2100 length=2970 {
    width_dots=4961 length_dots=7016 margins=[100, 50, 3, 4] landscape_margins=[60, 70, 5, 6]
    values=[11, 12, 13, 14, 15, 16] s=17 list1=[1, 2] t=18 list2=[7]
)") + std::string(tail) + "\n  }\nend\n");
}

Bytes A4SizeRecord() {
  return Bytes()
      .u16(9).u16(2009).u16(1).u16(0)   // paper id, name id, P, 0
      .u16(2100).u16(2970)              // width, length (0.1 mm)
      .u16(4961).u16(7016)              // width, length (dots)
      .u16(2015).u16(2927)              // printable 0.1 mm: 4761 * 254 / 600, 6916 * 254 / 600
      .u16(4761).u16(6916)              // printable dots: 4961 - 2 * 100, 7016 - 2 * 50
      .u16(100).u16(50).u16(3).u16(4)   // portrait margins
      .u16(2970).u16(2100)              // landscape width, length (0.1 mm)
      .u16(7016).u16(4961)              // landscape width, length (dots)
      .u16(2919).u16(2040)              // landscape printable 0.1 mm
      .u16(6896).u16(4821)              // landscape printable dots: 7016 - 120, 4961 - 140
      .u16(60).u16(70).u16(5).u16(6)    // landscape margins
      .u32(11).u32(12).u32(13)          // values at 60, 64, 68
      .u32(15).u32(14).u32(16)          // stored 76 and 72 land swapped; 80
      .u16(17).u16(2).u16(18).u16(1)    // S, count 1, T, count 2
      .words({1, 2}, 16)
      .words({7}, 20);
}

TEST_F(ExtractPapersTest, PaperSizeKinds) {
  const std::string named = PaperModel("0x012F", R"(
    named_id=0x7 named_value=5 name="A4" name2="ISO A4"
    pairs=[1, 2, 3, 4] list3=[5, 6, 7, 8, 9] alt=[21, 22, 23])");
  ExpectAnswers({
      {"20/1 default papers", named, 20, 0, 1, 1, Bytes().u16(1).u16(9)},
      {"20/2 base resolution", named, 20, 0, 2, 1, Bytes().u16(600)},
      {"20/5 value V", named, 20, 0, 5, 1, Bytes().u32(7)},
      {"20/3 ids", named, 20, 0, 3, 1, Bytes().u16(9).u16(2009)},
      {"20/4 size record before the name block", PaperModel("0x0108", ""), 20, 0, 4, 1, A4SizeRecord()},
      {"20/4 size record at 0x012F", named, 20, 9, 4, 1, A4SizeRecord()},
      {"20/6 name block, 40 bytes", PaperModel("0x0109", "named_id=3 named_value=4 name=\"A4\""), 20, 0, 6, 1,
       Bytes().u16(3).u16(4).text("A4", 32)},
      {"20/7 pairs", named, 20, 0, 7, 1,
       Bytes().u16(9).u16(2).zeros(4).words({1, 3}, 64).words({2, 4}, 64)},
      {"20/8 name block with second name", named, 20, 0, 8, 1,
       Bytes().u16(7).u16(5).text("A4", 32).text("ISO A4", 32)},
      {"20/9 list 3, first four", named, 20, 0, 9, 1, Bytes().u16(9).u16(4).zeros(4).words({5, 6, 7, 8}, 4)},
      {"20/10 S, T and the tail", named, 20, 0, 10, 1,
       Bytes().u16(9).u16(17).u16(18).u16(0).u32(21).u32(22).u32(23)},
  });
}

TEST_F(ExtractPapersTest, PrintableSizeWithoutResolutionIsZero) {
  std::string model = PaperModel("0x0108", "");
  model.replace(model.find("resolution=600"), 14, "resolution=0");
  std::vector<uint8_t> expected = A4SizeRecord();
  for (size_t offset : {16, 18, 40, 42}) expected[offset] = expected[offset + 1] = 0;
  ExpectAnswers({{"20/4 with R = 0", model, 20, 0, 4, 1, expected}});
}

TEST_F(ExtractPapersTest, PairsStopAtSixtyFour) {
  std::string pairs = "pairs=[";
  for (int i = 0; i < 70; ++i) pairs += std::to_string(i) + ", " + std::to_string(1000 + i) + (i < 69 ? ", " : "]");
  const ModelImage image = ModelImage::Compile(PaperModel("0x012F", pairs));
  const InfoAnswer a = Ask(image, 20, 0, 7);
  ASSERT_EQ(a.result, ERROR_SUCCESS);
  ASSERT_EQ(a.bytes.size(), 264u);
  EXPECT_EQ(load_u16(a.bytes.data() + 2), 64);
  EXPECT_EQ(load_u16(a.bytes.data() + 8 + 2 * 63), 63);
  EXPECT_EQ(load_u16(a.bytes.data() + 136 + 2 * 63), 1063);
}

TEST_F(ExtractPapersTest, CustomSizeRanges) {
  const std::string old = Model("0x0107", R"(
item 21 CustomSizeRange
  flags=1 limits=[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]
  values=[21, 22, 23, 24, 25, 26] list1=[31, 32] list2=[33]
end
)");
  const std::string current = Model("0x012F", R"(
item 75 CustomSizeRange2
  flags=3 limits=[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16]
  values=[21, 22, 23, 24, 25, 26] s=41 list1=[31, 32] t=42 list2=[33]
  named_id=0x3 named_value=8 name="CUSTOM" name2="USER" list3=[51, 52] max_user_papers=20 alt=[61, 62, 63]
end
)");
  // Kind 1 leaves what it does not fill: before 0x0108 the six words of
  // the missing limits, S and T and the unused list entries stay CD.
  const Bytes oldRange = Bytes()
                             .u32(1)
                             .u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7).u16(8)
                             .fill(4, 0xCD).u16(9).u16(10).fill(4, 0xCD).u16(11).u16(12)
                             .u32(21).u32(22).u32(23)  // stored 52, 56, 60
                             .u32(25).u32(24).u32(26)  // stored 68, 64, 72
                             .fill(2, 0xCD).u16(2).fill(2, 0xCD).u16(1)
                             .words({31, 32}, 16, 0xCD)
                             .words({33}, 20, 0xCD);
  const Bytes currentRange = Bytes()
                                 .u32(3)
                                 .words({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 16)
                                 .u32(21).u32(22).u32(23)
                                 .u32(25).u32(24).u32(26)
                                 .u16(41).u16(2).u16(42).u16(1)
                                 .words({31, 32}, 16, 0xCD)
                                 .words({33}, 20, 0xCD);
  ExpectAnswers({
      {"21/1 before 0x0108", old, 21, 0, 1, 1, oldRange},
      {"75/1", current, 75, 0, 1, 1, currentRange},
      {"75/2 name block", current, 75, 0, 2, 1, Bytes().u16(3).u16(8).text("CUSTOM", 32)},
      {"75/3 with second name", current, 75, 0, 3, 1, Bytes().u16(3).u16(8).text("CUSTOM", 32).text("USER", 32)},
      {"75/4 list 3, not cleared", current, 75, 0, 4, 1, Bytes().u16(2).fill(6, 0xCD).words({51, 52}, 4, 0xCD)},
      {"75/5 most user papers", current, 75, 0, 5, 1, Bytes().u32(3).u32(20)},
      {"75/6 S, T, tail", current, 75, 0, 6, 1, Bytes().u16(41).u16(42).u32(61).u32(62).u32(63)},
  });
}

TEST_F(ExtractPapersTest, MediaTypesAndPaperSources) {
  const std::string model = Model("0x012F", R"(
item 22 MediaTypes
  default=3 flags=1
  media id=2 name_id=2302 values4=[0, 0, 0, 0] values2=[0, 0] value=0 value2=0
  media id=3 name_id=2303 values4=[1, 2, 3, 4] values2=[5, 6] value=7 value2=8 {
    list1=[9, 10] list2=[11]
    named_id=0x6 named_value=12 name="GLOSSY" name2="Glossy" list3=[13] alt=[14, 15, 16]
  }
end
item 24 PaperSources
  default=4
  source id=4 name_id=2504 values4=[1, 2, 3, 4] values2=[5, 6] value=7 value2=8 {
    list1=[9, 10] list2=[11]
    named_id=0x5 named_value=3 name="BYPASS" list3=[13, 14] alt=[21, 22, 23] name_a="BYPASS A" name_b="BYPASS B"
  }
end
)");
  const Bytes sourceMediaHead = Bytes().u32(1).u32(2).u32(3).u32(4);
  ExpectAnswers({
      {"22/1 ids", model, 22, 3, 1, 1, Bytes().u16(3).u16(2303)},
      {"22/2 default", model, 22, 0, 2, 1, Bytes().u16(3)},
      {"22/3 media record: the two values swap", model, 22, 3, 3, 1,
       Bytes().u16(3).u16(2303).append(sourceMediaHead).u32(6).u32(5).u32(0)
           .u16(7).u16(2).u16(8).u16(1).words({9, 10}, 64).words({11}, 20)},
      {"22/4", model, 22, 3, 4, 1, Bytes().u16(6).u16(12).text("GLOSSY", 32)},
      {"22/5", model, 22, 3, 5, 1, Bytes().u16(6).u16(12).text("GLOSSY", 32).text("Glossy", 32)},
      {"22/6", model, 22, 3, 6, 1, Bytes().u16(3).u16(1).zeros(4).words({13}, 4)},
      {"22/7", model, 22, 3, 7, 1, Bytes().u16(3).u16(7).u16(8).u16(0).u32(14).u32(15).u32(16)},
      {"22/8 flags after the list, whatever the index", model, 22, 5, 8, 1, Bytes().u32(1)},
      {"24/2 default", model, 24, 0, 2, 1, Bytes().u16(4)},
      {"24/3 source record", model, 24, 0, 3, 1,
       Bytes().u16(4).u16(2504).append(sourceMediaHead).u32(5).u32(6).u32(0)
           .u16(7).u16(2).u16(8).u16(1).words({9, 10}, 64).words({11}, 16)},
      {"24/4", model, 24, 0, 4, 1, Bytes().u16(5).u16(3).text("BYPASS", 32)},
      {"24/5", model, 24, 0, 5, 1, Bytes().u16(4).u16(2).zeros(4).words({13, 14}, 4)},
      {"24/6", model, 24, 0, 6, 1, Bytes().u16(4).u16(7).u16(8).u16(0).u32(21).u32(22).u32(23)},
      {"24/7 names", model, 24, 4, 7, 1, Bytes().u16(4).zeros(6).text("BYPASS A", 32).text("BYPASS B", 32)},
  });
}

TEST_F(ExtractPapersTest, MediaSecondNameIsEmptyBefore0x010C) {
  const std::string model = Model("0x010B", R"(
item 22 MediaTypes
  default=1
  media id=1 name_id=2301 {
    named_id=1 named_value=2 name="PLAIN"
  }
end
)");
  ExpectAnswers({{"22/5 at 0x010B", model, 22, 0, 5, 1, Bytes().u16(1).u16(2).text("PLAIN", 32).zeros(32)}});
}

std::string GroupModel(const char* format, std::string_view extraField) {
  std::string sources;
  for (int id = 31; id <= 36; ++id) {
    sources += "    source id=" + std::to_string(id) + " name_id=" + std::to_string(2500 + id) +
               std::string(extraField) + " value=" + std::to_string(id) + "\n";
  }
  return Model(format, "item 26 SourceGroups\n  group id=5 name_id=2605 value=77 option=9" +
                           std::string(std::string_view(format) >= "0x012B" ? " name=\"LU-1\"" : "") +
                           " trays=[11, 12] {\n" + sources + "  }\nend\n");
}

TEST_F(ExtractPapersTest, TrayGroupsAndTheirNestedSources) {
  const std::string current = GroupModel("0x012F", " extra=3");
  const std::string old = GroupModel("0x0120", "");
  ExpectAnswers({
      {"26/1", current, 26, 0, 1, 1, Bytes().u16(5).u16(2605)},
      {"26/2 lists the first four of six nested sources", current, 26, 5, 2, 1,
       Bytes().u16(5).u16(2605).u32(77).u16(0).u16(9).u16(2).u16(4).words({11, 12}, 4).words({31, 32, 33, 34}, 4)},
      {"26/2 before the group name", old, 26, 0, 2, 1,
       Bytes().u16(5).u16(2605).u32(77).u16(0).u16(9).u16(2).u16(4).words({11, 12}, 4).words({31, 32, 33, 34}, 4)},
      {"26/9 group name", current, 26, 0, 9, 1, Bytes().u16(5).u16(2605).u32(77).text("LU-1", 32)},
  });
  // Nested kinds: the index is the source id; the extra u32 moves the
  // fields from 0x0125 on.
  const ModelImage image = ModelImage::Compile(current);
  const InfoAnswer extra = Ask(image, 26, 35, 8);
  EXPECT_EQ(extra.result, ERROR_SUCCESS);
  EXPECT_EQ(extra.bytes, std::vector<uint8_t>(Bytes().u16(35).u16(5).u32(3)));
  const InfoAnswer all = Ask(image, 26, 0, 3);
  EXPECT_EQ(all.result, ERROR_SUCCESS);
  EXPECT_EQ(all.count, 6u) << "every nested source, not only the four a group lists";
  ASSERT_EQ(all.bytes.size(), 6u * 200);
  EXPECT_EQ(load_u16(all.bytes.data() + 5 * 200), 36);
  EXPECT_EQ(load_u16(all.bytes.data() + 5 * 200 + 32), 36) << "the value field after the extra u32";
  const ModelImage oldImage = ModelImage::Compile(old);
  const InfoAnswer oldSource = Ask(oldImage, 26, 33, 3);
  ASSERT_EQ(oldSource.result, ERROR_SUCCESS);
  EXPECT_EQ(load_u16(oldSource.bytes.data() + 32), 33);
}

TEST_F(ExtractPapersTest, NestedKindsWithoutAMatchAreNotFound) {
  const ModelImage image = ModelImage::Compile(Model("0x012F", R"(
item 26 SourceGroups
  group id=1 name_id=2601 trays=[3]
end
)"));
  std::vector<uint8_t> buffer(200);
  DWORD size = 200;
  DWORD count = 0xDEADBEEF;
  EXPECT_EQ(info()(image.get(), 26, 0, 3, buffer.data(), &size, &count), ERROR_NOT_FOUND);
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace modeldata::testing

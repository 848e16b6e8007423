// Golden bytes of the paper, custom-size, media, source and tray-group
// records at the format versions where they change shape.
#include "golden.h"

namespace modelgen_test {
namespace {

TEST(ModelGoldenPapers, PaperRecordWithEveryPartOfFormat0122)
{
    Bytes image = compileOk(R"M(
format 0x0122
item 20 PaperSizes
  value=7 metric_default=9 inch_default=1 resolution=600
  paper id=9 name_id=109 p=1 width=2100 length=2970 {
    width_dots=4960 length_dots=7016
    margins=[100, 101, 102, 103] landscape_margins=[104, 105, 106, 107]
    values=[60, 64, 68, 72, 76, 80]
    s=84 list1=[1, 2] t=3 list2=[4]
    named_value=5 name="A4" name2="A4 (210 x 297 mm)"
    pairs=[10, 11] list3=[12] alt=[13, 14, 15]
  }
end
)M");
    Golden g;
    g.u32(1)                               // paper count
        .u32(7)                            // V
        .u32(9)                            // metric default paper
        .u32(1)                            // inch default paper
        .u32(600)                          // base resolution
        .u32(9)                            // +0 paper id
        .u32(109)                          // +4 name id
        .u32(1)                            // +8 P
        .u32s({2100, 2970})                // +12 width, length in 0.1 mm
        .u32s({4960, 7016})                // +20 width, length in dots
        .u32s({100, 101, 102, 103})        // +28 portrait margins
        .u32s({104, 105, 106, 107})        // +44 landscape margins
        .u32s({60, 64, 68, 72, 76, 80})    // +60 six values
        .u32(84)                           // +84 S
        .u32s({2, 1, 2})                   // +88 list 1
        .u32(3)                            // T
        .u32s({1, 4})                      // list 2
        .u32(0)                            // name block: flags
        .u32(5)                            //   value
        .chars("A4", 32)                   //   name
        .chars("A4 (210 x 297 mm)", 32)    //   second name [0x0110]
        .u32s({1, 10, 11})                 // pairs [0x010B]
        .u32s({1, 12})                     // list 3 [0x011A]
        .u32s({13, 14, 15});               // three dwords [0x0122]
    EXPECT_TRUE(sameBytes(itemBytes(image, 20), g.bytes()));
}

TEST(ModelGoldenPapers, CustomSizeRangeBefore0108HasTwelveLimitsAndNoST)
{
    Bytes image = compileOk(R"M(
format 0x0107
item 21 CustomSizeRange
  flags=1 limits=[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]
  values=[52, 56, 60, 64, 68, 72] list1=[5] list2=[6, 7]
end
)M");
    Golden g;
    g.u32(1)                                              // flags
        .u32s({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})     // +4 twelve limits
        .u32s({52, 56, 60, 64, 68, 72})                   // +52 six values
        .u32s({1, 5})                                     // +76 list 1
        .u32s({2, 6, 7});                                 // list 2, no T before it
    EXPECT_TRUE(sameBytes(itemBytes(image, 21), g.bytes()));
}

TEST(ModelGoldenPapers, CustomSizeRangeOf0120)
{
    Bytes image = compileOk(R"M(
format 0x0120
item 75 CustomSizeRange2
  flags=3 limits=[4318, 1000, 3556, 1480]
  s=1 t=2 name="Custom" max_user_papers=20
end
)M");
    Golden g;
    g.u32(3)                                  // flags
        .u32s({4318, 1000, 3556, 1480})       // +4 limits
        .zeros(12 * 4)                        //   the other twelve limits
        .zeros(6 * 4)                         // +68 six values
        .u32(1)                               // +92 S
        .u32(0)                               // +96 list 1: empty
        .u32(2)                               // T
        .u32(0)                               // list 2: empty
        .u32(0)                               // name block flags
        .u32(0)                               //   value
        .chars("Custom", 32)                  //   name
        .zeros(32)                            //   second name [0x0110]
        .u32(0)                               // list 3 [0x011A]
        .u32(20);                             // most user-defined papers [0x0120]
    EXPECT_TRUE(sameBytes(itemBytes(image, 75), g.bytes()));
}

TEST(ModelGoldenPapers, MediaRecordOf010CWithSecondName)
{
    Bytes image = compileOk(R"M(
format 0x010C
item 22 MediaTypes
  default=1
  media id=1 name_id=201 values4=[8, 12, 16, 20] values2=[24, 28] value=9 list1=[1] value2=3 list2=[2] {
    name="Plain" name2="Plain paper"
  }
end
)M");
    Golden g;
    g.u32(1)                          // media count
        .u32(1)                       // default media
        .u32(1)                       // +0 id
        .u32(201)                     // +4 name id
        .u32s({8, 12, 16, 20})        // +8 four values
        .u32s({24, 28})               // +24 two values
        .u32(9)                       // +32 value (preferred paper)
        .u32s({1, 1})                 // +36 list 1
        .u32(3)                       // value 2 (preferred source)
        .u32s({1, 2})                 // list 2
        .u32(0)                       // name block flags
        .u32(0)                       //   value
        .chars("Plain", 32)           //   name
        .chars("Plain paper", 32);    //   second name [0x010C]
    EXPECT_TRUE(sameBytes(itemBytes(image, 22), g.bytes()));
}

TEST(ModelGoldenPapers, MediaFlagsFollowTheLastRecordFrom012A)
{
    Bytes image = compileOk("format 0x012A\nitem 22 MediaTypes\n flags=1\n media id=5\nend\n");
    Bytes item = itemBytes(image, 22);
    ASSERT_EQ(item.size(), 8u + 136 + 4);
    EXPECT_EQ(dwordAt(item, 8 + 136), 1u) << "flags after the last media record";
}

TEST(ModelGoldenPapers, SourceRecordOf0123WithItsTwoNames)
{
    Bytes image = compileOk(R"M(
format 0x0123
item 24 PaperSources
  default=2
  source id=2 name_id=302 name="Tray 1" alt=[1, 2, 3] name_a="TRAY1" name_b="Tray 1 (550)"
end
)M");
    Golden g;
    g.u32(1)                          // source count
        .u32(2)                       // default source
        .u32(2)                       // +0 id
        .u32(302)                     // +4 name id
        .zeros(16 + 8 + 4)            // +8 four and two values, value
        .u32(0)                       // +36 list 1
        .u32(0)                       // value 2
        .u32(0)                       // list 2
        .u32(0)                       // name block flags
        .u32(0)                       //   value
        .chars("Tray 1", 32)          //   name (no second name for sources)
        .u32(0)                       // list 3 [0x011A]
        .u32s({1, 2, 3})              // three dwords [0x0122]
        .chars("TRAY1", 32)           // name A [0x0123]
        .chars("Tray 1 (550)", 32);   // name B [0x0123]
    EXPECT_TRUE(sameBytes(itemBytes(image, 24), g.bytes()));
}

TEST(ModelGoldenPapers, TrayGroupOf012BWithANestedSource)
{
    Bytes image = compileOk(R"M(
format 0x012B
item 26 SourceGroups
  group id=1 name_id=400 value=1 option=2 name="PF-1" trays=[3, 4] {
    source id=3 name_id=303 extra=7 values4=[1, 2, 3, 4] values2=[5, 6] value=8
  }
end
)M");
    Golden g;
    g.u32(1)                          // group count
        .u32(1)                       // +0 group id
        .u32(400)                     // +4 name id
        .u32(1)                       // +8 value
        .u32(2)                       // +12 option word
        .chars("PF-1", 16)            // +16 group name [0x012B]
        .u32s({2, 3, 4})              // +32 tray ids
        .u32(1)                       // nested source count
        .u32(3)                       //   +0 source id
        .u32(303)                     //   +4 name id
        .u32(7)                       //   +8 extra dword [0x0125]
        .u32s({1, 2, 3, 4})           //   +12 four values
        .u32s({5, 6})                 //   +28 two values
        .u32(8)                       //   +36 value
        .u32(0)                       //   +40 list 1
        .u32(0)                       //   value 2
        .u32(0)                       //   list 2
        .u32(0)                       //   name block flags
        .u32(0)                       //     value
        .zeros(32)                    //     name
        .u32(0)                       //   list 3
        .zeros(12)                    //   three dwords
        .zeros(64);                   //   names A and B
    EXPECT_TRUE(sameBytes(itemBytes(image, 26), g.bytes()));
}

}  // namespace
}  // namespace modelgen_test

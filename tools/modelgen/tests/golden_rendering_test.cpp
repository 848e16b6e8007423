// Golden bytes of the rendering, device and fixed-record items at the
// versions where they change shape.
#include "golden.h"

namespace modelgen_test {
namespace {

TEST(ModelGoldenRendering, QualityModeOf011AWithItsLists)
{
    Bytes image = compileOk(R"M(
format 0x011A
item 42 QualityModes
  default=600
  mode id=600 name_id=700 a=1 b=2 c=3 d=4 e=5 x_dpi=600 y_dpi=600 f=6 g=7 h=8 i=9 {
    list1=[1] list2=[2, 3] list3=[]
  }
end
)M");
    Golden g;
    g.u32(1)                                  // mode count
        .u32(600)                             // default mode
        .u32s({600, 700})                     // +0 id, name id
        .u32s({1, 2, 3, 4, 5})                // +8 a to e
        .u32s({600, 600})                     // +28 dpi [0x0106]
        .u32(6)                               // +36 f [0x010E]
        .u32(7)                               // +40 g [0x010F]
        .u32s({8, 9})                         // +44 h, i [0x0114]
        .u32s({1, 1})                         // +52 list 1 [0x011A]
        .u32s({2, 2, 3})                      // list 2
        .u32(0);                              // list 3
    EXPECT_TRUE(sameBytes(itemBytes(image, 42), g.bytes()));
}

TEST(ModelGoldenRendering, PrintModesAroundTheirGates)
{
    const char* body = "item 47 PrintModes\n default=2\n mode value=2\n mode value=3\nend\n";
    EXPECT_TRUE(sameBytes(itemBytes(compileOk(std::string("format 0x010C\n") + body), 47),
                          Golden()
                              .u32s({2, 2})           // count, default
                              .u32(2)                 // mode: the value only
                              .u32(3)
                              .bytes()));
    Bytes now = compileOk(R"M(
format 0x012C
item 47 PrintModes
  default=2 value2=9
  mode id=1 name_id=801 value=2 flags=0x8000000 extra=4
end
)M");
    EXPECT_TRUE(sameBytes(itemBytes(now, 47), Golden()
                                                   .u32s({1, 2})                 // count, default
                                                   .u32(9)                       // second value [0x012C]
                                                   .u32s({1, 801, 2})            // id, name id, value [0x010D]
                                                   .u32(0x8000000)               // flags [0x0112]
                                                   .u32(4)                       // extra [0x0118]
                                                   .bytes()));
}

TEST(ModelGoldenRendering, FontsResolutionsMatricesCurvesAndTables)
{
    Bytes image = compileOk(R"M(
format 0x0120
item 39 DeviceFonts
  flags=1 value=2 extra=3
  font name="Courier" a=4 b=5 name2="Courier" alternate="CourierNew"
end
item 41 Resolutions
  value=1 default=2
  resolution id=2 x=600 y=600
end
item 43 HalftoneMatrices
  matrix id=1 width=2 height=3 value=4 thresholds=[10, 20, 30, 40, 50]
end
item 69 ToneCurves
  curve id=1 value=2 curve=[0..255]
end
item 70 ResourceIdTable
  entry key=1 resource=1001
end
item 46 Option46
  value=5 values=[1, 2]
end
)M");
    Golden fonts;
    fonts.u32s({1, 2, 1})                     // flags, value, font count
        .chars("Courier", 64)                 // +0 name
        .u32s({4, 5})                         // +64 a, b
        .chars("Courier", 32)                 // +72 second name
        .chars("CourierNew", 64)              // +104 alternate name [0x0120]
        .u32(3);                              // the dword after the fonts [0x011A]
    EXPECT_TRUE(sameBytes(itemBytes(image, 39), fonts.bytes()));
    EXPECT_TRUE(sameBytes(itemBytes(image, 41), Golden()
                                                     .u32s({1, 1, 2})          // count, value, default id
                                                     .u32s({2, 600, 600})      // id, x dpi, y dpi
                                                     .bytes()));
    EXPECT_TRUE(sameBytes(itemBytes(image, 43), Golden()
                                                     .u32(1)                   // matrix count
                                                     .u32s({1, 2, 3, 4})       // id, w, h, value
                                                     .raw({10, 20, 30, 40, 50, 0})  // 6 threshold bytes
                                                     .zeros(2)                 // padding to 4
                                                     .bytes()));
    Bytes curves = itemBytes(image, 69);
    ASSERT_EQ(curves.size(), 4u + 264);
    EXPECT_EQ(dwordAt(curves, 4), 1u) << "curve id";
    EXPECT_EQ(curves[12], 0) << "first curve byte";
    EXPECT_EQ(curves[12 + 255], 255) << "last curve byte";
    EXPECT_TRUE(sameBytes(itemBytes(image, 70), Golden().u32(1).u32s({1, 1001}).bytes()));  // key, resource
    EXPECT_TRUE(sameBytes(itemBytes(image, 46), Golden()
                                                     .u32(5)                   // value
                                                     .u32s({2, 1, 2})          // counted values
                                                     .bytes()));
}

TEST(ModelGoldenRendering, PjlItemsOf012DWithTextVariants)
{
    Bytes image = compileOk(R"M(
format 0x012D
item 65 PjlItems
  flags=0x40000000 value=1
  pjl item=2 values=[3, 4, 5] {
    line variant=0 text="@PJL JOB"
    line variant=1 text=""
  }
end
)M");
    Golden g;
    g.u32(0x40000000)                         // flags: CR LF line ends
        .u32(1)                               // value
        .u32(1)                               // record count
        .u32(2)                               // +0 PJL item id
        .u32s({3, 4, 5})                      // +4 three values
        .u32(2)                               // +16 sub-entry count
        .u32(0)                               //   variant
        .u32(12)                              //   text area: 8 + NUL, padded
        .chars("@PJL JOB", 12)
        .u32(1)                               //   variant
        .u32(4)                               //   empty text: NUL and padding
        .zeros(4);
    EXPECT_TRUE(sameBytes(itemBytes(image, 65), g.bytes()));
}

TEST(ModelGoldenRendering, PriorPrintCheckKeepsBothCountsInItsHeader)
{
    Bytes image = compileOk(R"M(
format 0x0116
item 71 PriorPrintCheck
  flags=1 value=2
  list2 id=9 a=1 b=2
  list1 id=3 a=4 b=5 {
    entry key=6 value=7
  }
end
)M");
    Golden g;
    g.u32s({1, 2})                            // flags, value
        .u32(1)                               // count of list 1
        .u32(1)                               // count of list 2
        .u32s({3, 4, 5, 1})                   // list 1 record: id, a, b, n
        .u32s({6, 7})                         //   key, value
        .u32s({9, 1, 2, 0});                  // list 2 record after all of list 1
    EXPECT_TRUE(sameBytes(itemBytes(image, 71), g.bytes()));
}

TEST(ModelGoldenRendering, DeviceQueryAliasesAndErrorModes)
{
    Bytes image = compileOk(R"M(
format 0x0119
item 51 DeviceQueryInfo
  flags=0x200 value=1
  alias value=2 name="K9PT75"
end
item 53 ErrorReportModes
  flags=1 default=2
  mode id=1 a=2 b=3 c=4 name="Print errors"
end
)M");
    EXPECT_TRUE(sameBytes(itemBytes(image, 51), Golden()
                                                     .u32s({0x200, 1, 1})      // flags, value, alias count
                                                     .u32(2)                   // alias value
                                                     .chars("K9PT75", 16)      // alias model name
                                                     .bytes()));
    EXPECT_TRUE(sameBytes(itemBytes(image, 53), Golden()
                                                     .u32s({1, 2, 1})          // flags, default, count
                                                     .u32s({1, 2, 3, 4})       // id, a, b, c
                                                     .chars("Print errors", 32)
                                                     .bytes()));
}

TEST(ModelGoldenRendering, CapabilitiesValueListsAndConstraints)
{
    Bytes image = compileOk(R"M(
format 0x0101
item 76 CapabilityFlags
  flag id=3 value=8
end
item 85 ValueList85
  values=[1, 2, 4]
end
item 95 ConstraintPairs
  rule item=22 values=[1, 2]
end
)M");
    EXPECT_TRUE(sameBytes(itemBytes(image, 76), Golden().u32(1).u32s({3, 8}).bytes()));          // id, value
    EXPECT_TRUE(sameBytes(itemBytes(image, 85), Golden().u32s({3, 1, 2, 4}).bytes()));           // counted values
    EXPECT_TRUE(sameBytes(itemBytes(image, 95), Golden().u32(1).u32s({22, 2, 1, 2}).bytes()));   // item, n, values
}

TEST(ModelGoldenFixed, BookletSupportBeforeAndFrom011B)
{
    Bytes old = compileOk("format 0x011A\nitem 29 BookletSupport\n d0=1 d16=2 d44=3\nend\n");
    EXPECT_TRUE(sameBytes(itemBytes(old, 29), Golden()
                                                   .u32(1)         // d0
                                                   .zeros(12)      // d4 to d12
                                                   .u32(2)         // d16 [0x010C]
                                                   .zeros(24)      // d20 to d40 [0x011A]
                                                   .u32(3)         // d44
                                                   .bytes()));
    Bytes now = compileOk("format 0x011B\nitem 29 BookletSupport\n d0=1 d28=2 d56=3\nend\n");
    EXPECT_TRUE(sameBytes(itemBytes(now, 29), Golden()
                                                   .u32(1)         // d0
                                                   .zeros(24)      // d4 to d24
                                                   .u32(2)         // d28: the word that sat at 16
                                                   .zeros(24)      // d32 to d52
                                                   .u32(3)         // d56 [0x011B]
                                                   .bytes()));
}

TEST(ModelGoldenFixed, JobModeOf012EWithItsNames)
{
    Bytes image = compileOk(R"M(
format 0x012E
item 61 JobMode4
  d0=1 d4=2 d8=3 d12=4 s16="Secure" d48=5 d52=6 s56="Stored"
end
)M");
    EXPECT_TRUE(sameBytes(itemBytes(image, 61), Golden()
                                                     .u32s({1, 2, 3, 4})   // d0 to d12
                                                     .chars("Secure", 32)  // s16
                                                     .u32s({5, 6})         // d48, d52 (at 16, 20 before)
                                                     .chars("Stored", 32)  // s56
                                                     .bytes()));
}

TEST(ModelGoldenFixed, PclXlVersionAndColorSettings)
{
    Bytes image = compileOk(R"M(
format 0x012C
item 19 PclXlVersion
  d0=0x20001 d4=3 d8=1
end
item 55 ColorSettings
  d0=1 d120=2
end
)M");
    EXPECT_TRUE(sameBytes(itemBytes(image, 19), Golden().u32s({0x20001, 3, 1}).bytes()));  // class 2.1, protocol, flag
    Bytes color = itemBytes(image, 55);
    ASSERT_EQ(color.size(), 124u) << "31 dwords";
    EXPECT_EQ(dwordAt(color, 0), 1u);
    EXPECT_EQ(dwordAt(color, 120), 2u);
}

}  // namespace
}  // namespace modelgen_test

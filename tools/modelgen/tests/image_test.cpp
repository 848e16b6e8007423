// The image frame: header, directory and the plain and sized text items.
#include "golden.h"

namespace modelgen_test {
namespace {

TEST(ModelImage, HeaderAndDirectoryOfTwoTextItems)
{
    Bytes image = compileOk(R"(
format 0x0120
directory 4
item 2 UiLibraryBaseName
  text="K9PTUI"
end
item 1 ModelLibraryName
  text="K9PTSP.DLL"
end
)");
    Golden exact;
    exact.raw({'L', 'Q', 'S', 'P'})
        .u32(60)                    // total size
        .u32(40)                    // directory end
        .u32(24)                    // directory offset
        .u32(0)                     // reserved
        .u32(0x01200000)            // format 0x0120
        .u32s({40, 52, 0, 0})       // items 1 at 40, 2 at 52
        .chars("K9PTSP.DLL", 12)    // 10 characters, NUL, 1 pad byte
        .chars("K9PTUI", 8);        // 6 characters, NUL, 1 pad byte
    EXPECT_TRUE(sameBytes(image, exact.bytes()));
}

TEST(ModelImage, DefaultDirectoryHoldsEveryDefinedId)
{
    Bytes image = compileOk("format 0x0101\nitem 11 ModelName\n text=\"X\"\nend\n");
    EXPECT_EQ(dwordAt(image, 8), 24u + 4 * 96) << "directory end";
    EXPECT_EQ(dwordAt(image, 24 + 4 * 10), 24u + 4 * 96) << "item 11 right after the directory";
    EXPECT_EQ(dwordAt(image, 4), image.size()) << "total size";
}

TEST(ModelImage, EmptyImageStillEndsPastItsDirectory)
{
    Bytes image = compileOk("format 0x012F\n");
    EXPECT_GT(dwordAt(image, 4), dwordAt(image, 8)) << "directory end must lie below the total size";
    EXPECT_EQ(dwordAt(image, 20), 0x012F0000u);
}

TEST(ModelImage, SizedTextsAndTheSecondPdlName)
{
    Bytes image = compileOk(R"(
format 0x012D
item 10 NoticeHolder
end
item 14 PdlName
  text="PCL XL" second="PCLXL"
end
)");
    EXPECT_TRUE(sameBytes(itemBytes(image, 10), Golden()
                                                     .u32(0)  // no text: area length 0 (absent)
                                                     .bytes()));
    EXPECT_TRUE(sameBytes(itemBytes(image, 14), Golden()
                                                     .u32(8)                // first area length
                                                     .chars("PCL XL", 8)   // 6 + NUL + pad
                                                     .u32(8)                // second area: non-zero flag
                                                     .chars("PCLXL", 8)    // 5 + NUL + pad
                                                     .bytes()));
}

TEST(ModelImage, PdlNameWithoutSecondTextOnNewFormatStoresZeroFlag)
{
    Bytes image = compileOk("format 0x012F\nitem 14 PdlName\n text=\"PCLXL\"\nend\n");
    EXPECT_TRUE(sameBytes(itemBytes(image, 14), Golden()
                                                     .u32(8)              // first area length
                                                     .chars("PCLXL", 8)  // text
                                                     .u32(0)              // no second text
                                                     .bytes()));
}

TEST(ModelImage, ModuleListRecordsAre24Bytes)
{
    Bytes image = compileOk(R"(
format 0x0101
item 7 ModuleList
  module id=1 kind=1 name="QVRXAC32.DLL"
  module id=2 kind=2 name="K9PTUI"
end
)");
    EXPECT_TRUE(sameBytes(itemBytes(image, 7), Golden()
                                                    .u32(2)                     // record count
                                                    .u16(1)                     // id
                                                    .u16(0)                     // reserved
                                                    .u32(1)                     // file kind: as stored
                                                    .chars("QVRXAC32.DLL", 16)  // name
                                                    .u16(2)                     // id
                                                    .u16(0)                     // reserved
                                                    .u32(2)                     // file kind: + "2k.Dll"
                                                    .chars("K9PTUI", 16)        // name
                                                    .bytes()));
}

}  // namespace
}  // namespace modelgen_test

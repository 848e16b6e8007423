// Golden bytes of the installable-unit records (duplex modes, finishers
// and their lists, output bins) at the versions where they change shape.
#include "golden.h"

namespace modelgen_test {
namespace {

TEST(ModelGoldenUnits, DuplexModesBeforeAndAfterTheMoveOf012A)
{
    const char* body = R"M(
item 25 DuplexUnit
  flags=0x41 values=[1, 2, 3, 4] option=25 limits=[1, 2, 3, 4]
  mode id=1 x1=11 x2=12 x3=13 x4=14 name="Long edge" name2="Book"
end
)M";
    Bytes old = compileOk(std::string("format 0x011A\n") + body);
    Golden g;
    g.u32(0x41)                       // flags
        .u32s({1, 2, 3, 4})           // four values
        .u32(25)                      // option word
        .u32(1)                       // +24 mode count
        .u32(1)                       // +0 mode id
        .u32(11)                      // +4 X1
        .u32(12)                      // +8 X2
        .u32(13)                      // +12 X3
        .chars("Long edge", 32)       // +16 name
        .chars("Book", 32)            // +48 second name
        .u32(14)                      // +80 X4 [0x0111]
        .u32s({1, 2, 3, 4});          // limits after the modes [0x011A]
    EXPECT_TRUE(sameBytes(itemBytes(old, 25), g.bytes()));

    Bytes now = compileOk(std::string("format 0x012A\n") + std::string(body).replace(
                                                                  std::string(body).find("x2="), 0, "x5=15 "));
    Golden h;
    h.u32(0x41).u32s({1, 2, 3, 4}).u32(25).u32(1)  // header as above
        .u32(1)                       // +0 mode id
        .u32(11)                      // +4 X1
        .u32(15)                      // +8 X5 [0x012A]
        .u32(12)                      // +12 X2
        .u32(13)                      // +16 X3
        .chars("Long edge", 32)       // +20 name
        .chars("Book", 32)            // +52 second name
        .u32(14)                      // +84 X4
        .u32s({1, 2, 3, 4});          // limits
    EXPECT_TRUE(sameBytes(itemBytes(now, 25), h.bytes()));
}

TEST(ModelGoldenUnits, FinisherBefore011BHasOneListOf16ByteEntries)
{
    Bytes image = compileOk(R"M(
format 0x011A
item 27 Finishers
  finisher id=1 name_id=500 value1=1 value2=2 {
    entry id=3 name_id=503 a=4 b=5
  }
end
)M");
    Golden g;
    g.u32(1)                          // finisher count
        .u32s({1, 500, 1, 2})         // head: id, name id, value 1, value 2
        .u32(1)                       // entry count
        .u32s({3, 503, 4, 5});        // entry: id, name id, two values
    EXPECT_TRUE(sameBytes(itemBytes(image, 27), g.bytes()));
}

TEST(ModelGoldenUnits, FinisherOf011CWithItsExtraLists)
{
    Bytes image = compileOk(R"M(
format 0x011C
item 27 Finishers
  finisher id=1 name_id=500 short_name="FIN" value1=1 value2=2 {
    punch_word=1 stapler_word=2 default_bin=3 extra_values=[1, 2, 3, 4, 5, 6]
    staple id=4 name_id=504 value=5 a=6 b=7
    extra2 id=8 name_id=9 a=10 b=11
    bin id=12 name_id=512 value=13 words=[14] list1=[15] list2=[] tail=[16, 17, 18]
  }
end
)M");
    Golden g;
    g.u32(1)                          // finisher count
        .u32s({1, 500})               // id, name id
        .chars("FIN", 16)             // +8 short name [0x011C]
        .u32s({1, 2})                 // +24 value 1, value 2
        .u32(1)                       // punch word
        .u32(0)                       // punch list: empty
        .u32(2)                       // stapler word
        .u32(1)                       // staple list: one 20-byte entry
        .u32s({4, 504, 5, 6, 7})      //   id, name id, value, a, b
        .u32(0)                       // extra list 1 (only 0x011C): empty
        .u32(1)                       // extra list 2: one 16-byte entry
        .u32s({8, 9, 10, 11})         //   id, name id, a, b
        .u32s({1, 2, 3, 4, 5, 6})     // 24 bytes (only 0x011C)
        .u32(3)                       // default bin index
        .u32(1)                       // bin count
        .u32s({12, 512, 13, 14})      //   16-byte fixed part: id, name id, value, word
        .u32s({1, 15})                //   list of dwords
        .u32(0)                       //   second list: empty
        .u32s({16, 17, 18});          //   closing dwords
    EXPECT_TRUE(sameBytes(itemBytes(image, 27), g.bytes()));
}

TEST(ModelGoldenUnits, FinisherOf0129WithEveryList)
{
    Bytes image = compileOk(R"M(
format 0x0129
item 27 Finishers
  finisher id=2 name_id=501 short_name="FS-1" value1=1 value2=2 f2=3 f3=4 f4=5 name="Finisher" {
    punch_word=0xFFFFFFFF stapler_word=1 default_bin=1
    punch id=6 name_id=506 value=7 x3=8 x4=9 name="2 holes" a=10 b=11 c=12 d=13 e=14
    staple id=15 name_id=515 value=16 x3=17 x4=18 name="Corner" name2="1 staple" a=19 b=20
    bin id=21 name_id=521 value=22 x3=23 x4=24 name="Tray A" words=[1, 2, 3, 4, 5, 6, 7, 8] {
      paper id=9 a=1 b=2 c=3
      entry id=10 a=4 b=5 c=6
      tail=[25, 26, 27]
    }
  }
end
)M");
    Golden g;
    g.u32(1)                                    // finisher count
        .u32s({2, 501})                         // +0 id, name id
        .chars("FS-1", 16)                      // +8 short name
        .u32s({1, 2, 3, 4, 5})                  // +24 F1, value 2, F2, F3, F4
        .chars("Finisher", 32)                  // +44 name [0x0125]
        .u32(0xFFFFFFFF)                        // punch word (-1)
        .u32(1)                                 // punch list: one 72-byte entry
        .u32s({6, 506, 7, 8, 9})                //   id, X1 (name id), X2, X3, X4
        .chars("2 holes", 32)                   //   +20 name
        .u32s({10, 11, 12})                     //   +52 three values
        .u32s({13, 14})                         //   +64 two values
        .u32(1)                                 // stapler word
        .u32(1)                                 // staple list: one 92-byte entry
        .u32s({15, 515, 16, 17, 18})            //   id, X1, X2, X3, X4
        .chars("Corner", 32)                    //   +20 name
        .chars("1 staple", 32)                  //   +52 second name [0x0129]
        .u32s({19, 20})                         //   +84 two values
        .u32(1)                                 // default bin index
        .u32(1)                                 // bin count
        .u32s({21, 521, 22, 23, 24})            //   id, X1, X2, X3, X4
        .chars("Tray A", 32)                    //   +20 name
        .u32s({1, 2, 3, 4, 5, 6, 7, 8})         //   +52 to 84
        .u32(1)                                 //   first list: bin and paper
        .u32s({9, 1, 2, 3})                     //     paper id and three values
        .u32(1)                                 //   second list
        .u32s({10, 4, 5, 6})                    //     id and three values
        .u32s({25, 26, 27});                    //   closing dwords
    EXPECT_TRUE(sameBytes(itemBytes(image, 27), g.bytes()));
}

TEST(ModelGoldenUnits, OutputBinOf0125)
{
    Bytes image = compileOk(R"M(
format 0x0125
item 34 OutputBins
  default=1
  bin id=1 name_id=601 value=2 name="Face down" h1=3 h2=4 head=[5, 6, 7, 8, 9, 10, 11, 12] {
    entry2 id=13 a=14 b=15 c=16
    tail=17 x=18 y=19
  }
end
)M");
    Golden g;
    g.u32(1)                                    // bin count
        .u32(1)                                 // default bin
        .u32s({1, 601, 2})                      // +0 id, name id, value
        .chars("Face down", 32)                 // +12 name [0x0125]
        .u32s({3, 4})                           // +44 two words [0x0125]
        .u32s({5, 6, 7, 8, 9, 10, 11, 12})      // +52 head words [0x011D]
        .u32(0)                                 // first list: empty
        .u32(1)                                 // second list
        .u32s({13, 14, 15, 16})                 //   id and three values
        .u32s({17, 18, 19});                    // closing dwords, x and y last
    EXPECT_TRUE(sameBytes(itemBytes(image, 34), g.bytes()));

    Bytes old = compileOk("format 0x011A\nitem 34 OutputBins\n bin id=1 name_id=2 value=3 x=4 y=5\nend\n");
    EXPECT_TRUE(sameBytes(itemBytes(old, 34), Golden()
                                                   .u32(1)                    // bin count
                                                   .u32(0)                    // default bin
                                                   .u32s({1, 2, 3, 4, 5})     // 20-byte bin
                                                   .bytes()));
}

TEST(ModelGoldenUnits, DiskMemoryPunchModesAndOptionDefaults)
{
    Bytes image = compileOk(R"M(
format 0x0101
item 32 PunchUnits
  unit id=1 name_id=2 a=3 b=4 c=5
end
item 33 FinishingModes
  mode id=1 name_id=2 a=3 b=4
end
item 35 HardDisk
  value=0xFFFF
  option id=1 name_id=2 a=3 b=4
end
item 36 MemoryModules
  values=[1, 2, 3, 4, 5]
  module id=6 name_id=7 a=8 b=9
end
item 37 InstalledOptionDefaults
  set items=[25, 35]
end
)M");
    EXPECT_TRUE(sameBytes(itemBytes(image, 32), Golden().u32(1).u32s({1, 2, 3, 4, 5}).bytes()));  // 20-byte unit
    EXPECT_TRUE(sameBytes(itemBytes(image, 33), Golden().u32(1).u32s({1, 2, 3, 4}).bytes()));     // 16-byte mode
    EXPECT_TRUE(sameBytes(itemBytes(image, 35), Golden()
                                                     .u32(0xFFFF)             // value
                                                     .u32(1)                  // option count
                                                     .u32s({1, 2, 3, 4})      // option
                                                     .bytes()));
    EXPECT_TRUE(sameBytes(itemBytes(image, 36), Golden()
                                                     .u32s({1, 2, 3, 4, 5})   // five values
                                                     .u32(1)                  // module count
                                                     .u32s({6, 7, 8, 9})      // module
                                                     .bytes()));
    EXPECT_TRUE(sameBytes(itemBytes(image, 37), Golden()
                                                     .u32(1)                  // record count
                                                     .u32s({2, 25, 35})       // listed item ids
                                                     .bytes()));
}

}  // namespace
}  // namespace modelgen_test

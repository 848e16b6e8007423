// Device and job items (query info, error reports, job-header items, the
// prior-print check, capability flags, value lists, constraint pairs) and
// the fixed-record items.
#include "k9ptsp_fixture.h"

namespace modeldata::testing {
namespace {

class ExtractDeviceTest : public K9ptspTest {};

TEST_F(ExtractDeviceTest, DeviceItems) {
  const std::string model = Model("0x012F", R"(
item 51 DeviceQueryInfo
  flags=0x200 value=1
  alias value=1 name="K9PT75C"
  alias value=2 name="K9PT 75C"
end
item 53 ErrorReportModes
  flags=1 default=2
  mode id=1 a=1 b=1 c=0 name="None"
  mode id=2 a=2 b=1 c=2 name="Error page"
end
item 76 CapabilityFlags
  flag id=3 value=1
  flag id=5 value=2
end
item 80 ValueList80
  values=[1, 2, 3]
end
item 95 ConstraintPairs
  rule item=205 values=[2, 3]
  rule item=208 values=[1]
end
)");
  const std::string fixedForms = Model("0x0112", R"(
item 51 DeviceQueryInfo
  flags=0x200 value=1
end
item 53 ErrorReportModes
  flags=1 default=2
end
)");
  ExpectAnswers({
      {"51/1", model, 51, 0, 1, 1, Bytes().u32(0x200)},
      {"51/2", model, 51, 0, 2, 1, Bytes().u32(0x200).u32(1)},
      {"51/3 by position", model, 51, 2, 3, 1, Bytes().u32(2).u32(0).text("K9PT 75C", 16)},
      {"51/2 fixed record before 0x0119", fixedForms, 51, 0, 2, 1, Bytes().u32(0x200).u32(1)},
      {"53/1", model, 53, 0, 1, 1, Bytes().u32(1).u32(2)},
      {"53/2", model, 53, 2, 2, 1, Bytes().u16(2).u16(2).u16(1).u16(2).text("Error page", 32)},
      {"53/1 fixed record before 0x0113 leaves bytes 6 and 7", fixedForms, 53, 0, 1, 1,
       Bytes().u32(1).u16(2).fill(2, 0xCD)},
      {"76/1 needs room for every flag, also with an index", model, 76, 5, 1, 1,
       Bytes().u32(5).u32(2).zeros(8)},
      {"80/1", model, 80, 0, 1, 3, Bytes().u16(1).u16(2).u16(3)},
      {"80/1 by value", model, 80, 2, 1, 1, Bytes().u16(2).zeros(4)},
      {"95/1 pairs of every rule", model, 95, 0, 1, 3, Bytes().u16(205).u16(2).u16(205).u16(3).u16(208).u16(1)},
      {"95/1 one rule", model, 95, 208, 1, 1, Bytes().u16(208).u16(1)},
  });
}

TEST_F(ExtractDeviceTest, JobHeaderItems) {
  const std::string model = Model("0x012F", R"(
item 65 PjlItems
  flags=0x40000000 value=1
  pjl item=3 {
    line variant=0 text="JOB"
  }
  pjl item=16 values=[1, 2, 3] {
    line variant=0 text="SET HOLD=OFF"
    line variant=1 text="SET HOLD=PROOF"
  }
  pjl item=20
end
)");
  const std::string fixedForm = Model("0x0120", "item 65 PjlItems\n  flags=0x40000000 value=1\nend\n");
  ExpectAnswers({
      {"65/1", model, 65, 0, 1, 1, Bytes().u32(0x40000000)},
      {"65/2", model, 65, 0, 2, 1, Bytes().u32(0x40000000).u32(1)},
      {"65/3", model, 65, 16, 3, 1, Bytes().u32(16).u32(1).u32(2).u32(3)},
      {"65/4 the lines of one item", model, 65, 16, 4, 2,
       Bytes().u32(16).u32(0).text("SET HOLD=OFF", 56).u32(16).u32(1).text("SET HOLD=PROOF", 56)},
      {"65/4 every line", model, 65, 0, 4, 3,
       Bytes().u32(3).u32(0).text("JOB", 56).u32(16).u32(0).text("SET HOLD=OFF", 56)
           .u32(16).u32(1).text("SET HOLD=PROOF", 56)},
      {"65/2 fixed record before 0x012D", fixedForm, 65, 0, 2, 1, Bytes().u32(0x40000000).u32(1)},
  });
  const ModelImage image = ModelImage::Compile(model);
  std::vector<uint8_t> buffer(64);
  DWORD size = 64;
  EXPECT_EQ(info()(image.get(), 65, 20, 4, buffer.data(), &size, nullptr), ERROR_NOT_FOUND)
      << "an item without lines";
}

TEST_F(ExtractDeviceTest, PriorPrintCheck) {
  const std::string model = Model("0x012F", R"(
item 71 PriorPrintCheck
  flags=1 value=2
  list1 id=1 a=3 b=4 {
    entry key=9 value=5
    entry key=8 value=6
  }
  list1 id=2 a=0 b=0
  list2 id=7 a=7 b=8 {
    entry key=11 value=12
  }
end
)");
  ExpectAnswers({
      {"71/1", model, 71, 0, 1, 1, Bytes().u32(1).u32(2)},
      {"71/2 keys of list 1", model, 71, 0, 2, 2,
       Bytes().u16(9).u16(0).u32(5).u16(1).u16(3).u16(4).u16(0).u16(8).u16(0).u32(6).u16(1).u16(3).u16(4).u16(0)},
      {"71/2 one key", model, 71, 8, 2, 1, Bytes().u16(8).u16(0).u32(6).u16(1).u16(3).u16(4).u16(0)},
      {"71/3", model, 71, 1, 3, 1, Bytes().u16(1).u16(3).u16(4).u16(2).words({9, 8}, 64)},
      {"71/4 list 2 after every record of list 1", model, 71, 0, 4, 1,
       Bytes().u16(11).u16(0).u32(12).u16(7).u16(7).u16(8).u16(0)},
      {"71/5", model, 71, 7, 5, 1, Bytes().u16(7).u16(7).u16(8).u16(1).words({11}, 8)},
  });
  const ModelImage old = ModelImage::Compile(Model("0x0115", "item 13 PrintRate\n  d0=20\nend\n"));
  DWORD size = 0;
  EXPECT_EQ(info()(old.get(), 71, 0, 1, nullptr, &size, nullptr), ERROR_NOT_SUPPORTED);
}

TEST_F(ExtractDeviceTest, FixedRecords) {
  const std::string v11A = Model("0x011A", R"(
item 29 BookletSupport
  d0=1 d4=2 d8=3 d12=4 d16=5
end
item 60 JobMode1
  d0=1 d4=2 d8=3 d12=4 d16=5 d20=6
end
item 73 JobMode2
  d0=1 d4=2
end
)");
  const std::string v11B = Model("0x011B", R"(
item 29 BookletSupport
  d0=1 d4=2 d8=3 d12=4 d20=5 d24=6 d28=7
end
)");
  const std::string v12E = Model("0x012E", R"(
item 60 JobMode1
  d0=1 d4=2 d8=3 d12=4 s16="Proof print" d48=5 d52=6 s56="Proof"
end
item 63 DeptCodeSettings
  d0=5 d4=0 d8=8 d12=4097 s16="Department code"
end
item 78 LevelRange78
  d0=1 d4=2 d8=3 d12=4 d16=5 d20=6
end
item 31 ZoomRange
  d0=1 d4=25 d8=400 d12=4
end
item 44 GrayWeights
  d0=74 d4=155 d8=27
end
item 19 PclXlVersion
  d0=0x20001 d4=1 d8=0
end
)");
  std::string colourItem = "item 55 ColorSettings\n ";
  for (int offset = 0; offset <= 120; offset += 4) colourItem += " d" + std::to_string(offset) + "=" + std::to_string(offset / 4 + 1);
  const std::string colour = Model("0x012F", colourItem + "\nend\n");
  Bytes colourRecord;
  colourRecord.u32(1).u16(2).fill(2, 0xCD).u32(3).u16(4).fill(2, 0xCD).u32(5).u16(6);
  for (int i = 0; i < 9; ++i) colourRecord.u16(static_cast<uint16_t>(7 + i));   // stored 24 .. 56
  colourRecord.u32(16);                                                         // stored 60
  for (int i = 0; i < 10; ++i) colourRecord.u16(static_cast<uint16_t>(17 + i)); // stored 64 .. 100
  colourRecord.u32(27).u16(28).fill(2, 0xCD).u32(29).u16(30).u16(31);
  ExpectAnswers({
      {"29/1 before 0x011B", v11A, 29, 0, 1, 1, Bytes().u32(1).u32(2).u32(3).u32(4)},
      {"29/1 from 0x011B: the later dwords moved", v11B, 29, 0, 1, 1, Bytes().u32(1).u32(2).u32(5).u32(6)},
      {"29/2 from 0x011B leaves bytes 6 and 7", v11B, 29, 0, 2, 1, Bytes().u32(1).u16(7).fill(2, 0xCD)},
      {"60/2 before 0x012E", v11A, 60, 0, 2, 1, Bytes().u32(1).u32(2).u32(3).u32(4).u32(5).u32(6)},
      {"60/2 from 0x012E", v12E, 60, 0, 2, 1, Bytes().u32(1).u32(2).u32(3).u32(4).u32(5).u32(6)},
      {"60/3", v12E, 60, 0, 3, 1,
       Bytes().u32(1).u32(2).u32(3).u32(4).text("Proof print", 32).u32(5).u32(6).text("Proof", 32)},
      {"73/1 from 0x011A", v11A, 73, 0, 1, 1, Bytes().u32(1).u32(2)},
      {"63/2", v12E, 63, 0, 2, 1, Bytes().u32(5).u32(0).u32(8).u32(4097).text("Department code", 32)},
      {"78/1", v12E, 78, 0, 1, 1, Bytes().u32(1).u16(2).u16(3).u16(4).u16(5).u16(6).fill(2, 0xCD)},
      {"31/1", v12E, 31, 0, 1, 1, Bytes().u32(1).u16(25).u16(400)},
      {"31/2", v12E, 31, 0, 2, 1, Bytes().u32(1).u16(4).fill(2, 0xCD)},
      {"44/1", v12E, 44, 0, 1, 1, Bytes().u16(74).u16(155).u16(27).fill(2, 0xCD)},
      {"19/3", v12E, 19, 0, 3, 1, Bytes().u32(0x20001).u32(1).u32(0)},
      {"55/1", colour, 55, 0, 1, 1, colourRecord},
  });
  const ModelImage image = ModelImage::Compile(Model("0x0119", "item 73 JobMode2\nend\n"));
  DWORD size = 0;
  DWORD count = 0xDEADBEEF;
  EXPECT_EQ(info()(image.get(), 73, 0, 1, nullptr, &size, &count), ERROR_NOT_SUPPORTED) << "73/1 before 0x011A";
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace modeldata::testing

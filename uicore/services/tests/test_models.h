// Small model descriptions the tests compile: only the items a test reads.
#pragma once

namespace uicore::testing {

// Papers Letter (1), A4 (9) and a paper 300 of A4 size; a duplex unit with
// margin limits 0.5 inch / 10 mm (defaults) and 2 inches / 50 mm (most);
// watermark support with flag 0x400; department codes asked with a counter;
// the device-query library in the module list.
inline constexpr char kTestModel[] = R"(
format 0x012F
item 1 ModelLibraryName
  text="K9PTSP.DLL"
end
item 2 UiLibraryBaseName
  text="K9PTUI"
end
item 4 ResourceModuleName
  text="K9PTUIRC.DLL"
end
item 7 ModuleList
  module id=1 kind=1 name="QVRXAC32.DLL"
  module id=7 kind=5 name="K9PT%s.INF"
  module id=8 kind=2 name="K9PTUI"
end
item 11 ModelName
  text="K9PT Test"
end
item 20 PaperSizes
  value=0 metric_default=9 inch_default=1 resolution=600
  paper id=1 name_id=2001 p=1 width=2159 length=2794
  paper id=9 name_id=2009 p=1 width=2100 length=2970
  paper id=300 name_id=2300 p=1 width=2100 length=2970
end
item 21 CustomSizeRange
  flags=1
  limits=[2159, 3556, 5100, 8400, 762, 1270, 1800, 3000, 0, 0, 0, 0, 0, 0, 0, 0]
end
item 25 DuplexUnit
  flags=0x2 option=1
  limits=[50, 200, 100, 500]
  mode id=1 x1=2701 name="OFF"
end
item 31 ZoomRange
  d0=1 d4=50 d8=200
end
item 39 DeviceFonts
  flags=0 value=1 extra=0
  font name="Arial" a=0 b=0 name2="Arial" alternate="Helvetica"
end
item 58 WatermarkSupport
  d0=0x401
end
item 63 DeptCodeSettings
  d0=0x71 d4=0 d8=8 d12=4097 s16="Department code"
end
item 71 PriorPrintCheck
  flags=0x1 value=0
end
)";

}  // namespace uicore::testing

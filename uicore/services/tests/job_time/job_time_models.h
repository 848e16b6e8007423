// The part of the job-time tests' model descriptions they all share: the
// format, the model library, the resource module and the model's name.
#pragma once

namespace uicore::testing {

inline constexpr char kJobTimeModelHead[] = R"(
format 0x012F
item 1 ModelLibraryName
  text="K9PTSP.DLL"
end
item 4 ResourceModuleName
  text="K9PTUIRC.DLL"
end
item 11 ModelName
  text="K9PT Test"
end
)";

}  // namespace uicore::testing

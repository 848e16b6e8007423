// The job envelope around a PCL XL stream: Universal Exit Language
// sequences, PJL lines and the stream header line.
#pragma once

#include "testing/pclxl/model.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pclxl {

inline constexpr std::string_view kUel = "\x1B%-12345X";

// Reads a UEL at `pos`; true and pos advanced when it is there.
bool read_uel(std::string_view bytes, size_t& pos);

// Reads PJL lines from `pos` while they begin with "@PJL". With
// `stopAtEnter`, stops after an ENTER LANGUAGE line. A line without an
// end before the data ends is a problem.
void read_pjl_lines(std::string_view bytes, size_t& pos, bool stopAtEnter, std::vector<PjlLine>& out,
                    std::vector<std::string>& problems);

// Parses one PJL line (without "@PJL" and line end).
PjlLine parse_pjl_line(std::string_view text);

// Reads the stream header line ") HP-PCL XL;class;revision;comment" up to
// and including its LF.
bool read_stream_header(std::string_view bytes, size_t& pos, Job& job);

}  // namespace pclxl

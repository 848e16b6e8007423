// Tokenizer of the binary PCL XL stream: values, attribute ids, operators
// and embedded data, read with every length checked against the bytes.
#pragma once

#include "testing/pclxl/model.h"

#include <string_view>

namespace pclxl {

// Reads operations from `pos` until the operator EndSession has been read
// (and its trailing white space), an ESC starts the closing UEL, or the
// bytes end. `bigEndian` for the "(" binding. Problems (unknown tags,
// values without an attribute id, short data) are appended; reading stops
// at the first one that leaves the stream unreadable.
void tokenize(std::string_view bytes, size_t& pos, bool bigEndian, std::vector<Operation>& out,
              std::vector<std::string>& problems);

}  // namespace pclxl

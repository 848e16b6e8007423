// Writes one item's data from its description block and its layout, for
// one format version.
#pragma once

#include <cstdint>
#include <vector>

#include "description.h"
#include "layout.h"

namespace modelgen {

// Appends the bytes of node laid out by layout at format version to out.
// Throws DescriptionError (with the line of the offending field or row) for
// unknown fields and rows, fields the version does not store, and values
// that do not fit their element.
void encodeBlock(const Layout& layout, const Node& node, uint32_t version, std::vector<uint8_t>& out);

}  // namespace modelgen

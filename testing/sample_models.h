// The sample model descriptions of the source tree (resources/models) and
// the edit tests make to them before compiling one.
#pragma once

#include <string>

namespace winplat::testing {

// The text of a sample description; the test fails when there is none.
std::string sample_description(const std::string& file = "k9pt75c.txt");

// The description with item `id` replaced by `block` (a whole "item ..."
// to "end" text), or with the block added when the item is not there. An
// empty block removes the item.
std::string replace_item(const std::string& description, int id, const std::string& block);

}  // namespace winplat::testing

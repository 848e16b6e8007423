// Object identifiers as dotted decimal text ("1.3.6.1.2.1.1.1.0"), the
// form the query records carry, and their comparison.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace devquery {

// Runs of decimal digits are sub-identifiers; any other character ends a
// number and is skipped. Fails (false) for more than `limit` numbers, a
// number above 32 bits, or no number at all.
bool ParseOidText(std::string_view text, std::vector<uint32_t>* subIds, size_t limit = 128);

// "%u" per sub-identifier joined by "."; false when the text would need
// more than `maxChars` characters.
bool FormatOidText(const std::vector<uint32_t>& subIds, std::string* text, size_t maxChars = 255);

// Lexicographic order of sub-identifier sequences (a prefix sorts first):
// negative, zero or positive.
int CompareOids(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

// True when `oid` lies inside the subtree `column`: column is a prefix of
// it, sub-identifier by sub-identifier.
bool OidWithin(const std::vector<uint32_t>& oid, const std::vector<uint32_t>& column);

}  // namespace devquery

#include "oid_text.h"

#include <algorithm>

namespace devquery {

bool ParseOidText(std::string_view text, std::vector<uint32_t>* subIds, size_t limit) {
  subIds->clear();
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] < '0' || text[i] > '9') {
      ++i;
      continue;
    }
    uint64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value = value * 10 + static_cast<uint64_t>(text[i] - '0');
      if (value > UINT32_MAX) return false;
      ++i;
    }
    if (subIds->size() >= limit) return false;
    subIds->push_back(static_cast<uint32_t>(value));
  }
  return !subIds->empty();
}

bool FormatOidText(const std::vector<uint32_t>& subIds, std::string* text, size_t maxChars) {
  std::string out;
  for (size_t i = 0; i < subIds.size(); ++i) {
    if (i > 0) out += '.';
    out += std::to_string(subIds[i]);
    if (out.size() > maxChars) return false;
  }
  *text = std::move(out);
  return true;
}

int CompareOids(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool OidWithin(const std::vector<uint32_t>& oid, const std::vector<uint32_t>& column) {
  return oid.size() >= column.size() && std::equal(column.begin(), column.end(), oid.begin());
}

}  // namespace devquery

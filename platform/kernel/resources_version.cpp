#include "kernel/resources_version.h"

#include "kernel/text.h"

#include <algorithm>

namespace winplat::resources {
namespace {

constexpr size_t kNodeHeader = 6;
constexpr std::u16string_view kRootKey = u"VS_VERSION_INFO";

uint16_t word_at(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

size_t align4(size_t n) { return (n + 3) & ~size_t{3}; }

struct Node {
  size_t start = 0;
  size_t end = 0;  // start + wLength, inside the parent
  size_t keyStart = 0;
  size_t keyLength = 0;  // characters
  size_t valueStart = 0;
  size_t valueBytes = 0;
  UINT valueLength = 0;  // as stored
  bool isText = false;
  size_t childrenStart = 0;
};

// The node at `start`, which must lie inside [start, limit).
bool read_node(const uint8_t* block, size_t start, size_t limit, Node& node) {
  if (limit < start || limit - start < kNodeHeader) return false;
  size_t length = word_at(block + start);
  if (length < kNodeHeader || length > limit - start) return false;
  node.start = start;
  node.end = start + length;
  node.valueLength = word_at(block + start + 2);
  WORD type = word_at(block + start + 4);
  node.isText = type == 1;
  node.keyStart = start + kNodeHeader;
  size_t pos = node.keyStart;
  while (true) {
    if (node.end - pos < 2) return false;  // the key must end inside the node
    if (word_at(block + pos) == 0) break;
    pos += 2;
  }
  node.keyLength = (pos - node.keyStart) / 2;
  pos += 2;
  node.valueStart = std::min(align4(pos), node.end);
  node.valueBytes = node.isText ? size_t{node.valueLength} * 2 : node.valueLength;
  if (node.valueBytes > node.end - node.valueStart) {
    // Some writers count a text value's bytes, not its characters; keep
    // whatever of it lies inside the node.
    if (!node.isText) return false;
    node.valueBytes = (node.end - node.valueStart) & ~size_t{1};
    node.valueLength = static_cast<UINT>(node.valueBytes / 2);
  }
  node.childrenStart = std::min(align4(node.valueStart + node.valueBytes), node.end);
  return true;
}

bool key_is(const uint8_t* block, const Node& node, std::u16string_view key) {
  if (node.keyLength != key.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    if (text::fold(word_at(block + node.keyStart + 2 * i)) != text::fold(key[i])) return false;
  }
  return true;
}

bool find_child(const uint8_t* block, const Node& parent, std::u16string_view key, Node& child) {
  size_t pos = parent.childrenStart;
  while (parent.end - pos >= kNodeHeader) {
    if (!read_node(block, pos, parent.end, child)) return false;
    if (key_is(block, child, key)) return true;
    size_t next = align4(child.end);
    if (next <= pos || next > parent.end) return false;
    pos = next;
  }
  return false;
}

bool read_root(const uint8_t* block, size_t size, Node& root) {
  return block != nullptr && read_node(block, 0, size, root) && key_is(block, root, kRootKey);
}

}  // namespace

size_t version_block_length(const uint8_t* block, size_t size) {
  Node root;
  return read_root(block, size, root) ? root.end : 0;
}

bool find_version_value(const uint8_t* block, size_t size, std::u16string_view path, VersionValue& out) {
  Node node;
  if (!read_root(block, size, node)) return false;
  size_t pos = 0;
  while (pos < path.size()) {
    size_t cut = path.find(u'\\', pos);
    if (cut == std::u16string_view::npos) cut = path.size();
    std::u16string_view key = path.substr(pos, cut - pos);
    pos = cut + 1;
    if (key.empty()) continue;
    Node child;
    if (!find_child(block, node, key, child)) return false;
    node = child;
  }
  out.data = block + node.valueStart;
  out.length = node.valueLength;
  out.isText = node.isText;
  return true;
}

}  // namespace winplat::resources

// Version information blocks (the VERSIONINFO resource), as
// GetFileVersionInfoW copies them and VerQueryValueW walks them.
//
// A block is a tree of nodes; each node, 4-byte aligned from the block's
// start:
//   +0 WORD wLength       bytes of the node with its children
//   +2 WORD wValueLength  characters of a text value, bytes of a binary one
//   +4 WORD wType         1 text, 0 binary
//   +6 WCHAR szKey[]      NUL-terminated, then padding to 4 bytes
//      value              then padding to 4 bytes
//      children           nodes, up to wLength
// The root's key is "VS_VERSION_INFO" and its value the 52-byte
// VS_FIXEDFILEINFO. Every length is checked against the node that holds it.
#pragma once

#include <win/types.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace winplat::resources {

struct VersionValue {
  const uint8_t* data = nullptr;
  UINT length = 0;  // as VerQueryValueW reports it: characters for text, else bytes
  bool isText = false;
};

// The length of the root node when `block` (of `size` bytes) starts a
// well-formed version block; 0 otherwise.
size_t version_block_length(const uint8_t* block, size_t size);

// The value at a path of keys separated by '\' ("\" or "" is the root's
// value), keys compared without regard to case; false when there is none.
// `size` bounds the walk.
bool find_version_value(const uint8_t* block, size_t size, std::u16string_view path, VersionValue& out);

}  // namespace winplat::resources

// The text form of a hive file.
//
//   WINPLAT-REGISTRY 1
//   [SOFTWARE\Microsoft\Internet Explorer]
//   .written=133500000000000000
//   "Version"=sz:"7.0.6002.18005"
//   "Count"=dword:0x0000002A
//   "List"=multi_sz:"a","b"
//   "Blob"=hex(3):01,02,ff
//
// One section per key, parents before children, the root as "[]". Lines
// starting with '.' are the key's attributes (.written: FILETIME ticks,
// .class: a quoted class name). Values keep their order. Names and text
// are UTF-8; inside quotes \\ \" \n \r \t and \xHHHH (a UTF-16 unit) are
// escapes. In key paths '%HHHH' writes a UTF-16 unit that could not stand
// as it is ('%', '[', ']', control characters, lone surrogates). Data that
// are not well-formed text of their type (no terminator, embedded NULs, a
// DWORD of another size) are written as hex with their type number, so
// every value comes back byte for byte. Lines starting with ';' and empty
// lines are ignored.
#pragma once

#include "registry/hive.h"

#include <string>
#include <string_view>

namespace winplat::registry {

std::string write_hive(const Key& root);

// Parses a hive file into root (which must be empty). False, with the
// line number in *badLine, for anything malformed; bounded by the input.
bool read_hive(std::string_view text, Key& root, size_t* badLine = nullptr);

}  // namespace winplat::registry

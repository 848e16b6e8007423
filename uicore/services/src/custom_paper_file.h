// The user's paper file (UDPAPER.DAT): a 32-byte header and one 46-byte
// record per paper, little-endian.
//
//   0  u32  magic 0x56554450 ("PDUV" in the file)
//   4  u16  file version (1)          6  u16  header size (32)
//   8  u16  record size (46)         10  u16  record version (1)
//  12  u16  record count             14  u16  next paper id
//  16  16 zero bytes (any header bytes past 16 are skipped on reading)
//
// Files of another driver may have a 16-byte header or larger records;
// the reader keeps 46 bytes of each.
#pragma once

#include <win/types.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace uicore {

inline constexpr uint32_t kCustomPaperMagic = 0x56554450;
inline constexpr uint16_t kCustomPaperHeaderSize = 32;
inline constexpr uint16_t kCustomPaperItemSize = 46;
inline constexpr size_t kCustomPaperNameBytes = 32;
// No user keeps more than this in a paper file; a larger file is not one.
inline constexpr size_t kMaxCustomPaperFileBytes = 4u << 20;

// One user paper. Sizes in 0.1 mm; the unnamed words are the paper
// dialog's own and are kept as they were read.
struct CustomPaperItem {
  char name[kCustomPaperNameBytes];  // ANSI, NUL-terminated within the field
  int16_t paperId;                   // 32
  uint16_t word34;
  uint16_t word36;
  int16_t width;                     // 38
  uint16_t word40;
  int16_t length;                    // 42
  uint16_t word44;
};

// The record at its byte offsets.
void DecodeCustomPaperItem(const uint8_t* bytes, CustomPaperItem* item);
void EncodeCustomPaperItem(const CustomPaperItem& item, uint8_t* bytes);

struct CustomPaperFile {
  uint16_t nextId = 0;
  std::vector<CustomPaperItem> items;
};

// The first 16 header bytes are those of a paper file this driver reads:
// the magic, file and record version below 2, a header of 16 bytes or more.
bool IsValidCustomPaperHeader(const uint8_t* header16);

// Reads a whole file. false (nothing kept) for a bad header, records
// smaller than 46 bytes, or a count that the file does not hold: a file
// that lies about its size is no paper file. A valid header of record
// version 0 gives no papers. Records with an unterminated name, an id
// below 456 or an id seen before are left out.
bool ParseCustomPaperFile(const uint8_t* data, size_t size, CustomPaperFile* out);

// The file bytes: the 32-byte header and count records of 46 bytes.
std::vector<uint8_t> SerializeCustomPaperFile(const CustomPaperFile& file);

}  // namespace uicore

// The user's font substitution table (FontSubstitutionFile): which
// printer font replaces each TrueType face. The property sheets write it;
// the graphics driver reads it when it prints with the table in use.
//
// File, little-endian: a 20-byte header {magic 0x4D46, header size 20,
// version 1, record count, 0}, then the records of 192 bytes each:
//   0   char[64] TrueType face (ANSI, zero-terminated)
//   64  char[64] printer font (empty: printed as TrueType)
//   128 i32 weight; 132 italic, underline, strike-out, character set
//   136 u32 position in the dialog's table; 140 u32 flags (bit 0: the face
//   may be substituted); 144 48 zero bytes
#pragma once

#include <uicore/model_context.h>

#include <win/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace uicore {

inline constexpr uint32_t kFontSubstitutionMagic = 0x4D46;
inline constexpr uint32_t kFontSubstitutionHeaderSize = 20;
inline constexpr uint32_t kFontSubstitutionVersion = 1;
inline constexpr uint32_t kFontSubstitutionRecordSize = 192;

struct FontSubstitutionRecord {
  char face[64] = {};
  char deviceFont[64] = {};
  int32_t weight = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint32_t position = 0;
  uint32_t flags = 0;  // bit 0: the face may be substituted (ANSI or symbol character set)
  uint8_t reserved[48] = {};

  std::string_view Face() const;
  std::string_view DeviceFont() const;
  void SetDeviceFont(std::string_view name);
};

// The file's bytes for these records.
std::vector<uint8_t> EncodeFontSubstitutionFile(std::span<const FontSubstitutionRecord> records);

// The records of a file's bytes: null when the magic or version is not
// the table's, or the file holds fewer records than its count says. The
// header size and the last header dword are not checked.
std::optional<std::vector<FontSubstitutionRecord>> DecodeFontSubstitutionFile(std::span<const uint8_t> bytes);

// What became of reading the file.
enum class FontFileRead {
  kRead,        // read whole
  kMissing,     // there is no such file
  kIgnored,     // another format or version, or cut short: not a table
  kUnreadable,  // there, but it could not be opened or read now (held by
                // another program, a read error)
};

// Reads the file, sharing it with other readers (a job being printed may
// hold it open too). *records holds the records only after kRead.
FontFileRead ReadFontSubstitutionTable(const std::u16string& path, std::vector<FontSubstitutionRecord>* records);

// 1 with the records when the file was read whole; 0 otherwise, *records
// then empty.
int ReadFontSubstitutionFile(const std::u16string& path, std::vector<FontSubstitutionRecord>* records);

// Writes the records as the file: into a temporary file in the same
// folder (made when it is missing and lies in the user's data folder),
// renamed over the old one once it is complete. 1 on success; on failure
// the old file is left as it was.
int WriteFontSubstitutionFile(const std::u16string& path, std::span<const FontSubstitutionRecord> records);

// The device font of every table entry whose face a file record names
// (the exact face; a later record wins).
void MergeFontSubstitutions(std::vector<FontSubstitutionRecord>& table,
                            std::span<const FontSubstitutionRecord> fromFile);

// What the dialog stores: the entries that differ from the default mapping
// (a face that is also a printer font name maps to that font by default;
// any other face to none), an entry set to the "no substitution" text
// stored with an empty printer font, and the records of faces that are no
// longer installed when they still name a printer font.
std::vector<FontSubstitutionRecord> SelectFontSubstitutionsToStore(
    std::span<const FontSubstitutionRecord> table, std::span<const std::string> deviceFonts,
    std::span<const FontSubstitutionRecord> fromFile, std::string_view noSubstitutionText);

// The file's name for the model: entry 9 of its module list, else
// "QVRXFN.DAT"; empty when the model names a path rather than a file.
std::u16string FontSubstitutionFileName(const ModelContext* context);

// The file's whole path in the user's folder of the model, where the
// graphics driver looks for it; empty when there is none to be had.
std::u16string FontSubstitutionFilePath(const ModelContext* context);

}  // namespace uicore

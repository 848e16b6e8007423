// Font records of the device record: printer (device) fonts from the model
// data and the user's font substitution table.
#pragma once

#include <win/types.h>

namespace pclscript {

// One printer font of the model (a DeviceFonts kind 2 record).
struct DeviceFontEntry {
  char Name[64];        // Windows face name
  char SecondName[32];  // PCL XL font name
  WORD Value;           // PCL symbol set: low word of the record's last dword
};

// One record of the font substitution file, kept as read (192 bytes).
inline constexpr DWORD kSubstitutionRecordSize = 192;
struct FontSubstitutionRecord {
  char FaceName[64];         // Windows face, NUL-terminated ANSI
  char PrinterFontName[64];  // printer font that replaces it
  BYTE Settings[64];         // not read by text output
};
static_assert(sizeof(FontSubstitutionRecord) == kSubstitutionRecordSize);

// A font downloaded to the printer; defined by the font download code.
struct DownloadedFont;

}  // namespace pclscript

// The call into the colour-adjust module W3LNCA.DLL, which lies beside
// the driver but is none of its files: the record it is handed (516
// bytes, little-endian, fields at fixed offsets) and the one export.
//
//   0 "TRVA"  4 size 516  8 0  12 flags (2 aux colour switch, 4 auto
//   colour, 8 no edit permission)  16 current adjust block (48, read back)
//   64 default adjust block (48)  112/116 ICM method and intent (read
//   back in mode 1)  120/124 the printer's default ICM method and intent
//   128/160/192 the module's resource file and two bitmap names (32 bytes
//   each, ANSI)  224 help file path (260, ANSI)  484 32 zero bytes
#pragma once

#include "ui_context.h"

#include <array>
#include <cstdint>

namespace uicore {

inline constexpr size_t kColorAdjustRecordSize = 516;
using ColorAdjustRecord = std::array<uint8_t, kColorAdjustRecordSize>;

// (parent window, record, mode 1, 2 or 3) -> 1 when the user accepted.
using CaColorAdjustFn = int (*)(HWND parent, uint8_t* record, int mode);
inline constexpr char kCaColorAdjust[] = "caColorAdjust";
inline constexpr char16_t kColorAdjustModule[] = u"W3LNCA.DLL";

namespace color_adjust_flag {
inline constexpr uint32_t kAuxColour = 0x2;
inline constexpr uint32_t kAutoColour = 0x4;
inline constexpr uint32_t kReadOnly = 0x8;
}  // namespace color_adjust_flag

ColorAdjustRecord MakeColorAdjustRecord(const UiContext* context, const WorkingDevmode* devmode);

// The mode the module is called in for a colour mode; 0: no call.
int ColorAdjustMode(const WorkingDevmode* devmode);

// What an accepted call gives back: the current block always, the ICM
// pair in mode 1.
void TakeColorAdjustResult(const ColorAdjustRecord& record, int mode, WorkingDevmode* devmode);

// The whole step of the colour-adjust button: the module's four files must
// be in the driver folder (else the user is told the module is missing),
// the module is called and its answer taken. Whether the device mode
// changed.
bool RunColorAdjust(HWND page, UiContext* context);

}  // namespace uicore

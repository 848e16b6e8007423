// Device modes as the spooler keeps them: the wide form's bytes
// (dmSize + dmDriverExtra), converted to and from the ANSI form for the
// A functions the way Windows converts them (names through the ANSI code
// page, the private part copied as it is).
#pragma once

#include <win/devmode.h>
#include <win/types.h>

#include <vector>

namespace winplat::spooler::devmodes {

// Sizes a caller's device mode may declare: at least up to dmFields,
// at most the known public part.
constexpr WORD kMinWideSize = offsetof(DEVMODEW, dmFields) + sizeof(DWORD);
constexpr WORD kMinAnsiSize = offsetof(DEVMODEA, dmFields) + sizeof(DWORD);

// The bytes of a caller's device mode; false (nothing stored) when its
// dmSize is not one a device mode can have. The caller vouches that
// dmSize + dmDriverExtra bytes are readable, as the Windows API asks.
bool take(const DEVMODEW* devmode, std::vector<BYTE>& out);
// An ANSI device mode converted to the wide form.
bool take(const DEVMODEA* devmode, std::vector<BYTE>& out);

// The ANSI form of stored wide bytes (empty in, empty out).
std::vector<BYTE> to_ansi(const std::vector<BYTE>& wide);

// True when stored bytes hold a whole device mode (sizes agree).
bool well_formed(const std::vector<BYTE>& wide);

}  // namespace winplat::spooler::devmodes

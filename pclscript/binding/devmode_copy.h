// Copying device modes of different sizes and versions into each other.
#pragma once

#include <win/devmode.h>

namespace pclscript {

// The specification version a device mode has by its size: 188 bytes
// 0x320, 212 bytes 0x400, 220 bytes 0x401, any other size its own
// dmSpecVersion; 0 for NULL.
WORD devmodeSpecVersion(const DEVMODEW* devmode);

// Copies src into dst as far as both have room: the standard part up to the
// smaller dmSize, the private part (behind dmSize) up to the smaller
// dmDriverExtra. dst keeps its own spec version (by its size), driver
// version, dmSize and dmDriverExtra. Each block must really be dmSize +
// dmDriverExtra bytes. Returns the bytes copied, -1 when either is NULL or
// has no spec version.
int CopyDevmode(const DEVMODEW* src, DEVMODEW* dst);

}  // namespace pclscript

// The standard TCP/IP port monitor keeps each port under
// HKLM\SYSTEM\CurrentControlSet\Control\Print\Monitors\Standard TCP/IP Port\Ports\<port>;
// programs that find a port's address without XcvData read it there.
#pragma once

#include "spooler/ports.h"

#include <win/types.h>

namespace winplat::spooler {

// Writes the port's key and values; a Win32 error.
DWORD publish_tcp_port(const PortRecord& port);
// Removes the port's key (nothing when it is not there).
void withdraw_tcp_port(std::u16string_view name);

}  // namespace winplat::spooler

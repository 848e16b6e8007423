// Ports: the local monitor's built-in ports (FILE:, LPT1-3:, COM1-4:),
// local ports added later (a name that is a Windows path prints into that
// file) and standard TCP/IP ports with their address.
#pragma once

#include <win/types.h>

#include <optional>
#include <string>
#include <vector>

namespace winplat::spooler {

inline constexpr char16_t kLocalMonitor[] = u"Local Port";
inline constexpr char16_t kTcpMonitor[] = u"Standard TCP/IP Port";

enum class PortMonitor { Local, TcpIp };

struct PortRecord {
  std::u16string name;
  PortMonitor monitor = PortMonitor::Local;
  std::u16string address;  // TCP/IP ports
  bool builtIn = false;
};

std::optional<PortRecord> find_port(std::u16string_view name);
std::vector<PortRecord> all_ports();
// Adds a port (takes the store lock); ERROR_ALREADY_EXISTS for a known
// name, ERROR_INVALID_PARAMETER for an empty one.
DWORD add_port(const PortRecord& port);
// ERROR_UNKNOWN_PORT for an unknown port, ERROR_ACCESS_DENIED for a
// built-in one, ERROR_BUSY while a printer uses it.
DWORD delete_port(std::u16string_view name);

// A local port named by a file path ("C:\out\job.prn"): the Windows path
// it prints into. Empty for every other port.
std::u16string port_output_path(const PortRecord& port);

std::optional<PortMonitor> monitor_of_name(std::u16string_view monitorName);

}  // namespace winplat::spooler

/*
 * Joins the fixed list of built-in ports with the ports added later, which live in a record file,
 * and looks them up by name. Adding or deleting reads the added ports, changes that list and
 * rewrites the file whole, all under the store lock. TCP/IP ports are also published in the
 * registry, and a key published for a port that could not be saved is withdrawn.
 */
#include "spooler/ports.h"

#include "kernel/text.h"
#include "spooler/port_registry.h"
#include "spooler/printers.h"
#include "spooler/record_file.h"
#include "spooler/store.h"

#include <win/errors.h>

namespace winplat::spooler {
namespace {

const char16_t* const kBuiltInPorts[] = {u"FILE:", u"LPT1:", u"LPT2:", u"LPT3:",
                                         u"COM1:", u"COM2:", u"COM3:", u"COM4:"};

std::vector<PortRecord> added_ports() {
  std::vector<PortRecord> out;
  RecordFile file;
  if (root().empty() || !read_records(ports_file(), file)) return out;
  for (const auto& s : file.sections) {
    // rfind with position 0 tests for a prefix. The port's name is what follows those 5
    // characters, so "port C:\out.prn" gives C:\out.prn. Sections with no name or an unknown
    // monitor are passed over.
    if (s.name.rfind("port ", 0) != 0) continue;
    PortRecord port;
    port.name = text::from_utf8(s.name.substr(5));
    auto monitor = monitor_of_name(s.text("monitor"));
    if (port.name.empty() || !monitor) continue;
    port.monitor = *monitor;
    port.address = s.text("address");
    out.push_back(std::move(port));
  }
  return out;
}

DWORD save_added(const std::vector<PortRecord>& ports) {
  DWORD error = 0;
  if (!ensure_dirs(error)) return error;
  RecordFile file;
  for (const auto& port : ports) {
    RecordSection& s = file.add("port " + text::to_utf8(port.name));
    s.add_text("monitor", port.monitor == PortMonitor::TcpIp ? kTcpMonitor : kLocalMonitor);
    if (port.monitor == PortMonitor::TcpIp) s.add_text("address", port.address);
  }
  return write_records(ports_file(), file);
}

}  // namespace

std::optional<PortMonitor> monitor_of_name(std::u16string_view monitorName) {
  if (text::iequals(monitorName, kLocalMonitor)) return PortMonitor::Local;
  if (text::iequals(monitorName, kTcpMonitor)) return PortMonitor::TcpIp;
  return std::nullopt;
}

std::vector<PortRecord> all_ports() {
  std::vector<PortRecord> out;
  // Built-in ports come first, so find_port meets them before an added port of the same name.
  for (const char16_t* name : kBuiltInPorts) out.push_back(PortRecord{name, PortMonitor::Local, {}, true});
  for (auto& port : added_ports()) out.push_back(std::move(port));
  return out;
}

std::optional<PortRecord> find_port(std::u16string_view name) {
  for (auto& port : all_ports()) {
    if (text::iequals(port.name, name)) return std::move(port);
  }
  return std::nullopt;
}

DWORD add_port(const PortRecord& port) {
  if (port.name.empty()) return ERROR_INVALID_PARAMETER;
  StoreLock lock;
  // Looked up under the lock, so no other holder can add the same name between this check and the
  // save.
  if (find_port(port.name)) return ERROR_ALREADY_EXISTS;
  if (port.monitor == PortMonitor::TcpIp) {
    if (DWORD error = publish_tcp_port(port)) return error;
  }
  auto ports = added_ports();
  PortRecord added = port;
  added.builtIn = false;
  ports.push_back(std::move(added));
  DWORD error = save_added(ports);
  if (error != ERROR_SUCCESS && port.monitor == PortMonitor::TcpIp) withdraw_tcp_port(port.name);
  return error;
}

DWORD delete_port(std::u16string_view name) {
  StoreLock lock;
  auto port = find_port(name);
  if (!port) return ERROR_UNKNOWN_PORT;
  if (port->builtIn) return ERROR_ACCESS_DENIED;
  for (const auto& printer : all_printers()) {
    if (text::iequals(printer.port, name)) return ERROR_BUSY;
  }
  auto ports = added_ports();
  std::erase_if(ports, [&](const PortRecord& p) { return text::iequals(p.name, name); });
  DWORD error = save_added(ports);
  // The key goes only once the port is out of the file, and under its stored name, as the caller
  // may have spelled it in another case.
  if (error == ERROR_SUCCESS && port->monitor == PortMonitor::TcpIp) withdraw_tcp_port(port->name);
  return error;
}

std::u16string port_output_path(const PortRecord& port) {
  if (port.monitor != PortMonitor::Local || port.builtIn) return {};
  const std::u16string& n = port.name;
  bool drivePath = n.size() > 3 && n[1] == u':' && (n[2] == u'\\' || n[2] == u'/');
  return drivePath ? n : std::u16string();
}

}  // namespace winplat::spooler

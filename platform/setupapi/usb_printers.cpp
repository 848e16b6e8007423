#include "setupapi/usb_printers.h"

#include "kernel/machine.h"
#include "kernel/text.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace winplat::setupapi {
namespace {

// A longer line is no setting of a printer.
constexpr size_t kMaxLine = 8192;
constexpr std::u16string_view kInterfaceGuidText = u"{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";

fs::path ini_path() {
  fs::path root = machine::root();
  return root.empty() ? fs::path() : root / "devices" / "usbprint.ini";
}

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool same_key(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != 0; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return i == a.size() && b[i] == 0;
}

// A number in decimal or 0x hex that fits `limit`; none otherwise.
std::optional<unsigned long> number(const std::string& text, unsigned long limit) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  unsigned long value = std::strtoul(text.c_str(), &end, 0);
  if (end == nullptr || *end != 0 || text[0] == '-' || value > limit) return std::nullopt;
  return value;
}

void apply(UsbPrinter& printer, const std::string& key, const std::string& value) {
  if (same_key(key, "DevicePath")) {
    printer.devicePath = text::from_utf8(value);
  } else if (same_key(key, "PortNumber")) {
    if (auto n = number(value, 0xffffffffUL)) printer.portNumber = static_cast<DWORD>(*n);
  } else if (same_key(key, "DeviceId")) {
    printer.deviceId = value;
  } else if (same_key(key, "LengthPrefix")) {
    if (auto n = number(value, 0xffff)) printer.lengthPrefix = static_cast<WORD>(*n);
  } else if (same_key(key, "LptStatus")) {
    if (auto n = number(value, 0xff)) printer.lptStatus = static_cast<BYTE>(*n);
  } else if (same_key(key, "Present")) {
    printer.present = value != "0";
  }
}

void keep(std::vector<UsbPrinter>& printers, std::optional<UsbPrinter>& section) {
  if (section && is_device_path(section->devicePath)) printers.push_back(std::move(*section));
  section.reset();
}

std::u16string_view rest_of(std::u16string_view path) { return path.substr(4); }

}  // namespace

bool is_device_path(std::u16string_view path) {
  if (path.size() <= 4 || path[0] != u'\\' || path[1] != u'\\' || path[3] != u'\\') return false;
  if (path[2] == u'.') return true;
  if (path[2] != u'?') return false;
  // "\\?\C:\..." and "\\?\UNC\..." are file paths.
  std::u16string_view rest = rest_of(path);
  if (rest.size() >= 2 && rest[1] == u':') return false;
  return !(rest.size() >= 4 && text::iequals(rest.substr(0, 4), u"UNC\\"));
}

std::vector<UsbPrinter> usb_printers() {
  std::vector<UsbPrinter> printers;
  std::ifstream in(ini_path());
  std::optional<UsbPrinter> section;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > kMaxLine) continue;
    line = trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      keep(printers, section);
      section.emplace();
      continue;
    }
    size_t eq = line.find('=');
    if (section && eq != std::string::npos) apply(*section, trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
  }
  keep(printers, section);
  return printers;
}

std::optional<UsbPrinter> find_usb_printer(std::u16string_view path) {
  if (!is_device_path(path)) return std::nullopt;
  for (UsbPrinter& printer : usb_printers()) {
    if (text::iequals(rest_of(printer.devicePath), rest_of(path))) return printer;
  }
  return std::nullopt;
}

std::u16string default_device_path(DWORD portNumber) {
  char serial[32];
  std::snprintf(serial, sizeof serial, "%08u", static_cast<unsigned>(portNumber));
  return u"\\\\?\\usb#vid_0d2b&pid_0101#" + text::from_utf8(serial) + u"#" + std::u16string(kInterfaceGuidText);
}

bool append_usb_printer(const UsbPrinter& printer) {
  fs::path file = ini_path();
  if (file.empty()) return false;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  size_t sections = usb_printers().size();
  std::ofstream out(file, std::ios::app);
  out << "[printer" << sections + 1 << "]\n"
      << "DevicePath=" << text::to_utf8(printer.devicePath) << "\n";
  if (printer.portNumber) out << "PortNumber=" << *printer.portNumber << "\n";
  out << "DeviceId=" << printer.deviceId << "\n";
  if (printer.lengthPrefix) out << "LengthPrefix=" << *printer.lengthPrefix << "\n";
  out << "LptStatus=" << static_cast<unsigned>(printer.lptStatus) << "\n"
      << "Present=" << (printer.present ? 1 : 0) << "\n";
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace winplat::setupapi

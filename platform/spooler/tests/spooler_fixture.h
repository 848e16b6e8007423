// A machine with a printer driver installed from files outside it, and
// helpers for the two-call answers of the spooler.
#pragma once

#include "kernel/machine.h"
#include "kernel/text.h"
#include "testing/machine_fixture.h"

#include <win/windows.h>
#include <win/winplat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace winplat::spooler::testing {

constexpr DWORD kSentinel = 0xDEADBEEF;
constexpr char16_t kDriver[] = u"Test XL Driver";
constexpr char16_t kVersionDir[] = u"C:\\WINDOWS\\system32\\spool\\DRIVERS\\W32X86\\3\\";

inline std::string narrow(std::u16string_view text) { return winplat::text::to_utf8(text); }
inline std::u16string wstr(LPCWSTR text) { return text ? std::u16string(text) : u"(null)"; }

// Closes a printer handle at the end of a scope.
class Printer {
 public:
  Printer() = default;
  explicit Printer(HANDLE handle) : handle_(handle) {}
  ~Printer() {
    if (handle_) ClosePrinter(handle_);
  }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  HANDLE get() const { return handle_; }
  HANDLE* out() { return &handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  HANDLE handle_ = nullptr;
};

class SpoolerTest : public winplat::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    sources_ = machine().root() / "sources";
    std::filesystem::create_directories(sources_);
  }

  // A file outside the C: drive, as an installer's source folder holds it.
  std::filesystem::path host_file(const std::string& name, const std::string& content) {
    std::filesystem::path path = sources_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // A file on the C: drive; its Windows path.
  std::u16string machine_file(const std::string& relative, const std::string& content) {
    std::filesystem::path path = machine().drive_c() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    std::u16string windows = u"C:\\" + winplat::text::from_utf8(relative);
    for (auto& c : windows) {
      if (c == u'/') c = u'\\';
    }
    return windows;
  }

  // Installs kDriver: graphics driver and help file from host paths, the
  // data file from a Windows path, a dependent file by bare name from the
  // driver directory, and the test interface driver TSTSPLUI.DLL (or a
  // plain file without exports).
  BOOL install_driver(bool withInterface) {
    std::u16string graphics = winplat::text::from_utf8(host_file("TSTGC.DLL", "graphics").string());
    std::u16string help = winplat::text::from_utf8(host_file("TSTHELP.HLP", "help").string());
    std::u16string data = machine_file("setup/TSTDATA.DAT", "model data");
    std::ofstream(machine().driver_dir() / "TSTRES.DLL") << "resources";
    std::u16string config = withInterface
                                ? winplat::text::from_utf8((winplat::testing::bin_dir() / "TSTSPLUI.DLL").string())
                                : winplat::text::from_utf8(host_file("TSTUI.DLL", "interface").string());
    std::u16string dependent = std::u16string(u"TSTRES.DLL") + u'\0' + u"TSTHELP.HLP" + u'\0' + u'\0';
    DRIVER_INFO_3W info{};
    info.cVersion = 3;
    info.pName = const_cast<LPWSTR>(kDriver);
    info.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
    info.pDriverPath = graphics.data();
    info.pDataFile = data.data();
    info.pConfigFile = config.data();
    info.pHelpFile = help.data();
    info.pDependentFiles = dependent.data();
    info.pDefaultDataType = const_cast<LPWSTR>(u"RAW");
    return AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&info));
  }

  HANDLE add_printer(const char16_t* name, const char16_t* port = u"LPT1:", DEVMODEW* devmode = nullptr,
                     DWORD attributes = 0) {
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(name);
    info.pPortName = const_cast<LPWSTR>(port);
    info.pDriverName = const_cast<LPWSTR>(kDriver);
    info.pPrintProcessor = const_cast<LPWSTR>(u"WinPrint");
    info.pDatatype = const_cast<LPWSTR>(u"RAW");
    info.pComment = const_cast<LPWSTR>(u"second floor");
    info.pDevMode = devmode;
    info.Attributes = attributes;
    return AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
  }

  // GetPrinterW through its two calls; empty when either fails.
  static std::vector<BYTE> get_printer(HANDLE printer, DWORD level) {
    DWORD needed = 0;
    if (GetPrinterW(printer, level, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
    std::vector<BYTE> buffer(needed, 0xCC);
    if (!GetPrinterW(printer, level, buffer.data(), needed, &needed)) return {};
    return buffer;
  }

  // Pointers of an answer must point into the answer.
  static bool inside(const std::vector<BYTE>& buffer, const void* p) {
    auto* b = static_cast<const BYTE*>(p);
    return b >= buffer.data() && b < buffer.data() + buffer.size();
  }

  // A wide device mode with `extra` private bytes of value `fill`.
  static std::vector<BYTE> make_devmode(const char16_t* name, short paper, WORD extra, BYTE fill) {
    std::vector<BYTE> bytes(sizeof(DEVMODEW) + extra, fill);
    auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
    std::memset(dm, 0, sizeof(DEVMODEW));
    std::memcpy(dm->dmDeviceName, name, std::char_traits<char16_t>::length(name) * 2);
    dm->dmSpecVersion = DM_SPECVERSION;
    dm->dmSize = sizeof(DEVMODEW);
    dm->dmDriverExtra = extra;
    dm->dmFields = DM_PAPERSIZE | DM_FORMNAME;
    dm->dmPaperSize = paper;
    std::memcpy(dm->dmFormName, u"Letter", 14);
    return bytes;
  }

  std::string read_host(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::filesystem::path sources_;
};

// kDriver installed without an interface driver, and the printer "Office"
// on LPT1: open for the whole test.
class OfficePrinterTest : public SpoolerTest {
 protected:
  void SetUp() override {
    SpoolerTest::SetUp();
    ASSERT_TRUE(install_driver(false));
    printer_.reset(new Printer(add_printer(u"Office")));
    ASSERT_TRUE(*printer_);
  }
  HANDLE printer() const { return printer_->get(); }

  std::unique_ptr<Printer> printer_;
};

}  // namespace winplat::spooler::testing

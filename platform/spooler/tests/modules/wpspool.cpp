// WPSPOOL.EXE: a second process on the same machine for the spooler tests.
//
//   WPSPOOL.EXE print PRINTER TEXT   prints TEXT as one job; exits 0, or 1
//                                    when a call failed
//   WPSPOOL.EXE data PRINTER NAME    exits with the REG_DWORD printer data
//                                    value (below 200); 201 when the value
//                                    is missing, 202 when the printer is,
//                                    203 for any other failure
// Any other use exits with 100. Arguments are ASCII; exit codes are kept
// below 256 as the host passes them on.
#include <win/windows.h>

#include <cstring>
#include <string>

namespace {

std::u16string widen(const char* s) {
  std::u16string out;
  for (; *s; ++s) out += static_cast<char16_t>(static_cast<unsigned char>(*s));
  return out;
}

int print(const std::u16string& printerName, const char* text) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(printerName.c_str(), &printer, nullptr)) return 1;
  std::u16string document = u"child job";
  DOC_INFO_1W doc{document.data(), nullptr, nullptr};
  int result = 0;
  DWORD written = 0;
  if (StartDocPrinterW(printer, 1, reinterpret_cast<BYTE*>(&doc)) == 0 ||
      !WritePrinter(printer, const_cast<char*>(text), static_cast<DWORD>(std::strlen(text)), &written) ||
      !EndDocPrinter(printer)) {
    result = 1;
  }
  ClosePrinter(printer);
  return result;
}

int data(const std::u16string& printerName, const std::u16string& name) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(printerName.c_str(), &printer, nullptr)) {
    return GetLastError() == ERROR_INVALID_PRINTER_NAME ? 202 : 203;
  }
  DWORD type = 0, value = 0, needed = 0;
  DWORD error = GetPrinterDataW(printer, name.c_str(), &type, reinterpret_cast<BYTE*>(&value), sizeof value, &needed);
  ClosePrinter(printer);
  if (error != ERROR_SUCCESS) return error == ERROR_FILE_NOT_FOUND ? 201 : 203;
  return type == REG_DWORD && value < 200 ? static_cast<int>(value) : 203;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "print") == 0) return print(widen(argv[2]), argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "data") == 0) return data(widen(argv[2]), widen(argv[3]));
  return 100;
}

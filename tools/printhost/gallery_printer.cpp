#include "gallery_printer.h"

#include "handles.h"
#include "install.h"
#include "modelgen.h"
#include "sample_model_text.h"
#include "wide.h"

#include <win/windows.h>

#include <cstdint>
#include <vector>

namespace printhost {

namespace {

constexpr char16_t kDataFileName[] = u"K9PTGALL.DAT";

// A GetPrinterW / GetPrinterDriverW answer in a block aligned for its record.
template <typename Call>
std::vector<uint64_t> two_call(Call call) {
  DWORD needed = 0;
  call(nullptr, 0, &needed);
  std::vector<uint64_t> block(needed / sizeof(uint64_t) + 1);
  if (!call(reinterpret_cast<LPBYTE>(block.data()), static_cast<DWORD>(block.size() * sizeof(uint64_t)), &needed)) {
    block.clear();
  }
  return block;
}

Status write_windows_file(const std::u16string& path, const std::vector<uint8_t>& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return win32_failure("CreateFileW(\"" + narrow(path) + "\")");
  DWORD written = 0;
  const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  if (!ok || written != bytes.size()) return win32_failure("WriteFile(\"" + narrow(path) + "\")");
  return std::nullopt;
}

}  // namespace

Status add_variant_printer(const std::u16string& basePrinter, const std::u16string& name, const ModelEdits& edits) {
  std::string text = kSampleModelText;
  for (const auto& [from, to] : edits) {
    const size_t at = text.find(from);
    if (at == std::string::npos) return failure("the gallery's model", "the sample model has no \"" + from + "\"");
    text.replace(at, from.size(), to);
  }
  const modelgen::Result model = modelgen::compile(text, "gallery model");
  if (!model.ok()) return failure("the gallery's model", model.error);
  CreateDirectoryW(kSetupFolder, nullptr);
  const std::u16string dataFile = std::u16string(kSetupFolder) + u"\\" + kDataFileName;
  if (Status s = write_windows_file(dataFile, model.bytes)) return s;

  PrinterHandle base;
  if (!OpenPrinterW(basePrinter.c_str(), base.put(), nullptr)) {
    return win32_failure("OpenPrinterW(\"" + narrow(basePrinter) + "\")");
  }
  std::vector<uint64_t> driverBlock = two_call([&](LPBYTE out, DWORD size, DWORD* needed) {
    return GetPrinterDriverW(base.get(), nullptr, 3, out, size, needed);
  });
  if (driverBlock.empty()) return win32_failure("GetPrinterDriverW(\"" + narrow(basePrinter) + "\", 3)");
  DRIVER_INFO_3W driver = *reinterpret_cast<const DRIVER_INFO_3W*>(driverBlock.data());
  std::u16string driverName = name;
  std::u16string data = dataFile;
  driver.pName = driverName.data();
  driver.pDataFile = data.data();
  if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver))) {
    return win32_failure("AddPrinterDriverW(\"" + narrow(name) + "\")");
  }

  std::vector<uint64_t> printerBlock = two_call([&](LPBYTE out, DWORD size, DWORD* needed) {
    return GetPrinterW(base.get(), 2, out, size, needed);
  });
  if (printerBlock.empty()) return win32_failure("GetPrinterW(\"" + narrow(basePrinter) + "\", 2)");
  PRINTER_INFO_2W info = *reinterpret_cast<const PRINTER_INFO_2W*>(printerBlock.data());
  std::u16string printerName = name;
  info.pPrinterName = printerName.data();
  info.pDriverName = driverName.data();
  info.pShareName = nullptr;
  info.pDevMode = nullptr;  // the new model's defaults
  info.pSecurityDescriptor = nullptr;
  PrinterHandle added(AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info)));
  if (!added) return win32_failure("AddPrinterW(\"" + narrow(name) + "\")");
  return std::nullopt;
}

void remove_variant_printer(const std::u16string& name) {
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
  PrinterHandle printer;
  if (OpenPrinterW(name.c_str(), printer.put(), &access)) DeletePrinter(printer.get());
  printer.reset();
  DeletePrinterDriverW(nullptr, nullptr, name.c_str());
  DeleteFileW((std::u16string(kSetupFolder) + u"\\" + kDataFileName).c_str());
}

}  // namespace printhost

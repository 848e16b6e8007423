// libFuzzer target of the readers of the Windows spooler's copies: the
// input is a shadow file and a spool file (a u32 length of the shadow
// part first). Both are written into a machine of the fuzzer's own and
// read by the XP and NT 4 readers, every page's EMF included.
#include "spool/nt_readers.h"

#include <win/windows.h>
#include <win/winplat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr char kFolder[] = "C:\\data\\";
constexpr DWORD kJob = 7;

bool write(const std::string& path, const uint8_t* data, size_t size) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool whole = WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
  CloseHandle(file);
  return whole;
}

void readAll(emfprint::EmfJobReader& reader) {
  reader.SetFolder(kFolder);
  if (!reader.Open(kJob, 0x1)) return;
  for (DWORD page = 1; page <= reader.GetPageCount(); ++page) {
    if (!reader.GetPageDevmode(page)) __builtin_trap();
    reader.GetPageEmf(page);
  }
}

char g_folder[] = "/tmp/emfprint-fuzz-XXXXXX";

// The fuzzer's machine goes when the run ends.
void removeMachine() {
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char* folder = g_folder;
  if (mkdtemp(folder) == nullptr) return 0;
  std::atexit(removeMachine);
  WinplatMachineOptions options;
  winplat_default_machine_options(&options);
  winplat_create_machine(folder, &options);
  setenv("WINPLAT_MACHINE", folder, 1);
  CreateDirectoryA("C:\\data", nullptr);
  CreateDirectoryA("C:\\data\\spool", nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const size_t shadow = data[0] | (data[1] << 8) | (size_t{data[2]} << 16);
  if (shadow > size - 4) return 0;
  // Message boxes answer at once with their default button.
  winplat_clear_message_boxes();
  for (bool nt4 : {false, true}) {
    if (!write("C:\\data\\spool\\XLE00007.SHD", data + 4, shadow) ||
        !write("C:\\data\\spool\\XLE00007.SPL", data + 4 + shadow, size - 4 - shadow)) {
      return 0;
    }
    if (nt4) {
      emfprint::EmfJobReaderNT4 reader;
      readAll(reader);
    } else {
      emfprint::EmfJobReaderXP reader;
      readAll(reader);
    }
  }
  return 0;
}

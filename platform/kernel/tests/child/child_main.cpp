// WPCHILD.EXE: the program the process, mapping and registry tests start.
//
//   WPCHILD.EXE exit N             exits with N
//   WPCHILD.EXE sleep MS           sleeps, then exits with 0
//   WPCHILD.EXE argv ...           writes its argv to <machine>/child-argv.txt
//                                  (each argument followed by a NUL byte)
//   WPCHILD.EXE env NAME           writes the variable's value (NUL-ended) to
//                                  <machine>/child-env.txt; exits 1 unset
//   WPCHILD.EXE mapping NAME       opens the named mapping, reads the dword
//                                  at 0 and stores it + 1 at offset 4;
//                                  exits 0, 2 without the mapping, 3 without
//                                  a view
//   WPCHILD.EXE regget KEY VALUE   exits with the REG_DWORD value KEY\VALUE of
//                                  HKEY_CURRENT_USER; 200 when it cannot
//   WPCHILD.EXE regset KEY VALUE N stores N there as a REG_DWORD; exits 0
// Any other use exits with 100.
#include <win/windows.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::u16string widen(const char* s) {
  std::u16string out;
  for (; *s; ++s) out += static_cast<char16_t>(static_cast<unsigned char>(*s));
  return out;
}

int write_argv(int argc, char** argv) {
  const char* machine = std::getenv("WINPLAT_MACHINE");
  if (machine == nullptr) return 101;
  std::ofstream out(std::string(machine) + "/child-argv.txt", std::ios::binary);
  for (int i = 0; i < argc; ++i) out.write(argv[i], static_cast<std::streamsize>(std::strlen(argv[i]) + 1));
  return out ? 0 : 102;
}

int write_variable(const char* name) {
  const char* machine = std::getenv("WINPLAT_MACHINE");
  if (machine == nullptr) return 101;
  const char* value = std::getenv(name);
  if (value == nullptr) return 1;
  std::ofstream out(std::string(machine) + "/child-env.txt", std::ios::binary);
  out.write(value, static_cast<std::streamsize>(std::strlen(value) + 1));
  return out ? 0 : 102;
}

int serve_mapping(const char* name) {
  std::u16string wide = widen(name);
  HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, reinterpret_cast<LPCWSTR>(wide.c_str()));
  if (mapping == nullptr) return 2;
  auto* view = static_cast<DWORD*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (view == nullptr) {
    CloseHandle(mapping);
    return 3;
  }
  view[1] = view[0] + 1;
  UnmapViewOfFile(view);
  CloseHandle(mapping);
  return 0;
}

int registry_get(const char* key, const char* value) {
  std::u16string k = widen(key);
  std::u16string v = widen(value);
  HKEY h = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, reinterpret_cast<LPCWSTR>(k.c_str()), 0, KEY_READ, &h) != ERROR_SUCCESS)
    return 200;
  DWORD data = 0;
  DWORD size = sizeof data;
  DWORD type = 0;
  LONG rc = RegQueryValueExW(h, reinterpret_cast<LPCWSTR>(v.c_str()), nullptr, &type,
                             reinterpret_cast<BYTE*>(&data), &size);
  RegCloseKey(h);
  return rc == ERROR_SUCCESS && type == REG_DWORD ? static_cast<int>(data) : 200;
}

int registry_set(const char* key, const char* value, const char* number) {
  std::u16string k = widen(key);
  std::u16string v = widen(value);
  HKEY h = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<LPCWSTR>(k.c_str()), 0, nullptr, 0, KEY_WRITE,
                      nullptr, &h, nullptr) != ERROR_SUCCESS)
    return 200;
  auto data = static_cast<DWORD>(std::atoi(number));
  LONG rc = RegSetValueExW(h, reinterpret_cast<LPCWSTR>(v.c_str()), 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&data), sizeof data);
  RegCloseKey(h);
  return rc == ERROR_SUCCESS ? 0 : 200;
}

}  // namespace

// The mode is the first argument that names one, so that a program path
// split at its blanks (an unquoted "C:\Program Files\...") still works.
int main(int argc, char** argv) {
  static const char* const kModes[] = {"exit", "sleep", "argv", "env", "mapping", "regget", "regset"};
  int m = 1;
  for (; m < argc; ++m) {
    bool known = false;
    for (const char* mode : kModes) known = known || std::strcmp(argv[m], mode) == 0;
    if (known) break;
  }
  if (m >= argc) return 100;
  std::string mode = argv[m];
  int rest = argc - m - 1;
  if (mode == "argv") return write_argv(argc, argv);
  if (mode == "regget" && rest == 2) return registry_get(argv[m + 1], argv[m + 2]);
  if (mode == "regset" && rest == 3) return registry_set(argv[m + 1], argv[m + 2], argv[m + 3]);
  if (rest != 1) return 100;
  const char* arg = argv[m + 1];
  if (mode == "exit") return std::atoi(arg);
  if (mode == "sleep") {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(arg)));
    return 0;
  }
  if (mode == "env") return write_variable(arg);
  if (mode == "mapping") return serve_mapping(arg);
  return 100;
}

// The module loader: finding module files by Windows name, reference
// counts and entry points, exports by name, decorated name and ordinal,
// module file names and handles. The modules are the small test modules
// of tests/modules/, copied into the test's machine folder.
#include "kernel/machine.h"
#include "kernel/tests/module_fixture.h"

#include <win/windows.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace winplat::testing;

namespace {

// Reads the path through the count the call returns, not up to a terminator, so a failed call,
// which returns 0, gives an empty string. A null module asks for the main program's path.
std::u16string module_file_name(HMODULE module) {
  WCHAR buffer[MAX_PATH + 1];
  DWORD length = GetModuleFileNameW(module, buffer, MAX_PATH + 1);
  return std::u16string(buffer, length);
}

class ModulesTest : public ModuleTest {};

// One module is reached by three spellings: a full path in mixed case, the path with the installed
// letters, and a path relative to the current directory without an extension. The path reported
// stays that of the first load.
TEST_F(ModulesTest, LoadsByWindowsPathInOtherLetterCase) {
  install("TSTMOD1.DLL", kDriverFolder, "TSTMOD1.DLL");
  const char16_t* asked = u"c:\\windows\\SYSTEM32\\Spool\\drivers\\W32X86\\3\\tstmod1.dll";
  HMODULE module = LoadLibraryW(asked);
  ASSERT_NE(module, nullptr) << GetLastError();
  // The path is the one it was loaded by, made full, in the letters asked
  // (the drive letter upper-cased).
  std::string reported = "C:\\windows\\SYSTEM32\\Spool\\drivers\\W32X86\\3\\tstmod1.dll";
  EXPECT_EQ(narrow(module_file_name(module)), reported);
  auto add = GetProcAddressAs<int (*)(int, int)>(module, "TstAdd");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);

  // The same file by another spelling and by a relative path is the same module.
  EXPECT_EQ(LoadLibraryW((std::u16string(kDriverPath) + u"TSTMOD1.DLL").c_str()), module);
  // The next load asks for a relative path, so the current directory must be the spool folder
  // first: joined to it, drivers\w32x86\3\TstMod1 lands on the installed file.
  winplat::machine::set_current_directory(u"C:\\WINDOWS\\system32\\spool");
  EXPECT_EQ(LoadLibraryW(u"drivers\\w32x86\\3\\TstMod1"), module);  // ".dll" added
  winplat::machine::set_current_directory(u"C:\\");
  // Three loads succeeded above, so three frees are needed. The log then holds a single attach and
  // a single detach, which shows that the two repeated loads only raised the count.
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(log(), (std::vector<std::string>{"one attach " + reported, "one detach " + reported}));
}

// Separates a name that leads to no file from a file that is there but cannot be loaded. The
// broken files are made by hand in the driver folder, and the table then asks for them one after
// another.
TEST_F(ModulesTest, LoadFailuresSetTheWindowsErrors) {
  fs::path driverDir = machine().driver_dir();
  std::ofstream(driverDir / "NOTELF.DLL") << "MZ this is no module";
  // An ELF file whose start is there but whose program headers are not.
  {
    // Takes the first 200 bytes of a real module, so the file passes a check of its first bytes
    // and has to be refused at a later step. Only the bytes really read are written out.
    std::ifstream in(winplat::testing::bin_dir() / "TSTMOD1.DLL", std::ios::binary);
    std::vector<char> head(200);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(driverDir / "CUT.DLL", std::ios::binary).write(head.data(), in.gcount());
  }
  // A folder with a module's name must count as no module at all, so its row expects
  // ERROR_MOD_NOT_FOUND and not ERROR_BAD_EXE_FORMAT.
  fs::create_directories(driverDir / "FOLDER.DLL");
  // NOTELF.DLL is asked for in lower case: ERROR_BAD_EXE_FORMAT shows that the file was found
  // whatever its case and then refused, with or without the data-file flag. The last row names a
  // library that does load elsewhere, so its error can come only from the flag value.
  struct Row {
    const char16_t* name;
    DWORD flags;
    DWORD error;
  } rows[] = {
      {u"C:\\WINDOWS\\system32\\spool\\drivers\\w32x86\\3\\MISSING.DLL", 0, ERROR_MOD_NOT_FOUND},
      {u"C:\\NoSuchFolder\\TSTMOD1.DLL", 0, ERROR_MOD_NOT_FOUND},
      {u"NOSUCH.DLL", 0, ERROR_MOD_NOT_FOUND},
      {u"D:\\TSTMOD1.DLL", 0, ERROR_MOD_NOT_FOUND},
      {u"C:\\WINDOWS\\system32\\spool\\drivers\\w32x86\\3\\FOLDER.DLL", 0, ERROR_MOD_NOT_FOUND},
      {u"C:\\WINDOWS\\system32\\spool\\drivers\\w32x86\\3\\notelf.dll", 0, ERROR_BAD_EXE_FORMAT},
      {u"C:\\WINDOWS\\system32\\spool\\drivers\\w32x86\\3\\notelf.dll", LOAD_LIBRARY_AS_DATAFILE,
       ERROR_BAD_EXE_FORMAT},
      {u"C:\\WINDOWS\\system32\\spool\\drivers\\w32x86\\3\\CUT.DLL", 0, ERROR_BAD_EXE_FORMAT},
      {u"", 0, ERROR_MOD_NOT_FOUND},
      {u"kernel32.dll", 0x80000000, ERROR_INVALID_PARAMETER},
  };
  for (const auto& row : rows) {
    // The sentinel is set again before each call, so an error left by the previous row cannot pass
    // for the one expected here.
    SetLastError(kSentinel);
    EXPECT_EQ(LoadLibraryExW(row.name, nullptr, row.flags), nullptr) << narrow(row.name);
    EXPECT_EQ(GetLastError(), row.error) << narrow(row.name);
  }
  SetLastError(kSentinel);
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // No entry point ran during these failures, since a test module that got as far as its entry
  // point would have left a line in the log.
  EXPECT_TRUE(log().empty());
}

// Follows one module through two loads and two frees, then tries the dead handle, then loads the
// file again. The log length tells at each stage whether the entry point ran.
TEST_F(ModulesTest, ReferenceCountsDecideWhenTheEntryPointDetaches) {
  install("TSTMOD1.DLL", kDriverFolder, "TSTMOD1.DLL");
  std::u16string path = std::u16string(kDriverPath) + u"TSTMOD1.DLL";
  HMODULE first = LoadLibraryW(path.c_str());
  ASSERT_NE(first, nullptr);
  HMODULE second = LoadLibraryW(path.c_str());
  EXPECT_EQ(second, first);
  EXPECT_EQ(log().size(), 1u);  // one attach for both loads

  // The count goes from 2 to 1, so nothing is logged and the module can still be found by name.
  // The free further down takes it to 0 and brings the detach line.
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(log().size(), 1u);
  EXPECT_EQ(GetModuleHandleW(u"tstmod1.dll"), first);

  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(log(), (std::vector<std::string>{"one attach " + narrow(path), "one detach " + narrow(path)}));

  // The freed handle names nothing any more.
  SetLastError(kSentinel);
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  SetLastError(kSentinel);
  EXPECT_EQ(GetProcAddress(first, "TstAdd"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(GetModuleHandleW(u"tstmod1.dll"), nullptr);

  // Loaded again, it attaches again under a new handle.
  HMODULE again = LoadLibraryW(path.c_str());
  ASSERT_NE(again, nullptr);
  // A new load must not reuse the old handle value; otherwise a caller still holding the freed
  // handle would silently reach the new module.
  EXPECT_NE(again, first);
  EXPECT_TRUE(FreeLibrary(again));
  // Four lines in all: attach and detach from the first life of the module, attach and detach from
  // the second.
  EXPECT_EQ(log().size(), 4u);
}

// TSTNEST.DLL calls LoadLibraryW and FreeLibrary inside its own entry point, so the loader has to
// accept calls from the thread that is already loading or freeing. A non-recursive lock held round
// the entry point would hang here.
TEST_F(ModulesTest, EntryPointMayLoadAndFreeOtherLibraries) {
  // TSTNEST.DLL asks for TSTMOD1.DLL by bare name, so the inner module goes into system32, which
  // the search covers. The printer-driver folder is not part of that search.
  install("TSTMOD1.DLL", "WINDOWS/system32", "TSTMOD1.DLL");
  install("TSTNEST.DLL", kDriverFolder, "TSTNEST.DLL");
  std::u16string nestPath = std::u16string(kDriverPath) + u"TSTNEST.DLL";
  HMODULE nest = LoadLibraryW(nestPath.c_str());
  ASSERT_NE(nest, nullptr) << GetLastError();
  HMODULE inner = GetModuleHandleW(u"TSTMOD1.DLL");
  EXPECT_NE(inner, nullptr);
  EXPECT_TRUE(FreeLibrary(nest));
  // GetModuleHandleW above took no reference, so the one held by TSTNEST.DLL was the last. Its
  // FreeLibrary on detach unloads the inner module too.
  EXPECT_EQ(GetModuleHandleW(u"TSTMOD1.DLL"), nullptr);
  std::string innerPath = "C:\\WINDOWS\\system32\\TSTMOD1.DLL";
  // The order follows from the nested entry point: on attach it loads the inner module before it
  // logs, and on detach it logs before it frees. The inner module's lines therefore enclose the
  // outer one's.
  EXPECT_EQ(log(), (std::vector<std::string>{
                       "one attach " + innerPath,
                       "nest attach " + narrow(nestPath),
                       "nest detach " + narrow(nestPath),
                       "one detach " + innerPath,
                   }));
}

// The module's entry point answers FALSE to attach and TRUE to anything else. The load must then
// give null with ERROR_DLL_INIT_FAILED and leave nothing behind that a lookup by name could find.
TEST_F(ModulesTest, EntryPointAnsweringFalseFailsTheLoad) {
  install("TSTFAIL.DLL", kDriverFolder, "TSTFAIL.DLL");
  std::u16string path = std::u16string(kDriverPath) + u"TSTFAIL.DLL";
  SetLastError(kSentinel);
  EXPECT_EQ(LoadLibraryW(path.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  // Windows detaches the module it could not attach, then unloads it.
  EXPECT_EQ(log(), (std::vector<std::string>{"fail attach " + narrow(path), "fail detach " + narrow(path)}));
  EXPECT_EQ(GetModuleHandleW(u"TSTFAIL.DLL"), nullptr);
}

// The module names its entry point DllInitialize through WIN_DLL_ENTRY_POINT. The two "entry"
// lines in the log prove that this function was called for both attach and detach, although no
// DllMain exists in it.
TEST_F(ModulesTest, EntryPointOfAnotherName) {
  install("TSTENTRY.DLL", kDriverFolder, "TSTENTRY.DLL");
  std::u16string path = std::u16string(kDriverPath) + u"TSTENTRY.DLL";
  HMODULE module = LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(log(), (std::vector<std::string>{"entry attach " + narrow(path), "entry detach " + narrow(path)}));
}

TEST_F(ModulesTest, GetProcAddressByNameDecoratedNameAndOrdinal) {
  install("TSTMOD1.DLL", kDriverFolder, "TSTMOD1.DLL");
  HMODULE module = LoadLibraryW((std::u16string(kDriverPath) + u"TSTMOD1.DLL").c_str());
  ASSERT_NE(module, nullptr);
  // The two plain lookups give the addresses that the table compares with, so an alias passes only
  // if it leads to the very same function.
  FARPROC add = GetProcAddress(module, "TstAdd");
  FARPROC callback = GetProcAddress(module, "PropPageCallback");
  ASSERT_NE(add, nullptr);
  ASSERT_NE(callback, nullptr);
  // Decoration is stripped to reach the plain export: "_PropPageCallback@12" becomes
  // PropPageCallback. Ordinal 4 takes two steps, from the number to the decorated name in the
  // module's table and from there to the function. Ordinal 7 is in the table but names no export,
  // so it fails like ordinal 2, which is not listed. LoadLibraryW and malloc guard against a
  // lookup that also searches the libraries a module depends on, as dlsym does.
  struct Row {
    const char* label;
    LPCSTR name;
    FARPROC expected;  // null: not found, ERROR_PROC_NOT_FOUND
  } rows[] = {
      {"decorated stdcall name", "_PropPageCallback@12", callback},
      {"decorated without underscore", "PropPageCallback@12", callback},
      {"fastcall decoration", "@TstAdd@8", add},
      {"ordinal 1", MAKEINTRESOURCEA(1), add},
      {"ordinal 4 names a decorated export", MAKEINTRESOURCEA(4), callback},
      {"ordinal whose name is missing", MAKEINTRESOURCEA(7), nullptr},
      {"ordinal not in the table", MAKEINTRESOURCEA(2), nullptr},
      {"ordinal 0", MAKEINTRESOURCEA(0), nullptr},
      {"missing export", "TstNotThere", nullptr},
      {"names are case-sensitive", "tstadd", nullptr},
      {"decoration that is not a number", "_TstAdd@x", nullptr},
      {"platform function the module does not define", "LoadLibraryW", nullptr},
      {"C library function the module does not define", "malloc", nullptr},
  };
  for (const auto& row : rows) {
    SetLastError(kSentinel);
    FARPROC found = GetProcAddress(module, row.name);
    EXPECT_EQ(found, row.expected) << row.label;
    // A successful lookup must leave the last error alone, so the sentinel is expected back
    // wherever a function was found.
    EXPECT_EQ(GetLastError(), row.expected != nullptr ? kSentinel : static_cast<DWORD>(ERROR_PROC_NOT_FOUND))
        << row.label;
  }
  // Calls through the pointer as well, to show that the decorated name leads to a usable function:
  // message 2 comes back as 2 + 100 = 102.
  auto call = GetProcAddressAs<UINT (*)(HWND, UINT, void*)>(module, "_PropPageCallback@12");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call(nullptr, 2, nullptr), 102u);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ModulesTest, GetModuleFileNameSizeProtocol) {
  install("TSTMOD1.DLL", kDriverFolder, "TSTMOD1.DLL");
  std::u16string path = std::u16string(kDriverPath) + u"TSTMOD1.DLL";
  HMODULE module = LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr);
  const DWORD length = static_cast<DWORD>(path.size());
  // The path has 54 characters. A size of 55 just holds it with its terminator; 54 cuts it to 53
  // characters and returns 54; 5 leaves "C:\W" and a terminator. Size 0 leaves no room even for a
  // terminator.
  struct Row {
    DWORD size;
    DWORD result;
    DWORD error;          // kSentinel: unchanged
    DWORD charsWritten;   // characters of the path before the terminator
  } rows[] = {
      {MAX_PATH, length, kSentinel, length},
      {length + 1, length, kSentinel, length},
      // Too small: cut and terminated, the result is the size (Vista and later).
      {length, length, ERROR_INSUFFICIENT_BUFFER, length - 1},
      {5, 5, ERROR_INSUFFICIENT_BUFFER, 4},
      {1, 1, ERROR_INSUFFICIENT_BUFFER, 0},
      {0, 0, ERROR_INSUFFICIENT_BUFFER, 0},
  };
  for (const auto& row : rows) {
    // The buffer is longer than the largest size passed and filled with '#', so a write beyond the
    // permitted size shows up as a changed character.
    std::u16string buffer(MAX_PATH + 2, u'#');
    SetLastError(kSentinel);
    DWORD result = GetModuleFileNameW(module, buffer.data(), row.size);
    EXPECT_EQ(result, row.result) << "size " << row.size;
    EXPECT_EQ(GetLastError(), row.error) << "size " << row.size;
    if (row.size > 0) {
      EXPECT_EQ(buffer.substr(0, row.charsWritten), path.substr(0, row.charsWritten)) << "size " << row.size;
      EXPECT_EQ(buffer[row.charsWritten], u'\0') << "size " << row.size;
    }
    // Nothing is written past the terminator or the size.
    size_t untouched = row.size > length ? length + 1 : row.size;
    EXPECT_EQ(buffer[untouched], u'#') << "size " << row.size;
  }
  SetLastError(kSentinel);
  WCHAR buffer[MAX_PATH];
  // A handle value that was never given out must be refused with 0 and an error, not followed as a
  // pointer.
  EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(0x12340000), buffer, MAX_PATH), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_TRUE(FreeLibrary(module));
}

// Three files share one name in different letter case, in system32, WINDOWS and the current
// directory. The winner is deleted after each round, so the next load has to fall through to the
// next folder.
TEST_F(ModulesTest, BareNamesFollowTheSearchOrder) {
  // The main program is outside the machine, so its folder is system32.
  install("TSTMOD1.DLL", "WINDOWS/system32", "SEARCH.DLL");
  install("TSTMOD2.DLL", "WINDOWS", "search.dll");
  install("TSTMOD2.DLL", "work", "Search.Dll");
  // Tells the copies apart by content, not by path: TSTMOD1.DLL answers "one". A module without
  // the export gives "?", so the comparison fails plainly and no null pointer is called.
  auto tag_of = [](HMODULE module) {
    auto tag = GetProcAddressAs<const char* (*)()>(module, "TstModuleTag");
    return tag == nullptr ? std::string("?") : std::string(tag());
  };
  winplat::machine::set_current_directory(u"C:\\work");

  HMODULE module = LoadLibraryW(u"search");  // ".dll" is added
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(tag_of(module), "one");
  // The folder comes from the search and the file name from the caller: "search" with ".dll"
  // added, not the SEARCH.DLL that is on disk.
  EXPECT_EQ(narrow(module_file_name(module)), "C:\\WINDOWS\\system32\\search.dll");
  // The module has to be gone before the next round. A bare name that matches a loaded library
  // gives that library, and the search of the folders would not be tested.
  EXPECT_TRUE(FreeLibrary(module));

  fs::remove(machine().drive_c() / "WINDOWS/system32/SEARCH.DLL");
  module = LoadLibraryW(u"SEARCH.DLL");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(narrow(module_file_name(module)), "C:\\WINDOWS\\SEARCH.DLL");
  EXPECT_TRUE(FreeLibrary(module));

  fs::remove(machine().drive_c() / "WINDOWS/search.dll");
  module = LoadLibraryW(u"search.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(narrow(module_file_name(module)), "C:\\work\\search.dll");
  EXPECT_TRUE(FreeLibrary(module));
  winplat::machine::set_current_directory(u"C:\\");
}

// A bare name is compared with the loaded modules before the folders are searched. The second load
// therefore succeeds and takes a reference, which is why two frees follow.
TEST_F(ModulesTest, BareNameOfALoadedLibraryGivesThatLibrary) {
  install("TSTMOD1.DLL", kDriverFolder, "TSTMOD1.DLL");
  HMODULE module = LoadLibraryW((std::u16string(kDriverPath) + u"TSTMOD1.DLL").c_str());
  ASSERT_NE(module, nullptr);
  // Not in any folder of the search order, but loaded under that file name.
  EXPECT_EQ(LoadLibraryW(u"tstmod1"), module);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_TRUE(FreeLibrary(module));
  // The same call now fails: with the module unloaded only the folder search is left, and the
  // driver folder is not in it.
  EXPECT_EQ(LoadLibraryW(u"tstmod1"), nullptr);
}

TEST_F(ModulesTest, GetModuleHandleByNameAndPath) {
  install("TSTMOD1.DLL", kDriverFolder, "TSTMOD1.DLL");
  std::u16string path = std::u16string(kDriverPath) + u"TSTMOD1.DLL";
  HMODULE module = LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr);
  // A bare name matches on the file name, with or without ".dll", but a name with a path must
  // match the whole path. C:\WINDOWS\TSTMOD1.DLL is therefore not found, although a module of that
  // file name is loaded.
  struct Row {
    const char16_t* name;
    HMODULE expected;
  } rows[] = {
      {u"TSTMOD1.DLL", module},
      {u"tstmod1", module},
      {u"c:\\windows\\system32\\spool\\drivers\\w32x86\\3\\tstmod1.dll", module},
      {u"C:\\WINDOWS\\TSTMOD1.DLL", nullptr},
      {u"TSTMOD2.DLL", nullptr},
  };
  for (const auto& row : rows) {
    SetLastError(kSentinel);
    EXPECT_EQ(GetModuleHandleW(row.name), row.expected) << narrow(row.name);
    EXPECT_EQ(GetLastError(), row.expected != nullptr ? kSentinel : static_cast<DWORD>(ERROR_MOD_NOT_FOUND))
        << narrow(row.name);
  }
  // GetModuleHandle takes no reference.
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(GetModuleHandleW(u"TSTMOD1.DLL"), nullptr);
}

TEST_F(ModulesTest, MainProgramModule) {
  HMODULE program = GetModuleHandleW(nullptr);
  ASSERT_NE(program, nullptr);
  std::u16string path = module_file_name(nullptr);
  EXPECT_EQ(module_file_name(program), path);
  // The host's link supplies the program's real file name and its host folder is dropped, because
  // the program is reported as if it lay in system32.
  std::string expected = "C:\\WINDOWS\\system32\\" + fs::read_symlink("/proc/self/exe").filename().string();
  EXPECT_EQ(narrow(path), expected);
  // The test program has no extension: a trailing dot keeps ".dll" from
  // being added, as on Windows.
  EXPECT_EQ(GetModuleHandleW(winplat::text::from_utf8(expected + ".").c_str()), program);
}

// System libraries are asked for by names for which the test installs no file. Bare name, full
// path and a lookup without extension must agree on one handle, and the exports must be the
// functions this program itself calls.
TEST_F(ModulesTest, SystemModulesAreThePlatformLibrary) {
  HMODULE kernel = LoadLibraryW(u"KERNEL32.DLL");
  ASSERT_NE(kernel, nullptr);
  EXPECT_EQ(LoadLibraryW(u"C:\\WINDOWS\\system32\\kernel32.dll"), kernel);
  EXPECT_EQ(GetModuleHandleW(u"kernel32"), kernel);
  EXPECT_EQ(narrow(module_file_name(kernel)), "C:\\WINDOWS\\system32\\kernel32.dll");
  EXPECT_EQ(GetProcAddressAs<DWORD (*)()>(kernel, "GetLastError"), &GetLastError);
  SetLastError(kSentinel);
  // malloc is present in the process but is no kernel32 export, so the lookup must be limited to
  // what the named library offers.
  EXPECT_EQ(GetProcAddress(kernel, "malloc"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  // Each system DLL is a module of its own.
  HMODULE spooler = LoadLibraryW(u"winspool.drv");
  ASSERT_NE(spooler, nullptr);
  EXPECT_NE(spooler, kernel);
  // They stay loaded whatever is freed.
  EXPECT_TRUE(FreeLibrary(kernel));
  EXPECT_TRUE(FreeLibrary(kernel));
  EXPECT_EQ(GetProcAddressAs<DWORD (*)()>(kernel, "GetLastError"), &GetLastError);
}

// A data-file load gives a handle that FreeLibrary accepts but that the export, name and file-name
// calls do not know. The empty log shows that no entry point ran, neither on load nor on free.
TEST_F(ModulesTest, DataFileLoadRunsNoCode) {
  install("TSTMOD1.DLL", kDriverFolder, "TSTMOD1.DLL");
  std::u16string path = std::u16string(kDriverPath) + u"TSTMOD1.DLL";
  HMODULE data = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(data, nullptr);
  // As on Windows, a data file is not in the loader's list of modules.
  SetLastError(kSentinel);
  EXPECT_EQ(GetProcAddress(data, "TstAdd"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(GetModuleHandleW(u"TSTMOD1.DLL"), nullptr);
  WCHAR buffer[MAX_PATH];
  EXPECT_EQ(GetModuleFileNameW(data, buffer, MAX_PATH), 0u);
  EXPECT_TRUE(FreeLibrary(data));
  EXPECT_TRUE(log().empty());

  // A data-file load of a loaded library gives the library.
  HMODULE library = LoadLibraryW(path.c_str());
  ASSERT_NE(library, nullptr);
  // This load counts as a reference to the library already there, so it takes two frees to detach:
  // after the first the log still has one line, after the second it has two.
  EXPECT_EQ(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE), library);
  EXPECT_TRUE(FreeLibrary(library));
  EXPECT_EQ(log().size(), 1u);  // still attached
  EXPECT_TRUE(FreeLibrary(library));
  EXPECT_EQ(log().size(), 2u);
}

}  // namespace

// The A calls on a double-byte machine: names in code page 932.
class ModulesAnsiTest : public ModuleTest {
 protected:
  // In code page 932 a character may take two bytes, so bytes and characters must be counted
  // apart: the path used below has 19 bytes but 17 characters.
  void Configure(WinplatMachineOptions& options) override { options.ansiCodePage = 932; }
};

TEST_F(ModulesAnsiTest, AnsiNamesAndTheSizeProtocolInBytes) {
  install("TSTMOD1.DLL", "\xe6\x97\xa5\xe6\x9c\xac", "TSTMOD1.DLL");  // C:\日本 (UTF-8 on the host)
  const char* path = "C:\\\x93\xfa\x96\x7b\\TSTMOD1.DLL";                  // the same in Shift-JIS
  HMODULE module = LoadLibraryA(path);
  ASSERT_NE(module, nullptr) << GetLastError();
  EXPECT_EQ(LoadLibraryExA("c:\\\x93\xfa\x96\x7b\\tstmod1", nullptr, 0), module);
  EXPECT_EQ(GetModuleHandleA("TSTMOD1.DLL"), module);
  const DWORD length = static_cast<DWORD>(std::strlen(path));  // 19 bytes
  // Sizes and results are in bytes. With size 5 there is room for four bytes and a terminator, but
  // the fourth is the first half of a character, so the text stops after three. With size 6 the
  // whole character fits.
  struct Row {
    DWORD size;
    DWORD result;
    DWORD error;
    const char* text;
  } rows[] = {
      {MAX_PATH, length, kSentinel, path},
      {length, length, ERROR_INSUFFICIENT_BUFFER, "C:\\\x93\xfa\x96\x7b\\TSTMOD1.DL"},
      // Four bytes would end inside the first double-byte character.
      {5, 5, ERROR_INSUFFICIENT_BUFFER, "C:\\"},
      {6, 6, ERROR_INSUFFICIENT_BUFFER, "C:\\\x93\xfa"},
  };
  for (const auto& row : rows) {
    char buffer[MAX_PATH + 1];
    // The '#' filling leaves no zero bytes behind, so the string comparison below succeeds only if
    // the call wrote a terminator right after the cut text.
    std::memset(buffer, '#', sizeof buffer);
    SetLastError(kSentinel);
    EXPECT_EQ(GetModuleFileNameA(module, buffer, row.size), row.result) << "size " << row.size;
    EXPECT_EQ(GetLastError(), row.error) << "size " << row.size;
    EXPECT_STREQ(buffer, row.text) << "size " << row.size;
  }
  // Two frees for the two loads, LoadLibraryA and LoadLibraryExA; GetModuleHandleA added no
  // reference.
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_TRUE(FreeLibrary(module));
}

// Resources: what windres compiled from tests/modules/tstmod.rc, read back
// through FindResource, LoadResource, LoadString and the version calls,
// compared with the bytes the script describes; and damaged images.
#include "kernel/resources_image.h"
#include "kernel/resources_version.h"
#include "kernel/tests/module_fixture.h"
#include "kernel/tests/modules/tstmod_ids.h"

#include <win/windows.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <iomanip>
#include <vector>

namespace fs = std::filesystem;
using namespace winplat::testing;
using winplat::resources::ResourceImage;

namespace {

// Little-endian record bytes written field by field, for golden images.
class Bytes {
 public:
  // Each writer returns the object itself, so a record can be written as one chain in the order of
  // its fields.
  Bytes& byte(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  // The low byte goes first whatever the byte order of the host; dword(), text() and ordinal() all
  // build on this.
  Bytes& word(uint16_t v) { return byte(v & 0xFF).byte(v >> 8); }
  Bytes& dword(uint32_t v) { return word(v & 0xFFFF).word(v >> 16); }
  // A UTF-16 text with its terminator.
  Bytes& text(std::u16string_view s) {
    for (char16_t c : s) word(c);
    return word(0);
  }
  // The leading 0xFFFF says that a number follows where a text could stand, as for a resource
  // type, a resource name or a window class.
  Bytes& ordinal(uint16_t v) { return word(0xFFFF).word(v); }
  // Pads relative to the start of this object's bytes, so a structure must begin at offset 0 or at
  // another multiple of 4 for its fields to line up.
  Bytes& align4() {
    while (bytes_.size() % 4 != 0) byte(0);
    return *this;
  }
  // Refers to the object's own storage, so the result holds only while the object lives and
  // nothing more is written to it.
  const std::vector<uint8_t>& get() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Where two byte blocks first differ, with a few bytes of each around it.
std::string first_difference(const std::vector<uint8_t>& expected, const uint8_t* actual, size_t actualSize) {
  // Only the common length is compared byte by byte. If one block is the beginning of the other,
  // the loop ends at the shorter size, and the size test below still reports a difference there.
  size_t common = std::min(expected.size(), actualSize);
  size_t at = 0;
  while (at < common && expected[at] == actual[at]) ++at;
  if (at == common && expected.size() == actualSize) return "identical";
  std::ostringstream out;
  out << "sizes " << expected.size() << " (expected) and " << actualSize << "; first difference at offset 0x"
      << std::hex << at << ":";
  // Prints at most 12 bytes from the difference on, and none for a block that ends there. The hex
  // mode set above still applies, but the width lasts for one output only and is set again for
  // each byte. The int makes the stream print a number instead of a character.
  auto dump = [&](const char* label, const uint8_t* p, size_t n) {
    out << "\n  " << label;
    for (size_t i = at; i < std::min(n, at + 12); ++i) out << ' ' << std::setw(2) << std::setfill('0') << int{p[i]};
  };
  dump("expected", expected.data(), expected.size());
  dump("actual  ", actual, actualSize);
  return out.str();
}

// The dialog template IDD_PLAIN as the script describes it.
std::vector<uint8_t> plain_dialog() {
  // The header fields follow one another without padding; only the controls start on 4-byte
  // boundaries, which is why each of them begins with align4().
  Bytes b;
  // DLGTEMPLATE
  b.dword(0x80C800C0);  // DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, DS_SETFONT for FONT
  b.dword(0);           // extended style
  // Must equal the number of control blocks written below, or a reader would stop early or run
  // past the end.
  b.word(4);            // controls
  b.word(10).word(20).word(200).word(100);  // x, y, cx, cy
  b.word(0);            // no menu
  b.word(0);            // the dialog class
  b.text(u"Plain");     // CAPTION
  // These fields belong to the template only because its style has DS_SETFONT; without that bit a
  // reader would take them for the first control.
  b.word(8).text(u"MS Shell Dlg");  // FONT
  // LTEXT "Name:", IDC_STATIC, 7, 9, 40, 8
  b.align4().dword(0x50020000);  // WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT
  // The id is a WORD in this form, so IDC_STATIC, which is -1, becomes 0xFFFF. The extended style
  // follows the style here, the other way round from the extended template.
  b.dword(0).word(7).word(9).word(40).word(8).word(0xFFFF);
  b.ordinal(0x0082).text(u"Name:").word(0);  // Static, title, no creation data
  // EDITTEXT 1001, 50, 7, 100, 14, ES_AUTOHSCROLL
  b.align4().dword(0x50810080);  // WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL
  b.dword(0).word(50).word(7).word(100).word(14).word(1001);
  // An empty text is still written as a lone terminator; leaving it out would shift the fields
  // that follow.
  b.ordinal(0x0081).text(u"").word(0);  // Edit
  // DEFPUSHBUTTON "OK", IDOK, 40, 80, 50, 14
  b.align4().dword(0x50010001);  // WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON
  b.dword(0).word(40).word(80).word(50).word(14).word(1);  // IDOK
  b.ordinal(0x0080).text(u"OK").word(0);  // Button
  // CONTROL "", 1002, UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ARROWKEYS, 150, 7, 10, 14
  b.align4().dword(0x50000022);  // WS_CHILD | WS_VISIBLE | the given styles
  b.dword(0).word(150).word(7).word(10).word(14).word(1002);
  // windres writes class names upper-cased; window classes compare
  // without regard to case.
  b.text(u"MSCTLS_UPDOWN32").text(u"").word(0);
  return b.get();
}

// The dialog template IDD_EXTENDED as the script describes it.
std::vector<uint8_t> extended_dialog() {
  // The 0xFFFF in the second word tells this form from the plain one, which has the high half of
  // its style at that place.
  Bytes b;
  // DLGTEMPLATEEX
  b.word(1).word(0xFFFF);  // version, signature
  b.dword(0);              // help id
  b.dword(0x00000400);     // WS_EX_CONTEXTHELP
  b.dword(0x80C000C0);     // DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION
  b.word(3);               // controls
  b.word(0).word(0).word(180).word(60);
  b.word(0).word(0);       // no menu, the dialog class
  b.text(u"Extended");
  b.word(9).word(400).byte(0).byte(1).text(u"Segoe UI");  // size, weight, italic, charset, face
  // AUTOCHECKBOX "Check", 1101, 7, 7, 80, 10
  b.align4().dword(0).dword(0).dword(0x50010003);  // help id, ex style, WS_TABSTOP | BS_AUTOCHECKBOX
  // Position and size stay WORDs, but the id is a DWORD in this form, so the class that follows
  // starts two bytes later than in a plain control.
  b.word(7).word(7).word(80).word(10).dword(1101);
  b.ordinal(0x0080).text(u"Check").word(0);
  // COMBOBOX 1102, 7, 20, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
  b.align4().dword(0).dword(0).dword(0x50210003);
  b.word(7).word(20).word(80).word(60).dword(1102);
  b.ordinal(0x0085).text(u"").word(0);  // ComboBox
  // PUSHBUTTON "Cancel", IDCANCEL, 120, 40, 50, 14
  b.align4().dword(0).dword(0).dword(0x50010000);
  b.word(120).word(40).word(50).word(14).dword(2);  // IDCANCEL
  b.ordinal(0x0080).text(u"Cancel").word(0);
  return b.get();
}

// Installs TSTMOD1.DLL, the module with resources, for each test and keeps the path under which
// the Windows calls can open it.
class ResourcesTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    path_ = install_driver("TSTMOD1.DLL");
  }
  const std::u16string& path() const { return path_; }

  void set_locale(const char* lcid) {
    // Appends, so settings already in the file stay. The stream is a temporary that closes at the
    // end of the statement, so the line is on disk when the caller goes on to load a module.
    std::ofstream(machine().root() / "machine.ini", std::ios::app) << "Locale=" << lcid << "\n";
  }

  // The bytes of a resource found with FindResourceW.
  static std::vector<uint8_t> resource_bytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
    // A resource that is not found gives an empty vector, so a test can compare the result
    // directly. The bytes are copied and stay usable after the module has been freed.
    HRSRC found = FindResourceW(module, name, type);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(module, found);
    auto* data = static_cast<const uint8_t*>(LockResource(loaded));
    DWORD size = SizeofResource(module, found);
    return data == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(data, data + size);
  }

 private:
  std::u16string path_;
};

TEST_F(ResourcesTest, DialogTemplatesReadBackByteForByte) {
  HMODULE module = LoadLibraryW(path().c_str());
  ASSERT_NE(module, nullptr);
  // The expected bytes come from the two builders above and not from the module, so a mistake in
  // the lookup or in the stored template shows.
  struct Row {
    WORD id;
    std::vector<uint8_t> expected;
  } rows[] = {{IDD_PLAIN, plain_dialog()}, {IDD_EXTENDED, extended_dialog()}};
  for (const auto& row : rows) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(row.id), RT_DIALOG);
    ASSERT_NE(found, nullptr) << row.id;
    auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    ASSERT_NE(data, nullptr);
    DWORD size = SizeofResource(module, found);
    // Compares the description instead of the bytes themselves, so that a failure prints the
    // offset and the bytes on both sides.
    EXPECT_EQ(first_difference(row.expected, data, size), "identical") << "dialog " << row.id;
    // Templates are read with WORD and DWORD fields in place.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % 4, 0u);
  }
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ResourcesTest, LoadStringCopiesTruncatesAndTerminates) {
  HMODULE module = LoadLibraryW(path().c_str());
  ASSERT_NE(module, nullptr);
  // The text of 19 characters needs a bufferMax of 20; with 19 it is cut to 18, and with 1 only
  // the terminator is left. A block holds 16 strings, and its number is id / 16 + 1: id 4 falls
  // into block 1, which exists, id 50 into block 4, which does not, and the last id, 65535, into
  // block 4096.
  struct Row {
    UINT id;
    int bufferMax;
    int result;
    const char16_t* text;  // the buffer afterwards
  } rows[] = {
      {IDS_HELLO, 64, 5, u"Hello"},
      {IDS_SENTENCE, 64, 19, u"The quick brown fox"},
      {IDS_SENTENCE, 20, 19, u"The quick brown fox"},
      {IDS_SENTENCE, 19, 18, u"The quick brown fo"},  // cut to bufferMax - 1 and terminated
      {IDS_SENTENCE, 10, 9, u"The quick"},
      {IDS_SENTENCE, 1, 0, u""},
      {IDS_EMPTY, 64, 0, u""},
      {IDS_UMLAUT, 64, 5, u"Gr\u00fc\u00dfe"},
      {IDS_JAPANESE, 64, 3, u"\u65e5\u672c\u8a9e"},
      {IDS_ERROR, 64, 5, u"Error"},       // block 7
      {IDS_LAST, 64, 4, u"last"},         // the last id, block 4096
      {4, 64, 0, u""},                    // a hole in a block that exists
      {IDS_GERMAN_ONLY, 64, 0, u""},      // the English block 1 has no string 3
      {50, 64, 0, u""},                   // no such block
      {0x10000, 64, 0, u""},              // beyond every block
  };
  for (const auto& row : rows) {
    // Longer than the largest bufferMax, so the element at that index exists in each row and still
    // holds its filler if the call kept to its limit.
    std::u16string buffer(80, u'#');
    int result = LoadStringW(module, row.id, buffer.data(), row.bufferMax);
    EXPECT_EQ(result, row.result) << "id " << row.id << " max " << row.bufferMax;
    EXPECT_EQ(narrow(buffer.c_str()), narrow(row.text)) << "id " << row.id << " max " << row.bufferMax;
    EXPECT_EQ(buffer[static_cast<size_t>(row.bufferMax)], u'#') << "written past bufferMax, id " << row.id;
  }
  SetLastError(kSentinel);
  WCHAR buffer[8];
  // A missing string returns 0 just as an empty one does, so the last error is checked here as
  // well.
  EXPECT_EQ(LoadStringW(module, 50, buffer, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // A null buffer with a size above 0 gives 0 instead of a write through the null pointer.
  EXPECT_EQ(LoadStringW(module, IDS_HELLO, nullptr, 8), 0);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ResourcesTest, LoadStringWithoutBufferSizeGivesPointerIntoTheResource) {
  HMODULE module = LoadLibraryW(path().c_str());
  ASSERT_NE(module, nullptr);
  const WCHAR* text = nullptr;
  // With bufferMax 0 the buffer argument is taken as the address of a pointer, hence the cast. The
  // call stores where the text lies and returns its length.
  int length = LoadStringW(module, IDS_SENTENCE, reinterpret_cast<LPWSTR>(&text), 0);
  ASSERT_EQ(length, 19);
  ASSERT_NE(text, nullptr);
  // The length is passed on because strings in a table are counted and need not end in a NUL.
  EXPECT_EQ(narrow(std::u16string_view(text, 19)), "The quick brown fox");
  // The pointer lies in the string-table block itself (block 2 holds 16..31).
  HRSRC block = FindResourceW(module, MAKEINTRESOURCEW(IDS_SENTENCE / 16 + 1), RT_STRING);
  auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, block)));
  auto* at = reinterpret_cast<const uint8_t*>(text);
  // The lower bound is strict because the block begins with a length word, ahead of the first
  // character. The pointer is good only while the module is loaded, so the check comes before
  // FreeLibrary.
  EXPECT_TRUE(at > data && at < data + SizeofResource(module, block));
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ResourcesTest, StringTablesFollowTheMachineLanguage) {
  // The locale is written before the module is loaded and its first string looked up.
  set_locale("0x0407");
  HMODULE module = LoadLibraryW(path().c_str());
  ASSERT_NE(module, nullptr);
  WCHAR buffer[64];
  EXPECT_EQ(LoadStringW(module, IDS_HELLO, buffer, 64), 5);
  EXPECT_EQ(narrow(buffer), "Hallo");
  // The language is chosen for a whole block, not for a single string. Block 1 exists in both
  // languages and only the German one has this string, so the same id gives an empty text when the
  // English block is used.
  EXPECT_EQ(LoadStringW(module, IDS_GERMAN_ONLY, buffer, 64), 11);
  EXPECT_EQ(narrow(buffer), "Nur deutsch");
  // A block the language lacks comes in the English one.
  EXPECT_EQ(LoadStringW(module, IDS_SENTENCE, buffer, 64), 19);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ResourcesTest, FindResourceByOrdinalNameAndLanguage) {
  HMODULE module = LoadLibraryW(path().c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(resource_bytes(module, MAKEINTRESOURCEW(IDR_BLOB), RT_RCDATA),
            (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 'a', 'b'}));
  // A name made of # and digits stands for that number, so both spellings must lead to the same
  // bytes.
  EXPECT_EQ(resource_bytes(module, u"#300", RT_RCDATA), resource_bytes(module, MAKEINTRESOURCEW(300), RT_RCDATA));
  // Text names and types are matched without regard to case; the same type is found as TSTTYPE in
  // the rows below.
  EXPECT_EQ(resource_bytes(module, u"tstData", u"TstType"), (std::vector<uint8_t>{'x', 'y', 'z', 0}));

  // The error names the level at which the search ends, in the order type, name, language. RT_MENU
  // fails at the type, dialog 999 at the name, and string block 1 in Japanese at the language,
  // because a language asked for by number is not replaced by another one.
  struct Row {
    const char* label;
    LPCWSTR type;
    LPCWSTR name;
    WORD language;  // 0: FindResourceW
    DWORD error;    // NO_ERROR: found
  } rows[] = {
      {"German string block", RT_STRING, MAKEINTRESOURCEW(1), 0x0407, NO_ERROR},
      {"English string block", RT_STRING, MAKEINTRESOURCEW(1), 0x0409, NO_ERROR},
      {"language neutral searches", RT_STRING, MAKEINTRESOURCEW(2), 0, NO_ERROR},
      {"no Japanese", RT_STRING, MAKEINTRESOURCEW(1), 0x0411, ERROR_RESOURCE_LANG_NOT_FOUND},
      {"no such type", RT_MENU, MAKEINTRESOURCEW(1), 0, ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"no such name", RT_DIALOG, MAKEINTRESOURCEW(999), 0, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"no such text name", u"TSTTYPE", u"OTHER", 0, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"no type", nullptr, MAKEINTRESOURCEW(1), 0, ERROR_INVALID_PARAMETER},
  };
  for (const auto& row : rows) {
    SetLastError(kSentinel);
    HRSRC found = FindResourceExW(module, row.type, row.name, row.language);
    EXPECT_EQ(found != nullptr, row.error == NO_ERROR) << row.label;
    // A search that succeeds must leave the sentinel in place.
    EXPECT_EQ(GetLastError(), row.error == NO_ERROR ? kSentinel : row.error) << row.label;
  }
  // The German block holds the German text.
  HRSRC german = FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(1), 0x0407);
  auto* block = static_cast<const uint8_t*>(LockResource(LoadResource(module, german)));
  ASSERT_NE(block, nullptr);
  // Each string is a length word followed by its characters. Bytes 0 and 1 are the zero length of
  // string 0, byte 2 is the low byte of the next length, and byte 6 tells Hallo from Hello.
  EXPECT_EQ(block[2], 5);    // string 0 empty, string 1 of 5 characters
  EXPECT_EQ(block[4], 'H');
  EXPECT_EQ(block[6], 'a');
  // FALSE is the success result of this call.
  EXPECT_EQ(FreeResource(LoadResource(module, german)), FALSE);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ResourcesTest, ResourceHandlesBelongToTheirModule) {
  HMODULE module = LoadLibraryW(path().c_str());
  ASSERT_NE(module, nullptr);
  HMODULE bare = LoadLibraryW(install_driver("TSTMOD2.DLL").c_str());
  ASSERT_NE(bare, nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDR_BLOB), RT_RCDATA);
  ASSERT_NE(found, nullptr);

  SetLastError(kSentinel);
  // The module has no resources at all, which is reported with another error than a type missing
  // among existing resources.
  EXPECT_EQ(FindResourceW(bare, MAKEINTRESOURCEW(IDR_BLOB), RT_RCDATA), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
  SetLastError(kSentinel);
  // The handle is a good one but comes from the other module; module and handle must belong
  // together.
  EXPECT_EQ(LoadResource(bare, found), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
  // The handle of a resource is checked against the module's own.
  HRSRC other = FindResourceW(module, MAKEINTRESOURCEW(IDD_PLAIN), RT_DIALOG);
  SetLastError(kSentinel);
  // One byte past a real handle: an address close to a true one must not pass for it.
  EXPECT_EQ(LoadResource(module, reinterpret_cast<HRSRC>(reinterpret_cast<char*>(other) + 1)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // An address on the stack lies outside the module's resources and gives the size 0.
  EXPECT_EQ(SizeofResource(module, reinterpret_cast<HRSRC>(&found)), 0u);
  SetLastError(kSentinel);
  // A module handle that was never given out must be refused, not followed as a pointer.
  EXPECT_EQ(FindResourceW(reinterpret_cast<HMODULE>(0x12340000), MAKEINTRESOURCEW(1), RT_RCDATA), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(FreeLibrary(bare));
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ResourcesTest, DataFileGivesResourcesWithoutRunningTheModule) {
  // Opened this way, the module must give the same strings and templates as when it is loaded to
  // run.
  HMODULE data = LoadLibraryExW(path().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(data, nullptr);
  WCHAR buffer[16];
  EXPECT_EQ(LoadStringW(data, IDS_HELLO, buffer, 16), 5);
  EXPECT_EQ(narrow(buffer), "Hello");
  EXPECT_EQ(resource_bytes(data, MAKEINTRESOURCEW(IDD_PLAIN), RT_DIALOG), plain_dialog());
  EXPECT_TRUE(FreeLibrary(data));
  // The version calls read the file as a data file too.
  EXPECT_NE(GetFileVersionInfoSizeW(path().c_str(), nullptr), 0u);
  // The empty log is the sign that neither the data file nor the version call ran code of the
  // module.
  EXPECT_EQ(log().size(), 0u);
}

TEST_F(ResourcesTest, MainProgramResources) {
  WCHAR buffer[64];
  // A null module stands for the running program, so this text comes from the test program itself.
  // The handle of the main module must lead to the same string.
  EXPECT_EQ(LoadStringW(nullptr, 1, buffer, 64), 19);
  EXPECT_EQ(narrow(buffer), "Kernel test program");
  EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), 1, buffer, 64), 19);
}

TEST_F(ResourcesTest, VersionInformation) {
  // Starts with the sentinel, so the 0 expected below shows that the call wrote to it.
  DWORD handle = kSentinel;
  DWORD size = GetFileVersionInfoSizeW(path().c_str(), &handle);
  ASSERT_NE(size, 0u);
  EXPECT_EQ(handle, 0u);
  // Must have the size just reported and must outlive the pointers that VerQueryValueW gives out,
  // since these point into the block.
  std::vector<uint8_t> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path().c_str(), 0, size, block.data()));

  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  VS_FIXEDFILEINFO fixed;
  // Copied out, so the fields are read without relying on how the pointer into the byte block is
  // aligned.
  std::memcpy(&fixed, value, sizeof fixed);
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  // Two 16-bit parts share one dword with the first in the high half: 1 and 2 give 0x00010002.
  EXPECT_EQ(fixed.dwFileVersionMS, 0x00010002u);  // FILEVERSION 1, 2, 3, 4
  EXPECT_EQ(fixed.dwFileVersionLS, 0x00030004u);
  EXPECT_EQ(fixed.dwProductVersionMS, 0x00050006u);
  EXPECT_EQ(fixed.dwProductVersionLS, 0x00070008u);
  EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed.dwFileOS, 0x00040004u);
  EXPECT_EQ(fixed.dwFileType, 2u);

  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
  ASSERT_EQ(length, 4u);
  WORD translation[2];
  std::memcpy(translation, value, sizeof translation);
  // Language and code page together name the string block: 0x0409 and 1200, which is 0x04B0, give
  // the 040904b0 in the paths below.
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 1200);

  struct Row {
    const char16_t* path;
    const char16_t* text;  // null: not there
  } rows[] = {
      {u"\\StringFileInfo\\040904b0\\FileVersion", u"1.2.3.4"},
      {u"\\StringFileInfo\\040904B0\\productname", u"Test Driver Set"},  // keys ignore case
      {u"\\StringFileInfo\\040904b0\\CompanyName", u"Test Maker"},
      {u"\\StringFileInfo\\040904b0\\Comments", nullptr},
      {u"\\StringFileInfo\\040704b0\\FileVersion", nullptr},
      {u"\\NoSuchBlock", nullptr},
  };
  for (const auto& row : rows) {
    // Reset for each row, so a result left by the row before cannot pass for a new one.
    value = nullptr;
    length = kSentinel;
    BOOL found = VerQueryValueW(block.data(), row.path, &value, &length);
    EXPECT_EQ(found != FALSE, row.text != nullptr) << narrow(row.path);
    // Without a text to expect, or after a failed lookup, value must not be read.
    if (row.text == nullptr || !found) continue;
    std::u16string_view expected(row.text);
    EXPECT_EQ(length, expected.size() + 1) << narrow(row.path);  // characters with the terminator
    EXPECT_EQ(narrow(static_cast<const WCHAR*>(value)), narrow(expected));
  }
}

TEST_F(ResourcesTest, VersionInformationErrors) {
  std::u16string bare = install_driver("TSTMOD2.DLL");
  // The size query and the read must report the same error for the same file, and a missing file
  // must be told apart from a module that is there but has no resources.
  struct Row {
    const char* label;
    std::u16string file;
    DWORD error;
  } rows[] = {
      {"missing file", std::u16string(kDriverPath) + u"NOSUCH.DLL", ERROR_FILE_NOT_FOUND},
      {"module without resources", bare, ERROR_RESOURCE_DATA_NOT_FOUND},
  };
  for (const auto& row : rows) {
    SetLastError(kSentinel);
    EXPECT_EQ(GetFileVersionInfoSizeW(row.file.c_str(), nullptr), 0u) << row.label;
    EXPECT_EQ(GetLastError(), row.error) << row.label;
    uint8_t block[64];
    SetLastError(kSentinel);
    EXPECT_FALSE(GetFileVersionInfoW(row.file.c_str(), 0, sizeof block, block)) << row.label;
    EXPECT_EQ(GetLastError(), row.error) << row.label;
  }
  // A buffer smaller than the version resource is refused, not cut.
  std::vector<uint8_t> small(64, 0xAB);
  SetLastError(kSentinel);
  // The buffer was filled with a pattern that must be whole afterwards, so the refusal has to come
  // before the first byte is copied.
  EXPECT_FALSE(GetFileVersionInfoW(path().c_str(), 0, static_cast<DWORD>(small.size()), small.data()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(small, std::vector<uint8_t>(64, 0xAB));
  void* value = nullptr;
  UINT length = 0;
  EXPECT_FALSE(VerQueryValueW(nullptr, u"\\", &value, &length));
}

// The file offset and size of a module's .winres section.
bool resource_section(const std::vector<char>& file, size_t& offset, size_t& size) {
  // Expects a whole 64-bit ELF file in memory. The headers are copied out because their offsets in
  // the vector need not suit the alignment of the structs. The two results are set only when the
  // section is found.
  Elf64_Ehdr header;
  std::memcpy(&header, file.data(), sizeof header);
  Elf64_Shdr names;
  // A section header gives its name only as an offset into the table that e_shstrndx selects, so
  // the header of that table is read before the search.
  std::memcpy(&names, file.data() + header.e_shoff + header.e_shstrndx * sizeof(Elf64_Shdr), sizeof names);
  for (int i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr s;
    std::memcpy(&s, file.data() + header.e_shoff + i * sizeof(Elf64_Shdr), sizeof s);
    if (std::strcmp(file.data() + names.sh_offset + s.sh_name, ".winres") == 0) {
      offset = s.sh_offset;
      size = s.sh_size;
      return true;
    }
  }
  return false;
}

TEST_F(ResourcesTest, DamagedResourceImageFailsCleanly) {
  fs::path host = machine().driver_dir() / "TSTMOD1.DLL";
  std::vector<char> file;
  {
    std::ifstream in(host, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), {});
  }
  size_t offset = 0, size = 0;
  ASSERT_TRUE(resource_section(file, offset, size));
  // The empty record takes the first 0x20 bytes and the header of the next one at least 0x20 more,
  // so a larger section is sure to contain the field that is patched.
  ASSERT_GT(size, 0x40u);
  // The second record (after the empty one) claims more data than there is.
  uint32_t huge = 0x7FFFFFF0;
  // The data size is the first field of a record, so the header size and all other bytes stay as
  // they were.
  std::memcpy(file.data() + offset + 0x20, &huge, sizeof huge);
  fs::path damaged = machine().driver_dir() / "DAMAGED.DLL";
  // Writes a second module beside the first. The temporary stream closes the file at the end of
  // the statement, so it is complete when it is loaded.
  std::ofstream(damaged, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));

  std::u16string damagedPath = std::u16string(kDriverPath) + u"DAMAGED.DLL";
  HMODULE data = LoadLibraryExW(damagedPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  // Loading succeeds; the damage shows only when a resource is asked for.
  ASSERT_NE(data, nullptr);
  SetLastError(kSentinel);
  // The dialog, string and version lookups all fail below, so one bad record makes the whole image
  // unusable. The error is the one a module without resources gives.
  EXPECT_EQ(FindResourceW(data, MAKEINTRESOURCEW(IDD_PLAIN), RT_DIALOG), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
  WCHAR buffer[16] = {u'#'};
  EXPECT_EQ(LoadStringW(data, IDS_HELLO, buffer, 16), 0);
  // The buffer began with a filler character, so a failed lookup must still leave a terminated,
  // empty text.
  EXPECT_EQ(buffer[0], 0);
  EXPECT_TRUE(FreeLibrary(data));
  EXPECT_EQ(GetFileVersionInfoSizeW(damagedPath.c_str(), nullptr), 0u);
  // The module's code is not hurt by its resources.
  HMODULE library = LoadLibraryW(damagedPath.c_str());
  ASSERT_NE(library, nullptr);
  EXPECT_NE(GetProcAddress(library, "TstAdd"), nullptr);
  EXPECT_TRUE(FreeLibrary(library));
}

// A .res record of type `type`, name `name`, language 0x0409, with data.
Bytes& record(Bytes& b, uint16_t type, uint16_t name, std::vector<uint8_t> data) {
  // The header takes 32 bytes: 8 for the two sizes, 4 each for type and name, and 16 for the
  // fields on the next line. The data size counts the data alone, not the padding that align4()
  // adds at the end.
  b.dword(static_cast<uint32_t>(data.size())).dword(32).ordinal(type).ordinal(name);
  b.dword(0).word(0x1030).word(0x0409).dword(0).dword(0);
  for (uint8_t v : data) b.byte(v);
  return b.align4();
}

// Takes the image by value, so the caller's bytes stay unchanged for the next row. The four bytes
// from the given offset must lie inside the image.
std::vector<uint8_t> with_dword(std::vector<uint8_t> image, size_t at, uint32_t value) {
  std::memcpy(image.data() + at, &value, sizeof value);
  return image;
}

TEST(ResourceImage, ParsesWellFormedImagesAndRefusesDamagedOnes) {
  // The rows below patch by offset. The empty record takes bytes 0 to 31; the next one has its
  // data size at 32 and its header size at 36. Its 3 data bytes are padded to 4, so the third
  // record starts at 68 and the image ends at 104.
  Bytes two;
  record(two, 0, 0, {});  // the empty record every .res file starts with
  record(two, 10, 1, {1, 2, 3});
  record(two, 10, 2, {4});
  std::vector<uint8_t> good = two.get();
  // A record whose type is a text: "AB", name ordinal 5.
  Bytes named;
  // The header adds up to 36: 8 for the sizes, 6 for the text with its terminator, 4 for the
  // ordinal, 2 of padding and 16 of fixed fields. The type text starts at offset 8 and its
  // terminator stands at 12, the places patched below.
  named.dword(2).dword(36).text(u"AB").ordinal(5).align4();
  named.dword(0).word(0).word(0x0409).dword(0).dword(0).byte(7).byte(8).align4();

  std::vector<uint8_t> concatenated = good;
  concatenated.insert(concatenated.end(), named.get().begin(), named.get().end());
  std::vector<uint8_t> padded = good;
  padded.insert(padded.end(), 8, 0);

  // The empty record is not counted, so three records give 2 entries, and an image of no bytes is
  // accepted with none. Zeros after the last record pass, another byte does not. A header size
  // must cover the 32 bytes, be a multiple of 4 and stay inside the image. The data size
  // 0xFFFFFFFF would wrap round if it were added to an offset in 32 bits, so it must be refused
  // without such a sum.
  struct Row {
    const char* label;
    std::vector<uint8_t> image;
    int entries;  // -1: refused
  } rows[] = {
      {"two resources", good, 2},
      {"text type", named.get(), 1},
      {"images one after another", concatenated, 3},
      {"zero padding after the last record", padded, 2},
      {"nothing", {}, 0},
      {"cut inside a header", std::vector<uint8_t>(good.begin(), good.begin() + 40), -1},
      {"cut inside the data", std::vector<uint8_t>(good.begin(), good.end() - 6), -1},
      {"header shorter than its fields", with_dword(good, 36, 28), -1},
      {"header size not a multiple of 4", with_dword(good, 36, 33), -1},
      {"header past the end", with_dword(good, 36, 0x10000), -1},
      {"data past the end", with_dword(good, 32, 0xFFFFFFFF), -1},
      // "ABCCDD" up to the fixed fields, with no terminator.
      {"name without terminator", with_dword(with_dword(named.get(), 12, 0x00430043), 16, 0x00440044), -1},
      {"empty text name", with_dword(named.get(), 8, 0x00000000), -1},
      {"garbage after the last record", [&] { auto v = good; v.push_back(1); return v; }(), -1},
  };
  for (const auto& row : rows) {
    auto image = ResourceImage::parse(row.image);
    // Refusal is a null result, while an image without entries is still an object, so the two
    // cannot be mixed up.
    if (row.entries < 0) {
      EXPECT_EQ(image, nullptr) << row.label;
    } else {
      ASSERT_NE(image, nullptr) << row.label;
      EXPECT_EQ(image->entries().size(), static_cast<size_t>(row.entries)) << row.label;
    }
  }
  auto image = ResourceImage::parse(good);
  ASSERT_NE(image, nullptr);
  // Entries keep the order of the file, so index 1 is the record with name 2 and the single byte
  // 4.
  const auto& second = image->entries()[1];
  EXPECT_EQ(second.name.ordinal, 2);
  EXPECT_EQ(second.size, 1u);
  EXPECT_EQ(image->data(second)[0], 4);
}

TEST(VersionBlock, LengthsOutsideTheirNodeAreRefused) {
  // VS_VERSION_INFO with one child "A" whose length is given per row.
  auto block = [](uint16_t childLength) {
    Bytes b;
    b.word(0).word(0).word(0).text(u"VS_VERSION_INFO").align4();  // root, length patched below
    // The root takes 6 + 32 = 38 bytes, padded to 40. The child has 6 bytes of fields and 4 of
    // name, padded to 12, and 4 bytes of value, so its true length is 16 and the whole block is 56
    // bytes long.
    b.word(childLength).word(2).word(1).text(u"A").align4().text(u"x").align4();
    std::vector<uint8_t> v = b.get();
    // Patches only the low byte of the root length, which is enough while the block is shorter
    // than 256 bytes.
    v[0] = static_cast<uint8_t>(v.size());
    return v;
  };
  std::vector<uint8_t> good = block(16);
  winplat::resources::VersionValue value;
  ASSERT_TRUE(winplat::resources::find_version_value(good.data(), good.size(), u"\\A", value));
  // Counts characters with the terminator: the x and its NUL.
  EXPECT_EQ(value.length, 2u);
  // 4 is less than the 6 bytes of fields the child starts with, and 200 reaches past the 56 bytes
  // of the root, so neither can be followed.
  for (uint16_t length : {uint16_t{4}, uint16_t{200}}) {
    std::vector<uint8_t> bad = block(length);
    EXPECT_FALSE(winplat::resources::find_version_value(bad.data(), bad.size(), u"\\A", value)) << length;
  }
  EXPECT_EQ(winplat::resources::version_block_length(good.data(), 10), 0u);  // root longer than the bytes
}

}  // namespace

namespace {

// The A calls: texts in the machine's ANSI code page.
class ResourcesAnsiTest : public ResourcesTest {
 protected:
  // Hands on the member below, so a derived fixture can choose another code page by setting that
  // member.
  void Configure(WinplatMachineOptions& options) override { options.ansiCodePage = codePage_; }
  UINT codePage_ = 932;
};

TEST_F(ResourcesAnsiTest, LoadStringAConvertsAndCutsBetweenCharacters) {
  HMODULE module = LoadLibraryA(narrow(path()).c_str());
  ASSERT_NE(module, nullptr);
  // Sizes and results are bytes here. The Japanese text has three characters of two bytes, so size
  // 7 holds it all; 6 leaves 5 bytes and thus two characters, 4 leaves 3 and thus one, and 2
  // leaves a single byte and thus none. A character is dropped whole instead of being split.
  struct Row {
    UINT id;
    int bufferMax;
    int result;
    const char* text;
  } rows[] = {
      {IDS_JAPANESE, 64, 6, "\x93\xfa\x96\x7b\x8c\xea"},  // Shift-JIS
      {IDS_JAPANESE, 7, 6, "\x93\xfa\x96\x7b\x8c\xea"},
      {IDS_JAPANESE, 6, 4, "\x93\xfa\x96\x7b"},  // the third character does not fit
      {IDS_JAPANESE, 4, 2, "\x93\xfa"},
      {IDS_JAPANESE, 2, 0, ""},
      {IDS_HELLO, 3, 2, "He"},
      {IDS_EMPTY, 8, 0, ""},
      {50, 8, 0, ""},
  };
  for (const auto& row : rows) {
    char buffer[80];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(LoadStringA(module, row.id, buffer, row.bufferMax), row.result) << row.id << "/" << row.bufferMax;
    EXPECT_STREQ(buffer, row.text) << row.id << "/" << row.bufferMax;
    EXPECT_EQ(buffer[row.bufferMax], '#') << row.id << "/" << row.bufferMax;
  }
  EXPECT_EQ(LoadStringA(module, IDS_HELLO, nullptr, 8), 0);
  char buffer[4];
  EXPECT_EQ(LoadStringA(module, IDS_HELLO, buffer, 0), 0);  // no pointer form in ANSI
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ResourcesAnsiTest, FindResourceAByTextNames) {
  HMODULE module = LoadLibraryA(narrow(path()).c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_NE(FindResourceA(module, "tstdata", "TSTTYPE"), nullptr);
  // The Ex form takes the type before the name, the other way round from FindResourceA.
  EXPECT_NE(FindResourceExA(module, "TstType", "TSTDATA", 0x0409), nullptr);
  // 5 is the number of RT_DIALOG; numbers given in place of texts must work in the narrow call
  // too.
  EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(IDD_PLAIN), MAKEINTRESOURCEA(5)), nullptr);
  SetLastError(kSentinel);
  EXPECT_EQ(FindResourceA(module, "OTHER", "TSTTYPE"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ResourcesAnsiTest, VersionTextsInAnsi) {
  std::string file = narrow(path());
  // The size from the A call includes the room for ANSI texts beside the wide ones, so the block
  // is made exactly this large.
  DWORD size = GetFileVersionInfoSizeA(file.c_str(), nullptr);
  ASSERT_NE(size, 0u);
  std::vector<uint8_t> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(file.c_str(), 0, size, block.data()));
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\FileVersion", &value, &length));
  EXPECT_STREQ(static_cast<const char*>(value), "1.2.3.4");
  EXPECT_EQ(length, 8u);
  // The narrow text has no buffer of its own that the caller would free; it stays good as long as
  // the block does.
  auto* at = static_cast<const uint8_t*>(value);
  EXPECT_TRUE(at > block.data() && at < block.data() + size) << "the text lives in the block";
  // The wide value is still there beside it.
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\StringFileInfo\\040904b0\\FileVersion", &value, &length));
  EXPECT_EQ(narrow(static_cast<const WCHAR*>(value)), "1.2.3.4");
  // The root value is a binary struct and not a text, so the A call gives it with the same length
  // as the W call.
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
  EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  // A buffer of the resource's size only, without the room for ANSI texts.
  std::vector<uint8_t> small(size / 2);
  SetLastError(kSentinel);
  EXPECT_FALSE(GetFileVersionInfoA(file.c_str(), 0, static_cast<DWORD>(small.size()), small.data()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace

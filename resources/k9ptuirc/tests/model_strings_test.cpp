// The names the sample models give by string id are texts of the module's
// table of model names, never texts of the pages that happen to share an
// id.
#include "testing/machine_fixture.h"

#include <win/windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every number a pattern's first group matches in a text.
std::set<unsigned> Numbers(const std::string& text, const std::regex& pattern) {
  std::set<unsigned> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    found.insert(static_cast<unsigned>(std::stoul((*it)[1].str())));
  }
  return found;
}

const std::regex kTableEntry(R"(\n\s+(\d+)\s+")");

TEST(ModelStrings, EveryNameTheSampleModelsGiveIsAModelName) {
  const fs::path source(WINPLAT_SOURCE_DIR);
  const std::set<unsigned> modelTable = Numbers(ReadText(source / "resources/k9ptuirc/strings_model.rc"), kTableEntry);
  ASSERT_FALSE(modelTable.empty());
  std::set<unsigned> otherTables;
  for (const char* file : {"strings_pages.rc", "strings_services.rc"}) {
    const std::set<unsigned> ids = Numbers(ReadText(source / "resources/k9ptuirc" / file), kTableEntry);
    otherTables.insert(ids.begin(), ids.end());
  }
  for (const char* model : {"k9pt75c.txt", "k9pt20m.txt"}) {
    const std::set<unsigned> names = Numbers(ReadText(source / "resources/models" / model), std::regex(R"(name_id=(\d+))"));
    ASSERT_FALSE(names.empty()) << model;
    for (unsigned id : names) {
      EXPECT_EQ(modelTable.count(id), 1u) << model << ": name " << id << " is not in the table of model names";
      EXPECT_EQ(otherTables.count(id), 0u) << model << ": name " << id << " is also a text of the pages";
    }
  }
}

class ModelStringsInTheModule : public winplat::testing::MachineTest {};

TEST_F(ModelStringsInTheModule, TheHardDiskAndMemoryNamesAreTheirOwn) {
  machine().install_driver_file("K9PTUIRC.DLL");
  HMODULE module = LoadLibraryW(u"C:\\WINDOWS\\system32\\spool\\drivers\\w32x86\\3\\K9PTUIRC.DLL");
  ASSERT_NE(module, nullptr) << GetLastError();
  const struct {
    UINT id;
    const char16_t* text;
  } rows[] = {{3061, u"Hard Disk (250 GB)"}, {3071, u"256 MB Memory Module"}, {3072, u"512 MB Memory Module"}};
  for (const auto& row : rows) {
    WCHAR text[128] = {};
    EXPECT_GT(LoadStringW(module, row.id, text, 128), 0) << row.id;
    EXPECT_EQ(std::u16string(text), row.text) << row.id;
  }
  FreeLibrary(module);
}

}  // namespace

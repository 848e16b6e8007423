#include "options_fixture.h"

#include "custom_paper_list.h"

#include <uicore/exports.h>

#include <modeldata/private_devmode.h>

#include <cstring>
#include <fstream>

namespace uicore::testing {

std::string DuplexUnitModel() {
  std::string d = sample_description();
  d = replace_item(d, 25, R"(item 25 DuplexUnit
  flags=0x5 values=[4, 4, 0, 0] option=1
  mode id=1 x1=2701 x2=0x5 x3=0 x4=0x3 name="OFF"
  mode id=2 x1=2702 x2=0x5 x3=1 x4=0x3 name="ON%rLONGEDGE"
  mode id=3 x1=2703 x2=0x5 x3=0 x4=0x3 name="ON%rSHORTEDGE"
  limits=[50, 200, 100, 500]
end)");
  return replace_item(d, 29, "item 29 BookletSupport\n  d0=1 d4=0x3 d20=1 d48=1\nend");
}

void OptionsTest::InstallDescription(const std::string& description) {
  bytes_ = CompileModel(description);
  ASSERT_FALSE(bytes_.empty());
  InstallDriverSet(bytes_);
  image_ = MakeImage(bytes_);
  context_ = ModelContext{ModelLibrary(), image_.get()};
}

void OptionsTest::StoreOptions(const std::vector<StoredOption>& options) {
  std::vector<uint8_t> bytes(options.size() * kStoredEntrySize);
  for (size_t i = 0; i < options.size(); ++i) {
    InstalledOptionEntry e;
    e.group = options[i].group;
    e.optionId = options[i].id;
    e.value = options[i].value;
    e.configurable = 1;
    EncodeEntry(e, bytes.data() + i * kStoredEntrySize);
  }
  StoreValue(u"InstallOption", bytes);
}

void OptionsTest::StoreValue(const char16_t* name, const std::vector<uint8_t>& bytes, DWORD type) {
  ASSERT_EQ(SetPrinterDataW(printer(), name, type, bytes.data(), static_cast<DWORD>(bytes.size())), 0u);
}

std::vector<uint8_t> OptionsTest::ReadValue(const char16_t* name) {
  DWORD type = 0;
  DWORD needed = 0;
  if (GetPrinterDataW(printer(), name, &type, nullptr, 0, &needed) != ERROR_MORE_DATA) return {};
  std::vector<uint8_t> bytes(needed);
  EXPECT_EQ(GetPrinterDataW(printer(), name, &type, bytes.data(), needed, &needed), 0u);
  return bytes;
}

WORD OptionsTest::SaveUserPaper(const char* name, short width, short length) {
  CCustomPaperList list;
  list.SetFolderForModel(model());
  list.Load();
  CustomPaperItem item{};
  std::strncpy(item.name, name, sizeof(item.name) - 1);
  item.width = width;
  item.length = length;
  WORD id = 0;
  EXPECT_EQ(list.Add(item, &id), 1) << name;
  EXPECT_EQ(list.Save(), 1) << GetLastError();
  return id;
}

void OptionsTest::RemoveUserPaper(WORD id) {
  CCustomPaperList list;
  list.SetFolderForModel(model());
  ASSERT_EQ(list.Load(), 1);
  for (int i = 0; i < list.GetCount(); ++i) {
    if (static_cast<WORD>(list.GetItem(i)->paperId) != id) continue;
    ASSERT_EQ(list.Remove(i), 1);
    ASSERT_EQ(list.Save(), 1) << GetLastError();
    return;
  }
  ADD_FAILURE() << "no user paper " << id;
}

std::unique_ptr<WorkingDevmode> OptionsTest::Defaults() {
  auto dm = EmptyWorkingDevmode();
  auto revise = UiExport<UiReviseDevmodeExFn>(kUiReviseDevmodeEx);
  EXPECT_NE(revise, nullptr);
  if (revise != nullptr) {
    EXPECT_EQ(revise(printer(), image(), nullptr, &dm->dm, kReviseModeDefaults), 0u);
  }
  return dm;
}

std::unique_ptr<WorkingDevmode> OptionsTest::Revised(const WorkingDevmode& in) {
  auto copy = std::make_unique<WorkingDevmode>(in);
  auto out = std::make_unique<WorkingDevmode>(in);
  auto revise = UiExport<UiReviseDevmodeExFn>(kUiReviseDevmodeEx);
  EXPECT_NE(revise, nullptr);
  if (revise != nullptr) {
    EXPECT_EQ(revise(printer(), image(), &copy->dm, &out->dm, kReviseModeRevise), 0u);
  }
  return out;
}

std::string DescribeChanges(const WorkingDevmode& before, const WorkingDevmode& after) {
  const auto* a = reinterpret_cast<const uint8_t*>(&before);
  const auto* b = reinterpret_cast<const uint8_t*>(&after);
  std::string out;
  for (size_t i = 0; i < sizeof(WorkingDevmode); ++i) {
    if (a[i] == b[i]) continue;
    std::string name = "public+" + std::to_string(i);
    if (i >= sizeof(DEVMODEW)) {
      const size_t at = i - sizeof(DEVMODEW);
      name = "private+" + std::to_string(at);
      for (const auto& f : modeldata::kPrivateFields) {
        if (at >= f.offset1100 && at < size_t{f.offset1100} + f.size1100) name = f.name;
      }
    }
    out += " " + name + ":" + std::to_string(a[i]) + "->" + std::to_string(b[i]);
  }
  return out.empty() ? " (none)" : out;
}

}  // namespace uicore::testing

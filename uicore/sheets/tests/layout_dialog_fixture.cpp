/*
 * Drives the printer's property sheet from a test and reports the device mode it hands back. Run
 * opens the sheet, clicks a page button while a responder passes the opened dialog to the test's
 * script, then clicks the sheet's OK; a run without a button is the baseline that the revision
 * check builds on. SetUp has to run first, because the model bytes it keeps are both what the
 * driver set is installed with and what the user's paper list is looked up by. The input helpers
 * act on a dialog's controls from inside a script, and Differences names the places where two
 * device modes disagree.
 */
#include "layout_dialog_fixture.h"

#include "custom_paper_list.h"

#include <modeldata/private_devmode.h>

#include <win/winplat.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>

namespace uicore::testing {

namespace {

// Passed to RunScript as a bare pointer and kept on the stack of Run's callback, so the responder
// must be removed before it goes out of scope. A templateId of 0 means no dialog has been seen
// yet.
struct NestedRun {
  const DialogScript* script;
  WORD templateId = 0;
};

// Answers the modals that open while the responder is set. Only the first dialog is recorded and
// scripted; later dialogs and modals of other kinds just get TRUE.
BOOL RunScript(void* context, const WinplatModal* modal) {
  auto* run = static_cast<NestedRun*>(context);
  if (modal->kind == WINPLAT_MODAL_DIALOG && run->templateId == 0) {
    // Set before the script runs: a second dialog opened by the script comes through here too and
    // must not start the script again.
    run->templateId = modal->templateId;
    // Calling an empty std::function throws, and Run may be given a null script for a button that
    // opens no dialog.
    if (*run->script) (*run->script)(modal->window);
  }
  return TRUE;
}

}  // namespace

// Model() is virtual, so a derived fixture changes the installed printer by overriding it.
void LayoutDialogTest::SetUp() {
  SheetTest::SetUp();
  model_ = Model();
  InstallDriverSet(model_);
}

// Goes through the same list class as the driver's dialogs, loading before adding so that the new
// paper joins what is already stored. The checks are non-fatal because the function returns a
// value; if Add sets no id, 0 comes back.
WORD LayoutDialogTest::SaveUserPaper(const char* name, short width, short length) {
  HMODULE library = LoadLibraryW((std::u16string(kDriverDir) + u"K9PTSP.DLL").c_str());
  EXPECT_NE(library, nullptr) << GetLastError();
  // The context points into this copy, so the copy has to outlive the work on the list.
  std::vector<uint8_t> image = model_;
  const ModelContext context{library, reinterpret_cast<const ModelData*>(image.data())};
  CCustomPaperList list;
  list.SetFolderForModel(&context);
  list.Load();
  CustomPaperItem item{};
  // The item starts zeroed and the last byte is never written, so a name that is too long is cut
  // but still terminated.
  std::strncpy(item.name, name, sizeof(item.name) - 1);
  item.width = width;
  item.length = length;
  WORD id = 0;
  EXPECT_EQ(list.Add(item, &id), 1) << name;
  EXPECT_EQ(list.Save(), 1) << GetLastError();
  if (library != nullptr) FreeLibrary(library);
  return id;
}

std::vector<uint8_t> LayoutDialogTest::Model() { return SampleModelBytes("K9PT75C.DAT"); }

std::vector<uint8_t> LayoutDialogTest::SampleVariant(const std::vector<std::pair<std::string, std::string>>& replacements) {
  return SampleModelVariant(replacements);
}

// Edits the text description and compiles the outcome. Pairs are applied in order, each to the
// first occurrence only, so a later pair sees the text an earlier one produced. A text that is not
// found fails the test, but the remaining pairs are still applied.
std::vector<uint8_t> SampleModelVariant(const std::vector<std::pair<std::string, std::string>>& replacements) {
  std::ifstream file(std::string(WINPLAT_SOURCE_DIR) + "/resources/models/k9pt75c.txt");
  EXPECT_TRUE(file) << "the sample model's description is missing";
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const auto& [from, to] : replacements) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the sample model has no \"" << from << "\"";
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return CompiledModel(text);
}

// A fatal assertion inside the callback leaves only the callback, so the sheet's result is still
// read and returned after one.
DialogRun LayoutDialogTest::Run(const WorkingDevmode* in, int button, const DialogScript& script, uint32_t modeFlags) {
  DialogRun run;
  SheetHarness sheet(Ui(), printer());
  SheetHarness::Options options;
  options.in = in;
  options.modeFlags = modeFlags;
  EXPECT_TRUE(sheet.Open(options));
  sheet.Run([&](HWND window) {
    HWND page = SheetHarness::CurrentPage(window);
    ASSERT_NE(page, nullptr);
    if (button != 0) {
      NestedRun nested{&script};
      // Drops the records of earlier modals, so that the count read below covers this click alone.
      winplat_clear_modals();
      // The sheet's own run has been answered; the dialog it opens now
      // comes to the script.
      winplat_set_modal_responder(&RunScript, &nested);
      HWND control = GetDlgItem(page, button);
      EXPECT_TRUE(winplat_user_click(control)) << "button " << button << " cannot be clicked";
      // Removed before the sheet's OK is clicked, as nested is about to go out of scope.
      winplat_set_modal_responder(nullptr, nullptr);
      run.templateId = nested.templateId;
      WinplatModalRecord record{};
      // When the button opened nothing there is no last record, and dialogResult stays 0.
      if (winplat_modal_count() > 0 && winplat_modal_at(winplat_modal_count() - 1, &record)) run.dialogResult = record.result;
    }
    ASSERT_TRUE(winplat_user_click(GetDlgItem(window, IDOK)));
  });
  run.result = sheet.Result();
  run.confirmed = sheet.Confirmed();
  run.messages = sheet.Messages();
  return run;
}

// The null script is never called, since button 0 skips the whole dialog part of Run.
WorkingDevmode LayoutDialogTest::Untouched(const WorkingDevmode* in, uint32_t modeFlags) {
  return Run(in, 0, nullptr, modeFlags).result;
}

// Sends the device mode through a second sheet where only OK is clicked, so a difference can come
// only from the sheet itself.
void LayoutDialogTest::ExpectPassesRevision(const WorkingDevmode& devmode, const char* what) {
  const WorkingDevmode again = Untouched(&devmode);
  std::vector<std::string> changed = Differences(devmode, again);
  // Whether the job needs the print processor is derived by the revision
  // from the layout, which the sheet changed after its own revision.
  std::erase(changed, std::string("EmfProcessingFlags"));
  EXPECT_TRUE(changed.empty()) << what << ": the revision changed " << changed.size() << " fields, first "
                               << (changed.empty() ? "" : changed.front());
}

// A failed assertion ends this helper only; the calling script carries on with its next action.
// The same goes for the other asserting helpers.
void LayoutDialogTest::Click(HWND dialog, int id) {
  ASSERT_TRUE(winplat_user_click(GetDlgItem(dialog, id))) << "control " << id << " cannot be clicked";
}

// Finds the item by its data, which does not depend on the item's wording or position.
void LayoutDialogTest::Choose(HWND dialog, int combo, DWORD_PTR data) {
  HWND control = GetDlgItem(dialog, combo);
  const int index = SheetHarness::ItemWithData(control, data);
  ASSERT_GE(index, 0) << "combo " << combo << " has no item " << data;
  ASSERT_TRUE(winplat_user_choose(control, index, FALSE)) << "combo " << combo;
}

void LayoutDialogTest::Type(HWND dialog, int id, const char16_t* text) {
  HWND edit = GetDlgItem(dialog, id);
  ASSERT_TRUE(winplat_user_focus(edit)) << id;
  // Selects the whole text, so that clearing it makes the typed text replace the old instead of
  // adding to it.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_CLEAR, 0, 0);
  ASSERT_TRUE(winplat_user_type(edit, text)) << id;
}

void LayoutDialogTest::Paste(HWND dialog, int id, const char16_t* text) {
  HWND edit = GetDlgItem(dialog, id);
  ASSERT_TRUE(winplat_user_focus(edit)) << id;
  // No clearing is needed here, because a paste replaces the selection.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  ASSERT_TRUE(OpenClipboard(dialog));
  EmptyClipboard();
  // CF_UNICODETEXT needs its terminator: "150" takes 4 units, 8 bytes.
  const size_t bytes = (std::char_traits<char16_t>::length(text) + 1) * sizeof(char16_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(block), text, bytes);
  GlobalUnlock(block);
  // From here on the clipboard owns the block, so it is not freed here.
  SetClipboardData(CF_UNICODETEXT, block);
  // Closed before the paste, because the edit control has to open the clipboard itself.
  CloseClipboard();
  ASSERT_TRUE(winplat_user_paste(edit)) << id;
}

void LayoutDialogTest::Focus(HWND dialog, int id) { ASSERT_TRUE(winplat_user_focus(GetDlgItem(dialog, id))) << id; }

// Holds up to 255 characters; longer text is cut.
std::u16string LayoutDialogTest::Text(HWND dialog, int id) {
  WCHAR text[256] = {};
  GetDlgItemTextW(dialog, id, text, 256);
  return text;
}

// Compares named public fields first, then the other public bytes, then the private fields of the
// table. Private bytes that no table entry covers are not reported, so an empty list is weaker
// than a memcmp of the whole structure.
std::vector<std::string> LayoutDialogTest::Differences(const WorkingDevmode& a, const WorkingDevmode& b) {
  struct PublicField {
    const char* name;
    size_t offset;
    size_t size;
  };
#define PUBLIC_FIELD(name) PublicField{#name, offsetof(DEVMODEW, name), sizeof(DEVMODEW::name)}
  static const PublicField kPublic[] = {
      PUBLIC_FIELD(dmFields),       PUBLIC_FIELD(dmOrientation), PUBLIC_FIELD(dmPaperSize),
      PUBLIC_FIELD(dmPaperLength),  PUBLIC_FIELD(dmPaperWidth),  PUBLIC_FIELD(dmCopies),
      PUBLIC_FIELD(dmDefaultSource), PUBLIC_FIELD(dmPrintQuality), PUBLIC_FIELD(dmDuplex),
      PUBLIC_FIELD(dmYResolution),  PUBLIC_FIELD(dmMediaType),
  };
#undef PUBLIC_FIELD
  std::vector<std::string> out;
  const auto* pa = reinterpret_cast<const uint8_t*>(&a.dm);
  const auto* pb = reinterpret_cast<const uint8_t*>(&b.dm);
  // Marks the bytes of the named fields, so that a changed dmCopies is listed once by name and not
  // again as single bytes.
  std::vector<bool> named(sizeof(DEVMODEW), false);
  for (const PublicField& field : kPublic) {
    for (size_t i = 0; i < field.size; ++i) named[field.offset + i] = true;
    if (std::memcmp(pa + field.offset, pb + field.offset, field.size) != 0) out.push_back(field.name);
  }
  for (size_t i = 0; i < sizeof(DEVMODEW); ++i) {
    if (!named[i] && pa[i] != pb[i]) out.push_back("public byte " + std::to_string(i));
  }
  for (const modeldata::PrivateField& field : modeldata::kPrivateFields) {
    // Private offsets count from the start of privatePart, not from the start of the device mode.
    const size_t at = field.offset1100;
    if (std::memcmp(a.privatePart + at, b.privatePart + at, field.size1100) != 0) out.push_back(field.name);
  }
  return out;
}

}  // namespace uicore::testing

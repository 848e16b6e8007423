// Runs one dialog of the paper and layout page through the real
// K9PTUI2K.DLL: the sheet opens on a document's device mode, a button of
// the page is clicked, a script acts on the dialog that opens, and the
// sheet's OK hands back the device mode.
#pragma once

#include "sheet_fixture.h"
#include "sheet_harness.h"

#include <uicore/sheets/prop_sheet_request.h>

#include <functional>
#include <string>
#include <vector>

namespace uicore::testing {

using DialogScript = std::function<void(HWND dialog)>;

struct DialogRun {
  WorkingDevmode result{};  // the caller's device mode after the sheet's OK
  WORD templateId = 0;      // the dialog that opened (0: none)
  INT_PTR dialogResult = 0;
  bool confirmed = false;
  std::vector<std::u16string> messages;
};

// The sample model K9PT75C with parts of its description replaced (each
// pair: the text as it stands, its replacement).
std::vector<uint8_t> SampleModelVariant(const std::vector<std::pair<std::string, std::string>>& replacements);

class LayoutDialogTest : public SheetTest {
 protected:
  void SetUp() override;
  // The model the printer is installed with.
  virtual std::vector<uint8_t> Model();
  static std::vector<uint8_t> SampleVariant(const std::vector<std::pair<std::string, std::string>>& replacements);

  // Clicks `button` of the paper page (the dialog runs `script`), then the
  // sheet's OK. `in` NULL: the printer's defaults.
  DialogRun Run(const WorkingDevmode* in, int button, const DialogScript& script, uint32_t modeFlags = 0);
  // The sheet's OK with nothing done.
  WorkingDevmode Untouched(const WorkingDevmode* in, uint32_t modeFlags = 0);
  // What the sheet gives back when nothing is changed: a full device mode
  // of the printer that a test can start from.
  WorkingDevmode Defaults() { return Untouched(nullptr); }

  // Adds a paper to the user's paper list of the installed model; its id.
  WORD SaveUserPaper(const char* name, short width, short length);

  // A device mode the sheet's revision takes as it is: opened again and
  // confirmed, it comes back unchanged.
  void ExpectPassesRevision(const WorkingDevmode& devmode, const char* what);

  // The user's actions on a dialog.
  static void Click(HWND dialog, int id);
  static void Choose(HWND dialog, int combo, DWORD_PTR data);
  static void Type(HWND dialog, int id, const char16_t* text);
  static void Paste(HWND dialog, int id, const char16_t* text);
  static void Focus(HWND dialog, int id);
  static std::u16string Text(HWND dialog, int id);
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  static bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
  static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

  // The names of the private fields, and the offsets of public bytes,
  // where two device modes differ.
  static std::vector<std::string> Differences(const WorkingDevmode& a, const WorkingDevmode& b);

 private:
  std::vector<uint8_t> model_;
};

}  // namespace uicore::testing

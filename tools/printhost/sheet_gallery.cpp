// The gallery opens both sheets, shows every page and clicks each of the
// paper page's buttons that open a dialog; then it asks each job-time
// prompt through the interface core's prompt exports. Everything comes up
// through the modal responder, which pictures it and lets it be cancelled.
//
// The printer's own model may not ask every prompt (a model without
// department codes never shows their dialog), so the prompts are asked
// with a small model of their own that asks all of them; the list says so.
#include "sheet_gallery.h"

#include "failure.h"
#include "gallery_printer.h"
#include "modelgen.h"
#include "sheet_controls.h"
#include "sheet_session.h"
#include "wide.h"

#include <broker/job_blocks.h>
#include <k9ptuirc/resource_ids.h>
#include <modeldata/le.h>
#include <uicore/prompt_exports.h>
#include <uicore/sheets/prompting_model.h>

#include <win/comctl.h>
#include <win/winplat.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace printhost {
namespace {

namespace ji = broker::job_input;

// Every template of the resource module, with what shows it.
struct Template {
  WORD id;
  const char* what;
};
constexpr Template kTemplates[] = {
    {IDD_PAPER_LAYOUT, "paper page"},        {IDD_FINISHING, "finishing page"},
    {IDD_GRAPHICS, "graphics page"},         {IDD_JOB_TYPE, "job type page"},
    {IDD_DEVICE_OPTIONS, "device options page"}, {IDD_TRUETYPE, "TrueType dialog"},
    {IDD_FONT_SUBSTITUTION, "font substitution dialog"}, {IDD_OVERLAY, "overlay dialog"},
    {IDD_WATERMARK, "watermark dialog"},     {IDD_JOB_PROCESSING, "job processing dialog"},
    {IDD_SAVED_SETTINGS, "saved settings page"}, {IDD_SAVED_SETTING_NAME, "saved setting name dialog"},
    {IDD_BOOKLET, "booklet dialog"},         {IDD_FIT_TO_PAPER, "fit-to-paper dialog"},
    {IDD_NUP, "N-up dialog"},                {IDD_POSTER, "poster dialog"},
    {IDD_ZOOM, "zoom dialog"},               {IDD_SUPPORT_INFO, "support page"},
    {IDD_WATERMARK_OVERLAY, "watermark and overlay page"}, {IDD_CUSTOM_PAPER, "user paper dialog"},
    {IDD_CUSTOM_PAPER_LIST, "user paper list"}, {IDD_DUPLEX_OPTIONS, "duplex options dialog"},
    {IDD_COVER_SHEETS, "cover sheets dialog"}, {IDD_TRAY_PAPER, "tray paper page"},
    {IDD_USER_JOB_INFO, "job information prompt"}, {IDD_JOB_SPOOL_USER_PASSWORD, "box number prompt"},
    {IDD_DEPT_CODE, "department code prompt"}, {IDD_JOB_SPOOL_EXT, "combined prompt"},
    // The support library's own dialogs, opened from the device options
    // page (editing) and the support page (viewing).
    {101, "support information editor"}, {102, "support information view"},
};

// The buttons of the paper page that open dialogs.
constexpr int kDialogButtons[] = {IDC_CUSTOM_PAPERS,  IDC_COVER_SHEETS, IDC_DUPLEX_OPTIONS, IDC_LAYOUT_NUP,
                                  IDC_LAYOUT_BOOKLET, IDC_LAYOUT_FIT,   IDC_LAYOUT_ZOOM,    IDC_LAYOUT_POSTER};

// Picks the item of a combo box that carries `data`, as a user would.
void choose(HWND page, int control, DWORD_PTR data) {
  HWND combo = GetDlgItem(page, control);
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    if (static_cast<DWORD_PTR>(SendMessageW(combo, CB_GETITEMDATA, i, 0)) == data) {
      winplat_user_choose(combo, i, FALSE);
      return;
    }
  }
}

void show_units(HWND page) {
  HWND trays = GetDlgItem(page, IDC_TRAY_COUNT);
  if (IsWindowVisible(trays) && IsWindowEnabled(trays)) {
    SendMessageW(trays, EM_SETSEL, 0, -1);
    winplat_user_type(trays, u"4");
  }
  choose(page, IDC_GROUP5_TRAY, 1);
  choose(page, IDC_FINISHER, 1);
  choose(page, IDC_PUNCH_UNIT, 1);
}

// The buttons of the other pages and dialogs that open a dialog of their
// own, by the template they stand on.
struct DialogButton {
  WORD templateId;
  int button;
};
constexpr DialogButton kNestedDialogButtons[] = {
    {IDD_FINISHING, IDC_JOB_PROCESSING},
    {IDD_GRAPHICS, IDC_TRUETYPE},
    {IDD_TRUETYPE, IDC_TT_SUBSTITUTION},
    {IDD_CUSTOM_PAPER_LIST, IDC_CPL_NEW},
    {IDD_DEVICE_OPTIONS, IDC_SUPPORT_EDIT},
    {IDD_SUPPORT_INFO, IDC_SUPPORT_VIEW},
};

void open_nested_dialogs(HWND window, WORD id) {
  for (const DialogButton& nested : kNestedDialogButtons) {
    if (nested.templateId != id) continue;
    HWND control = GetDlgItem(window, nested.button);
    if (control != nullptr && IsWindowVisible(control) && IsWindowEnabled(control)) winplat_user_click(control);
  }
}

// Neither sample model offers duplex options: the gallery shows their
// dialog with a printer of its own whose duplex unit has both.
constexpr char16_t kDuplexOptionsPrinter[] = u"printhost gallery duplex options";
const ModelEdits kDuplexOptionsModel = {
    {"flags=0x2 option=1", "flags=0x1E option=1"},
    {"mode id=1 x1=2701 x2=0x5 x3=0 x4=0x3", "mode id=1 x1=2701 x2=0x5 x3=0 x4=0x103"},
};

struct Gallery {
  fs::path folder;
  std::set<WORD> pictured;
  // The buttons of the paper page clicked, and whether the pages are
  // pictured too.
  std::vector<int> buttons{std::begin(kDialogButtons), std::end(kDialogButtons)};
  bool pages = true;
  std::vector<std::string> messages;  // the message boxes shown
  Status error;

  void take(HWND window, WORD id) {
    if (id == 0 || error) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path path = folder / (std::to_string(id) + ".png");
    if (!winplat_render_window_png(window, path.string().c_str())) {
      error = win32_failure("picture " + path.string());
      return;
    }
    pictured.insert(id);
  }

  // The saved settings page names a setting only when the settings are
  // not the printer's defaults: another paper is chosen first.
  void name_a_setting(HWND window, int pageIndex) {
    HWND page = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETCURRENTPAGEHWND, 0, 0));
    if (!IsWindowEnabled(GetDlgItem(page, IDC_SAVED_SAVE))) {
      SendMessageW(window, PSM_SETCURSEL, 0, 0);
      HWND paperPage = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETCURRENTPAGEHWND, 0, 0));
      HWND paper = paperPage != nullptr ? GetDlgItem(paperPage, IDC_PAPER_SIZE) : nullptr;
      const int count = paper != nullptr ? static_cast<int>(SendMessageW(paper, CB_GETCOUNT, 0, 0)) : 0;
      const int current = paper != nullptr ? static_cast<int>(SendMessageW(paper, CB_GETCURSEL, 0, 0)) : 0;
      if (count > 1) winplat_user_choose(paper, (current + 1) % count, FALSE);
      SendMessageW(window, PSM_SETCURSEL, pageIndex, 0);
      page = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    HWND save = page != nullptr ? GetDlgItem(page, IDC_SAVED_SAVE) : nullptr;
    if (save != nullptr && IsWindowEnabled(save)) winplat_user_click(save);
  }

  void sheet(HWND window) {
    HWND tabs = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETTABCONTROL, 0, 0));
    const int count = tabs != nullptr ? static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count && !error; ++i) {
      SendMessageW(window, PSM_SETCURSEL, i, 0);
      HWND page = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETCURRENTPAGEHWND, 0, 0));
      if (page == nullptr) continue;
      const WORD id = winplat_dialog_template_id(page);
      // The device picture with units installed: the feed cabinet, the
      // large-capacity tray and the finisher with its punch kit (the
      // sheet is cancelled, nothing is stored).
      if (id == IDD_DEVICE_OPTIONS) show_units(page);
      if (pages) take(window, id);
      open_nested_dialogs(page, id);
      if (id == IDD_SAVED_SETTINGS) name_a_setting(window, i);
      if (id == IDD_WATERMARK_OVERLAY) {
        // Each check box opens its dialog; cancelled, it stays off.
        for (int check : {IDC_WO_WATERMARK_ON, IDC_WO_OVERLAY_ON}) {
          HWND control = GetDlgItem(page, check);
          if (control != nullptr && IsWindowEnabled(control)) winplat_user_click(control);
        }
      }
      if (id != IDD_PAPER_LAYOUT) continue;
      for (int button : buttons) {
        HWND control = GetDlgItem(page, button);
        if (control == nullptr || !IsWindowVisible(control) || !IsWindowEnabled(control)) continue;
        winplat_user_click(control);
      }
      if (pages) take(window, id);  // the page as the clicks left it
    }
  }
};

BOOL respond(void* context, const WinplatModal* modal) {
  auto* gallery = static_cast<Gallery*>(context);
  if (modal->kind == WINPLAT_MODAL_PROPERTY_SHEET) {
    gallery->sheet(modal->window);
  } else if (modal->kind == WINPLAT_MODAL_DIALOG) {
    gallery->take(modal->window, modal->templateId);
    open_nested_dialogs(modal->window, modal->templateId);
  }
  return TRUE;  // everything is then cancelled
}

int note_message(void* context, HWND, const WCHAR* text, const WCHAR* caption, UINT type) {
  static_cast<Gallery*>(context)->messages.push_back(narrow(caption ? caption : u"") + ": " +
                                                      narrow(text ? text : u""));
  // A question lets the gallery go on (the job page asks before it lets
  // an empty department code go).
  return (type & 0xF) == MB_YESNO ? IDYES : 0;
}

// Asks each prompt once with records that ask it.
void ask_prompts(HANDLE printer, HMODULE ui, Gallery& gallery) {
  const modelgen::Result model = modelgen::compile(uicore::kPromptingModel, "prompt model");
  if (!model.ok()) {
    gallery.error = failure("the prompt model", model.error);
    return;
  }
  std::vector<uint8_t> image = model.bytes;
  const auto* data = reinterpret_cast<const ModelData*>(image.data());
  std::vector<BYTE> user(ji::kUserPasswordBytes, 0), ext(ji::kJobSpoolExtBytes, 0), dept(ji::kDeptCodeBytes, 0);
  modeldata::store_u16(user.data() + ji::kUserPasswordModeAt, 5);
  modeldata::store_u32(user.data() + ji::kUserPasswordFlagsAt, ji::kUserPasswordAsk);
  modeldata::store_u32(ext.data() + ji::kExtFlagsAt, ji::kExtAsk);
  modeldata::store_u32(dept.data() + ji::kDeptFlagsAt, ji::kDeptAsk);
  if (auto ask = GetProcAddressAs<uicore::UiInputUserJobInformationFn>(ui, uicore::kUiInputUserJobInformation)) {
    ask(printer, data, ext.data());
  }
  if (auto ask = GetProcAddressAs<uicore::UiInputJobSpoolUserPwdInfoFn>(ui, uicore::kUiInputJobSpoolUserPwdInfo)) {
    ask(printer, data, user.data());
  }
  if (auto ask = GetProcAddressAs<uicore::UiInputDeptCodeInfoFn>(ui, uicore::kUiInputDeptCodeInfo)) {
    ask(printer, data, dept.data());
  }
  if (auto ask = GetProcAddressAs<uicore::UiInputJobSpoolExtFn>(ui, uicore::kUiInputJobSpoolExt)) {
    ask(printer, data, user.data(), ext.data(), dept.data());
  }
}

}  // namespace

int run_gallery(const std::u16string& printer, const std::string& folder) {
  Gallery gallery;
  gallery.folder = folder;
  winplat_set_modal_responder(respond, &gallery);
  winplat_set_message_box_responder(note_message, &gallery);
  for (bool device : {false, true}) {
    SheetSession session;
    // The document sheet on the user's own defaults: it offers every
    // dialog (the font substitution table only there).
    Status s = session.Open(printer, device, !device);
    if (!s) s = session.Run();
    if (s) std::cout << (device ? "device" : "document") << " sheet: " << s->message() << "\n";
    if (!device && session.ui() != nullptr) ask_prompts(session.printer(), session.ui(), gallery);
  }
  if (!gallery.error && !gallery.pictured.count(IDD_DUPLEX_OPTIONS)) {
    if (Status s = add_variant_printer(printer, kDuplexOptionsPrinter, kDuplexOptionsModel)) {
      std::cout << "duplex options printer: " << s->message() << "\n";
    } else {
      gallery.buttons = {IDC_DUPLEX_OPTIONS};
      gallery.pages = false;
      SheetSession session;
      if (Status opened = session.Open(kDuplexOptionsPrinter, false)) {
        std::cout << "duplex options sheet: " << opened->message() << "\n";
      } else {
        session.Run();
      }
    }
    remove_variant_printer(kDuplexOptionsPrinter);
  }
  winplat_set_modal_responder(nullptr, nullptr);
  winplat_set_message_box_responder(nullptr, nullptr);
  if (gallery.error) {
    std::cerr << "printhost: " << gallery.error->message() << "\n";
    return 1;
  }
  for (const std::string& message : gallery.messages) std::cout << "message: " << message << "\n";
  for (const Template& t : kTemplates) {
    if (gallery.pictured.count(t.id)) {
      std::cout << "pictured " << t.id << " (" << t.what << ")\n";
    } else {
      std::cout << "not shown " << t.id << " (" << t.what << ")\n";
    }
  }
  std::cout << "note: the prompts are asked with a model of the gallery's own that asks all of them\n";
  std::cout << "note: the duplex options are shown with a printer of the gallery's own whose duplex unit has them\n";
  return 0;
}

}  // namespace printhost

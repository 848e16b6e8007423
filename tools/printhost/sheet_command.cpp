#include "sheet_command.h"

#include "sheet_controls.h"
#include "sheet_gallery.h"
#include "sheet_script.h"
#include "sheet_session.h"
#include "wide.h"

#include <modeldata/private_devmode.h>

#include <win/comctl.h>
#include <win/winplat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace printhost {
namespace {

int report(const Failure& f) {
  std::cerr << "printhost: " << f.message() << "\n";
  return 1;
}

HWND current_page(HWND sheet) {
  return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

int page_count(HWND sheet) {
  HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
  return tabs != nullptr ? static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
}

// The picture of a window under the name of its template.
Status picture(HWND window, WORD templateId, const fs::path& folder, const std::string& name = {}) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string file = name.empty() ? std::to_string(templateId) : name;
  const fs::path path = folder / (file + ".png");
  if (!winplat_render_window_png(window, path.string().c_str())) return win32_failure("picture " + path.string());
  return std::nullopt;
}

// Shows a page of the sheet, by template id or tab text.
Status select_page(HWND sheet, const ControlName& name) {
  const int count = page_count(sheet);
  for (int i = 0; i < count; ++i) {
    SendMessageW(sheet, PSM_SETCURSEL, i, 0);
    HWND page = current_page(sheet);
    if (page == nullptr) continue;
    if (name.id ? winplat_dialog_template_id(page) == *name.id : text_of(page) == name.text) return std::nullopt;
  }
  return failure("page " + (name.id ? std::to_string(*name.id) : narrow(name.text)), "the sheet has no such page");
}

Status press(HWND sheet, int button) {
  SendMessageW(sheet, PSM_PRESSBUTTON, button, 0);
  return std::nullopt;
}

struct Runner {
  const SheetScript* script = nullptr;  // NULL: list the sheet
  fs::path pictures;
  Status error;
  std::ostringstream out;

  // Pictures of what is shown, rewritten as it changes.
  void picture_page(HWND sheet) {
    HWND page = current_page(sheet);
    if (page == nullptr || error) return;
    if (Status s = picture(sheet, winplat_dialog_template_id(page), pictures)) error = s;
  }

  Status act(HWND window, const SheetAction& action, bool isSheet) {
    HWND target = isSheet ? current_page(window) : window;
    if (target == nullptr) return failure("line " + std::to_string(action.line), "nothing is shown");
    auto control = [&]() -> HWND { return find_control(target, action.control); };
    auto missing = [&]() {
      return failure("line " + std::to_string(action.line),
                     "no control " + (action.control.id ? std::to_string(*action.control.id)
                                                         : "\"" + narrow(action.control.text) + "\""));
    };
    switch (action.kind) {
      case SheetActionKind::Page:
        if (!isSheet) return failure("line " + std::to_string(action.line), "a dialog has no pages");
        return select_page(window, action.control);
      case SheetActionKind::Set:
        if (HWND c = control()) return set_control(c, action.value);
        return missing();
      case SheetActionKind::Click:
        if (HWND c = control()) return click_control(c);
        return missing();
      case SheetActionKind::Type:
        if (HWND c = control()) return type_into(c, action.value);
        return missing();
      case SheetActionKind::Key:
        if (HWND c = control()) return press_key(c, action.value);
        return missing();
      case SheetActionKind::Picture:
        return picture(isSheet ? window : target, 0, pictures, narrow(action.value));
      case SheetActionKind::Ok:
        return isSheet ? press(window, PSBTN_OK) : click_control(GetDlgItem(window, IDOK));
      case SheetActionKind::Cancel:
        return isSheet ? press(window, PSBTN_CANCEL) : click_control(GetDlgItem(window, IDCANCEL));
      case SheetActionKind::Apply:
        if (isSheet) return press(window, PSBTN_APPLYNOW);
        return failure("line " + std::to_string(action.line), "a dialog has no Apply button");
    }
    return std::nullopt;
  }

  void run(HWND window, const std::vector<SheetAction>& actions, bool isSheet, WORD templateId) {
    if (isSheet) {
      picture_page(window);
    } else if (Status s = picture(window, templateId, pictures)) {
      error = s;
    }
    for (const SheetAction& action : actions) {
      if (error) return;
      const bool ends = action.kind == SheetActionKind::Ok || action.kind == SheetActionKind::Cancel;
      if (Status s = act(window, action, isSheet)) {
        error = s;
        return;
      }
      if (ends) return;  // the window is gone or closing
      if (isSheet) {
        picture_page(window);
      } else if (Status s = picture(window, templateId, pictures)) {
        error = s;
      }
    }
  }

  void list(HWND sheet) {
    const int count = page_count(sheet);
    for (int i = 0; i < count; ++i) {
      SendMessageW(sheet, PSM_SETCURSEL, i, 0);
      HWND page = current_page(sheet);
      if (page == nullptr) continue;
      out << "page " << i + 1 << " \"" << narrow(text_of(page)) << "\" (template " << winplat_dialog_template_id(page)
          << ")\n"
          << describe_controls(page);
    }
  }
};

BOOL respond(void* context, const WinplatModal* modal) {
  auto* runner = static_cast<Runner*>(context);
  if (modal->kind == WINPLAT_MODAL_PROPERTY_SHEET && modal->depth == 1) {
    if (runner->script == nullptr) {
      runner->list(modal->window);
    } else {
      runner->run(modal->window, runner->script->sheet, true, 0);
    }
    return TRUE;
  }
  if (modal->kind == WINPLAT_MODAL_DIALOG && runner->script != nullptr) {
    auto block = runner->script->dialogs.find(modal->templateId);
    static const std::vector<SheetAction> kNone;
    runner->run(modal->window, block != runner->script->dialogs.end() ? block->second : kNone, false,
                modal->templateId);
  }
  return TRUE;
}

int show_message(void* context, HWND, const WCHAR* text, const WCHAR* caption, UINT) {
  static_cast<Runner*>(context)->out << "message: " << narrow(caption ? caption : u"") << ": "
                                     << narrow(text ? text : u"") << "\n";
  return 0;  // the box's default button
}

std::string describe_result(const modeldata::WorkingDevmode& dm) {
  const modeldata::ConstPrivateDevmodeView p(dm.privatePart, modeldata::PrivateLayout::k1100);
  std::ostringstream s;
  s << "device mode: paper " << dm.dm.dmPaperSize << ", orientation " << dm.dm.dmOrientation << ", duplex "
    << dm.dm.dmDuplex << ", layout " << p.LayoutMode() << ", output paper " << p.OutputPaperSize() << "\n";
  return s.str();
}

}  // namespace

int run_sheet(const SheetOptions& options) {
  if (options.gallery) return run_gallery(options.printer, *options.gallery);

  SheetScript script;
  Runner runner;
  runner.pictures = options.pictures;
  if (options.script) {
    std::ifstream file(*options.script, std::ios::binary);
    if (!file) return report(failure("reading " + *options.script, "the file cannot be opened", ERROR_FILE_NOT_FOUND));
    std::ostringstream text;
    text << file.rdbuf();
    auto parsed = parse_sheet_script(text.str());
    if (auto* e = std::get_if<ScriptError>(&parsed)) {
      std::cerr << "printhost: " << *options.script << ":" << e->line << ": " << e->text << "\n";
      return 2;
    }
    script = std::get<SheetScript>(parsed);
    runner.script = &script;
  }

  SheetSession session;
  if (Status s = session.Open(options.printer, options.device)) return report(*s);
  winplat_set_modal_responder(respond, &runner);
  winplat_set_message_box_responder(show_message, &runner);
  const Status shown = session.Run();
  winplat_set_modal_responder(nullptr, nullptr);
  winplat_set_message_box_responder(nullptr, nullptr);
  std::cout << runner.out.str();
  if (runner.error) return report(*runner.error);
  if (shown) return report(*shown);
  if (runner.script != nullptr) {
    std::cout << (session.confirmed() ? "sheet confirmed\n" : "sheet cancelled\n");
    if (session.confirmed() && !options.device) std::cout << describe_result(session.result());
  }
  return 0;
}

}  // namespace printhost

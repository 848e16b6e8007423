// The Edit class: text with a selection, a limit, read-only and password
// forms, typing, pasting and undo, and the EN_* notices.
#include "user/classic_look.h"
#include "user/control_common.h"
#include "user/message_send.h"
#include "user/window_class.h"

#include <win/windows.h>

#include <algorithm>

namespace winplat::user {
namespace {

LRESULT edit_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const SystemClassRegistrar kEditClass{{u"Edit", 0x0081, edit_proc, CS_DBLCLKS | CS_PARENTDC, 0, IDC_IBEAM, 0}};

// Real edit controls start with this limit (the documentation says
// 32767; the controls report 30000).
constexpr size_t kInitialLimit = 30000;
constexpr size_t kSingleLineMaximum = 0x7FFFFFFE;
constexpr size_t kMultiLineMaximum = 0xFFFFFFFF;
constexpr int kMargin = 1;

struct EditState : ControlBase {
  size_t limit = kInitialLimit;
  size_t anchor = 0;  // the selection runs from anchor to caret
  size_t caret = 0;
  bool modified = false;
  WCHAR passwordChar = 0;
  bool canUndo = false;
  std::u16string undoText;
  WORD leftMargin = kMargin;
  WORD rightMargin = kMargin;

  size_t start() const { return std::min(anchor, caret); }
  size_t end() const { return std::max(anchor, caret); }
};

bool multiline(const Window& w) { return (w.style & ES_MULTILINE) != 0; }
bool read_only(const Window& w) { return (w.style & ES_READONLY) != 0; }

void changed(HWND window, bool fromSetText) {
  InvalidateRect(window, nullptr, TRUE);
  WindowPtr w = window_of(window);
  notify_parent(window, EN_UPDATE);
  // Windows tells nothing of a WM_SETTEXT into a multi-line control.
  if (!(fromSetText && w && multiline(*w))) notify_parent(window, EN_CHANGE);
}

void clamp_selection(const Window& w, EditState& state) {
  state.anchor = std::min(state.anchor, w.text.size());
  state.caret = std::min(state.caret, w.text.size());
}

// Puts `text` in place of the selection, cut to the room the limit leaves
// (EN_MAXTEXT when it had to be cut); true when the text changed.
bool replace_selection(HWND window, Window& w, EditState& state, std::u16string text, bool canUndo) {
  clamp_selection(w, state);
  size_t start = state.start();
  size_t end = state.end();
  size_t kept = w.text.size() - (end - start);
  size_t room = kept >= state.limit ? 0 : state.limit - kept;
  bool cut = text.size() > room;
  if (cut) text.resize(room);
  if (cut) notify_parent(window, EN_MAXTEXT);
  if (text.empty() && start == end) return false;
  if (canUndo) {
    state.undoText = w.text;
    state.canUndo = true;
  }
  w.text.replace(start, end - start, text);
  state.anchor = state.caret = start + text.size();
  state.modified = true;
  changed(window, false);
  return true;
}

std::u16string clipboard_text() {
  std::u16string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    const auto* chars = static_cast<const char16_t*>(GlobalLock(data));
    size_t count = GlobalSize(data) / sizeof(char16_t);
    for (size_t i = 0; chars != nullptr && i < count && chars[i] != 0; ++i) text.push_back(chars[i]);
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void put_clipboard_text(HWND window, const std::u16string& text) {
  if (!OpenClipboard(window)) return;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  if (block != nullptr) {
    auto* chars = static_cast<char16_t*>(GlobalLock(block));
    text.copy(chars, text.size());
    chars[text.size()] = 0;
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
  }
  CloseClipboard();
}

void paste(HWND window, Window& w, EditState& state) {
  if (read_only(w)) return;
  std::u16string text = clipboard_text();
  // A single line takes the clipboard's text up to its first line end.
  if (!multiline(w)) {
    size_t lineEnd = text.find_first_of(u"\r\n");
    if (lineEnd != std::u16string::npos) text.resize(lineEnd);
  }
  replace_selection(window, w, state, text, true);
}

void type_char(HWND window, Window& w, EditState& state, WCHAR c) {
  switch (c) {
    case 0x08:  // Backspace
      if (read_only(w)) return;
      if (state.start() == state.end() && state.caret > 0) state.anchor = state.caret - 1;
      replace_selection(window, w, state, u"", true);
      return;
    case 0x16: paste(window, w, state); return;                            // Ctrl+V
    case 0x03: send(window, WM_COPY); return;                               // Ctrl+C
    case 0x18: send(window, WM_CUT); return;                                // Ctrl+X
    case 0x1A: send(window, WM_UNDO); return;                               // Ctrl+Z
    case 0x01:  // Ctrl+A
      state.anchor = 0;
      state.caret = w.text.size();
      return;
    case u'\r':
      if (multiline(w) && !read_only(w)) replace_selection(window, w, state, u"\r\n", true);
      return;
    case u'\t':
      if (multiline(w) && !read_only(w)) replace_selection(window, w, state, u"\t", true);
      return;
    default: break;
  }
  if (c < 0x20 || read_only(w)) return;
  if ((w.style & ES_NUMBER) != 0 && (c < u'0' || c > u'9')) return;
  if ((w.style & ES_UPPERCASE) != 0 && c >= u'a' && c <= u'z') c = static_cast<WCHAR>(c - u'a' + u'A');
  if ((w.style & ES_LOWERCASE) != 0 && c >= u'A' && c <= u'Z') c = static_cast<WCHAR>(c - u'A' + u'a');
  replace_selection(window, w, state, std::u16string(1, c), true);
}

void key_down(HWND window, Window& w, EditState& state, WPARAM key) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  size_t length = w.text.size();
  auto move = [&](size_t to) {
    state.caret = to;
    if (!shift) state.anchor = to;
    InvalidateRect(window, nullptr, FALSE);
  };
  switch (key) {
    case VK_LEFT: move(state.caret > 0 ? state.caret - 1 : 0); break;
    case VK_RIGHT: move(std::min(state.caret + 1, length)); break;
    case VK_HOME: move(0); break;
    case VK_END: move(length); break;
    case VK_DELETE:
      if (read_only(w)) break;
      if (shift) {
        send(window, WM_CUT);
        break;
      }
      if (state.start() == state.end() && state.caret < length) state.anchor = state.caret + 1;
      replace_selection(window, w, state, u"", true);
      break;
    case VK_INSERT:
      if (shift) paste(window, w, state);
      if (GetKeyState(VK_CONTROL) < 0) send(window, WM_COPY);
      break;
    default: break;
  }
}

UINT dialog_code(const Window& w, const MSG* message) {
  UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if (!multiline(w)) return code;
  code |= DLGC_WANTALLKEYS;
  if (message != nullptr && message->message == WM_KEYDOWN) {
    bool returnKey = message->wParam == VK_RETURN && (w.style & ES_WANTRETURN) == 0;
    if (returnKey || message->wParam == VK_ESCAPE || message->wParam == VK_TAB) code &= ~DLGC_WANTALLKEYS;
  }
  return code;
}

// Lines of a multi-line text, split at CR LF (or a lone LF).
std::vector<std::pair<size_t, size_t>> lines_of(const std::u16string& text) {
  std::vector<std::pair<size_t, size_t>> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == u'\n') {
      size_t end = i < text.size() && i > start && text[i - 1] == u'\r' ? i - 1 : i;
      lines.emplace_back(start, end);
      start = i + 1;
    }
  }
  return lines;
}

LRESULT line_message(const Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
  std::vector<std::pair<size_t, size_t>> lines =
      multiline(w) ? lines_of(w.text) : std::vector<std::pair<size_t, size_t>>{{0, w.text.size()}};
  switch (message) {
    case EM_GETLINECOUNT: return static_cast<LRESULT>(lines.size());
    case EM_LINEINDEX: {
      auto line = static_cast<INT_PTR>(wParam);
      if (line < 0) return 0;
      return static_cast<size_t>(line) < lines.size() ? static_cast<LRESULT>(lines[static_cast<size_t>(line)].first) : -1;
    }
    case EM_LINEFROMCHAR: {
      auto index = static_cast<size_t>(wParam);
      for (size_t i = 0; i < lines.size(); ++i) {
        if (index <= lines[i].second) return static_cast<LRESULT>(i);
      }
      return static_cast<LRESULT>(lines.size() - 1);
    }
    case EM_LINELENGTH: {
      auto index = static_cast<size_t>(wParam);
      for (const auto& line : lines) {
        if (index >= line.first && index <= line.second) return static_cast<LRESULT>(line.second - line.first);
      }
      return 0;
    }
    case EM_GETLINE: {
      auto line = static_cast<size_t>(wParam);
      auto* buffer = reinterpret_cast<WCHAR*>(lParam);
      if (buffer == nullptr || line >= lines.size()) return 0;
      size_t room = reinterpret_cast<const WORD*>(buffer)[0];
      size_t count = std::min(room, lines[line].second - lines[line].first);
      w.text.copy(buffer, count, lines[line].first);
      return static_cast<LRESULT>(count);
    }
    default: return 0;
  }
}

void paint(HWND window, Window& w, EditState& state) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  RECT client{};
  GetClientRect(window, &client);
  bool enabled = (w.style & WS_DISABLED) == 0;
  // Read-only and disabled edits are coloured as statics, as on Windows.
  UINT colorMessage = (!enabled || read_only(w)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
  FillRect(dc, &client, control_brush(window, dc, colorMessage));
  HGDIOBJ oldFont = select_control_font(dc, state.font);
  std::u16string shown = state.passwordChar != 0 ? std::u16string(w.text.size(), state.passwordChar) : w.text;
  RECT text{client.left + state.leftMargin, client.top + 1, client.right - state.rightMargin, client.bottom};
  UINT format = DT_NOPREFIX | (multiline(w) ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE);
  if ((w.style & ES_CENTER) != 0) format |= DT_CENTER;
  if ((w.style & ES_RIGHT) != 0) format |= DT_RIGHT;
  COLORREF ink = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldInk = SetTextColor(dc, ink);
  bool showSelection = state.focused && state.start() != state.end() && !multiline(w) && (format & (DT_CENTER | DT_RIGHT)) == 0;
  if (!showSelection) {
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &text, format);
  } else {
    // Before, selected (highlighted) and after, side by side.
    size_t start = std::min(state.start(), shown.size());
    size_t end = std::min(state.end(), shown.size());
    std::u16string parts[3] = {shown.substr(0, start), shown.substr(start, end - start), shown.substr(end)};
    int x = text.left;
    for (int i = 0; i < 3; ++i) {
      SIZE extent{};
      GetTextExtentPoint32W(dc, parts[i].c_str(), static_cast<int>(parts[i].size()), &extent);
      RECT part{x, text.top, std::min<LONG>(x + extent.cx, text.right), text.bottom};
      if (i == 1) {
        RECT highlight{part.left, text.top, part.right, text.top + font_height(state.font)};
        fill_sys_color(dc, highlight, COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      } else {
        SetTextColor(dc, ink);
      }
      DrawTextW(dc, parts[i].c_str(), static_cast<int>(parts[i].size()), &part, format);
      x += extent.cx;
    }
  }
  if (state.focused && state.start() == state.end() && !multiline(w)) {
    // The caret: a one-pixel bar after the characters before it.
    SIZE extent{};
    std::u16string before = shown.substr(0, std::min(state.caret, shown.size()));
    GetTextExtentPoint32W(dc, before.c_str(), static_cast<int>(before.size()), &extent);
    int x = text.left + extent.cx;
    if (x < text.right) line_color(dc, x, text.top, x, text.top + font_height(state.font), GetSysColor(COLOR_WINDOWTEXT));
  }
  SetTextColor(dc, oldInk);
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
  EndPaint(window, &ps);
}

LRESULT edit_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowPtr w = window_of(window);
  if (!w) return 0;
  if (message == WM_NCCREATE) {
    auto state = std::make_unique<EditState>();
    if ((w->style & ES_PASSWORD) != 0 && (w->style & ES_MULTILINE) == 0) state->passwordChar = u'*';
    w->state = std::move(state);
  }
  auto* state = w->state_as<EditState>();
  if (state == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  if (common_control_message(*state, window, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_GETDLGCODE:
      return dialog_code(*w, reinterpret_cast<const MSG*>(lParam));
    case WM_SETTEXT:
      DefWindowProcW(window, message, wParam, lParam);
      state->anchor = state->caret = 0;
      state->modified = false;
      state->canUndo = false;
      changed(window, true);
      return TRUE;
    case EM_LIMITTEXT:
      state->limit = wParam != 0 ? static_cast<size_t>(wParam) : (multiline(*w) ? kMultiLineMaximum : kSingleLineMaximum);
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(state->limit);
    case EM_GETSEL: {
      clamp_selection(*w, *state);
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(state->start());
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(state->end());
      return MAKELONG(static_cast<WORD>(std::min<size_t>(state->start(), 0xFFFF)),
                      static_cast<WORD>(std::min<size_t>(state->end(), 0xFFFF)));
    }
    case EM_SETSEL: {
      auto start = static_cast<INT_PTR>(static_cast<int>(wParam));
      auto end = static_cast<INT_PTR>(static_cast<int>(lParam));
      size_t length = w->text.size();
      if (start == -1) {
        state->anchor = state->caret;
      } else {
        state->anchor = start < 0 ? length : std::min(static_cast<size_t>(start), length);
        state->caret = end < 0 ? length : std::min(static_cast<size_t>(end), length);
      }
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    }
    case EM_REPLACESEL: {
      auto* text = reinterpret_cast<LPCWSTR>(lParam);
      replace_selection(window, *w, *state, text != nullptr ? std::u16string(text) : std::u16string(), wParam != 0);
      return 0;
    }
    case EM_SETREADONLY:
      if (wParam != 0) {
        w->style |= ES_READONLY;
      } else {
        w->style &= ~ES_READONLY;
      }
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case EM_GETMODIFY:
      return state->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      state->modified = wParam != 0;
      return 0;
    case EM_CANUNDO:
      return state->canUndo ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO: {
      if (!state->canUndo) return FALSE;
      std::u16string redo = w->text;
      w->text = state->undoText;
      state->undoText = redo;
      state->anchor = state->caret = w->text.size();
      state->modified = true;
      changed(window, false);
      return TRUE;
    }
    case EM_EMPTYUNDOBUFFER:
      state->canUndo = false;
      state->undoText.clear();
      return 0;
    case EM_SETPASSWORDCHAR:
      state->passwordChar = static_cast<WCHAR>(wParam);
      if (wParam == 0) {
        w->style &= ~ES_PASSWORD;
      } else {
        w->style |= ES_PASSWORD;
      }
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR:
      return state->passwordChar;
    case EM_SETMARGINS:
      if ((wParam & 1) != 0) state->leftMargin = LOWORD(lParam);
      if ((wParam & 2) != 0) state->rightMargin = HIWORD(lParam);
      return 0;
    case EM_GETMARGINS:
      return MAKELONG(state->leftMargin, state->rightMargin);
    case EM_GETRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (rect == nullptr) return 0;
      GetClientRect(window, rect);
      rect->left += state->leftMargin;
      rect->right -= state->rightMargin;
      return 0;
    }
    case EM_SCROLLCARET:
      return TRUE;
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINEFROMCHAR:
    case EM_LINELENGTH:
    case EM_GETLINE:
      return line_message(*w, message, wParam, lParam);
    case WM_CHAR:
      type_char(window, *w, *state, static_cast<WCHAR>(wParam));
      return 0;
    case WM_KEYDOWN:
      key_down(window, *w, *state, wParam);
      return 0;
    case WM_PASTE:
      paste(window, *w, *state);
      return 0;
    case WM_COPY:
    case WM_CUT:
      if (state->start() == state->end() || (w->style & ES_PASSWORD) != 0) return 0;
      put_clipboard_text(window, w->text.substr(state->start(), state->end() - state->start()));
      if (message == WM_CUT && !read_only(*w)) replace_selection(window, *w, *state, u"", true);
      return 0;
    case WM_CLEAR:
      if (!read_only(*w)) replace_selection(window, *w, *state, u"", true);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window);
      state->anchor = state->caret = w->text.size();
      return 0;
    case WM_SETFOCUS:
      state->focused = true;
      InvalidateRect(window, nullptr, FALSE);
      notify_parent(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      state->focused = false;
      InvalidateRect(window, nullptr, FALSE);
      notify_parent(window, EN_KILLFOCUS);
      return 0;
    default:
      return paint_or_default(window, message, wParam, lParam, [&] { paint(window, *w, *state); });
  }
}

}  // namespace
}  // namespace winplat::user

// The window maps of the module, AfxWndProc and the creation hook.
#include "wnd_internal.h"

#include "temporary_wrappers.h"

#include <unordered_map>
#include <vector>

namespace afx_internal {
namespace {

std::unordered_map<HWND, CWnd*>& permanent() {
  static auto* map = new std::unordered_map<HWND, CWnd*>;
  return *map;
}

// Objects made for windows the library does not own; dropped once their
// window is gone.
TemporaryWrappers<HWND, CWnd>& temporary() {
  static auto* wrappers = new TemporaryWrappers<HWND, CWnd>([](HWND window) { return ::IsWindow(window) != FALSE; },
                                                            [](CWnd* object) { object->m_hWnd = nullptr; });
  return *wrappers;
}

thread_local std::vector<afx_detail::Message> messages;
thread_local CWnd* windowToHook = nullptr;
thread_local HHOOK creationHook = nullptr;

LRESULT CALLBACK creation_filter(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && windowToHook != nullptr) {
    CWnd* target = windowToHook;
    windowToHook = nullptr;
    auto window = reinterpret_cast<HWND>(wParam);
    target->Attach(window);
    auto old = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (old != &AfxWndProc) target->m_pfnSuper = old;
    target->PreSubclassWindow();
  }
  return CallNextHookEx(creationHook, code, wParam, lParam);
}

}  // namespace

void add_permanent(HWND window, CWnd* object) {
  temporary().forget(window);
  permanent()[window] = object;
}

void remove_permanent(HWND window) { permanent().erase(window); }

const afx_detail::Message* current_message() { return messages.empty() ? nullptr : &messages.back(); }

CurrentMessage::CurrentMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  messages.push_back(afx_detail::Message{message, wParam, lParam, &result_});
}

CurrentMessage::~CurrentMessage() { messages.pop_back(); }

}  // namespace afx_internal

using namespace afx_internal;

CWnd* CWnd::FromHandlePermanent(HWND window) {
  if (window == nullptr) return nullptr;
  auto found = permanent().find(window);
  return found == permanent().end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND window) {
  if (window == nullptr) return nullptr;
  if (CWnd* bound = FromHandlePermanent(window)) return bound;
  return afx_internal::temporary().get(window, [](HWND handle) {
    auto* made = new CWnd;
    made->m_hWnd = handle;
    return made;
  });
}

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = CWnd::FromHandlePermanent(window);
  if (object == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  LRESULT result;
  {
    CurrentMessage current(message, wParam, lParam);
    result = object->WindowProc(message, wParam, lParam);
  }
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(window) == object) object->HandleNcDestroy();
  return result;
}

INT_PTR AfxDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  (void)lParam;
  // A dialog without its CWnd (made by someone else with this procedure)
  // still takes the focus at WM_INITDIALOG.
  if (message == WM_INITDIALOG && CWnd::FromHandlePermanent(window) == nullptr) return TRUE;
  return FALSE;
}

void AfxHookWindowCreate(CWnd* window) {
  if (creationHook == nullptr) creationHook = SetWindowsHookExW(WH_CBT, creation_filter, nullptr, GetCurrentThreadId());
  windowToHook = window;
}

BOOL AfxUnhookWindowCreate() {
  bool unused = windowToHook != nullptr;
  windowToHook = nullptr;
  return unused ? FALSE : TRUE;
}

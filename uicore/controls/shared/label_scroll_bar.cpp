#include "label_scroll_bar.h"

#include <algorithm>

namespace uicore {

BEGIN_MESSAGE_MAP(CLabelScrollBar, CScrollBar)
  ON_WM_HSCROLL_REFLECT()
  ON_WM_VSCROLL_REFLECT()
END_MESSAGE_MAP()

int NextScrollPosition(UINT code, int thumb, int current, int minimum, int maximum, int page) {
  const int last = std::max(minimum, maximum - page);
  int next = current;
  switch (code) {
    case SB_LINEUP: next = current - 1; break;
    case SB_LINEDOWN: next = current + 1; break;
    case SB_PAGEUP: next = current - page; break;
    case SB_PAGEDOWN: next = current + page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = thumb; break;
    case SB_TOP: next = minimum; break;
    case SB_BOTTOM: next = last; break;
    default: return current;
  }
  return std::clamp(next, minimum, last);
}

void CLabelScrollBar::OnReflectedScroll(UINT code, UINT position) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(&info, SIF_ALL)) return;
  const int page = static_cast<int>(info.nPage);
  position_ = NextScrollPosition(code, static_cast<int>(static_cast<short>(position)), info.nPos, info.nMin,
                                 info.nMax, page);
  SetScrollPos(position_, TRUE);
  if (linkedId_ == 0) return;
  HWND parent = ::GetParent(m_hWnd);
  if (HWND label = parent != nullptr ? ::GetDlgItem(parent, static_cast<int>(linkedId_)) : nullptr) {
    ::InvalidateRect(label, nullptr, FALSE);
  }
}

}  // namespace uicore

// A scroll bar that moves itself: the scroll notices its parent reflects
// back set its position (clamped to what the page size allows), and a
// linked sibling (a label showing a part of a larger text) is repainted.
#pragma once

#include <afxwin.h>

namespace uicore {

class CLabelScrollBar : public CScrollBar {
 public:
  // The sibling repainted after each move (0: none).
  void LinkLabel(UINT siblingId) { linkedId_ = siblingId; }
  int Position() const { return position_; }

 protected:
  void HScroll(UINT code, UINT position) { OnReflectedScroll(code, position); }
  void VScroll(UINT code, UINT position) { OnReflectedScroll(code, position); }
  void OnReflectedScroll(UINT code, UINT position);
  DECLARE_MESSAGE_MAP()

 private:
  int position_ = 0;
  UINT linkedId_ = 0;
};

// Where a scroll notice moves a bar of this range and page.
int NextScrollPosition(UINT code, int thumb, int current, int minimum, int maximum, int page);

}  // namespace uicore

// The built-in demo document: a number of pages that printhost draws on a
// printer DC. The pages are empty for now; text, lines and images join them
// as the graphics driver learns to draw them.
#pragma once

#include "failure.h"

#include <win/windows.h>

namespace printhost {

class DemoDocument {
 public:
  explicit DemoDocument(int pages = 3) : pages_(pages) {}

  int page_count() const { return pages_; }

  // Draws page `index` (0-based) between StartPage and EndPage.
  Status draw_page(HDC dc, int index) const;

 private:
  int pages_;
};

}  // namespace printhost

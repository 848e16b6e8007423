#include "demo_document.h"

namespace printhost {

Status DemoDocument::draw_page(HDC dc, int index) const {
  if (dc == nullptr || index < 0 || index >= pages_) {
    return failure("drawing page " + std::to_string(index + 1), "no such page", ERROR_INVALID_PARAMETER);
  }
  // Every page is empty: the job still carries each page with its media
  // settings, which is what the job's framing is checked by.
  return std::nullopt;
}

}  // namespace printhost

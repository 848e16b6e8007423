/*
 * Turns string ids of the resource module into message boxes, and moves text between UTF-16 and
 * fixed-size ANSI fields. ShowSheetMessage gets its body through FilledSheetText, while the
 * caption is loaded as it stands. HoldsForbiddenCharacter reads its set from a string resource, so
 * the set can change without code. DisableWithoutPermission stands apart from these and works on a
 * finished dialog's child windows.
 */
#include "sheet_messages.h"

#include "sheet_texts.h"
#include "text_convert.h"

#include <vector>

namespace uicore {

namespace {

constexpr UINT kForbiddenSetText = 4000;

}  // namespace

// A text without "%s" comes back unchanged and `fill` is dropped. The text is not used as a format
// string, so a percent sign inside `fill` stays literal.
std::u16string FilledSheetText(const UiContext* context, UINT textId, const std::u16string& fill) {
  std::u16string text = SheetText(context, textId);
  const size_t at = text.find(u"%s");
  if (at != std::u16string::npos) text.replace(at, 2, fill);
  return text;
}

int ShowSheetMessage(HWND owner, const UiContext* context, UINT textId, UINT captionId, UINT type,
                     const std::u16string& fill) {
  const std::u16string text = FilledSheetText(context, textId, fill);
  const std::u16string caption = SheetText(context, captionId);
  return MessageBoxW(owner, text.c_str(), caption.c_str(), type);
}

bool HoldsForbiddenCharacter(const UiContext* context, const std::u16string& text) {
  const std::u16string forbidden = SheetText(context, kForbiddenSetText);
  return !forbidden.empty() && text.find_first_of(forbidden) != std::u16string::npos;
}

std::string ToAnsiField(const std::u16string& text, size_t bytes) {
  // The extra zeroed byte leaves an end mark even behind a text that uses all `bytes`.
  std::vector<char> field(bytes + 1, 0);
  WideToAnsi(field.data(), text.c_str(), static_cast<int>(bytes));
  return std::string(field.data(), BoundedLength(field.data(), bytes));
}

std::u16string FromAnsi(std::string_view text) {
  // A string_view need not end in a zero, so it is copied to get a terminated string for
  // AnsiToWide.
  const std::string bounded(text);
  std::vector<WCHAR> wide(bounded.size() + 1, 0);
  AnsiToWide(wide.data(), bounded.c_str(), static_cast<int>(wide.size()));
  return std::u16string(wide.data());
}

}  // namespace uicore

#include "prop_page.h"

namespace uicore {

void DisableWithoutPermission(HWND dialog, const UiContext* context) {
  if (dialog == nullptr || context == nullptr || MayEditSettings(context)) return;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    if (id != IDOK && id != IDCANCEL && !StaysEnabledWithoutPermission(id)) ::EnableWindow(child, FALSE);
  }
}

}  // namespace uicore

// Message boxes of the sheet's pages and dialogs: texts and captions by
// string id of the resource module, a "%s" in the text filled in.
#pragma once

#include "ui_context.h"

#include <string>

namespace uicore {

// The text of `textId` with its first "%s" replaced by `fill`.
std::u16string FilledSheetText(const UiContext* context, UINT textId, const std::u16string& fill);

// MessageBoxW with the filled text and the caption of `captionId`.
int ShowSheetMessage(HWND owner, const UiContext* context, UINT textId, UINT captionId, UINT type,
                     const std::u16string& fill = {});

// Whether a text holds any character of string 4000 (the characters no
// name may hold).
bool HoldsForbiddenCharacter(const UiContext* context, const std::u16string& text);

// The ANSI form of a text in a field of `bytes` bytes (cut without
// splitting a character), and back.
std::string ToAnsiField(const std::u16string& text, size_t bytes);
std::u16string FromAnsi(std::string_view text);

}  // namespace uicore

namespace uicore {

// A dialog of a sheet without permission: every control but those that
// only show or open things is disabled.
void DisableWithoutPermission(HWND dialog, const UiContext* context);

}  // namespace uicore

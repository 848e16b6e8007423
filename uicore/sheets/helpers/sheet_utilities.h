// Small helpers the pages and dialogs share: texts from ANSI, the
// model's own names, its standard trays, path parts and the printer's
// default device mode.
#pragma once

#include <uicore/model_context.h>

#include <win/windows.h>

#include <string>
#include <string_view>

namespace uicore {

// Always TRUE: the test that keeps every paper in the enumerations.
BOOL ReturnTrue(const void* ignored = nullptr);
// No effect (the pages' empty cancel).
void DoNothing();

// The string becomes the text converted from the ANSI code page; it is
// emptied first and stays empty for a NULL text. 1.
int SetStringFromAnsi(std::u16string* string, const char* text);

// Whether a printer model name holds the model's own name (item 11) or one
// of its alias names (item 51) as a whole token (not inside a longer
// name); the comparison keeps the letter case.
BOOL MatchesModelName(const ModelContext* context, std::u16string_view name);

// Paper sources of the model other than manual feed (4) and automatic
// selection (7).
WORD CountStandardTrays(const ModelContext* context);

// The folder (drive and directory, with its last backslash) and the file
// name of a path. Either output may be NULL.
void SplitPath(std::u16string_view path, std::u16string* folder, std::u16string* name);

// Stores a device mode as the printer's default device mode (SetPrinterW
// level 2). 1 on success.
int WritePrinterDevmode(HANDLE printer, const DEVMODEW* devmode, int unused);

}  // namespace uicore

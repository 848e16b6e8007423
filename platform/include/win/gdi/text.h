// Text drawn on device contexts: TextOut, ExtTextOut, DrawText. The DC's
// font (win/gdi/fonts.h) lays the string out; a printer DC hands it to
// the driver's DrvTextOut with the text colour as foreground brush and,
// for an opaque background, the background colour behind it; a memory DC
// draws it through the engine. Inside a path bracket the glyphs' outlines
// are added to the path.
//
// Included by win/gdi.h.
#pragma once

#include <win/types.h>

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define ETO_GLYPH_INDEX 0x0010
#define ETO_RTLREADING 0x0080
#define ETO_NUMERICSLOCAL 0x0400
#define ETO_NUMERICSLATIN 0x0800
#define ETO_IGNORELANGUAGE 0x1000
#define ETO_PDY 0x2000

// DrawText formats.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

typedef struct tagDRAWTEXTPARAMS {
  UINT cbSize;
  int iTabLength;  // in average character widths
  int iLeftMargin;
  int iRightMargin;
  UINT uiLengthDrawn;
} DRAWTEXTPARAMS, *LPDRAWTEXTPARAMS;

// (x, y) is placed by the DC's text alignment; with TA_UPDATECP the
// current position is used instead and moved past the string. dx: the
// advance of each character in logical units (pairs with ETO_PDY), or
// NULL for the font's. ETO_OPAQUE fills rect with the background colour
// (also without text), ETO_CLIPPED clips the string to rect.
WINPLAT_API BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
WINPLAT_API BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
WINPLAT_API BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                             const INT* dx);
WINPLAT_API BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                             const INT* dx);

// Formatted text in a rectangle: lines broken at line ends (and at words
// with DT_WORDBREAK), aligned by the format, '&' prefixes removed unless
// DT_NOPREFIX, tabs expanded with DT_EXPANDTABS (every 8 average
// characters, or params->iTabLength with DT_TABSTOP). Returns the height
// of the text in logical units (0 on failure); DT_CALCRECT measures and
// sets rect instead of drawing. count -1: the text ends with its NUL.
// DT_MODIFYSTRING and the ellipsis formats are not offered (the text is
// drawn as it stands).
WINPLAT_API int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
WINPLAT_API int DrawTextExW(HDC dc, LPWSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params);
WINPLAT_API int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);

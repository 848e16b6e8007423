// The drawing state of a device context: colours and modes, the mapping
// from logical to device coordinates (mapping mode, window and viewport,
// world transform), the clip region, the current position, and SaveDC /
// RestoreDC. Every DC (printer or memory) has one.
//
// Included by win/gdi.h, after the colour and transform records.
#pragma once

#include <win/types.h>

#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

#define GM_COMPATIBLE 1
#define GM_ADVANCED 2

#define MWT_IDENTITY 1
#define MWT_LEFTMULTIPLY 2
#define MWT_RIGHTMULTIPLY 3

#define AD_COUNTERCLOCKWISE 1
#define AD_CLOCKWISE 2

// Colours and modes. The Set calls return the previous value: CLR_INVALID,
// 0 or GDI_ERROR (SetTextAlign, TA_* of win/gdi/fonts.h) for a handle that is not a DC or a value
// out of range.
WINPLAT_API COLORREF SetTextColor(HDC dc, COLORREF color);
WINPLAT_API COLORREF GetTextColor(HDC dc);
WINPLAT_API COLORREF SetBkColor(HDC dc, COLORREF color);
WINPLAT_API COLORREF GetBkColor(HDC dc);
WINPLAT_API int SetBkMode(HDC dc, int mode);
WINPLAT_API int GetBkMode(HDC dc);
WINPLAT_API int SetROP2(HDC dc, int rop2);
WINPLAT_API int GetROP2(HDC dc);
WINPLAT_API int SetPolyFillMode(HDC dc, int mode);
WINPLAT_API int GetPolyFillMode(HDC dc);
WINPLAT_API int SetStretchBltMode(HDC dc, int mode);
WINPLAT_API int GetStretchBltMode(HDC dc);
WINPLAT_API UINT SetTextAlign(HDC dc, UINT align);
WINPLAT_API UINT GetTextAlign(HDC dc);
WINPLAT_API int SetArcDirection(HDC dc, int direction);
WINPLAT_API int GetArcDirection(HDC dc);
WINPLAT_API BOOL SetMiterLimit(HDC dc, FLOAT limit, FLOAT* old);
WINPLAT_API BOOL GetMiterLimit(HDC dc, FLOAT* limit);
WINPLAT_API BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* old);
WINPLAT_API BOOL GetBrushOrgEx(HDC dc, POINT* origin);
WINPLAT_API int SetTextCharacterExtra(HDC dc, int extra);
WINPLAT_API int GetTextCharacterExtra(HDC dc);

// Mapping. Metric modes are computed from the device's size in
// micrometres and its resolution; MM_ISOTROPIC keeps one unit the same
// physical length on both axes by shrinking the viewport extent.
WINPLAT_API int SetMapMode(HDC dc, int mode);
WINPLAT_API int GetMapMode(HDC dc);
WINPLAT_API BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old);
WINPLAT_API BOOL GetWindowOrgEx(HDC dc, POINT* origin);
WINPLAT_API BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* old);
WINPLAT_API BOOL SetWindowExtEx(HDC dc, int cx, int cy, SIZE* old);
WINPLAT_API BOOL GetWindowExtEx(HDC dc, SIZE* extent);
WINPLAT_API BOOL ScaleWindowExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, SIZE* old);
WINPLAT_API BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old);
WINPLAT_API BOOL GetViewportOrgEx(HDC dc, POINT* origin);
WINPLAT_API BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old);
WINPLAT_API BOOL SetViewportExtEx(HDC dc, int cx, int cy, SIZE* old);
WINPLAT_API BOOL GetViewportExtEx(HDC dc, SIZE* extent);
WINPLAT_API BOOL ScaleViewportExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, SIZE* old);
// The world transform applies only in GM_ADVANCED; leaving GM_ADVANCED
// needs an identity world transform.
WINPLAT_API int SetGraphicsMode(HDC dc, int mode);
WINPLAT_API int GetGraphicsMode(HDC dc);
WINPLAT_API BOOL SetWorldTransform(HDC dc, const XFORM* xform);
WINPLAT_API BOOL GetWorldTransform(HDC dc, XFORM* xform);
WINPLAT_API BOOL ModifyWorldTransform(HDC dc, const XFORM* xform, DWORD mode);
// out = a then b.
WINPLAT_API BOOL CombineTransform(XFORM* out, const XFORM* a, const XFORM* b);
WINPLAT_API BOOL LPtoDP(HDC dc, POINT* points, int count);
WINPLAT_API BOOL DPtoLP(HDC dc, POINT* points, int count);

// Saved states: SaveDC returns the new depth (0 on failure); RestoreDC
// with a negative level counts back from the latest save.
WINPLAT_API int SaveDC(HDC dc);
WINPLAT_API BOOL RestoreDC(HDC dc, int level);

// Clipping. Regions given to SelectClipRgn are in device units; the
// rectangles of IntersectClipRect / ExcludeClipRect in logical units.
// Results: NULLREGION, SIMPLEREGION, COMPLEXREGION or ERROR.
WINPLAT_API int SelectClipRgn(HDC dc, HRGN region);
WINPLAT_API int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
WINPLAT_API int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
WINPLAT_API int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
WINPLAT_API int OffsetClipRgn(HDC dc, int dx, int dy);
// The bounds of what can be drawn (clip region and device area), logical.
WINPLAT_API int GetClipBox(HDC dc, RECT* box);
// 1 with the clip region copied into region, 0 when the DC has none, -1
// on error.
WINPLAT_API int GetClipRgn(HDC dc, HRGN region);
// The clip region becomes the meta region (later clips are inside it).
WINPLAT_API int SetMetaRgn(HDC dc);
WINPLAT_API int GetMetaRgn(HDC dc, HRGN region);
WINPLAT_API BOOL RectVisible(HDC dc, const RECT* rect);
WINPLAT_API BOOL PtVisible(HDC dc, int x, int y);

WINPLAT_API BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
WINPLAT_API BOOL GetCurrentPositionEx(HDC dc, POINT* position);

// Drawing on device contexts: lines and curves, filled shapes, paths,
// rectangle fills and bit-block transfers, DIBs to the device, gradients,
// pixels, and memory DCs.
//
// A printer DC turns each call into the DDI call GDI makes (DrvStrokePath,
// DrvFillPath, DrvBitBlt ...) when its surface hooks it, otherwise into
// the engine's Eng* routine on the surface; a banded surface gets the
// page's calls replayed into every band at EndPage. A memory DC draws on
// its selected bitmap through the engine. Results are those of Windows:
// FALSE with the last error when the DC, an argument or the device fails.
//
// Included by win/gdi.h.
#pragma once

#include <win/types.h>

// Point types of PolyDraw and GetPath.
#define PT_CLOSEFIGURE 0x01
#define PT_LINETO 0x02
#define PT_BEZIERTO 0x04
#define PT_MOVETO 0x06

// Memory DCs: a DC like the given one (NULL: like the screen), with a
// 1 x 1 monochrome bitmap selected until the caller selects its own.
WINPLAT_API HDC CreateCompatibleDC(HDC dc);

// Lines and curves, drawn with the selected pen.
WINPLAT_API BOOL LineTo(HDC dc, int x, int y);
WINPLAT_API BOOL Polyline(HDC dc, const POINT* points, int count);
WINPLAT_API BOOL PolylineTo(HDC dc, const POINT* points, DWORD count);
WINPLAT_API BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines);
// 1 + 3n points (PolyBezierTo: 3n, from the current position).
WINPLAT_API BOOL PolyBezier(HDC dc, const POINT* points, DWORD count);
WINPLAT_API BOOL PolyBezierTo(HDC dc, const POINT* points, DWORD count);
WINPLAT_API BOOL PolyDraw(HDC dc, const POINT* points, const BYTE* types, int count);
WINPLAT_API BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
WINPLAT_API BOOL ArcTo(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                       int yEnd);
WINPLAT_API BOOL AngleArc(HDC dc, int x, int y, DWORD radius, FLOAT startAngle, FLOAT sweepAngle);

// Filled shapes: outlined with the pen, filled with the brush in the
// polygon fill mode.
WINPLAT_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
WINPLAT_API BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
WINPLAT_API BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
WINPLAT_API BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
WINPLAT_API BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                       int yEnd);
WINPLAT_API BOOL Polygon(HDC dc, const POINT* points, int count);
WINPLAT_API BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons);

// Paths: between BeginPath and EndPath the calls above add figures to the
// DC's path instead of drawing.
WINPLAT_API BOOL BeginPath(HDC dc);
WINPLAT_API BOOL EndPath(HDC dc);
WINPLAT_API BOOL AbortPath(HDC dc);
WINPLAT_API BOOL CloseFigure(HDC dc);
WINPLAT_API BOOL FillPath(HDC dc);
WINPLAT_API BOOL StrokePath(HDC dc);
WINPLAT_API BOOL StrokeAndFillPath(HDC dc);
WINPLAT_API BOOL FlattenPath(HDC dc);
WINPLAT_API BOOL SelectClipPath(HDC dc, int mode);
WINPLAT_API HRGN PathToRegion(HDC dc);
// The path in logical units; count 0 asks for the number of points.
WINPLAT_API int GetPath(HDC dc, POINT* points, BYTE* types, int count);

// Regions drawn with a brush (the region is in logical units here).
WINPLAT_API BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
WINPLAT_API BOOL PaintRgn(HDC dc, HRGN region);
WINPLAT_API BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);

// Rectangle fills (right and bottom edges excluded).
WINPLAT_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
WINPLAT_API int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
WINPLAT_API BOOL InvertRect(HDC dc, const RECT* rect);
WINPLAT_API BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

// Bit-block transfers from a source DC; rop is a ROP3 code (SRCCOPY ...).
// MaskBlt's rop holds two: MAKEROP4(foreground, background).
#define MAKEROP4(fore, back) static_cast<DWORD>((((back) << 8) & 0xFF000000) | (fore))
WINPLAT_API BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                        DWORD rop);
WINPLAT_API BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                            int widthSource, int heightSource, DWORD rop);
WINPLAT_API BOOL MaskBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                         HBITMAP mask, int xMask, int yMask, DWORD rop);
// color: the source colour that is left out.
WINPLAT_API BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource,
                                int ySource, int widthSource, int heightSource, UINT color);
WINPLAT_API BOOL GradientFill(HDC dc, TRIVERTEX* vertices, ULONG vertexCount, PVOID mesh, ULONG meshCount,
                              ULONG mode);

// DIBs straight to the device. Both return the number of scan lines
// drawn, 0 (GDI_ERROR for StretchDIBits) on failure.
WINPLAT_API int StretchDIBits(HDC dc, int x, int y, int width, int height, int xSource, int ySource,
                              int widthSource, int heightSource, const void* bits, const BITMAPINFO* info,
                              UINT usage, DWORD rop);
WINPLAT_API int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int xSource, int ySource,
                                  UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                                  UINT usage);

// Pixels: the colour set or read, CLR_INVALID (-1) outside the clip or on
// a device that cannot be read.
WINPLAT_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
WINPLAT_API BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);
WINPLAT_API COLORREF GetPixel(HDC dc, int x, int y);

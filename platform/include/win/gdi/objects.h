// GDI drawing objects: pens, brushes, bitmaps (device-dependent and DIB
// sections), regions, the stock objects, and the calls that select,
// describe and delete them.
//
// Objects live until DeleteObject. An object deleted while a DC still has
// it selected stays usable by that DC until it is deselected (its handle is
// gone at once); a bitmap selected into a memory DC cannot be deleted.
// Stock objects are never deleted.
//
// Included by win/gdi.h, after the colour and transform records.
#pragma once

#include <win/types.h>

// ---------------------------------------------------------------------------
// Object types (GetObjectType, GetCurrentObject)
// ---------------------------------------------------------------------------

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_METADC 4
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_METAFILE 9
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13

// Stock objects (GetStockObject).
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
// (The stock fonts, 10 to 14, 16 and 17, are in win/gdi/fonts.h.)
#define DEFAULT_PALETTE 15
#define DC_BRUSH 18
#define DC_PEN 19

// SelectObject's failure value for regions. (GDI_ERROR is in
// win/gdi/fonts.h.)
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(-1)))
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L

// ---------------------------------------------------------------------------
// Pens
// ---------------------------------------------------------------------------

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
#define PS_STYLE_MASK 0x0000000F

#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00

#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000

#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

typedef struct tagLOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // only x counts
  COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;
static_assert(sizeof(LOGPEN) == 16);

// ---------------------------------------------------------------------------
// Brushes
// ---------------------------------------------------------------------------

// lbHatch: the HS_* style of a hatched brush, the HBITMAP of a pattern
// brush, or the packed DIB of a DIB pattern brush.
typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;

typedef struct tagEXTLOGPEN {
  DWORD elpPenStyle;
  DWORD elpWidth;
  UINT elpBrushStyle;
  COLORREF elpColor;
  ULONG_PTR elpHatch;
  DWORD elpNumEntries;
  DWORD elpStyleEntry[1];
} EXTLOGPEN, *PEXTLOGPEN, *LPEXTLOGPEN;

// ---------------------------------------------------------------------------
// Bitmaps and device-independent bitmaps
// ---------------------------------------------------------------------------

#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define BI_BITFIELDS 3L
#define BI_JPEG 4L
#define BI_PNG 5L

#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

// The 40-byte header of a DIB as files, metafiles and the clipboard carry
// it; biHeight < 0 marks rows stored top-down.
typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;
static_assert(sizeof(BITMAPINFOHEADER) == 40);

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

typedef struct tagDIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
} DIBSECTION, *PDIBSECTION, *LPDIBSECTION;

// ---------------------------------------------------------------------------
// Regions
// ---------------------------------------------------------------------------

#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

#define RDH_RECTANGLES 1

// GetRegionData / ExtCreateRegion: a 32-byte header, then nCount RECTs.
typedef struct _RGNDATAHEADER {
  DWORD dwSize;
  DWORD iType;
  DWORD nCount;
  DWORD nRgnSize;
  RECT rcBound;
} RGNDATAHEADER, *PRGNDATAHEADER;
static_assert(sizeof(RGNDATAHEADER) == 32);

typedef struct _RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];
} RGNDATA, *PRGNDATA, *LPRGNDATA;

// ---------------------------------------------------------------------------
// Calls
// ---------------------------------------------------------------------------

// Pens: width 0 is one device pixel whatever the mapping; a PS_GEOMETRIC
// pen of ExtCreatePen takes a BS_SOLID, BS_HATCHED or BS_NULL brush, and
// PS_USERSTYLE its style array (at most 16 entries).
WINPLAT_API HPEN CreatePen(int style, int width, COLORREF color);
WINPLAT_API HPEN CreatePenIndirect(const LOGPEN* pen);
WINPLAT_API HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                              const DWORD* styles);

WINPLAT_API HBRUSH CreateSolidBrush(COLORREF color);
WINPLAT_API HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// The brush keeps a copy of the bitmap: the bitmap may be deleted after.
// A monochrome bitmap draws its 0 bits in the text colour and its 1 bits
// in the background colour of the DC it is drawn on.
WINPLAT_API HBRUSH CreatePatternBrush(HBITMAP bitmap);
// A packed DIB (BITMAPINFO, colours, bits), copied; usage DIB_RGB_COLORS.
WINPLAT_API HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage);
WINPLAT_API HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

WINPLAT_API HGDIOBJ GetStockObject(int index);

// Device-dependent bitmaps: planes x bitsPerPixel of 1, 4, 8, 16, 24 or 32;
// bits (may be NULL) are rows of WORD-aligned scan lines, top row first.
WINPLAT_API HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
WINPLAT_API HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
// A bitmap in the format of the DC's device (a memory DC: of its bitmap).
WINPLAT_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A DIB whose bits the caller reads and writes through *bits (BI_RGB at
// 1, 4, 8, 16, 24, 32 bpp, BI_BITFIELDS at 16 and 32). Sections (a file
// mapping) are not supported: section must be NULL.
WINPLAT_API HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                     DWORD offset);
// Copies scan lines of a bitmap out as a DIB (bits NULL: fills in the
// header only) / in from a DIB. dc gives the colours of DIB_PAL_COLORS,
// which are not supported here (ERROR_INVALID_PARAMETER). Returns the
// number of lines copied, 0 on failure.
WINPLAT_API int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
WINPLAT_API int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
                          UINT usage);
WINPLAT_API BOOL GetBitmapDimensionEx(HBITMAP bitmap, SIZE* size);

// Regions (lists of rectangles, in device units when used as clips).
WINPLAT_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
WINPLAT_API HRGN CreateRectRgnIndirect(const RECT* rect);
WINPLAT_API BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// dest = src1 op src2 (src2 unused for RGN_COPY); dest may be a source.
WINPLAT_API int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
WINPLAT_API int OffsetRgn(HRGN region, int dx, int dy);
WINPLAT_API int GetRgnBox(HRGN region, RECT* box);
WINPLAT_API BOOL PtInRegion(HRGN region, int x, int y);
WINPLAT_API BOOL RectInRegion(HRGN region, const RECT* rect);
WINPLAT_API BOOL EqualRgn(HRGN a, HRGN b);
// The two-call protocol: with data NULL the size needed; with a buffer of
// that size or more the region is written and size is returned; a buffer
// too small gives 0 (ERROR_INSUFFICIENT_BUFFER).
WINPLAT_API DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data);
// The region of a RGNDATA of size bytes (header dwSize 32, RDH_RECTANGLES,
// nCount rectangles that fit). xform (may be NULL) may scale and move;
// rotations and shears are refused (ERROR_INVALID_PARAMETER).
WINPLAT_API HRGN ExtCreateRegion(const XFORM* xform, DWORD size, const RGNDATA* data);

// The previous object of that kind, NULL on failure; for a region the
// clip's kind (SIMPLEREGION ...) or HGDI_ERROR.
WINPLAT_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
WINPLAT_API BOOL DeleteObject(HGDIOBJ object);
WINPLAT_API int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
WINPLAT_API int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
WINPLAT_API DWORD GetObjectType(HGDIOBJ object);
WINPLAT_API HGDIOBJ GetCurrentObject(HDC dc, UINT type);
WINPLAT_API COLORREF SetDCBrushColor(HDC dc, COLORREF color);
WINPLAT_API COLORREF GetDCBrushColor(HDC dc);
WINPLAT_API COLORREF SetDCPenColor(HDC dc, COLORREF color);
WINPLAT_API COLORREF GetDCPenColor(HDC dc);

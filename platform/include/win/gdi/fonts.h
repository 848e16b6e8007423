// GDI fonts: logical fonts, text metrics, the raw TrueType data of the
// selected font, and the enumeration of the machine's font families.
// Included by win/gdi.h.
//
// Fonts are the TrueType files in the machine's C:\WINDOWS\Fonts. A
// logical font is mapped to the installed face that fits it best: the
// face name first, then pitch and family, falling back to DejaVu Sans.
// Metrics are given in the DC's logical units.
#pragma once

#include <win/gdi.h>
#include <win/types.h>

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// TEXTMETRIC.tmPitchAndFamily (low nibble; the FF_* family is in the high
// one). TMPF_FIXED_PITCH set means a VARIABLE-pitch font, as on Windows.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

typedef struct tagTEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICW, *PTEXTMETRICW, *LPTEXTMETRICW;
static_assert(sizeof(TEXTMETRICW) == 60);

typedef struct tagTEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICA, *PTEXTMETRICA, *LPTEXTMETRICA;
static_assert(sizeof(TEXTMETRICA) == 56);

typedef TEXTMETRICW TEXTMETRIC;

// NEWTEXTMETRIC.ntmFlags
#define NTM_ITALIC 0x00000001
#define NTM_BOLD 0x00000020
#define NTM_REGULAR 0x00000040
#define NTM_NONNEGATIVE_AC 0x00010000
#define NTM_PS_OPENTYPE 0x00020000
#define NTM_TT_OPENTYPE 0x00040000
#define NTM_MULTIPLEMASTER 0x00080000
#define NTM_TYPE1 0x00100000
#define NTM_DSIG 0x00200000

typedef struct tagNEWTEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
} NEWTEXTMETRICW, *PNEWTEXTMETRICW, *LPNEWTEXTMETRICW;
static_assert(sizeof(NEWTEXTMETRICW) == 76);

typedef struct tagNEWTEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
} NEWTEXTMETRICA, *PNEWTEXTMETRICA, *LPNEWTEXTMETRICA;
static_assert(sizeof(NEWTEXTMETRICA) == 72);

// The Unicode subranges and code pages a font covers (the OS/2 table's
// ulUnicodeRange1..4 and ulCodePageRange1..2).
typedef struct tagFONTSIGNATURE {
  DWORD fsUsb[4];
  DWORD fsCsb[2];
} FONTSIGNATURE, *PFONTSIGNATURE, *LPFONTSIGNATURE;

typedef struct tagNEWTEXTMETRICEXW {
  NEWTEXTMETRICW ntmTm;
  FONTSIGNATURE ntmFontSig;
} NEWTEXTMETRICEXW;

typedef struct tagNEWTEXTMETRICEXA {
  NEWTEXTMETRICA ntmTm;
  FONTSIGNATURE ntmFontSig;
} NEWTEXTMETRICEXA;

typedef struct tagENUMLOGFONTEXW {
  LOGFONTW elfLogFont;
  WCHAR elfFullName[LF_FULLFACESIZE];
  WCHAR elfStyle[LF_FACESIZE];
  WCHAR elfScript[LF_FACESIZE];
} ENUMLOGFONTEXW, *LPENUMLOGFONTEXW;
static_assert(sizeof(ENUMLOGFONTEXW) == 348);

typedef struct tagENUMLOGFONTEXA {
  LOGFONTA elfLogFont;
  BYTE elfFullName[LF_FULLFACESIZE];
  BYTE elfStyle[LF_FACESIZE];
  BYTE elfScript[LF_FACESIZE];
} ENUMLOGFONTEXA, *LPENUMLOGFONTEXA;
static_assert(sizeof(ENUMLOGFONTEXA) == 188);

// The font type of EnumFontFamiliesEx's callback.
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

// Called once per family and character set (or per style and character
// set when a face name is given) with an ENUMLOGFONTEX and a
// NEWTEXTMETRICEX; returning 0 stops the enumeration.
typedef int (*FONTENUMPROCW)(const LOGFONTW* logfont, const TEXTMETRICW* metric, DWORD fontType, LPARAM lParam);
typedef int (*FONTENUMPROCA)(const LOGFONTA* logfont, const TEXTMETRICA* metric, DWORD fontType, LPARAM lParam);

typedef struct _ABC {
  int abcA;
  UINT abcB;
  int abcC;
} ABC, *PABC, *LPABC;

// GetOutlineTextMetrics. The otmp* members are byte offsets from the start
// of the record to the names that follow it, as on Windows (they are
// declared as pointers there; here each is pointer-sized as well).
typedef struct _OUTLINETEXTMETRICW {
  UINT otmSize;
  TEXTMETRICW otmTextMetrics;
  BYTE otmFiller;
  PANOSE otmPanoseNumber;
  UINT otmfsSelection;
  UINT otmfsType;
  int otmsCharSlopeRise;
  int otmsCharSlopeRun;
  int otmItalicAngle;
  UINT otmEMSquare;
  int otmAscent;
  int otmDescent;
  UINT otmLineGap;
  UINT otmsCapEmHeight;
  UINT otmsXHeight;
  RECT otmrcFontBox;
  int otmMacAscent;
  int otmMacDescent;
  UINT otmMacLineGap;
  UINT otmusMinimumPPEM;
  POINT otmptSubscriptSize;
  POINT otmptSubscriptOffset;
  POINT otmptSuperscriptSize;
  POINT otmptSuperscriptOffset;
  UINT otmsStrikeoutSize;
  int otmsStrikeoutPosition;
  int otmsUnderscoreSize;
  int otmsUnderscorePosition;
  ULONG_PTR otmpFamilyName;
  ULONG_PTR otmpFaceName;
  ULONG_PTR otmpStyleName;
  ULONG_PTR otmpFullName;
} OUTLINETEXTMETRICW, *POUTLINETEXTMETRICW, *LPOUTLINETEXTMETRICW;

// GetStockObject indexes of the stock fonts.
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

// Text alignment (SetTextAlign); the font calls place strings by it.
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_RTLREADING 256
#define TA_MASK (TA_BASELINE + TA_CENTER + TA_UPDATECP + TA_RTLREADING)

#define GDI_ERROR 0xFFFFFFFFu

// ---------------------------------------------------------------------------
// Logical fonts
// ---------------------------------------------------------------------------

// A logical font; NULL with ERROR_INVALID_PARAMETER for a NULL record.
// The face name is cut at LF_FACESIZE - 1 characters. Deleted with
// DeleteObject.
WINPLAT_API HFONT CreateFontIndirectW(const LOGFONTW* logfont);
WINPLAT_API HFONT CreateFontIndirectA(const LOGFONTA* logfont);
WINPLAT_API HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                              DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                              DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face);
WINPLAT_API HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                              DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                              DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face);

// ---------------------------------------------------------------------------
// Metrics of the DC's font, in logical units
// ---------------------------------------------------------------------------

WINPLAT_API BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
WINPLAT_API BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
// The size of a string: the sum of the advances (with the DC's character
// extra) by the font's height.
WINPLAT_API BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
WINPLAT_API BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
WINPLAT_API BOOL GetTextExtentPointW(HDC dc, LPCWSTR text, int count, LPSIZE size);
WINPLAT_API BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int count, LPSIZE size);
// Advances of the characters first .. last (inclusive).
WINPLAT_API BOOL GetCharWidth32W(HDC dc, UINT first, UINT last, LPINT widths);
WINPLAT_API BOOL GetCharABCWidthsW(HDC dc, UINT first, UINT last, LPABC widths);
// With size 0 or a NULL record: the size the record needs. Otherwise the
// record (size at least that) and the size written; 0 on failure.
WINPLAT_API UINT GetOutlineTextMetricsW(HDC dc, UINT size, LPOUTLINETEXTMETRICW metrics);
// The face name of the DC's font. With a NULL buffer: its length with the
// terminating NUL; otherwise the characters copied with the NUL (cut to
// count). 0 on failure.
WINPLAT_API int GetTextFaceW(HDC dc, int count, LPWSTR face);
WINPLAT_API int GetTextFaceA(HDC dc, int count, LPSTR face);

// Raw data of the DC's TrueType font: table 0 the whole file from its
// start, 'ttcf' (0x66637474) the whole collection of a collection file,
// otherwise the table of that tag (its four characters as they lie in
// memory: 'glyf' is 0x66796C67). Bytes from `offset` on, at most `size`;
// with a NULL buffer or size 0, the number of bytes there are. GDI_ERROR
// for a missing table, an offset past its end or a bad DC.
WINPLAT_API DWORD GetFontData(HDC dc, DWORD table, DWORD offset, PVOID buffer, DWORD size);

// ---------------------------------------------------------------------------
// Font families
// ---------------------------------------------------------------------------

// Enumerates the installed TrueType families (lfFaceName empty) or the
// styles of one family, for one character set or all (DEFAULT_CHARSET).
// Returns the callback's last answer, 1 when it was never called; 0 for
// a bad DC or a NULL record or callback.
WINPLAT_API int EnumFontFamiliesExW(HDC dc, LPLOGFONTW logfont, FONTENUMPROCW proc, LPARAM lParam, DWORD flags);
WINPLAT_API int EnumFontFamiliesExA(HDC dc, LPLOGFONTA logfont, FONTENUMPROCA proc, LPARAM lParam, DWORD flags);

// Installs the fonts of a TrueType file image for this process (the image
// is copied). The handle, and in *count the number of faces; NULL with
// ERROR_INVALID_PARAMETER for a NULL or empty image or one that holds no
// usable face. RemoveFontMemResourceEx uninstalls them again; fonts
// already realized keep working.
WINPLAT_API HANDLE AddFontMemResourceEx(PVOID image, DWORD size, PVOID reserved, DWORD* count);
WINPLAT_API BOOL RemoveFontMemResourceEx(HANDLE fonts);

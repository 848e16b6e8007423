// DEVMODEW / DEVMODEA: the public part of a device mode. These records
// cross the spooler, GDI and driver boundaries, so their sizes and offsets
// are pinned below (220 bytes wide, 156 bytes ANSI, driver-private bytes
// follow at dmSize).
#pragma once

#include <win/types.h>

#define CCHDEVICENAME 32
#define CCHFORMNAME 32

#define DM_SPECVERSION 0x0401

#define DM_ORIENTATION 0x00000001
#define DM_PAPERSIZE 0x00000002
#define DM_PAPERLENGTH 0x00000004
#define DM_PAPERWIDTH 0x00000008
#define DM_SCALE 0x00000010
#define DM_POSITION 0x00000020
#define DM_NUP 0x00000040
#define DM_DISPLAYORIENTATION 0x00000080
#define DM_COPIES 0x00000100
#define DM_DEFAULTSOURCE 0x00000200
#define DM_PRINTQUALITY 0x00000400
#define DM_COLOR 0x00000800
#define DM_DUPLEX 0x00001000
#define DM_YRESOLUTION 0x00002000
#define DM_TTOPTION 0x00004000
#define DM_COLLATE 0x00008000
#define DM_FORMNAME 0x00010000
#define DM_LOGPIXELS 0x00020000
#define DM_BITSPERPEL 0x00040000
#define DM_PELSWIDTH 0x00080000
#define DM_PELSHEIGHT 0x00100000
#define DM_DISPLAYFLAGS 0x00200000
#define DM_DISPLAYFREQUENCY 0x00400000
#define DM_ICMMETHOD 0x00800000
#define DM_ICMINTENT 0x01000000
#define DM_MEDIATYPE 0x02000000
#define DM_DITHERTYPE 0x04000000
#define DM_PANNINGWIDTH 0x08000000
#define DM_PANNINGHEIGHT 0x10000000

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_EXECUTIVE 7
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11
#define DMPAPER_B4 12
#define DMPAPER_B5 13
#define DMPAPER_USER 256

#define DMBIN_UPPER 1
#define DMBIN_ONLYONE 1
#define DMBIN_LOWER 2
#define DMBIN_MIDDLE 3
#define DMBIN_MANUAL 4
#define DMBIN_ENVELOPE 5
#define DMBIN_ENVMANUAL 6
#define DMBIN_AUTO 7
#define DMBIN_TRACTOR 8
#define DMBIN_SMALLFMT 9
#define DMBIN_LARGEFMT 10
#define DMBIN_LARGECAPACITY 11
#define DMBIN_CASSETTE 14
#define DMBIN_FORMSOURCE 15
#define DMBIN_USER 256

#define DMRES_DRAFT (-1)
#define DMRES_LOW (-2)
#define DMRES_MEDIUM (-3)
#define DMRES_HIGH (-4)

#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2

#define DMDUP_SIMPLEX 1
#define DMDUP_VERTICAL 2
#define DMDUP_HORIZONTAL 3

#define DMTT_BITMAP 1
#define DMTT_DOWNLOAD 2
#define DMTT_SUBDEV 3
#define DMTT_DOWNLOAD_OUTLINE 4

#define DMCOLLATE_FALSE 0
#define DMCOLLATE_TRUE 1

#define DMICMMETHOD_NONE 1
#define DMICMMETHOD_SYSTEM 2
#define DMICMMETHOD_DRIVER 3
#define DMICMMETHOD_DEVICE 4

#define DMMEDIA_STANDARD 1
#define DMMEDIA_TRANSPARENCY 2
#define DMMEDIA_GLOSSY 3
#define DMMEDIA_USER 256

#define DMNUP_SYSTEM 1
#define DMNUP_ONEUP 2

// Fields of the printer view of the union only; the display view is not
// used by the driver set.
typedef struct _devicemodeW {
  WCHAR dmDeviceName[CCHDEVICENAME];  // 0
  WORD dmSpecVersion;                 // 64
  WORD dmDriverVersion;               // 66
  WORD dmSize;                        // 68
  WORD dmDriverExtra;                 // 70
  DWORD dmFields;                     // 72
  short dmOrientation;                // 76
  short dmPaperSize;                  // 78
  short dmPaperLength;                // 80
  short dmPaperWidth;                 // 82
  short dmScale;                      // 84
  short dmCopies;                     // 86
  short dmDefaultSource;              // 88
  short dmPrintQuality;               // 90
  short dmColor;                      // 92
  short dmDuplex;                     // 94
  short dmYResolution;                // 96
  short dmTTOption;                   // 98
  short dmCollate;                    // 100
  WCHAR dmFormName[CCHFORMNAME];      // 102
  WORD dmLogPixels;                   // 166
  DWORD dmBitsPerPel;                 // 168
  DWORD dmPelsWidth;                  // 172
  DWORD dmPelsHeight;                 // 176
  DWORD dmNup;                        // 180 (dmDisplayFlags)
  DWORD dmDisplayFrequency;           // 184
  DWORD dmICMMethod;                  // 188
  DWORD dmICMIntent;                  // 192
  DWORD dmMediaType;                  // 196
  DWORD dmDitherType;                 // 200
  DWORD dmReserved1;                  // 204
  DWORD dmReserved2;                  // 208
  DWORD dmPanningWidth;               // 212
  DWORD dmPanningHeight;              // 216
} DEVMODEW, *PDEVMODEW, *LPDEVMODEW;

typedef struct _devicemodeA {
  BYTE dmDeviceName[CCHDEVICENAME];  // 0
  WORD dmSpecVersion;                // 32
  WORD dmDriverVersion;              // 34
  WORD dmSize;                       // 36
  WORD dmDriverExtra;                // 38
  DWORD dmFields;                    // 40
  short dmOrientation;               // 44
  short dmPaperSize;                 // 46
  short dmPaperLength;               // 48
  short dmPaperWidth;                // 50
  short dmScale;                     // 52
  short dmCopies;                    // 54
  short dmDefaultSource;             // 56
  short dmPrintQuality;              // 58
  short dmColor;                     // 60
  short dmDuplex;                    // 62
  short dmYResolution;               // 64
  short dmTTOption;                  // 66
  short dmCollate;                   // 68
  BYTE dmFormName[CCHFORMNAME];      // 70
  WORD dmLogPixels;                  // 102
  DWORD dmBitsPerPel;                // 104
  DWORD dmPelsWidth;                 // 108
  DWORD dmPelsHeight;                // 112
  DWORD dmNup;                       // 116
  DWORD dmDisplayFrequency;          // 120
  DWORD dmICMMethod;                 // 124
  DWORD dmICMIntent;                 // 128
  DWORD dmMediaType;                 // 132
  DWORD dmDitherType;                // 136
  DWORD dmReserved1;                 // 140
  DWORD dmReserved2;                 // 144
  DWORD dmPanningWidth;              // 148
  DWORD dmPanningHeight;             // 152
} DEVMODEA, *PDEVMODEA, *LPDEVMODEA;

static_assert(sizeof(DEVMODEW) == 220, "DEVMODEW is 220 bytes");
static_assert(sizeof(DEVMODEA) == 156, "DEVMODEA is 156 bytes");
static_assert(offsetof(DEVMODEW, dmFields) == 72);
static_assert(offsetof(DEVMODEW, dmCollate) == 100);
static_assert(offsetof(DEVMODEW, dmLogPixels) == 166);
static_assert(offsetof(DEVMODEW, dmBitsPerPel) == 168);
static_assert(offsetof(DEVMODEW, dmMediaType) == 196);
static_assert(offsetof(DEVMODEA, dmFields) == 40);
static_assert(offsetof(DEVMODEA, dmFormName) == 70);
static_assert(offsetof(DEVMODEA, dmLogPixels) == 102);
static_assert(offsetof(DEVMODEA, dmMediaType) == 132);

typedef DEVMODEW DEVMODE;
typedef PDEVMODEW PDEVMODE;
typedef LPDEVMODEW LPDEVMODE;

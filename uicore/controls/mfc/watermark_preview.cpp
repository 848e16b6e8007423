#include "watermark_preview.h"

#include "effective_paper.h"
#include "paper_helpers.h"
#include "text_convert.h"
#include "watermark_record.h"

#include <modeldata/private_devmode.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace uicore {

namespace {

constexpr UINT kDragCursor = 2000;
constexpr DWORD kPrintWatermark = 0x2;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

RECT WatermarkPageRect(const RECT& client, int across, int down, int maxAcross, int maxDown) {
  RECT page{0, 0, 0, 0};
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (maxAcross <= 0 || maxDown <= 0 || width <= 0 || height <= 0) return page;
  const long long scale = std::min<long long>(width * 1000LL / maxAcross, height * 1000LL / maxDown);
  const int halfAcross = static_cast<int16_t>(across * scale / 2000);
  const int halfDown = static_cast<int16_t>(down * scale / 2000);
  const int cx = client.left + width / 2;
  const int cy = client.top + height / 2;
  page.left = static_cast<int16_t>(cx - halfAcross);
  page.right = static_cast<int16_t>(cx + halfAcross);
  page.top = static_cast<int16_t>(cy - halfDown);
  page.bottom = static_cast<int16_t>(cy + halfDown);
  return page;
}

bool WatermarkOffsetsAt(const RECT& page, POINT point, int* offsetX, int* offsetY) {
  const int width = page.right - page.left;
  const int height = page.bottom - page.top;
  if (width <= 0 || height <= 0) return false;
  const int middleX = (page.left + page.right) / 2;
  const int middleY = (page.top + page.bottom) / 2;
  *offsetX = std::clamp((point.x - middleX) * 100 / width, -kMaxOffset, kMaxOffset);
  *offsetY = std::clamp((point.y - middleY) * 100 / height, -kMaxOffset, kMaxOffset);
  return true;
}

BEGIN_MESSAGE_MAP(CWatermarkPreview, CStatic)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CWatermarkPreview::CWatermarkPreview() : dragCursor_(LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kDragCursor))) {}

CWatermarkPreview::~CWatermarkPreview() = default;

int CWatermarkPreview::SetPaper(const ModelContext* context, const WorkingDevmode* devmode) {
  context_ = context;
  if (devmode != nullptr) {
    short width = 0;
    short length = 0;
    if (GetEffectivePaperSize(context, devmode, &width, &length)) {
      width_ = static_cast<WORD>(std::max<short>(width, 0));
      length_ = static_cast<WORD>(std::max<short>(length, 0));
    }
    landscape_ = devmode->dm.dmOrientation == DMORIENT_LANDSCAPE;
    short maxWidth = 2970;
    short maxLength = 4318;
    const bool metric = ShowsMillimetres(devmode);
    const double w = metric ? width_ / 10.0 : width_ / 254.0;
    const double l = metric ? length_ / 10.0 : length_ / 254.0;
    if (GetMaxCustomPaperSize(context, &maxWidth, &maxLength,
                              NeedsExtendedPaperRange(context, w, l, metric ? 1 : 0))) {
      maxWidth_ = static_cast<WORD>(std::max<short>(maxWidth, 0));
      maxLength_ = static_cast<WORD>(std::max<short>(maxLength, 0));
    }
  }
  return ComputePageRect();
}

int CWatermarkPreview::ComputePageRect() {
  RECT client{0, 0, 0, 0};
  if (m_hWnd != nullptr) GetClientRect(&client);
  page_ = landscape_ ? WatermarkPageRect(client, length_, width_, maxLength_, maxWidth_)
                     : WatermarkPageRect(client, width_, length_, maxWidth_, maxLength_);
  return 1;
}

BOOL CWatermarkPreview::OnEraseBkgnd(CDC*) { return TRUE; }

void CWatermarkPreview::OnPaint() {
  CPaintDC paint(this);
  RECT client;
  GetClientRect(&client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return;
  std::unique_ptr<WorkingDevmode> devmode(new (std::nothrow) WorkingDevmode{});
  if (!devmode || source_ == nullptr || !source_->PreviewDevmode(devmode.get())) return;
  if (IsRectEmpty(&page_) || width_ == 0 || length_ == 0) return;

  HDC memory = CreateCompatibleDC(paint);
  HBITMAP bitmap = CreateCompatibleBitmap(paint, width, height);
  if (memory == nullptr || bitmap == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    return;
  }
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  FillRect(memory, &client, GetSysColorBrush(COLOR_BTNFACE));
  HPEN pen = CreatePen(PS_SOLID, penWidth_, penColour_);
  HGDIOBJ oldPen = SelectObject(memory, pen);
  HGDIOBJ oldBrush = SelectObject(memory, GetStockObject(NULL_BRUSH));
  const int w = penWidth_;
  Rectangle(memory, page_.left + w + 1, page_.top + w + 1, page_.right + w, page_.bottom + w);
  FillRect(memory, &page_, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  Rectangle(memory, page_.left, page_.top, page_.right, page_.bottom);
  SelectObject(memory, oldBrush);
  SelectObject(memory, oldPen);
  DeleteObject(pen);

  if ((PrivateOf(devmode.get()).WatermarkFlags() & kPrintWatermark) != 0) DrawWatermark(memory, *devmode);

  BitBlt(paint, 0, 0, width, height, memory, 0, 0, SRCCOPY);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

void CWatermarkPreview::DrawWatermark(HDC dc, const WorkingDevmode& devmode) {
  const auto p = PrivateOf(&devmode);
  WatermarkRecord record = WatermarkRecord::FromBytes(p.Watermark());
  record.Sanitize();
  const std::string text = record.text();
  if (text.empty()) return;
  const int pageWidth = page_.right - page_.left;
  const int pageHeight = page_.bottom - page_.top;
  const int paperAcross = landscape_ ? length_ : width_;
  if (paperAcross <= 0 || pageWidth <= 0 || pageHeight <= 0) return;

  const LOGFONTA stored = record.font();
  LOGFONTW font{};
  font.lfWeight = stored.lfWeight;
  font.lfItalic = stored.lfItalic;
  font.lfEscapement = stored.lfEscapement;
  font.lfOrientation = stored.lfOrientation;
  font.lfCharSet = stored.lfCharSet;
  font.lfOutPrecision = stored.lfOutPrecision;
  font.lfClipPrecision = stored.lfClipPrecision;
  font.lfQuality = stored.lfQuality;
  font.lfPitchAndFamily = stored.lfPitchAndFamily;
  AnsiToWide(font.lfFaceName, stored.lfFaceName, LF_FACESIZE);
  const long long height = static_cast<long long>(record.pointSize()) * 254 / 72 * pageWidth / paperAcross;
  font.lfHeight = -static_cast<LONG>(std::max<long long>(1, height));
  HFONT handle = CreateFontIndirectW(&font);
  if (handle == nullptr) return;
  HGDIOBJ oldFont = SelectObject(dc, handle);

  const int x = pageWidth * record.offsetX() / 100 + (page_.left + page_.right) / 2;
  const int y = pageHeight * record.offsetY() / 100 + (page_.top + page_.bottom) / 2;
  WCHAR wide[kWatermarkTextBytes] = {};
  AnsiToWide(wide, text.c_str(), kWatermarkTextBytes);
  const int length = static_cast<int>(BoundedLength(wide, kWatermarkTextBytes));
  SIZE extent{};
  GetTextExtentPoint32W(dc, wide, length, &extent);
  const double angle = record.angleTenths() / 10.0 * kPi / 180.0;
  const int tx = x + static_cast<int>(extent.cy * std::sin(angle) / 2);
  const int ty = y + static_cast<int>(extent.cy * std::cos(angle) / 2);
  ::SetTextColor(dc, record.color());
  SetBkMode(dc, TRANSPARENT);
  const UINT oldAlign = SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, page_.left, page_.top, page_.right, page_.bottom);

  const WatermarkRestrictions limits =
      ReadWatermarkRestrictions(context_, reinterpret_cast<const BYTE*>(&devmode) + sizeof(DEVMODEW));
  const bool restricted = limits.outline;
  HPEN pen = CreatePen(PS_SOLID, 1, record.color());
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  if ((record.flags() & kWatermarkOutline) != 0 && !restricted) {
    BeginPath(dc);
    TextOutW(dc, tx, ty, wide, length);
    EndPath(dc);
    StrokePath(dc);
  } else {
    TextOutW(dc, tx, ty, wide, length);
  }
  if (!restricted && record.frame() == 1) {
    const double r = 1.15 * std::max(extent.cx, extent.cy) / 2;
    Ellipse(dc, static_cast<int>(x - r), static_cast<int>(y - r), static_cast<int>(x + r), static_cast<int>(y + r));
  } else if (!restricted && record.frame() == 2) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double along = 0.55 * extent.cx;
    double across = extent.cy / 2.0;
    const int tenths = record.angleTenths();
    if (std::lround(across) == 0 && tenths % 900 == 0) across = 0.6 * extent.cy;
    const double ax = along * c, ay = -along * s;
    const double bx = across * s, by = across * c;
    const POINT corners[4] = {
        {static_cast<LONG>(std::lround(x - ax - bx)), static_cast<LONG>(std::lround(y - ay - by))},
        {static_cast<LONG>(std::lround(x + ax - bx)), static_cast<LONG>(std::lround(y + ay - by))},
        {static_cast<LONG>(std::lround(x + ax + bx)), static_cast<LONG>(std::lround(y + ay + by))},
        {static_cast<LONG>(std::lround(x - ax + bx)), static_cast<LONG>(std::lround(y - ay + by))}};
    Polygon(dc, corners, 4);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  RestoreDC(dc, saved);
  SetTextAlign(dc, oldAlign);
  SelectObject(dc, oldFont);
  DeleteObject(handle);
}

void CWatermarkPreview::MoveTo(CPoint point) {
  int x = 0;
  int y = 0;
  if (!WatermarkOffsetsAt(page_, point, &x, &y)) return;
  if (source_ != nullptr) source_->SetPosition(x, y);
}

void CWatermarkPreview::OnLButtonDown(UINT, CPoint point) {
  if (!PtInRect(&page_, point)) return;
  dragging_ = true;
  SetCapture();
  MoveTo(point);
}

void CWatermarkPreview::OnMouseMove(UINT, CPoint point) {
  if (dragging_) MoveTo(point);
}

void CWatermarkPreview::OnLButtonUp(UINT, CPoint point) {
  if (!dragging_) return;
  MoveTo(point);
  dragging_ = false;
  ReleaseCapture();
}

BOOL CWatermarkPreview::OnSetCursor(CWnd*, UINT, UINT) {
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(&point);
  if (dragCursor_ != nullptr && PtInRect(&page_, point)) {
    SetCursor(dragCursor_);
  } else {
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  }
  return TRUE;
}

}  // namespace uicore

// CGdiObject and its kinds.
#include <afxwin.h>

#include "temporary_wrappers.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

namespace {

// Objects made for handles the caller did not wrap; dropped once their
// handle is no GDI object any more.
afx_internal::TemporaryWrappers<HGDIOBJ, CGdiObject>& temporary() {
  static auto* wrappers = new afx_internal::TemporaryWrappers<HGDIOBJ, CGdiObject>(
      [](HGDIOBJ object) { return GetObjectType(object) != 0; }, [](CGdiObject* object) { object->Detach(); });
  return *wrappers;
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (object == nullptr || m_hObject != nullptr) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  m_hObject = nullptr;
  return object;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID buffer) const { return GetObjectW(m_hObject, size, buffer); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
  if (object == nullptr) return nullptr;
  return temporary().get(object, [](HGDIOBJ handle) {
    CGdiObject* made;
    switch (GetObjectType(handle)) {
      case OBJ_PEN:
      case OBJ_EXTPEN: made = new CPen; break;
      case OBJ_BRUSH: made = new CBrush; break;
      case OBJ_FONT: made = new CFont; break;
      case OBJ_BITMAP: made = new CBitmap; break;
      default: made = new CGdiObject; break;
    }
    made->m_hObject = handle;
    return made;
  });
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }

BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
BOOL CBrush::CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(GetSysColor(index))); }
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  return bitmap != nullptr ? Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject))) : FALSE;
}
BOOL CBrush::CreateHatchBrush(int index, COLORREF color) { return Attach(::CreateHatchBrush(index, color)); }

BOOL CFont::CreateFontIndirect(const LOGFONTW* font) { return Attach(CreateFontIndirectW(font)); }
BOOL CFont::CreatePointFont(int tenthsOfPoints, LPCTSTR face, CDC* dc) {
  LOGFONTW font{};
  HDC measure = dc != nullptr ? dc->m_hDC : GetDC(nullptr);
  font.lfHeight = -MulDiv(tenthsOfPoints, GetDeviceCaps(measure, LOGPIXELSY), 720);
  if (dc == nullptr) ReleaseDC(nullptr, measure);
  font.lfCharSet = DEFAULT_CHARSET;
  for (int i = 0; face != nullptr && face[i] != 0 && i < LF_FACESIZE - 1; ++i) font.lfFaceName[i] = face[i];
  return CreateFontIndirect(&font);
}
int CFont::GetLogFont(LOGFONTW* font) { return GetObjectW(m_hObject, sizeof(LOGFONTW), font); }

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCEW(id)); }
BOOL CBitmap::LoadBitmap(LPCTSTR name) { return Attach(LoadBitmapW(AfxGetResourceHandle(), name)); }
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return dc != nullptr ? Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height)) : FALSE;
}
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}
int CBitmap::GetBitmap(BITMAP* info) { return GetObjectW(m_hObject, sizeof(BITMAP), info); }
CSize CBitmap::GetBitmapDimension() const {
  SIZE size{};
  GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
  return CSize(size);
}

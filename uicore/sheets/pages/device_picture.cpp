#include "device_picture.h"

#include "module_list.h"

namespace uicore {

namespace {

constexpr WORD kPictureLibraryEntry = 10;

}  // namespace

BEGIN_MESSAGE_MAP(DevicePicture, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

DevicePicture::DevicePicture() = default;

DevicePicture::~DevicePicture() {
  if (m_library != nullptr) FreeLibrary(m_library);
}

void DevicePicture::Setup(const ModelContext* context, const DeviceImageInfo& fixed, Filler filler) {
  m_context = context;
  m_info = fixed;
  m_filler = std::move(filler);
}

void DevicePicture::Redraw() {
  if (m_hWnd != nullptr) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void DevicePicture::Bind() {
  if (m_draw != nullptr || m_bindFailed || m_context == nullptr) return;
  WCHAR file[MAX_PATH] = {};
  if (GetModelFileName(file, MAX_PATH, m_context, kPictureLibraryEntry)) {
    m_library = LoadLibraryBesideModule(m_context->module, file);
  }
  if (m_library != nullptr) m_draw = GetProcAddressAs<DrawDeviceImageFn>(m_library, "DrawDeviceImage");
  if (m_draw == nullptr) {
    // Without its export the library is no use; it is not loaded again
    // at every paint.
    if (m_library != nullptr) FreeLibrary(m_library);
    m_library = nullptr;
    m_bindFailed = true;
  }
}

void DevicePicture::OnPaint() {
  CPaintDC paint(this);
  Bind();
  if (m_draw == nullptr) return;
  CRect client;
  GetClientRect(&client);
  if (m_filler) m_filler(&m_info);
  m_info.size = sizeof(DeviceImageInfo);
  m_draw(paint.m_hDC, &client, &m_info);
}

}  // namespace uicore

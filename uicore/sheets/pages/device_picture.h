// The picture of the printer on the device options page (control 337):
// each paint hands the device picture library (the model's module list
// entry 10, loaded beside the model library) a record of the units the
// page shows. The library is bound at the first paint; when it or its
// export is missing the control stays blank and is not tried again.
#pragma once

#include <devimage/device_image_info.h>

#include <uicore/model_context.h>

#include <afxwin.h>

#include <functional>

namespace uicore {

class DevicePicture : public CStatic {
 public:
  DevicePicture();
  ~DevicePicture() override;

  // Fills the fields of the record that follow the page's controls.
  using Filler = std::function<void(DeviceImageInfo*)>;
  // The model the picture is of, the fixed fields of the record and what
  // fills the rest at each paint.
  void Setup(const ModelContext* context, const DeviceImageInfo& fixed, Filler filler);
  // Asks for a new picture (no erase: the library paints it all).
  void Redraw();

  bool Bound() const { return m_draw != nullptr; }
  const DeviceImageInfo& LastRecord() const { return m_info; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void Bind();

  DeviceImageInfo m_info{};
  const ModelContext* m_context = nullptr;
  Filler m_filler;
  HMODULE m_library = nullptr;
  DrawDeviceImageFn m_draw = nullptr;
  bool m_bindFailed = false;
};

}  // namespace uicore

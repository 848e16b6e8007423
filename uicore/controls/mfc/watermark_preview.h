// The page of the watermark dialog: the paper drawn to scale with the
// watermark on it as it will print, and dragging on the page moves the
// watermark. The control keeps only the page geometry; what it draws
// comes from its source each time it paints.
#pragma once

#include "working_devmode.h"

#include <uicore/model_context.h>

#include <afxwin.h>

namespace uicore {

class IWatermarkPreviewSource {
 public:
  virtual ~IWatermarkPreviewSource() = default;
  // The device mode to draw: the sheet's, with the watermark being edited.
  virtual bool PreviewDevmode(WorkingDevmode* out) = 0;
  // The user dragged the watermark to these offsets (per cent, -50..50).
  virtual void SetPosition(int offsetX, int offsetY) = 0;
};

// The paper's rectangle in a client area: scaled so that the largest
// paper the model takes fits, centred. Empty when a maximum is 0.
RECT WatermarkPageRect(const RECT& client, int across, int down, int maxAcross, int maxDown);
// The offsets of a point on the page; false for an empty page.
bool WatermarkOffsetsAt(const RECT& page, POINT point, int* offsetX, int* offsetY);

class CWatermarkPreview : public CStatic {
 public:
  CWatermarkPreview();
  ~CWatermarkPreview() override;

  void SetSource(IWatermarkPreviewSource* source) { source_ = source; }
  // The page of a device mode. 1.
  int SetPaper(const ModelContext* context, const WorkingDevmode* devmode);
  const RECT& PageRect() const { return page_; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  int ComputePageRect();
  void MoveTo(CPoint point);
  void DrawWatermark(HDC dc, const WorkingDevmode& devmode);

  COLORREF penColour_ = 0x844100;
  int penWidth_ = 2;
  RECT page_{0, 0, 0, 0};
  WORD maxWidth_ = 2970;
  WORD maxLength_ = 4318;
  WORD width_ = 210;
  WORD length_ = 297;
  bool landscape_ = false;
  bool dragging_ = false;
  HCURSOR dragCursor_ = nullptr;
  const ModelContext* context_ = nullptr;
  IWatermarkPreviewSource* source_ = nullptr;
};

}  // namespace uicore

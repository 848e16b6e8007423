// The last page of the document sheet (template 900): who made the driver
// and which version it is, its files with their versions, the model's two
// support links, the printer's own web page and the support information
// of the support library. It changes no setting.
//
// Links come from the model data and the port: only http, https and
// mailto targets are opened, in a normal window; anything else is shown
// but not opened.
#pragma once

#include "prop_page.h"

#include <string>

namespace uicore {

// Whether a link may be opened: an http:, https: or mailto: target with
// something after the scheme, no control characters.
bool IsOpenableLink(std::u16string_view link);

// The identity text of the page from the model's texts and the driver's
// version. The notice is the model's text itself: its "%s" (the first
// only) takes the notice holder, nothing else in it is a format.
std::u16string SupportIdentityText(const std::u16string& format, const std::u16string& maker,
                                   const std::u16string& model, const std::u16string& pdl,
                                   const std::u16string& version, const std::u16string& notice,
                                   const std::u16string& holder);

class SupportInfoPage : public CPropPage {
 public:
  explicit SupportInfoPage(UiContext* context, CWnd* parent = nullptr);
  ~SupportInfoPage() override;

  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;

  afx_msg void OnPicture();
  afx_msg void OnWebPage();
  afx_msg void OnSecondLink();
  afx_msg void OnSupportInfo();
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  void Open(const std::u16string& link);
  void LayOutPicture();
  void FillIdentity();
  void FillFileList();
  std::u16string FileLine(const std::u16string& path) const;
  std::u16string ModelText(WORD item) const;

  CButton m_picture;
  CStatic m_identity;
  CStatic m_filesLabel;
  CEdit m_files;
  CButton m_webPage;
  CStatic m_webLabel;
  CButton m_secondLink;
  CButton m_supportInfo;
  std::u16string m_link1;
  std::u16string m_link2;
  std::u16string m_webAddress;
  HBITMAP m_bitmap = nullptr;
  HCURSOR m_hand = nullptr;
  HBRUSH m_grey = nullptr;
  HBRUSH m_dark = nullptr;
  HBRUSH m_white = nullptr;
  bool m_listVersions = false;
  bool m_webPageOffered = false;
};

}  // namespace uicore

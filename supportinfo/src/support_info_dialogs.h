// The two support information dialogs: one edits the four entries of the
// file, the other shows them with links the user can click.
#pragma once

#include "local_dialog_ansi.h"
#include "support_info_file.h"

#include <hyperlink_static.h>

namespace supportinfo {

using restext::ansi::CLocalDialog;

class SupportInfoEditDialog : public CLocalDialog {
 public:
  SupportInfoEditDialog(const SupportInfoFile& file, CWnd* parent);
  ~SupportInfoEditDialog() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  const SupportInfoFile& file_;
  CFont bold_;
};

class SupportInfoViewDialog : public CLocalDialog {
 public:
  SupportInfoViewDialog(const SupportInfoFile& file, CWnd* parent);
  ~SupportInfoViewDialog() override;

  BOOL OnInitDialog() override;

  // The statics, in order: descriptions, web links, e-mail links, group
  // labels, four of each.
  uicore::HyperlinkStatic& Description(int n) { return labels_[n]; }
  uicore::HyperlinkStatic& WebLink(int n) { return labels_[kEntries + n]; }
  uicore::HyperlinkStatic& EmailLink(int n) { return labels_[2 * kEntries + n]; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;

 private:
  const SupportInfoFile& file_;
  uicore::HyperlinkStatic labels_[4 * kEntries];
  HCURSOR cursor_ = nullptr;
  CFont bold_;
  CFont underlined_;
};

}  // namespace supportinfo

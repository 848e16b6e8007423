// The single-byte form of the localised dialog base, for the deliverables
// built with ANSI texts (the support-information library): its template
// comes from the resource-text cache of the current resource module when a
// translation has one, else from the module; strings come back in the ANSI
// code page. Same rules as CLocalDialog: the template is chosen once, when
// the object is made, and the reader lives as long as the object.
#pragma once

#include <restext/resource_text_reader.h>

#include <afxwin.h>

#include <memory>
#include <string>

namespace restext::ansi {

class CLocalDialog : public CDialog {
 public:
  CLocalDialog(UINT templateId, CWnd* parent);
  ~CLocalDialog() override;

  // The cached template of the dialog's id, when the reader has one,
  // replaces the module's resource. 1.
  int SetTemplateFromCache();
  // The text of a string id (translation first, then the module's string
  // table); its length, 0 when there is none or no reader exists.
  int LoadString(UINT id, std::string& text);

  CResourceTextReader* GetTextReader() const { return reader_.get(); }
  HGLOBAL GetCachedTemplate() const { return m_hDialogTemplate; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;

 private:
  std::unique_ptr<CResourceTextReader> reader_;
  UINT templateId_;
};

}  // namespace restext::ansi

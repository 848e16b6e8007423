#include "local_dialog_ansi.h"

#include <new>

namespace restext::ansi {

CLocalDialog::CLocalDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent), templateId_(templateId) {
  if (HINSTANCE module = AfxGetResourceHandle()) {
    reader_.reset(new (std::nothrow) CResourceTextReader(module));
  }
  SetTemplateFromCache();
}

CLocalDialog::~CLocalDialog() = default;

int CLocalDialog::SetTemplateFromCache() {
  if (!reader_ || templateId_ == 0) return 1;
  if (HGLOBAL cached = reader_->GetDialogTemplate(templateId_)) {
    m_hDialogTemplate = cached;
    m_lpszTemplateName = nullptr;
  }
  return 1;
}

int CLocalDialog::LoadString(UINT id, std::string& text) {
  text.clear();
  return reader_ ? reader_->LoadString(id, text) : 0;
}

void CLocalDialog::DoDataExchange(CDataExchange* exchange) { CDialog::DoDataExchange(exchange); }

}  // namespace restext::ansi

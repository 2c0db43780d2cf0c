// The COBS options window's logic.
#include "comets/cobs_options_dlg.h"

#include "core/message_box.h"

void CCOBSOptionsDlg::OnInitDialog() {
  LoadCOBSOptions(&m_options);
  UpdateControls();
}

void CCOBSOptionsDlg::UpdateControls() {
  const bool custom = m_options.useCustomToken != 0;
  m_pView->SetChecks(!custom, custom);
  m_pView->SetURLText(m_options.url);
  m_pView->SetTokenText(m_options.token);
  m_pView->EnableToken(custom);
}

void CCOBSOptionsDlg::TakeFields() {
  SetCOBSOptionsText(m_options.url, m_pView->GetURLText());
  SetCOBSOptionsText(m_options.token, m_pView->GetTokenText());
}

void CCOBSOptionsDlg::OnDefault() {
  // The refresh shows the record: what was typed is taken first, so the choice loses nothing.
  TakeFields();
  m_options.useCustomToken = 0;
  UpdateControls();
}

void CCOBSOptionsDlg::OnCustom() {
  TakeFields();
  m_options.useCustomToken = 1;
  UpdateControls();
}

void CCOBSOptionsDlg::OnRestoreDefaults() {
  m_options = MakeDefaultCOBSOptions();
  UpdateControls();
}

void CCOBSOptionsDlg::OnOK() {
  TakeFields();
  const std::string url = m_options.url;
  if (url.empty()) {
    MessageBox("Error", "Please specify a URL.", MessageBoxStyle::kCritical);
    return;
  }
  // The token travels with every submission, so it is sent over HTTPS only.
  if (!IsHttpsEndpoint(url)) {
    MessageBox("Error", "The URL must begin with \"https://\".", MessageBoxStyle::kCritical);
    return;
  }
  if (m_options.useCustomToken != 0 && m_options.token[0] == '\0') {
    MessageBox("Error", "Please specify an authentication token.", MessageBoxStyle::kCritical);
    return;
  }
  SaveCOBSOptions(m_options);
  m_pView->CloseOptions();
}

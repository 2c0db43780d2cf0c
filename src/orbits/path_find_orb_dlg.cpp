// The orbit-program settings window's logic.
#include "orbits/path_find_orb_dlg.h"

#include "core/file_utils.h"
#include "core/message_box.h"
#include "orbits/findorb_exchange.h"

// Lets the user choose online or local orbit computation, test the choice and save it. The mode
// changes in m_settings at once, while the path stays in the window's field until
// TakePathFromField copies it, which the diagnostic and OK do first. Nothing reaches the disk
// before OnOK, which checks the input, stores the account, then the settings, and closes. Most
// steps do nothing when there is no view.
CPathFindOrbDlg::CPathFindOrbDlg(FindOrbSettingsView* view) : m_pView(view) { SetFindOrbDefaults(&m_settings); }

void CPathFindOrbDlg::OnInitDialog() {
  ReadFindOrbSettings(&m_settings);
  if (m_pView != nullptr) {
    m_pView->SetPathText(m_settings.path);
    std::string username, password, error;
    // The password is read along with the name but is not passed to the view. If the account
    // cannot be read, the name is left alone and no alert appears.
    if (ReadFindOrbAccount(&username, &password, &error)) m_pView->ShowAccountUsername(username);
  }
  UpdateControls();
}

void CPathFindOrbDlg::UpdateControls() {
  if (m_pView != nullptr) {
    // Both boxes follow from the one mode value, so they can never be on together.
    m_pView->ShowMode(m_settings.mode == kFindOrbModeOnline, m_settings.mode == kFindOrbModeLocal);
  }
}

void CPathFindOrbDlg::OnOnline() {
  m_settings.mode = kFindOrbModeOnline;
  UpdateControls();
}

void CPathFindOrbDlg::OnLocal() {
  m_settings.mode = kFindOrbModeLocal;
  UpdateControls();
}

void CPathFindOrbDlg::OnBrowse() {
  if (m_pView == nullptr) return;
  // The chosen path goes only into the field; cancelling leaves the field as it was.
  if (const auto chosen = m_pView->ChooseProgramFile()) m_pView->SetPathText(*chosen);
}

void CPathFindOrbDlg::OnClear() {
  if (m_pView != nullptr) m_pView->ClearOutput();
}

void CPathFindOrbDlg::TakePathFromField() {
  if (m_pView != nullptr) CopyTextBounded(m_settings.path, m_pView->GetPathText().c_str(), sizeof m_settings.path);
}

void CPathFindOrbDlg::OnDiagnostic() {
  TakePathFromField();
  if (m_pView == nullptr) return;
  // Online mode has no local program to run, so the test ends here whatever the path says.
  if (m_settings.mode == kFindOrbModeOnline) {
    m_pView->AddOutputLine("Online mode [OK]");
    return;
  }
  m_pView->AddOutputLine("Beginning test...");
  bool found = false;
  int32_t identifier = 0;
  // The findings reach the user as lines written through m_pView; the two output values are not
  // used afterwards.
  TestLocalFindOrb(m_pView, m_settings, &found, &identifier);
  m_pView->AddOutputLine("End of test.");
  m_pView->AddOutputLine("Ready.");
}

bool CPathFindOrbDlg::OnOK() {
  TakePathFromField();
  // The path is tested after it was taken from the field, so the check sees what the user typed.
  // Online mode accepts an empty path.
  if (m_settings.mode == kFindOrbModeLocal && m_settings.path[0] == '\0') {
    MessageBox("Error", "When choosing 'local' mode, you must specify a path to local Find_Orb binary",
               MessageBoxStyle::kCritical);
    return false;
  }
  if (m_pView != nullptr) {
    const SERVICE_ACCOUNT account = m_pView->GetAccountFields();
    std::string error;
    // The account is stored before the settings. If the settings then fail to write, the account
    // change stands and the window remains open for another try.
    if (!UpdateFindOrbAccount(account.username, account.password, &error)) {
      MessageBox("Error", error.c_str(), MessageBoxStyle::kCritical);
      return false;
    }
  }
  if (!WriteFindOrbSettings(m_settings)) {
    MessageBox("Error", "Unable to write settings file.", MessageBoxStyle::kCritical);
    return false;
  }
  CloseWnd();
  return true;
}

void CPathFindOrbDlg::OnCancel() { CloseWnd(); }

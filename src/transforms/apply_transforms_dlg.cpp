// The apply-transforms window's logic.
#include "transforms/apply_transforms_dlg.h"

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/status_log.h"
#include "transforms/transform_text.h"

// Feeds the window's edits into the engine's settings record and steers a run through its two
// phases. Apply writes the observation text to a temporary file and calls Start; the engine's
// MSG_JOB_FINISHED messages then come back to HandleMessage, which requests the next chart or runs
// Process. m_pSettings points into the engine, so the control handlers change the engine's record
// directly and Apply saves it. The view may be null, and the methods check it before use.
CApplyTransformsDlg::CApplyTransformsDlg(ApplyTransformsView* view, ApplyTransformsHost* host)
    : m_pView(view), m_pHost(host), m_pEngine(std::make_unique<CApplyTransforms>(host)) {
  m_pEngine->m_pWndNotify = this;
  m_pSettings = &m_pEngine->Settings();
  m_pEngine->LoadSettings();
  if (m_pView) {
    const int method = m_pSettings->method;
    // An index outside the four items, such as 7, selects item 0.
    m_pView->SetMethodItems(kTransformMethodItems, method >= 0 && method < 4 ? method : 0);
    m_pView->SetPathText(m_pSettings->coefficientsPath);
  }
  RefreshControls();
}

CApplyTransformsDlg::~CApplyTransformsDlg() = default;

void CApplyTransformsDlg::HandleMessage(int code, int64_t wParam, int64_t) {
  if (code != MSG_JOB_FINISHED) return;
  if (wParam == 0) m_pEngine->DownloadNextChart();
  if (wParam == 1) m_pEngine->Process();
}

bool CApplyTransformsDlg::LoadObservationsFile(const std::string& path, bool append) {
  std::string text;
  if (!ReadTextFile(path, text)) {
    if (append) MessageBox("Error", "Unable to open file for reading.", MessageBoxStyle::kCritical);
    return false;
  }
  // Without a view, a readable file still counts as loaded.
  if (!m_pView) return true;
  if (append) {
    m_pView->AppendObservationText(text);
  } else {
    m_pView->SetObservationText(text);
  }
  return true;
}

void CApplyTransformsDlg::SaveObservations(const std::string& path) {
  if (!WriteTextAtomic(path, m_pView ? m_pView->GetObservationText() : std::string())) {
    MessageBox("Error", "Failed to open file for writing.", MessageBoxStyle::kCritical);
    return;
  }
  if (MessageBox("Info", "Save OK -- would you like to open the file?", MessageBoxStyle::kYesNo) == MB_RESULT_YES &&
      m_pView) {
    m_pView->OpenFileInTextEdit(path);
  }
}

bool CApplyTransformsDlg::SaveObservationsToTempFile() {
  return WriteTextAtomic(GetAppDataDir() + "/" + kTransformObsFile, m_pView ? m_pView->GetObservationText() : std::string());
}

void CApplyTransformsDlg::Apply() {
  if (m_pView) CopyTextBounded(m_pSettings->coefficientsPath, m_pView->GetPathText().c_str(), sizeof m_pSettings->coefficientsPath);
  // Saved before the empty check, so the settings persist even when there is nothing to transform.
  m_pEngine->SaveSettings();
  if (!m_pView || m_pView->GetObservationText().empty()) {
    MessageBox("Error", "Please specify at least one observation.", MessageBoxStyle::kCritical);
    return;
  }
  AddStatus("Saving observations...", true);
  // The engine reads the observations from this file, not from the view, so Start must wait for a
  // successful write.
  if (!SaveObservationsToTempFile()) {
    AddStatus("Unable to save observations to temporary file.", true);
    return;
  }
  AddStatus("Processing observations...", true);
  m_pEngine->Start(*m_pSettings);
}

void CApplyTransformsDlg::RefreshControls() {
  if (!m_pView) return;
  // The choices are tested separately: 0 marks embedded, 1 marks file and enables the path, any
  // other value marks neither.
  const bool fromFile = m_pSettings->coefficientsFromFile == 1;
  m_pView->ShowControls(m_pSettings->coefficientsFromFile == 0, fromFile, m_pSettings->appendNotes != 0,
                        m_pSettings->showInputLines != 0, fromFile);
}

void CApplyTransformsDlg::OnChkEmbedded() {
  m_pSettings->coefficientsFromFile = 0;
  RefreshControls();
}

void CApplyTransformsDlg::OnChkFile() {
  m_pSettings->coefficientsFromFile = 1;
  RefreshControls();
}

void CApplyTransformsDlg::OnChkAppend() { m_pSettings->appendNotes = m_pSettings->appendNotes ? 0 : 1; }

void CApplyTransformsDlg::OnChkShowOriginal() { m_pSettings->showInputLines = m_pSettings->showInputLines ? 0 : 1; }

void CApplyTransformsDlg::OnPopUpMethod(int index) {
  // An index outside the items, such as -1, leaves the method unchanged.
  if (index >= 0 && index < static_cast<int>(kTransformMethodItems.size())) m_pSettings->method = index;
}

void CApplyTransformsDlg::SetCoefficientsPath(const std::string& path) {
  CopyTextBounded(m_pSettings->coefficientsPath, path.c_str(), sizeof m_pSettings->coefficientsPath);
  // Apply copies the field back into the record, so a field left at its old text would undo the
  // chosen path.
  if (m_pView) m_pView->SetPathText(path);
}

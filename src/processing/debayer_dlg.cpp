/*
 * Holds the debayer settings record behind the window and redraws the menus from it whenever the
 * code itself changes the record or the switch. Menu choices alter the record in memory, and OK
 * writes it to disk before it starts a run or closes.
 */
#include "processing/debayer_dlg.h"

#include "core/app_data_paths.h"
#include "core/message_box.h"

CDebayerDlg::CDebayerDlg(DebayerView* view) : m_pSettings(std::make_unique<SETTINGS_DEBAYER>()), m_pView(view) {
  InitDebayerSettings(m_pSettings.get());
}

void CDebayerDlg::Init() {
  m_bUnique = ReadPerObservatoryFlag(kDebayerSettingsFile) != 0;
  ReadDebayerSettings(m_pSettings.get());
  Show();
}

DEBAYER_CONTROLS CDebayerDlg::GetControls() const {
  DEBAYER_CONTROLS c;
  // A chosen index is stored in the record as it is, so the order of these entries is part of the
  // saved format: moving one changes what existing settings mean.
  c.patterns = {"Auto", "RGGB", "BGGR", "GBRG", "GRBG", "GRGB", "GBGR", "RGBG", "BGRG"};
  c.outputs = {"Combined Luminance", "Split RGB", "Only G"};
  c.modes = {"Superpixel", "Bilinear", "VNG"};
  c.pattern = m_pSettings->pattern;
  c.output = m_pSettings->output;
  c.mode = m_pSettings->mode;
  c.unique = m_bUnique;
  return c;
}

void CDebayerDlg::Show() {
  if (m_pView) m_pView->ShowControls(GetControls());
}

void CDebayerDlg::OnMakeUnique() {
  m_bUnique = !m_bUnique;
  // Only the flag is written. The record is not read again, so the menus keep their current
  // choices.
  WritePerObservatoryFlag(kDebayerSettingsFile, m_bUnique ? 1 : 0);
  Show();
}

void CDebayerDlg::OnLoadDefaults() {
  InitDebayerSettings(m_pSettings.get());
  Show();
}

bool CDebayerDlg::OnSaveSettings() { return SaveDebayerSettings(*m_pSettings); }

void CDebayerDlg::OnCancel() {
  if (m_pView) m_pView->CloseWindow();
}

void CDebayerDlg::OnOK() {
  // Saved before the run is started, because DebayerEngine::RunSettings begins from the stored
  // settings and not from this window's record.
  OnSaveSettings();
  if (m_bSettingsOnly) {
    if (m_pView) m_pView->CloseWindow();
    return;
  }
  if (m_pView && m_pView->GetImageListCount() > 0) {
    m_pView->StartDebayerRun();
    return;
  }
  MessageBox("Info",
             "Settings saved OK\r\nIf you were intending to perform debayer, please add at least one image to the "
             "image list.",
             MessageBoxStyle::kCritical);
  if (m_pView) m_pView->CloseWindow();
}

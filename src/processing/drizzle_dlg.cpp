/*
 * Keeps the drizzle choices in one settings record, filled with defaults at construction and from
 * the stored settings when the window opens. OnOK writes that record back before it decides
 * whether a run starts.
 */
#include "processing/drizzle_dlg.h"

#include "core/message_box.h"
#include "processing/drizzle_dlg_host.h"

CDrizzleDlg::CDrizzleDlg(DrizzleDlgHost* host) : m_pHost(host) { InitDrizzleSettings(&m_settings); }

void CDrizzleDlg::OnInitDialog() { ReadDrizzleSettings(&m_settings); }

CDrizzleDlg::Outcome CDrizzleDlg::OnOK() {
  // Saved ahead of the branches, so the choices are kept even when no run follows.
  SaveDrizzleSettings(m_settings);
  if (m_bSettingsOnly) return Outcome::kClose;
  if (m_pHost != nullptr && m_pHost->GetImageListCount() > 0) {
    // The run reports through the progress window; the settings window has done its part.
    m_pHost->StartDrizzle();
    return Outcome::kClose;
  }
  MessageBox("Info",
             "Settings saved OK\r\nIf you were intending to perform drizzle, please add at least one image to the "
             "image list.",
             MessageBoxStyle::kInfo);
  return Outcome::kClose;
}

// Observing-sites window logic.
#include "satellites/plot_sat_sites_dlg.h"

#include <fstream>
#include <sstream>

#include "core/atomic_file_writer.h"
#include "core/message_box.h"
#include "satellites/sites_list.h"

void CPlotSatSitesDlg::LoadSitesText() {
  std::ifstream file(GetSitesFilePath(), std::ios::binary);
  if (!file) return;
  // Through the stream buffer: a read error (a folder in the file's place) sets a flag, never throws.
  std::ostringstream text;
  if (!(text << file.rdbuf())) return;
  m_pView->SetSitesText(text.str());
}

bool CPlotSatSitesDlg::SaveSitesText() {
  const std::string text = m_pView->GetSitesText();
  AtomicFileWriter writer(GetSitesFilePath());
  if (writer.Write(text.data(), text.size()) && writer.Commit()) return true;
  MessageBox("Error", "Could not open file for writing", MessageBoxStyle::kCritical);
  return false;
}

void CPlotSatSitesDlg::OnOK() {
  if (SaveSitesText()) CloseWnd();
}

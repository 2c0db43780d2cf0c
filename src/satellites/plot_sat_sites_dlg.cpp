// Observing-sites window logic.
#include "satellites/plot_sat_sites_dlg.h"

#include <fstream>
#include <iterator>

#include "core/atomic_file_writer.h"
#include "core/message_box.h"
#include "satellites/sites_list.h"

void CPlotSatSitesDlg::LoadSitesText() {
  std::ifstream file(GetSitesFilePath(), std::ios::binary);
  if (!file) return;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  m_pView->SetSitesText(text);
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

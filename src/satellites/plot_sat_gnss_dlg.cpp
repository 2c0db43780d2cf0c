// The GNSS check report window's logic.
#include "satellites/plot_sat_gnss_dlg.h"

#include "core/file_utils.h"
#include "satellites/settings_report_iod.h"

void CPlotSatGNSSDlg::LoadReport() {
  std::string text;
  if (!ReadTextFile(GetGNSSCheckFilePath(), text)) return;
  if (m_pView != nullptr) m_pView->SetOutputText(text);
}

// The three-column export's options.
#include "lightcurve/export_simple_dlg.h"

#include "lightcurve/photometry_dlg.h"

// Holds a working copy of the export options, which the setters change in memory and only OnOK
// writes back.
CExportSimpleDlg::CExportSimpleDlg(LightcurveFormsHost& host) : m_host(host), m_settings(LoadSettingsExportSimple()) {}

void CExportSimpleDlg::HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) {}

bool CExportSimpleDlg::OnOK() {
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  if (photometry == nullptr) return false;
  // Comes after the window check, so a refused OK leaves the settings file untouched.
  SaveSettingsExportSimple(m_settings);
  photometry->ExportDateMagErr(m_settings.Options());
  return true;
}

bool CExportSimpleDlg::OnCancel() { return m_host.GetDlgPhotometry() != nullptr; }

// The submission window's host over the controller.
#include "controller/reports/send_report_host.h"

#include "controller/app_core.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/report_ades_dlg.h"
#include "reports/report_dlg.h"
#include "reports/report_sources.h"

// Reads the text from the report window that matches the format: REPORT_FORMAT_ADES goes to the
// ADES report, and every other value goes to the other report window. An empty optional means that
// the window is not there, which differs from a window whose report is an empty string.
std::optional<std::string> AppCoreSendReportHost::GetReportText(int format) {
  if (!g_pAppCore) return std::nullopt;
  if (format == REPORT_FORMAT_ADES) {
    if (CReportADESDlg* dlg = g_pAppCore->WindowLogic<CReportADESDlg>("WndReportADES")) return dlg->GetReportText();
    return std::nullopt;
  }
  if (CReportDlg* dlg = g_pAppCore->GetDlgReport()) return dlg->GetReportText();
  return std::nullopt;
}

void AppCoreSendReportHost::SetMpcReportHeaderLine(const std::string& key, const std::string& value) {
  if (!g_pAppCore) return;
  // Changes the header in the non-ADES report window only; without that window the value is
  // dropped silently.
  if (CReportDlg* dlg = g_pAppCore->GetDlgReport()) dlg->SetHeaderLine(key.c_str(), value.c_str());
}

void AppCoreSendReportHost::CopyReportParameters(OBS_PERSONS_INVOLVED& out) {
  if (g_pAppCore) g_pAppCore->CopyReportParameters(out);
}

void AppCoreSendReportHost::ResetObsListIfAutoReset() {
  if (!g_pAppCore) return;
  // The list itself decides whether it resets, so this can be called without checking the setting
  // first.
  if (CObsListADESDlg* dlg = g_pAppCore->GetDlgObsListADES()) dlg->ResetIfAutoReset();
}

bool AppCoreSendReportHost::IsUnattended() { return g_pAppCore == nullptr || g_pAppCore->IsUnattended(); }

void AppCoreSendReportHost::ShowReportParameters() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndReportParameters", true);
}

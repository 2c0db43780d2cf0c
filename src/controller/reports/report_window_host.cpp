// The report windows' host over the controller.
#include "controller/reports/report_window_host.h"

#include "controller/app_core.h"
#include "reports/send_report_dlg.h"

void AppCoreReportWindowHost::OpenReportSubmission(int format) {
  if (!g_pAppCore) return;
  g_pAppCore->ShowCatalogWindow("WndSendReport", true);
  // The format is set after the window is shown, as its logic may not exist earlier. If it still
  // cannot be found, the format is dropped.
  if (auto* dlg = g_pAppCore->WindowLogic<CSendReportDlg>("WndSendReport")) dlg->SetReportFormat(format);
}

void AppCoreReportWindowHost::CopyReportParameters(OBS_PERSONS_INVOLVED& out) {
  if (g_pAppCore) g_pAppCore->CopyReportParameters(out);
}

// No controller counts as unattended, so a caller then does not expect a user to answer.
bool AppCoreReportWindowHost::IsUnattended() { return g_pAppCore == nullptr || g_pAppCore->IsUnattended(); }

void AppCoreReportWindowHost::ShowReportParameters() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndReportParameters", true);
}

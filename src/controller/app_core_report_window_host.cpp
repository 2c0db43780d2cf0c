// The report windows' host over the controller.
#include "controller/app_core_report_window_host.h"

#include "controller/app_core.h"

void AppCoreReportWindowHost::OpenReportSubmission(int /*format*/) {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndSendReport", true);
}

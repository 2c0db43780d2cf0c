// The quality analysis window's host over the controller.
#include "controller/reports/quality_analysis_host.h"

#include "controller/app_core.h"

CObsListADESDlg* AppCoreQualityAnalysisHost::GetDlgObsListADES() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgObsListADES() : nullptr;
}

// The reports' host over the controller.
#include "controller/reports/report_host.h"

#include "controller/app_core.h"

// The methods here use the reference given to the constructor instead of g_pAppCore, which is why
// none checks for null. The controller must therefore outlive this host.
const OBSERVATORY_INFO* AppCoreReportHost::GetObservatory(bool* defined) { return m_core.GetObservatory(defined); }

MID_EXPOSURE_RULE AppCoreReportHost::GetMidExposureRule() { return m_core.GetMidExposureRule(); }

void AppCoreReportHost::CopyReportParameters(OBS_PERSONS_INVOLVED& out) { m_core.CopyReportParameters(out); }

void AppCoreReportHost::ReloadReportParameters() { m_core.ReloadReportParameters(); }

bool AppCoreReportHost::IsUnattended() { return m_core.IsUnattended(); }

void AppCoreReportHost::ShowReportParameters() { m_core.ShowCatalogWindow("WndReportParameters", true); }

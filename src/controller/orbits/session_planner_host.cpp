// The controller's answers to the session planner.
#include "controller/orbits/session_planner_host.h"

#include <cstring>

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "reports/report_host.h"
#include "lightcurve/lightcurve_dlg.h"
#include "reports/iod_report_file.h"
#include "reports/observation_entry.h"
#include "satellites/settings_report_iod.h"

// Supplies the session planner with reply options, an IOD report and a time mark in the light
// curve. For the report, planner rows are turned into temporary observation entries, written to
// the report file and then released.
JPL_REPLY_OPTIONS AppCoreSessionPlannerHost::ReplyOptions() {
  return JplReplyOptionsFor(g_pAppCore);
}

void AppCoreSessionPlannerHost::ShowIODReport(const std::vector<PlannerReportRow>& rows) {
  if (g_pAppCore == nullptr) return;
  ObservationList entries;
  for (const PlannerReportRow& row : rows) {
    // Starting from zeros keeps the fields not set below at zero. It also leaves a terminator
    // behind each strncpy, which copies at most one byte less than the field.
    OBSERVATION_ENTRY entry{};
    std::strncpy(entry.permID, "38826", sizeof(entry.permID) - 1);
    // The IOD line takes its object number from the tracklet text: without it the lines would carry none.
    std::strncpy(entry.trkSub, "38826", sizeof(entry.trkSub) - 1);
    // A row has a single time, so both ends of the observation are the same instant.
    entry.timeFirst = entry.timeLast = row.time;
    entry.exposureFirst = entry.exposureLast = 0.01;
    entry.ra = row.ra;
    entry.dec = row.dec;
    entry.mag = 14.0;
    entries.emplace_back(NewObservationCopy(entry));
  }
  std::unique_ptr<ReportHost> reports = MakeReportHost(*g_pAppCore);
  WriteIODReportFile(reports.get(), 0, entries, GetIODReportFilePath(), true);
  // The list holds copies made by NewObservationCopy, so it is cleared only after the report has
  // been written from them.
  ClearObservationList(entries);
}

void AppCoreSessionPlannerHost::HighlightLightcurveTime(double time) {
  if (CLightcurveDlg* lightcurve = g_pAppCore != nullptr ? g_pAppCore->GetDlgLightcurve() : nullptr) {
    lightcurve->MarkTime(time);
  }
}

// The track viewer's host over the controller.
#include "controller/review/track_viewer_host.h"

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "reports/report_host.h"
#include "reports/iod_report_file.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/settings_report_iod.h"

// Answers the track viewer from the global controller, which each call looks up anew, while the
// report host is made once here and kept. Without a controller the getters return null, the label
// dialog returns false and the show calls do nothing. The IOD report depends on the kept report
// host rather than on the controller of the moment.
AppCoreTrackViewerHost::AppCoreTrackViewerHost() {
  if (g_pAppCore != nullptr) m_reports = MakeReportHost(*g_pAppCore);
}

// Defined here because the header only forward-declares ReportHost, and unique_ptr needs the
// complete type to delete it.
AppCoreTrackViewerHost::~AppCoreTrackViewerHost() = default;

ReportHost* AppCoreTrackViewerHost::GetReportHost() { return m_reports.get(); }

CObsListADESDlg* AppCoreTrackViewerHost::GetObsListADES() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CObsListADESDlg>("WndObsListADES") : nullptr;
}

void AppCoreTrackViewerHost::ShowObsListADES() {
  if (g_pAppCore) g_pAppCore->ShowObsListADES();
}

bool AppCoreTrackViewerHost::RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement) {
  return g_pAppCore && g_pAppCore->RunLabelADESDialog(permID, provID, trkSub, disableAutoIncrement);
}

CExistingObservationsDlg* AppCoreTrackViewerHost::ShowExistingObservations() {
  if (g_pAppCore == nullptr) return nullptr;
  g_pAppCore->ShowExistingObservations(true);
  return g_pAppCore->GetDlgExistingObservations();
}

void AppCoreTrackViewerHost::ShowIODReportForObs(ObservationList& entries) {
  if (m_reports) WriteIODReportFile(m_reports.get(), 0, entries, GetIODReportFilePath(), true);
}

void AppCoreTrackViewerHost::RequestInitialTLE(bool fromFile, bool firstAndLast, bool generate) {
  // The report window is not opened here: when it has no logic to return, the request is dropped.
  CReportIODDlg* report = g_pAppCore ? g_pAppCore->WindowLogic<CReportIODDlg>("WndReportIOD") : nullptr;
  if (report != nullptr) report->RequestInitialTLE(fromFile, firstAndLast, generate);
}

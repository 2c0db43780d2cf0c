// AppCoreTrackViewerHost: the track viewer's host over the controller — the report settings, the
// ADES observation list with its label dialog, the existing-observations window and the IOD report.
#pragma once

#include <memory>

#include "review/track_viewer_host.h"

class ReportHost;

class AppCoreTrackViewerHost : public TrackViewerHost {
 public:
  AppCoreTrackViewerHost();
  ~AppCoreTrackViewerHost() override;

  ReportHost* GetReportHost() override;
  CObsListADESDlg* GetObsListADES() override;
  void ShowObsListADES() override;
  bool RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement) override;
  CExistingObservationsDlg* ShowExistingObservations() override;
  void ShowIODReportForObs(ObservationList& entries) override;
  void RequestInitialTLE(bool fromFile, bool firstAndLast, bool generate) override;

 private:
  std::unique_ptr<ReportHost> m_reports;  // null without a controller
};

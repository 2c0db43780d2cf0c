// AppCoreFastTrackerSatHost: the Z.A.Z.O. results' satellite match, exports and follow-up over the
// controller — the online query, the observatory, the loaded set's track-file facts, the ADES
// list, verify-track, IOD report, TLE propagator, top-matches and match-settings windows.
#pragma once

#include <memory>

#include "review/fast_tracker_sat_host.h"

class ReportHost;

class AppCoreFastTrackerSatHost : public FastTrackerSatHost {
 public:
  AppCoreFastTrackerSatHost();
  ~AppCoreFastTrackerSatHost() override;

  ArtSatQueryRunner OnlineQueryRunner() override;
  bool GetObservatorySite(double* latitude, double* longitude, double* height) override;
  int GetProcessorCount() override;
  void GetTrackFileFacts(FastTrackFileSave* save) override;
  CTLEPropagatorDlg* GetTLEPropagator() override;
  CPlotSatTopMatchesDlg* ShowTopMatches() override;
  void ShowArtSatMatchSettings() override;

  CObsListADESDlg* GetObsListADES() override;
  CVerifyTrackDlg* GetVerifyTrack() override;
  void ShowIODReportForObs(ObservationList& entries) override;
  void RequestInitialTLE(bool fromFile, bool firstAndLast, bool generate) override;

 private:
  std::unique_ptr<ReportHost> m_reports;  // null without a controller
};

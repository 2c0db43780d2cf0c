// AppCoreFastTrackerResultsHost: the Z.A.Z.O. results' host over the controller — its FAST-track
// list and images, the run state and the known-object tolerances (as the track navigator reads
// them), the field query of the element store, the find dialogs, the image list and viewer that
// show a hit, and the track positions window.
#pragma once

#include "controller/review/fast_tracker_sat_host.h"
#include "controller/review/track_navigator_host.h"
#include "review/fast_tracker_results_host.h"

class AppCoreFastTrackerResultsHost : public FastTrackerResultsHost {
 public:
  // Points the satellite queries' field centre at the results' custom position.
  AppCoreFastTrackerResultsHost();
  FastTrackList& GetFastTracks() override;
  std::vector<CImgData*> GetImages() override;
  MID_EXPOSURE_RULE GetMidExposureRule(bool* defined) override;
  void AddStatus(const std::string& text) override;
  bool IsUnattended() override;
  bool IsPluginRun() override;
  bool IsCmdLineAutoRun() override;
  ConfidencePruneLimits GetPruneLimits() override;
  void ResumeWaitingPlugins() override;
  void PostAutoRunStepDone(int kind, int result) override;
  bool LoadMatchSettings(KNOWN_OBJECT_MATCH_LIMITS* limits) override;
  bool GetAutoRunMatchOverride(OBJ_MATCH_OVERRIDE* override) override;
  bool GetPluginMatchLimits(KNOWN_OBJECT_MATCH_LIMITS* limits) override;
  // The element store's query of kind 301 over the first and last image.
  bool StartObjectsInField(CWnd* requester) override;
  void HideVerifyTrackWindow() override;
  // "WndFindTrackXY" and "WndFindTrackRADEC", run modally.
  bool AskPixelPosition(int* imageNumber, double* x, double* y) override;
  bool AskSkyPosition(int* imageNumber, double* ra, double* dec) override;
  bool GetEntryEphemeris(int index, double* x, double* y) override;
  void OpenViewer() override;
  bool HasViewer() override;
  bool HasImageManager() override;
  void CentreViewerOn(double x, double y) override;
  void SelectOnlyImage(int index, bool animationStep) override;
  void ShowTrackPositions() override;
  FastTrackerSatHost* GetSatelliteHost() override { return &m_satellites; }

 private:
  AppCoreFastTrackerSatHost m_satellites;
  // The answers the two windows share.
  AppCoreTrackNavigatorHost m_navigator;
};

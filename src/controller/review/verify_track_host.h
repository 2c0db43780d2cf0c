// AppCoreVerifyTrackHost: the verify-track window's host over the controller — the loaded images,
// the viewer, blink-list, image-list and ADES-list windows, the profile, centroid radius and star
// catalogue of the controller, and the auto-run's output folder and picture levels (a waiting
// plug-in's levels first).
#pragma once

#include "review/verify_track_host.h"

class AppCoreVerifyTrackHost : public VerifyTrackHost {
 public:
  std::vector<CImgData*> GetImages() override;
  CImgViewerDlg* GetViewer() override;
  void ShowViewer() override;
  CBlinkStacksDlg* GetBlinkStacks() override;
  void ShowBlinkStacks() override;
  CSnapshotViewerDlg* GetSnapshotViewer() override;
  void ShowSnapshotViewer() override;
  CObsListADESDlg* GetObsListADES() override;
  void ShowObsListADES() override;
  void AddPhotometrySet(const std::vector<const OBSERVATION_ENTRY*>& observations) override;
  bool RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement) override;
  CImageManagerDlg* GetImageManager() override;
  CTrackNavigatorDlg* GetTrackNavigator() override;
  int GetCentroidRadius() override;
  OBSERVATORY_INFO GetObservatory() override;
  APERTURE_SETTINGS GetApertureSettings() override;
  const StarCatalog* GetStarCatalog() override;
  CompStarList GetActiveCompStars() override;
  MID_EXPOSURE_RULE GetMidExposureRule() override;
  std::string GetRunOutputDir() override;
  bool GetSnapshotLevels(int* contrast, int* intensity) override;
};

// AppCoreTrackNavigatorHost: the track navigator's host over the controller — the reference image
// (image 0), the loaded images and the run state. Outside steps whose windows or records this
// build lacks stay unavailable.
#pragma once

#include "review/track_navigator_host.h"

class AppCoreTrackNavigatorHost : public TrackNavigatorHost {
 public:
  CImgData* GetReferenceImage() override;
  std::vector<double> GetImageTimes() override;
  int GetImageCount() override;
  bool GetFirstImagePath(std::string* path) override;
  std::vector<std::string> GetImagePaths() override;
  uint32_t GetLastImageChecksum() override;
  int GetRunType() override;
  bool IsCmdLineAutoRun() override;
  std::shared_ptr<const TRACKER_METADATA> GetTrackerMetadata() override;
  // The controller's confidence progress window.
  bool HasConfidenceProgress() override;
  void ShowConfidenceProgress(bool show, const std::shared_ptr<std::atomic<bool>>& cancel) override;
  void UpdateConfidenceProgress(int started, int total) override;
};

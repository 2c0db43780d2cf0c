// AppCoreTrackerConfigHost: the adaptive configuration and minimum-threshold windows' view of the
// loaded set, answered by the controller.
#pragma once

#include "tracking/min_threshold_host.h"
#include "tracking/tracker_config_host.h"

class CAppCore;

class AppCoreTrackerConfigHost : public TrackerConfigHost, public MinThresholdHost {
 public:
  explicit AppCoreTrackerConfigHost(CAppCore& core) : m_core(core) {}

  double GetMedianExposure() override;
  const CImgData* GetReferenceImage() override;
  const CImageManagerDlg* GetImageManager() override;
  int GetComputePassOption() override;
  CImgData* GetFirstImage() override;

 private:
  CAppCore& m_core;
};

// AppCoreTrackerConfigHost: the adaptive configuration window's view of the loaded set, answered
// by the controller.
#pragma once

#include "tracking/tracker_config_host.h"

class CAppCore;

class AppCoreTrackerConfigHost : public TrackerConfigHost {
 public:
  explicit AppCoreTrackerConfigHost(CAppCore& core) : m_core(core) {}

  double GetMedianExposure() override;
  const CImgData* GetReferenceImage() override;
  const CImageManagerDlg* GetImageManager() override;
  int GetComputePassOption() override;

 private:
  CAppCore& m_core;
};

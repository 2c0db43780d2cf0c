// The controller's answers to the adaptive configuration window.
#include "controller/tracking/tracker_config_host.h"

#include "controller/app_core.h"

// Answers two windows' questions about the loaded set directly from the controller. The first
// image serves as the reference, and an empty set gives null, so callers must test for it.
double AppCoreTrackerConfigHost::GetMedianExposure() {
  double exposure = 0, offset = 0;
  m_core.GetMedianExposureAndOffset(&exposure, &offset);
  // Stays 0 if the controller writes no value; the offset is discarded.
  return exposure;
}

const CImgData* AppCoreTrackerConfigHost::GetReferenceImage() {
  return m_core.GetImageCount() > 0 ? m_core.GetImage(0) : nullptr;
}

const CImageManagerDlg* AppCoreTrackerConfigHost::GetImageManager() { return m_core.GetImageManagerDlg(); }

int AppCoreTrackerConfigHost::GetComputePassOption() { return m_core.GetComputePassOption(); }

CImgData* AppCoreTrackerConfigHost::GetFirstImage() {
  return m_core.GetImageCount() > 0 ? m_core.GetImage(0) : nullptr;
}

// The controller's answers to the Z.A.Z.O. search.
#include "controller/tracking/fast_search_host.h"

#include "controller/app_core.h"
#include "tracking/fast_tracker_run.h"

// Answers the search from the controller and runs it from start to end. The observatory and its
// defined flag are taken once at construction, so one search uses the same profile for all images
// even if the settings change meanwhile.
AppCoreFastSearchHost::AppCoreFastSearchHost(CAppCore& core) : m_core(core) {
  m_observatory = core.GetObservatoryCopy(&m_bObservatoryDefined);
}

int AppCoreFastSearchHost::GetImageCount() { return m_core.GetImageCount(); }
CImgData* AppCoreFastSearchHost::GetImage(int index) {
  // With 3 images, indexes 0 to 2 are passed on, while -1 and 3 give null.
  return index >= 0 && index < m_core.GetImageCount() ? m_core.GetImage(index) : nullptr;
}
const OBSERVATORY_INFO* AppCoreFastSearchHost::GetObservatory() {
  // Points into this host, so it is valid only as long as the host lives; null means no
  // observatory is defined.
  return m_bObservatoryDefined ? &m_observatory : nullptr;
}
bool AppCoreFastSearchHost::IsAbortRequested() { return m_core.IsAbortRequested(); }
void AppCoreFastSearchHost::SetProgressStatus(int index, int count, const std::string& text) {
  m_core.SetProgressStatus(index, count, text);
}

MID_EXPOSURE_RULE AppCoreFastSearchHost::GetMidExposureRule() { return m_core.GetMidExposureRule(); }

void RunFastSearch(CAppCore& core) {
  core.ClearFastTrackList();
  AppCoreFastSearchHost host(core);
  RunFastTracker(core.GetFastTracks(), host);
}

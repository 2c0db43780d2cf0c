// The controller's answers to the synthetic search.
#include "controller/tracking/tracker_search_host.h"

#include "controller/app_core.h"
#include "core/message_codes.h"

// Gives the synthetic search its access to the controller, with every call forwarded on the
// calling thread. The run result is shared by reference, while the configuration is copied out, so
// the search writes its results in place but works on its own settings.
CImgData* AppCoreSearchHost::GetReferenceImage() {
  return m_core.GetImageCount() > 0 ? m_core.GetImage(0) : nullptr;
}
TrackerResult& AppCoreSearchHost::GetTrackerResult() { return m_core.GetTrackerResult(); }
// The assignment gives the caller its own record; later changes to the controller's configuration
// do not reach it.
void AppCoreSearchHost::CopyTrackerSearchConfig(TRACKER_CONFIG& out) { out = m_core.GetTrackerConfig(); }
EvalThresholds* AppCoreSearchHost::GetEvalThresholds() { return m_core.GetEvalThresholds(); }
int AppCoreSearchHost::GetComputePassOption() { return m_core.GetComputePassOption(); }
bool AppCoreSearchHost::IsAbortRequested() { return m_core.IsAbortRequested(); }
bool AppCoreSearchHost::IsPaused() { return m_core.IsPaused(); }
void AppCoreSearchHost::SetProgress(int index, int count) { m_core.SetProgress(index, count); }
int AppCoreSearchHost::GetProgressPosition() { return m_core.GetProgressValue(); }
void AppCoreSearchHost::SetProgressText(const std::string& text) { m_core.SetProgressText(text); }
void AppCoreSearchHost::SetProgressStatus(int index, int count, const std::string& text) {
  m_core.SetProgressStatus(index, count, text);
}
// Stage and value travel as the two message arguments, so the handler of MSG_STACKING_COMPLETE
// must read them in that order.
void AppCoreSearchHost::PostStackingComplete(int64_t stage, int64_t value) {
  m_core.PostMessage(MSG_STACKING_COMPLETE, stage, value);
}

int AppCoreSearchHost::GetClusterJobIndex() { return m_core.GetClusterJobIndex(); }

// The node count is the controller's cluster job count under another name.
int AppCoreSearchHost::GetClusterNodeCount() { return m_core.GetClusterJobCount(); }

std::vector<uint16_t> AppCoreSearchHost::GetClusterShares() { return m_core.GetClusterShares(); }

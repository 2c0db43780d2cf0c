// The navigator's confidence run, answered by the navigator and its host.
#include "review/navigator_confidence_host.h"

#include "core/message_box.h"
#include "review/track_navigator_dlg.h"

// Passes the confidence run's questions and orders on and keeps no state of its own. Table,
// selection, busy state and step chain belong to the navigator; images, tracks, settings, progress
// and run modes belong to the host, and errors go to a message box. Both are held by reference, so
// they must outlive this object.
CImgData* NavigatorConfidenceHost::GetReferenceImage() { return m_host.GetReferenceImage(); }
TrackList& NavigatorConfidenceHost::GetTrackList() { return m_host.GetTrackList(); }

bool NavigatorConfidenceHost::IsTrackFileOnly() { return m_host.IsTrackFileOnly(); }

bool NavigatorConfidenceHost::IsNavigatorBusy() { return m_navigator.IsBusy(); }

// Counts table rows, not tracks: the track list comes from the host.
int NavigatorConfidenceHost::GetTableRowCount() { return static_cast<int>(m_navigator.GetRows().size()); }

bool NavigatorConfidenceHost::LoadTrackerSettings(SETTINGS_TRACKER& settings) {
  return m_host.LoadTrackerSettings(settings);
}

void NavigatorConfidenceHost::ShowError(const std::string& text) { MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical); }

void NavigatorConfidenceHost::HideVerifyTrackWindow() { m_host.HideVerifyTrackWindow(); }

// The selection is stored in the navigator and replaces the track remembered before.
void NavigatorConfidenceHost::RememberSelectedTrack() { m_navigator.m_pRememberedTrack = m_navigator.GetSelectedTrack(); }

// The cancel flag is shared and atomic, so window and run can use it from different threads;
// whoever keeps it needs a copy of the pointer.
void NavigatorConfidenceHost::ShowProgressWindow(bool show, const std::shared_ptr<std::atomic<bool>>& cancel) {
  m_host.ShowConfidenceProgress(show, cancel);
}

void NavigatorConfidenceHost::UpdateProgress(int started, int total) { m_host.UpdateConfidenceProgress(started, total); }

bool NavigatorConfidenceHost::IsCmdLineAutoRun() { return m_host.IsCmdLineAutoRun(); }

bool NavigatorConfidenceHost::IsPluginRun() { return m_host.IsPluginRun(); }

ConfidencePruneLimits NavigatorConfidenceHost::GetPruneLimits() { return m_host.GetConfidencePruneLimits(); }

void NavigatorConfidenceHost::RefreshTrackTable() { m_navigator.RefreshTrackTable(); }

void NavigatorConfidenceHost::ResumeWaitingPlugins() { m_host.ResumeWaitingPlugins(); }

void NavigatorConfidenceHost::PostAutoRunStepDone(int kind, int result) { m_host.PostAutoRunStepDone(kind, result); }

void NavigatorConfidenceHost::PostNavigatorStep(int step) { m_navigator.PostStep(step); }

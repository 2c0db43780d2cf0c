// NavigatorConfidenceHost: what the navigator's own confidence run asks, answered by the navigator
// (its table, selection and step chain) and by the navigator's host (images, settings, progress
// window, auto-run and plug-in state).
#pragma once

#include "review/confidence_computation.h"

class CTrackNavigatorDlg;
class TrackNavigatorHost;

class NavigatorConfidenceHost : public ConfidenceComputationHost {
 public:
  NavigatorConfidenceHost(CTrackNavigatorDlg& navigator, TrackNavigatorHost& host)
      : m_navigator(navigator), m_host(host) {}

  CImgData* GetReferenceImage() override;
  TrackList& GetTrackList() override;
  bool IsTrackFileOnly() override;
  bool IsNavigatorBusy() override;
  int GetTableRowCount() override;
  bool LoadTrackerSettings(SETTINGS_TRACKER& settings) override;
  void ShowError(const std::string& text) override;
  void HideVerifyTrackWindow() override;
  void RememberSelectedTrack() override;
  void ShowProgressWindow(bool show, const std::shared_ptr<std::atomic<bool>>& cancel) override;
  void UpdateProgress(int started, int total) override;
  bool IsCmdLineAutoRun() override;
  bool IsPluginRun() override;
  ConfidencePruneLimits GetPruneLimits() override;
  void RefreshTrackTable() override;
  void ResumeWaitingPlugins() override;
  void PostAutoRunStepDone(int kind, int result) override;
  void PostNavigatorStep(int step) override;

 private:
  CTrackNavigatorDlg& m_navigator;
  TrackNavigatorHost& m_host;
};

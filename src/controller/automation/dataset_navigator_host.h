// AppCoreDatasetNavigatorHost: the dataset navigator's and its settings window's host over the
// controller — the track viewer and sky-coverage windows, the auto-run's observatory override, the
// settings window and the open navigator.
#pragma once

#include "automation/dataset_navigator_host.h"
#include "automation/settings_dataset_navigator_dlg.h"

class AppCoreDatasetNavigatorHost : public DatasetNavigatorHost, public SettingsDatasetNavigatorHost {
 public:
  CTrackViewerDlg* GetTrackViewer() override;
  CTrackViewerDlg* ShowTrackViewer() override;
  void BringTrackViewerToFront() override;
  CSkyCoverageDlg* GetSkyCoverage() override;
  CSkyCoverageDlg* ShowSkyCoverage() override;
  void SetObservatoryOverride(int id) override;
  void ShowSettingsWindow() override;
  CDatasetNavigatorDlg* GetDatasetNavigator() override;
};

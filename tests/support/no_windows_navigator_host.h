// A dataset-navigator host without the track viewer and the sky chart; it records the observatory
// overrides it is asked for.
#pragma once

#include <vector>

#include "automation/dataset_navigator_host.h"

namespace testsupport {

class NoWindowsNavigatorHost : public DatasetNavigatorHost {
 public:
  CTrackViewerDlg* GetTrackViewer() override { return nullptr; }
  CTrackViewerDlg* ShowTrackViewer() override { return nullptr; }
  void BringTrackViewerToFront() override {}
  CSkyCoverageDlg* GetSkyCoverage() override { return nullptr; }
  CSkyCoverageDlg* ShowSkyCoverage() override { return nullptr; }
  void SetObservatoryOverride(int id) override { overrides.push_back(id); }
  void ShowSettingsWindow() override {}
  std::vector<int> overrides;
};

}  // namespace testsupport

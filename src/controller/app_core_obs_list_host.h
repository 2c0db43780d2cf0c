// AppCoreObsListHost: the observation list window's host over the controller — the ADES label
// dialog and the other windows its actions open.
#pragma once

#include "reports/obs_list_host.h"

class AppCoreObsListHost : public ObsListHost {
 public:
  bool RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement) override;
  void ShowWindowByName(const char* name) override;
  bool IsWindowOpen(const char* name) override;
  CProgressResidualsDlg* GetProgressResiduals(bool fresh) override;
  void HideProgressResiduals() override;
  // app_core_obs_list_viewer.cpp
  void ShowEntryInViewer(const OBSERVATION_ENTRY& entry, const OBSERVATION_ENTRY* reference) override;
  CImgData* GetImage(int index) override;
  bool SelectNearestNavigatorTrack(double x, double y) override;
};

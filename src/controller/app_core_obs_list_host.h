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
};

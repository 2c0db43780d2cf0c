// AppCoreAutoRunWindowHost: the auto-run settings and override-file windows' way to the
// controller's auto-run logic and its windows.
#pragma once

#include "automation/auto_run_window_host.h"

class AppCoreAutoRunWindowHost : public AutoRunWindowHost {
 public:
  CAutoRunDlg* GetAutoRunDlg() override;
  void ShowWindow(const std::string& name) override;
};

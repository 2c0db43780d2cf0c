// AppCoreBatchWindowsHost: the monitor-queue and batch-mode windows' way to the controller.
#pragma once

#include "automation/batch_windows_host.h"

class AppCoreBatchWindowsHost : public BatchWindowsHost {
 public:
  CAutoRunDlg* GetAutoRunDlg() override;
  void ShowWindow(const std::string& name, bool show) override;
  CMonitorQueueDlg* GetDlgMonitorQueue() override;
  std::string ProgramPath() override;
};

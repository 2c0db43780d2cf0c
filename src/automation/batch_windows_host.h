// What the monitor-queue and batch-mode windows need of the program: the auto-run logic whose
// settings a run uses, the windows they open or close, and the open monitor queue.
#pragma once

#include <string>

class CAutoRunDlg;
class CMonitorQueueDlg;

class BatchWindowsHost {
 public:
  virtual ~BatchWindowsHost() = default;
  // The controller's auto-run logic; null when there is no controller.
  virtual CAutoRunDlg* GetAutoRunDlg() = 0;
  // Opens (show true) or closes the catalogue window of that name.
  virtual void ShowWindow(const std::string& name, bool show) = 0;
  // The logic of the open monitor-queue window; null while it is closed.
  virtual CMonitorQueueDlg* GetDlgMonitorQueue() = 0;
  // The executable that further instances run.
  virtual std::string ProgramPath() = 0;
};

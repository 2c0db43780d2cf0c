// What the auto-run settings and override-file windows need of the program: the controller's
// auto-run logic, whose settings they edit, and the windows they open.
#pragma once

#include <string>

class CAutoRunDlg;

class AutoRunWindowHost {
 public:
  virtual ~AutoRunWindowHost() = default;
  // The controller's auto-run logic; null when there is no controller.
  virtual CAutoRunDlg* GetAutoRunDlg() = 0;
  // Opens the window of that name ("WndExpress", "WndOverrideFile").
  virtual void ShowWindow(const std::string& name) = 0;
};

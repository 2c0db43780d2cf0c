// AppCoreExpressHost: what the Express pipeline asks of the controller (status and log, the image
// list, the runs of its steps, the plate solver, the auto-run it hands over to).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/express_mode_host.h"

class PlateSolver;

class AppCoreExpressHost : public ExpressModeHost {
 public:
  AppCoreExpressHost();
  ~AppCoreExpressHost() override;

  void AddStatus(const std::string& text) override;
  void ErrorBox(const std::string& text) override;
  void ShowInfoMessage(const std::string& text) override;
  int GetImageManagerCount() override;
  bool GetImageFilename(int index, std::string& out) override;
  bool FileHasPlateSolution(const std::string& path) override;
  void ResetAndRefreshImageManager() override;
  void ClearImageList() override;
  void ResetAll() override;
  bool AddFiles(const std::vector<std::string>& paths, CWnd* notify, int followUp, bool wait) override;
  bool IsOutputFolderLoadedAfterRun() override;
  bool StartRun(int code, int64_t wParam) override;
  bool StartPlateSolve() override;
  void ShowStepSettings(ExpressSettingsWindow which) override;
  void AbortRunningStep() override;
  std::optional<ExpressEvalVerdict> GetEvalVerdict() override;
  bool IsAutoRunActive() override;
  bool IsCmdLineAutoRun() override;
  int GetAutoRunMode() override;
  bool GetRunTracker() override;
  void PostToAutoRun(int code, int64_t wParam, int64_t lParam) override;
  void ExitProcess(int status) override;

 private:
  // Why the controller refused the last step's output folder; empty after a step that started.
  std::string m_refusedFolder;
};

// AppCoreResizeHost: what the resize step asks of the controller (image list, loaded images,
// status, abort, the end of the run), and the overrides of an unattended run for its settings.
#pragma once

#include <string>

#include "processing/resize_host.h"
#include "processing/resize_images_dlg.h"

class CAppCore;

class AppCoreResizeHost : public ResizeHost {
 public:
  explicit AppCoreResizeHost(CAppCore& core) : m_core(core) {}

  int GetImageManagerCount() const override;
  bool GetImageFilename(int index, std::string& out) const override;
  CImgData* GetImage(int index) const override;
  void AddStatus(const std::string& text) override;
  void SetProgressStatus(int index, int count, const std::string& text) override;
  bool IsAbortRequested() const override;
  bool IsExpressRunning() const override;
  // A completed batch ends the run, whose report hands Express the folder.
  void LoadOutputDirInExpress(bool ok, const std::string& folder) override;
  bool IsCmdLineAutoRun() const override;
  std::string GetProgramPath() const override;
  void ResetForSubsetInstances() override;
  void OnSubsetInstancesStarted(bool all) override;
  void FinishRun(bool completed) override;

 private:
  CAppCore& m_core;
};

// The auto-run override getters as the resize settings read them.
class AppCoreResizeOverrides : public ResizeOverrideSource {
 public:
  bool GetOverrideInt(const std::string& key, int& out, int offset) const override;
  bool GetOverrideBool(const std::string& key, bool& out) const override;
};

// AppCoreDebayerHost: what the debayer engine asks of the controller, answered by the controller
// (loaded images and their compute context, abort and progress, the image list's first file and
// the adding of a command-line folder).
#pragma once

#include "processing/debayer_host.h"

class CAppCore;

class AppCoreDebayerHost : public DebayerHost {
 public:
  explicit AppCoreDebayerHost(CAppCore& core) : m_core(core) {}

  int GetImageCount() const override;
  CImgData* GetImage(int index) const override;
  GpuContext* GetGpuContext() const override;
  bool IsAbortRequested() const override;
  void ShowProgress(const std::string& text, int index, int count) override;
  std::string GetFirstListedFile() const override;
  bool AddFolderForDebayer(const std::string& folder) override;

 private:
  CAppCore& m_core;
};

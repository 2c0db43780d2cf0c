// AppCoreDrizzleHost: what the drizzle engine asks of the controller, answered by the controller
// (loaded images, abort and progress, the image list's first file and the adding of a
// command-line folder).
#pragma once

#include "processing/drizzle_host.h"

class CAppCore;

class AppCoreDrizzleHost : public DrizzleHost {
 public:
  explicit AppCoreDrizzleHost(CAppCore& core) : m_core(core) {}

  int GetImageCount() const override;
  CImgData* GetImage(int index) const override;
  bool IsAbortRequested() const override;
  void ShowProgress(const std::string& text, int index, int count) override;
  std::string GetFirstListedFile() const override;
  bool AddFolderForDrizzle(const std::string& folder) override;

 private:
  CAppCore& m_core;
};

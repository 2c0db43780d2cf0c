// AppCoreMergeHost: what merging by time asks of the controller (the loaded images, status,
// progress, abort, the save of the merged images).
#pragma once

#include <string>
#include <vector>

#include "processing/merge_images_host.h"

class CAppCore;

class AppCoreMergeHost : public MergeImagesHost {
 public:
  explicit AppCoreMergeHost(CAppCore& core) : m_core(core) {}

  bool IsAbortRequested() const override;
  std::vector<CImgData*> GetImages() const override;
  void SetImages(const std::vector<CImgData*>& images) override;
  void DestroyImage(CImgData* image) override;
  bool GetImageFilename(int index, std::string& out) const override;
  void AddStatus(const std::string& text, bool stamped) override;
  void SetProgressStatus(int index, int count, const std::string& text) override;
  int GetProcessorCount() const override;
  void SaveImages() override;

 private:
  CAppCore& m_core;
};

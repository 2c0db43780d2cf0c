// AppCoreImageListHost: what the image list asks of the controller, answered by the controller
// (its loaded images, stacked-image flag, status line, messages, unattended mode and viewer).
#pragma once

#include "image/image_list_host.h"

class CAppCore;

class AppCoreImageListHost : public ImageListHost {
 public:
  explicit AppCoreImageListHost(CAppCore& core) : m_core(core) {}

  ImageContext* GetImageContext() override;
  void SetAnyImageIsStack(bool anyImageIsStack) override;
  void SetProgressText(const std::string& text) override;
  void PostFilesAdded(int msgCode) override;
  bool IsUnattended() const override;
  bool GetViewerCenter(int* x, int* y) override;
  void DatasetEphemerisGenerated() override;
  void DatasetEphemerisChanged() override;
  void ShowFrameInViewer(int index, const double* centreX, const double* centreY) override;
  void ShowStackInViewer(const std::vector<int>& indexes) override;
  bool StackViewerAlongEphemeris() override;
  void StopTrackAnimation() override;

 private:
  CAppCore& m_core;
};

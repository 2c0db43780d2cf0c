// AppCoreResizeImagesDlgHost: the resize settings window's host over the controller: the image
// list's size, the auto-run overrides and the resize run.
#pragma once

#include "controller/processing/resize_host.h"
#include "processing/resize_images_dlg_host.h"

class AppCoreResizeImagesDlgHost : public ResizeImagesDlgHost {
 public:
  int GetImageCount() override;
  const ResizeOverrideSource* GetOverrides() override { return &m_overrides; }
  void RunResize() override;

 private:
  AppCoreResizeOverrides m_overrides;
};

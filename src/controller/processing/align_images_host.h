// AppCoreAlignImagesHost: the alignment settings window's host over the controller — the image
// list and the alignment run.
#pragma once

#include "processing/align_images_host.h"

class AppCoreAlignImagesHost : public AlignImagesHost {
 public:
  bool HasImageList() override;
  int GetImageListCount() override;
  void StartAlignment() override;
};

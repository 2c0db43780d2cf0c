// The image-evaluation settings window's host over the controller.
#pragma once

#include "processing/eval_images_dlg_host.h"

class AppCoreEvalImagesDlgHost : public EvalImagesDlgHost {
 public:
  int GetImageListCount() override;
  void StartEvalImages() override;
};

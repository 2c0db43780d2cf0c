// The image-evaluation report's host over the controller.
#pragma once

#include "processing/eval_images_report_host.h"

class AppCoreEvalImagesReportHost : public EvalImagesReportHost {
 public:
  const SETTINGS_EVAL_IMAGES* GetEvalSettings() override;
  CImageManagerDlg* GetImageList() override;
};

// The image-evaluation graph's host over the controller.
#pragma once

#include "processing/eval_images_graph_host.h"

class AppCoreEvalImagesGraphHost : public EvalImagesGraphHost {
 public:
  CEvalImagesReportDlg* GetReportDlg() override;
};

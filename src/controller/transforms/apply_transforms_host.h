// AppCoreApplyTransformsHost: the transform engine's host over the controller.
#pragma once

#include "transforms/apply_transforms_host.h"

class AppCoreApplyTransformsHost : public ApplyTransformsHost {
 public:
  void ShowWndTransformResults(bool show) override;
};

// The display-transform window's host over the controller.
#pragma once

#include "viewer/transform_display_dlg.h"

class AppCoreTransformDisplayHost : public TransformDisplayHost {
 public:
  void SetViewerDisplayTransform(const SETTINGS_TRANSFORM_DISPLAY& transform) override;
};

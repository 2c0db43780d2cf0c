// The colour calibration window's host over the controller.
#pragma once

#include "processing/color_calibration_host.h"

class AppCoreColorCalibrationHost : public ColorCalibrationHost {
 public:
  void RefreshImgViewer() override;
};

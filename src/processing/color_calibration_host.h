// ColorCalibrationHost: what the colour calibration logic asks of the controller. The controller
// implements it.
#pragma once

class ColorCalibrationHost {
 public:
  virtual ~ColorCalibrationHost() = default;
  // Redraws the image viewer when it is open, so that it shows the changed colour balance.
  virtual void RefreshImgViewer() = 0;
};

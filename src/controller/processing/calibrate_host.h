// AppCoreCalibrateHost: the calibration settings window's host over the controller: the image
// list's size, the calibration run and the line fixer window.
#pragma once

#include "processing/calibrate_host.h"

class AppCoreCalibrateHost : public CalibrateHost {
 public:
  int GetImageCount() override;
  void RunCalibrateResize(int step) override;
  void ShowWndLineFixer(bool show) override;
};

// CalibrateHost: what the calibration settings logic asks of the controller: the image list's size,
// the calibration run and the line fixer window. The controller implements it.
#pragma once

class CalibrateHost {
 public:
  virtual ~CalibrateHost() = default;

  // Files in the image list.
  virtual int GetImageCount() = 0;
  // Starts the calibrate/resize run with that step (1 calibrates); it closes the calibration window.
  virtual void RunCalibrateResize(int step) = 0;
  virtual void ShowWndLineFixer(bool show) = 0;
};

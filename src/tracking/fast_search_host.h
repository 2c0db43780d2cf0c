// What the Z.A.Z.O. search asks of the controller while it detects and links: the loaded images,
// the active observatory profile, abort requests and the progress window. The controller
// implements it; tests give their own.
#pragma once

#include <string>

#include "core/mid_exposure.h"

class CImgData;
struct OBSERVATORY_INFO;

class FastSearchHost {
 public:
  virtual ~FastSearchHost() = default;

  virtual int GetImageCount() = 0;
  // The loaded image of that index; null when it does not exist.
  virtual CImgData* GetImage(int index) = 0;
  // The active observatory profile; null when none is defined (the photometry then has no gain).
  virtual const OBSERVATORY_INFO* GetObservatory() = 0;
  // Polled once per image by the detection and the linking loops.
  virtual bool IsAbortRequested() = 0;
  // The main progress window; called from the run's thread.
  virtual void SetProgressStatus(int index, int count, const std::string& text) = 0;
  // How the active observatory profile moves time stamps to mid-exposure.
  virtual MID_EXPOSURE_RULE GetMidExposureRule() { return {}; }
};

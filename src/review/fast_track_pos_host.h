// FastTrackPosHost: what the Z.A.Z.O. track positions ask of the rest of the program — the
// results window's logic, the loaded images with the active observatory's time rule, and the image
// list's selection. Main thread.
#pragma once

#include <vector>

#include "core/mid_exposure.h"

class CFastTrackerResultsDlg;
class CImgData;

class FastTrackPosHost {
 public:
  virtual ~FastTrackPosHost() = default;
  // The results window's logic; null while it is closed.
  virtual CFastTrackerResultsDlg* GetResults() = 0;
  virtual std::vector<CImgData*> GetImages() = 0;
  virtual MID_EXPOSURE_RULE GetMidExposureRule() = 0;
  // Adds image `index` to the image list's selection.
  virtual void AddImageToSelection(int index) = 0;
};

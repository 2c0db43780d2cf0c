// AppCoreFastTrackPosHost: the Z.A.Z.O. track positions' host over the controller — the results
// window's logic, the loaded images with the active profile's time rule and the image list.
#pragma once

#include "review/fast_track_pos_host.h"

class AppCoreFastTrackPosHost : public FastTrackPosHost {
 public:
  CFastTrackerResultsDlg* GetResults() override;
  std::vector<CImgData*> GetImages() override;
  MID_EXPOSURE_RULE GetMidExposureRule() override;
  void AddImageToSelection(int index) override;
};

// AppCoreTrackFollowHost: the host of the track combination and track astrometry windows over the
// controller — the navigator and its current track, the loaded images, the viewer, the blink list
// and the image list's animation.
#pragma once

#include "review/track_follow_host.h"

class AppCoreTrackFollowHost : public TrackFollowHost {
 public:
  bool HasNavigator() override;
  IMG_TRACK* GetCurrentTrack() override;
  void SelectPreviousTrack() override;
  void SelectNextTrack() override;
  std::vector<CImgData*> GetImages() override;
  int GetComputePassOption() override;
  MID_EXPOSURE_RULE GetMidExposureRule() override;
  CImgViewerDlg* GetViewer(bool open) override;
  CBlinkStacksDlg* GetBlinkStacks(bool open) override;
  void StopImageAnimation() override;
};

// The navigator moved to a track: the track combination and track astrometry windows follow it,
// an open one made again for the track, a missing one opened (its set-up takes the track).
void ShowTrackFollowWindows();

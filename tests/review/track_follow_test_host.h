// A track-follow host for the track combination and astrometry tests: a navigator that is open
// or not with one current track, the images, the reference-time mode and optional viewer and
// blink list.
#pragma once

#include <vector>

#include "review/track_follow_host.h"

class TrackFollowTestHost : public TrackFollowHost {
 public:
  bool HasNavigator() override { return navigatorOpen; }
  IMG_TRACK* GetCurrentTrack() override { return navigatorOpen ? track : nullptr; }
  void SelectPreviousTrack() override { ++previousCalls; }
  void SelectNextTrack() override { ++nextCalls; }
  std::vector<CImgData*> GetImages() override { return images; }
  int GetComputePassOption() override { return referenceMode; }
  MID_EXPOSURE_RULE GetMidExposureRule() override { return rule; }
  CImgViewerDlg* GetViewer(bool /*open*/) override { return viewer; }
  CBlinkStacksDlg* GetBlinkStacks(bool /*open*/) override { return blink; }
  void StopImageAnimation() override { ++animationStops; }

  bool navigatorOpen = true;
  IMG_TRACK* track = nullptr;
  std::vector<CImgData*> images;
  int referenceMode = 0;
  MID_EXPOSURE_RULE rule{};
  CImgViewerDlg* viewer = nullptr;
  CBlinkStacksDlg* blink = nullptr;
  int previousCalls = 0, nextCalls = 0, animationStops = 0;
};

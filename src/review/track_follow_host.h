// TrackFollowHost: what the windows that follow the track navigator's current track (track
// combination and track astrometry) ask of the rest of the program — the navigator and its track,
// the loaded images, the reference-time mode, the image viewer, the blink list and the active
// observatory's time-stamp rule. The program installs a host over the controller.
// Main thread.
#pragma once

#include <vector>

#include "core/mid_exposure.h"
#include "tracking/img_track.h"

class CBlinkStacksDlg;
class CImgData;
class CImgViewerDlg;

class TrackFollowHost {
 public:
  virtual ~TrackFollowHost() = default;

  // Whether the track navigator's window is open.
  virtual bool HasNavigator() = 0;
  // The navigator's current track (its selected row's, else its first row's); null without one.
  virtual IMG_TRACK* GetCurrentTrack() = 0;
  // The navigator moves to its previous or next track; nothing while it is closed.
  virtual void SelectPreviousTrack() = 0;
  virtual void SelectNextTrack() = 0;
  // The loaded images in order; image 0 is the reference image and holds the frame table.
  virtual std::vector<CImgData*> GetImages() = 0;
  // Reference time of the motion stacks: 0 first image, 1 middle, 2 last.
  virtual int GetComputePassOption() = 0;
  // The active observatory's time-stamp rule.
  virtual MID_EXPOSURE_RULE GetMidExposureRule() = 0;
  // The image viewer's logic, its window opened first when `open` and it is not open; null when
  // there is none.
  virtual CImgViewerDlg* GetViewer(bool open) = 0;
  // The blink list's logic, its window opened first when `open`; null when there is none.
  virtual CBlinkStacksDlg* GetBlinkStacks(bool open) = 0;
  // Stops the image list's animation.
  virtual void StopImageAnimation() = 0;
};

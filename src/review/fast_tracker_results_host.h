// FastTrackerResultsHost: what the Z.A.Z.O. results ask of the rest of the program — the
// controller's FAST-track list and loaded images, the run state, the known objects of the field,
// the find dialogs, the image list and viewer that show a hit, and the track positions window.
// The program installs a host over the controller. Main thread unless said otherwise.
#pragma once

#include <string>
#include <vector>

#include "core/mid_exposure.h"
#include "orbits/known_object_match.h"
#include "review/confidence_computation.h"
#include "review/track_known_match.h"
#include "tracking/fast_track.h"

class CImgData;
class FastTrackerSatHost;
class CWnd;

class FastTrackerResultsHost {
 public:
  virtual ~FastTrackerResultsHost() = default;

  // The controller's FAST-track list, which owns the records.
  virtual FastTrackList& GetFastTracks() = 0;
  // The loaded images in order; image 0 is the reference image.
  virtual std::vector<CImgData*> GetImages() = 0;
  // The active observatory's time-stamp rule; *defined := whether a profile exists.
  virtual MID_EXPOSURE_RULE GetMidExposureRule(bool* defined) = 0;
  virtual void AddStatus(const std::string& text) = 0;

  // Run state: unattended (auto-run or plug-in), a plug-in run, a command-line auto-run.
  virtual bool IsUnattended() = 0;
  virtual bool IsPluginRun() = 0;
  virtual bool IsCmdLineAutoRun() = 0;
  // The plug-in run's limits in a plug-in run, else the auto-run's.
  virtual ConfidencePruneLimits GetPruneLimits() = 0;
  virtual void ResumeWaitingPlugins() = 0;
  virtual void PostAutoRunStepDone(int kind, int result) = 0;

  // Known objects: the orbital-element settings' tolerances (false without their file), the
  // auto-run's override and a plug-in run's limits (false when there is none), and the start of
  // the field query for `requester` (the elements are loaded first when the store has none), which
  // ends in MSG_MPCORB_LOADED to it. Any thread for the three tolerance calls.
  virtual bool LoadMatchSettings(KNOWN_OBJECT_MATCH_LIMITS* limits) = 0;
  virtual bool GetAutoRunMatchOverride(OBJ_MATCH_OVERRIDE* override) = 0;
  virtual bool GetPluginMatchLimits(KNOWN_OBJECT_MATCH_LIMITS* limits) = 0;
  virtual bool StartObjectsInField(CWnd* requester) = 0;
  virtual void HideVerifyTrackWindow() = 0;

  // The find dialogs, run modally: a 1-based image number with a pixel position or with RA/Dec
  // in degrees; false on Cancel.
  virtual bool AskPixelPosition(int* imageNumber, double* x, double* y) = 0;
  virtual bool AskSkyPosition(int* imageNumber, double* ra, double* dec) = 0;
  // The ephemeris pixel position of image-list entry `index`; false without an ephemeris.
  virtual bool GetEntryEphemeris(int index, double* x, double* y) = 0;

  // The image viewer: opened when closed; whether one is open.
  virtual void OpenViewer() = 0;
  virtual bool HasViewer() = 0;
  virtual bool HasImageManager() = 0;
  // The viewer centres on an image position.
  virtual void CentreViewerOn(double x, double y) = 0;
  // Image `index` becomes the image list's only selected row; an animation step does not stop
  // the animation that makes it.
  virtual void SelectOnlyImage(int index, bool animationStep) = 0;
  // Opens the track positions window when it is closed and refreshes it from the selection.
  virtual void ShowTrackPositions() = 0;

  // The satellite match, exports and follow-up.
  virtual FastTrackerSatHost* GetSatelliteHost() = 0;
};

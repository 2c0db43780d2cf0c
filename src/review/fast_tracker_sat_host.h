// FastTrackerSatHost: what the Z.A.Z.O. results' satellite match, exports and follow-up ask of the
// rest of the program — the online satellite query, the observatory site, the processor count, the
// facts of a track file, the TLE propagator, the top-matches and match-settings windows, and the
// windows of the follow-up. The program installs a host over the controller; main thread unless
// said otherwise.
#pragma once

#include "review/fast_follow_up.h"
#include "review/fast_track_exports.h"
#include "satellites/artsat_computation.h"

class CPlotSatTopMatchesDlg;
class CTLEPropagatorDlg;

class FastTrackerSatHost : public FastFollowUpHost {
 public:
  // Runs an online satellite query on the calling worker thread (any thread).
  virtual ArtSatQueryRunner OnlineQueryRunner() = 0;
  // The observatory profile's site: latitude and east longitude in degrees (south and west
  // negative) and height in metres; false without a profile.
  virtual bool GetObservatorySite(double* latitude, double* longitude, double* height) = 0;
  virtual int GetProcessorCount() = 0;
  // Fills the image count, the current track file's metadata, the loaded images' file names and
  // the last image's checksum.
  virtual void GetTrackFileFacts(FastTrackFileSave* save) = 0;
  // The TLE propagator's logic, its window opened first when it is closed; null when it still is.
  virtual CTLEPropagatorDlg* GetTLEPropagator() = 0;
  // Opens the top-matches window and returns its logic; null when there is none.
  virtual CPlotSatTopMatchesDlg* ShowTopMatches() = 0;
  // Opens the satellite match settings window.
  virtual void ShowArtSatMatchSettings() = 0;
};

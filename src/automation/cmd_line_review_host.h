// CmdLineReviewHost: what a command-line track review asks of the controller — opening the track
// file with its images, the reference image's tracks, the star catalogue and the auto-run's next
// step. The controller implements it; tests give their own.
#pragma once

#include <string>

#include "tracking/img_track.h"

class CmdLineReviewHost {
 public:
  virtual ~CmdLineReviewHost() = default;
  // Starts loading the track file with the images it names (from the file's folder); the loaded
  // tracks then go through the navigator's steps. False, with the reason, when the load cannot start.
  virtual bool OpenTrackFileWithImages(const std::string& path, std::string* error) = 0;
  // The reference image's tracks; null without a reference image.
  virtual const TrackList* GetReferenceTracks() = 0;
  // Starts loading the star catalogue; its end calls the review's OnCatalogLoaded. False when the
  // load could not start.
  virtual bool LoadStarCatalog() = 0;
  // MSG_STEP_DONE (step, stage) to the auto-run.
  virtual void PostAutoRunStepDone(int step, int stage) = 0;
};

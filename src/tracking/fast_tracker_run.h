// The whole Z.A.Z.O. search of run type 22 on the loaded images: parameters from the Z.A.Z.O.
// settings, detection and linking, then the finishing steps, leaving at most the best 200 tracks
// sorted by score.
#pragma once

#include "tracking/fast_search_params.h"
#include "tracking/fast_track.h"
#include "tracking/settings_fast_tracker.h"

class FastSearchHost;

// The run's parameters: defaults, the windows and preset of the settings, and the values of the
// maximum preset when that is chosen.
void BuildFastSearchParams(const SETTINGS_FAST_TRACKER& settings, FAST_SEARCH_PARAMS& params);

// The steps after linking, on the tracks in the list; the progress texts go to the host.
void FinishFastTracks(FAST_SEARCH_PARAMS& params, FastTrackList& tracks, FastSearchHost& host);

// Reads the settings file, then detects, links and finishes into tracks (emptied first), on the
// calling thread. An abort during detection or linking finishes the tracks made so far.
void RunFastTracker(FastTrackList& tracks, FastSearchHost& host);

// The steps that finish the tracks of a Z.A.Z.O. search after linking: motion update, score,
// sort, merging of duplicates, re-centring of slow tracks, start positions, the speed and
// position-angle windows and the cut to the best tracks.
#pragma once

#include <vector>

#include "tracking/fast_search_params.h"
#include "tracking/fast_track.h"

class FastSearchHost;

// What the finishing steps read of each loaded image, taken once so that the merge workers need
// not call the host.
struct FastImageFacts {
  bool exists = false;
  double time = 0.0;        // time stamp, UNIX seconds
  double exposure = 0.0;    // seconds
  double pixelScale = 0.0;  // arcseconds per pixel of its plate solution; 0 without one
};
using FastImageFactList = std::vector<FastImageFacts>;

FastImageFactList CollectFastImageFacts(FastSearchHost& host);

// Motion, speed, position angle and direction of the track from a reference hit to its last hit:
// hit 0 when forced or when the last two hits are less than 25 pixels apart, else the
// second-to-last hit. Nothing unless forced or the track has more than two hits, nor when an
// image of the two hits is missing.
void UpdateFastTrackMotion(FAST_TRACK& track, bool forced, const FastImageFactList& images);

// The track's score (also stored in track.score): hit count, strength agreement, texture,
// shape, trail length, step pattern and speed/angle consistency.
float ScoreFastTrack(const FAST_SEARCH_PARAMS& params, FAST_TRACK& track);

// True when the first two hits of u lie on t's path at their own times, and the two speeds agree.
bool IsDuplicateFastTrack(const FAST_SEARCH_PARAMS& params, const FastImageFactList& images, const FAST_TRACK& t,
                          const FAST_TRACK& u);

// Highest score first; equal scores keep their order.
void SortFastTracksByScore(FastTrackList& tracks);

// Marks every later duplicate of each kept track merged away, then deletes the marked tracks.
// workers 0 compares on the calling thread; otherwise the later tracks of each kept track are
// shared among that many pool tasks.
void MergeFastTracks(const FAST_SEARCH_PARAMS& params, const FastImageFactList& images, FastTrackList& tracks,
                     int workers);
// The worker count of a merge of this many tracks: 0 up to 10,000 tracks, else
// min(max(processors, 3), 6) - 2.
int FastMergeWorkerCount(size_t trackCount);

// Re-centres the hits of tracks slower than the trail speed on the stars of their images and
// recomputes their sky positions with the first image's plate solution; then a forced motion
// update of every track.
void CentroidFastTrack(const FAST_SEARCH_PARAMS& params, FAST_TRACK& track, FastSearchHost& host,
                       const FastImageFactList& images);

// startX, startY: the position at the first image's time, extrapolated from hit 0.
void SetFastTrackStartPosition(FAST_TRACK& track, const FastImageFactList& images);

// True when the speed or position-angle window of the parameters excludes the track.
bool IsOutsideFastWindows(const FAST_SEARCH_PARAMS& params, const FAST_TRACK& track);

// Deletes the tracks for which `remove` holds, releasing what they own.
template <class Pred>
void RemoveFastTracks(FastTrackList& tracks, Pred remove) {
  std::erase_if(tracks, [&](std::unique_ptr<FAST_TRACK>& t) {
    if (!remove(*t)) return false;
    FreeFastTrackOwned(*t);
    return true;
  });
}

// Matching Z.A.Z.O. tracks with catalogued artificial satellites: one track against one candidate
// (pass search near the track's first hit, tolerances, the track's five best candidates) and the
// whole match over a snapshot of the track list, fanned out over worker blocks.
#pragma once

#include <functional>
#include <vector>

#include "satellites/artsat_pos.h"
#include "satellites/settings_artsat_match.h"
#include "tracking/fast_track.h"

// Most candidates a track keeps.
constexpr size_t kFastTrackMaxSatCandidates = 5;

// The track's candidate list; null when it has none.
FastSatCandidateList* FastTrackSatCandidates(const FAST_TRACK& track);

// Where AddSatCandidate put nothing.
constexpr size_t kSatCandidateDropped = static_cast<size_t>(-1);

// Admits an entry to a track's list: a full list takes it only when some entry has a larger
// separation or a larger time offset; then the list is ordered (entry a before b by the smaller
// separation when 5 x |separation difference| exceeds the difference of the time offsets'
// sizes, else by the smaller time offset; stable) and cut to five. The entry's place, or
// kSatCandidateDropped.
size_t AddSatCandidate(FastSatCandidateList& list, FastSatCandidate entry);

// One track (its first hit) against one candidate with parsed elements, seen from the site
// (degrees, metres) around the reference time tMid; tTrack is the track's own time (UNIX
// seconds). An accepted candidate joins the track's list as a whole copy with its rate, direction,
// separation and time offset at its closest approach; when it becomes the list's head the track
// takes its number, name, rate, direction, group code and time offset. True when it joined.
bool MatchTrackWithArtSat(FAST_TRACK& track, const ARTSAT_POS& candidate, double tTrack, double tMid,
                          double latitude, double longitude, double height, const SETTINGS_ARTSAT_MATCH& settings);

// Worker blocks of a match for a processor count: below 4 counts as 3, then min(P, 6) - 2.
int ArtSatMatchBlockCount(int processors);

// What a match run needs besides the tracks.
struct ArtSatMatchRun {
  // The custom context replaces the observatory site and the dataset time.
  bool custom = false;
  double customLatitude = 0, customLongitude = 0, customHeight = 0;
  double customTime = 0;  // time of the first observation, UNIX seconds
  // The observatory profile's site (east longitude and north latitude, degrees; metres).
  bool hasObservatory = false;
  double latitude = 0, longitude = 0, height = 0;
  // Mid-exposure time of the dataset's middle image and of every loaded image (UNIX seconds); the
  // request asks for the middle one of imageMidTimes, and no images ask for nothing.
  double datasetMidTime = 0;
  std::vector<double> imageMidTimes;
  int processorCount = 1;
  // Asks the computation service for the candidates of the query (kind 101, one time) on the
  // calling thread; false when it failed, after its own status lines.
  std::function<bool(ARTSAT_QUERY& query)> fetchCandidates;
};

// The whole match on the calling (worker) thread: the candidates at the match time, their
// elements and rates, then every track against them in ArtSatMatchBlockCount blocks that each
// own the tracks at the positions i with i mod blocks = block. Status lines tell how it went.
// Each track's earlier match is dropped first. The candidates are released whatever happens.
void RunArtSatMatch(const std::vector<FAST_TRACK*>& tracks, const ArtSatMatchRun& run);

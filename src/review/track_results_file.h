// The results of a command-line track review: the reference image's tracks counted by known-object
// match and confidence, and the line each review appends to "track-results.txt".
#pragma once

#include <array>
#include <string>

#include "tracking/img_track.h"

// Eight counts: known tracks with confidence High, Medium, Low and any other value, then the
// tracks that are not known in the same four classes.
using TrackResultCounts = std::array<int, 8>;

// A track counts as known when it has a matched object closer than this (arcminutes).
constexpr double kKnownTrackMaxDistanceArcmin = 0.2;

TrackResultCounts CountTrackResults(const TrackList& tracks);
// ",%i,%i,%i,%i,%i,%i,%i,%i\r\n" of the counts.
std::string TrackResultsLine(const TrackResultCounts& counts);
// The results file: the application-data folder + "/track-results.txt".
std::string TrackResultsPath();
// Appends the line of counts to path; false, with the reason in error, when the file cannot be
// opened or written.
bool AppendTrackResults(const std::string& path, const TrackResultCounts& counts, std::string* error);

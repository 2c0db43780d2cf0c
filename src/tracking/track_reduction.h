// Turning the merged detections of the synthetic search into tracks: conversion, sorting by
// quality, removal of duplicates (same place now, or same place half a span later) and the cap
// on the track count; tracks added by hand; and the whole track stage of a run.
#pragma once

#include <cstdint>
#include <vector>

#include "tracking/img_track.h"

class CImgData;
class EvalThresholds;
class TrackerSearchHost;
struct TrackerResult;
struct OBJ_KNOWN;

// Half-size of the square in which a weaker track counts as a duplicate.
constexpr int kTrackDuplicateRadius = 15;

// Appends one track per detection, in order, then sorts the whole list by quality.
void CreateTracksFromDetections(const std::vector<TRACK_DETECTION>& detections, TrackList& tracks);
// Appends one track per detection without sorting and empties the detection list.
void DetectionsToTracks(TrackList& tracks, std::vector<TRACK_DETECTION>& detections);
// Stable: highest quality first, equal qualities keep their order.
void SortTracksByQuality(TrackList& tracks);
// On a list sorted by quality: deletes every track within 15 pixels of a better one, or whose
// position half a span (seconds) later is within 15 pixels of a better one's, then keeps the
// first maxTracks. Tracks within 15 pixels of the image edge are never duplicates.
void ReduceTracks(TrackList& tracks, int width, int height, double span, int32_t maxTracks);
// The same on the image's size and its frame table's span, with the track limit of the tracker
// settings file (1000 without one), or the evaluation engine's while a sweep runs.
void ReduceTracksOfImage(const CImgData& image, TrackList& tracks, const EvalThresholds* eval);

// A track made by hand or from a known object: every field zero but the object, its speed,
// position angle and further value, the rates and the position. Appended; returns it.
IMG_TRACK* AddTrack(TrackList& tracks, int x, int y, OBJ_KNOWN* known, double xRateStart, double yRateStart,
                    double xRateEnd, double yRateEnd);
// The track stage of a run: "Creating tracks...", the result's tracks replaced by those of its
// detections, "Reducing tracks...", reduction on the reference image, "Track creation finished".
// Returns the track count.
int CreateAndReduceTracks(const CImgData& reference, TrackerResult& result, TrackerSearchHost& host,
                          const EvalThresholds* eval);

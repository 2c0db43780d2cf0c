// Small numeric helpers on synthetic-tracker tracks: where a track lies in a given image, how far
// it moves over the image set and the velocity between two measured samples (the signal-to-noise
// measure of a stamp is tracking/stamp_measures.h). Pure functions of their inputs; safe on any
// thread.
#pragma once

#include <cstdint>
#include <vector>

#include "tracking/img_track.h"

class CImgData;

// Predicted pixel position of the track in `image` (its time against the reference image's),
// using the tracker's search motion (never the refined one). The reference image's frame table
// gives the times of image 0 and image imageCount - 1 and the motion offset of the part
// first..last, which is taken out so that the result is the position at the part's middle.
void TrackPositionInImage(const IMG_TRACK& track, const CImgData& reference, const CImgData& image, int first,
                          int last, int imageCount, double* x, double* y);
// Pixels moved between the times tA and tB (seconds) at the mean of the start and end rates.
double TrackMotionLength(const IMG_TRACK& track, double tA, double tB);
// Pixels moved from the first to the last of the loaded images; 0 without images.
double TrackSpanMotionLength(const IMG_TRACK& track, const std::vector<CImgData*>& images);
// The least motion over the image set, in pixels, of a "long" track.
int GetMinTrackMotionPixels();
bool IsTrackMotionLong(const IMG_TRACK& track, const std::vector<CImgData*>& images);
// Velocity (pixels per second) from sample i to sample j; both 0 when t[j] is not after t[i].
void VelocityBetweenSamples(int i, int j, const double* x, const double* y, const double* t, double* vx,
                            double* vy, double* dt);

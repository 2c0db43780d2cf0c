// Times and positions of the loaded images for Z.A.Z.O. tracks: where a track is at a given time,
// which image is nearest a time, mid-exposure differences and sky positions of pixels.
#pragma once

#include <array>

#include "tracking/fast_track.h"

class FastSearchHost;

// Half-up rounding of the track positions: truncation after adding 0.5.
int RoundFastPosition(double value);
// The rounded position of hit `hit` (its image taken at hitTime) moved with the given motion
// (pixels per second) to `time`.
void ExtrapolateFastHit(const FAST_TRACK& track, int hit, double hitTime, double time, double motionX, double motionY,
                        int* x, int* y);

// The pixel position of the track at `time` (UNIX seconds) extrapolated from hit number `hit` with
// the given motion (pixels per second), rounded. Both outputs 0 and false when the hit's image
// does not exist.
bool PredictFastTrackPosition(const FAST_TRACK& track, int hit, int* x, int* y, double time, double motionX,
                              double motionY, FastSearchHost& host);
// Index of the loaded image whose time stamp is nearest to `time`, the first on a tie; -1 without
// images.
int FindImageNearestTime(double time, FastSearchHost& host);
// Seconds from the mid-exposure time of image a to that of image b; the exposure of a when a = b;
// -1 when an image does not exist.
double GetMidTimeDifference(int a, int b, FastSearchHost& host);
// RA and Dec (degrees) of pixel index (x, y) by the plate solution of the image, or of the first
// image when it has none; {0, 0} when neither has one or the image does not exist.
std::array<double, 2> PixelToSkyForImage(int image, double x, double y, FastSearchHost& host);
// Time stamp and exposure of the image; false and zeros when it does not exist.
bool GetImageTimeAndExposure(int image, double* time, double* exposure, FastSearchHost& host);

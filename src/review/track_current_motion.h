// The current motion record of a track (the graded one once grading measured it, else the
// tracker's), its sky motion in the reference image and its position in another image.
#pragma once

#include <vector>

#include "tracking/img_track.h"

class CImgData;

struct TRACK_MOTION {
  double xRateStart, yRateStart, xRateEnd, yRateEnd;  // seconds per pixel; 1e9 = no motion
  int x, y;                                           // reference-image pixel position
};

TRACK_MOTION CurrentTrackMotion(const IMG_TRACK& track);

// Speed (arcsec per minute) and PA (degrees) of the track's current start rates with the image's
// pixel scale, rotation and parity; false (and both 0) without an image.
bool ComputeTrackMotion(const CImgData* image, const IMG_TRACK& track, double* speed, double* pa);

// The track's position at image `index` of the set whose observation times (UTC seconds) are
// `times`: its current position plus e / rate along each axis, e the time since the first image
// and the rate moving linearly from the start to the end rate over the set's span, rounded half
// away from zero. An index outside the list means the last image; an empty list gives the
// current position.
void TrackPositionAtImage(const IMG_TRACK& track, const std::vector<double>& times, int index, int* x, int* y);

// The track's position `seconds` after the first image's mid-time, unrounded: its current
// position plus seconds / rate along each axis, the rate moving linearly from the start to the end
// rate over `span` (seconds from the first to the last image; none: the start rate). An axis with
// a zero or invalid rate does not move.
void TrackPositionAfter(const IMG_TRACK& track, double seconds, double span, double* x, double* y);

// The motion of a kept track refined on the frames before its observations are measured: the
// object's position on sub-stacks along the motion, fitted by least squares against the
// sub-stacks' mid-times, replaces the search grid's motion, which lies up to half a grid step
// off and carries fast movers away from their measured positions. And the centroid of a trailed
// object on a stamp.
#pragma once

#include <cstdint>

#include "tracking/img_track.h"

class CImgData;
struct OBSERVATION_JOB;

namespace VerifyTrack {

// Replaces the motion and position of the job's track copy by the refined ones (constant rates,
// position at the first frame's mid-exposure); false, with the track unchanged, when the job has
// no track, fewer than three frames, or the sub-stacks do not give a straight, consistent motion.
bool RefineTrackMotion(OBSERVATION_JOB& job);
// The same refinement applied to a track of the reference image's list itself: its rates and
// position are replaced; false, with the track unchanged, when the refinement does not hold. Reads
// only the reference image's frames, so tracks can be refined on several threads at once.
bool RefineTrack(CImgData& reference, IMG_TRACK& track);
// Pixels the track's object moves during one exposure of the given length (seconds), along x and y.
void TrackTrailVector(const IMG_TRACK& track, double exposure, double* dx, double* dy);
// Whether a trail this long needs the trail centroid rather than the star centroid.
bool IsLongTrail(double trailPixels);
// Centroid (pixel-centre convention of the stamp) of the trailed object nearest the stamp's
// centre: the background-subtracted light inside the aperture stretched along the trail (the
// pixels within a few pixels of the trail's segment, trailX by trailY pixels, centred on the
// centroid), moved until it settles; the background is the median of a band round that aperture.
// A size x size stamp.
void TrailCentroid(const uint16_t* pixels, int size, double trailX, double trailY, double* x, double* y);

}  // namespace VerifyTrack

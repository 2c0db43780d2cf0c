// Stamp measurements of an observation job for parts of several images: the object's position
// on a stamp stacked along the track's motion, the choice between plain and background-normalised
// stamps by how straight the object moves on each, and the aperture photometry on a plain stamp.
#pragma once

#include <cstdint>

#include "image/aperture_photometry.h"

struct OBSERVATION_JOB;

namespace VerifyTrack {

// Position (pixel-centre convention) of the object in the stamp of the job's current part; false
// when the stamp lies outside the reference image. Makes the normalisation decision when unknown.
bool MeasureStampPosition(OBSERVATION_JOB& job, double* x, double* y);
// 0 plain, 1 background-normalised; made once per run and kept in the job.
int ChooseStampNormalisation(OBSERVATION_JOB& job);
// Pixels between the centroid of one third of the set and where the other two thirds put it
// under uniform motion; the contrast of the middle third's stamp goes to contrast when given.
double MeasureLinearityDeviation(OBSERVATION_JOB& job, bool normalised, double* contrast);
// Centroid (image coordinates, -999 for a stamp outside the image), mid-time and contrast of the
// stamp of part `part` of nParts.
void MeasurePartCentroid(OBSERVATION_JOB& job, int part, int nParts, bool normalised, double* x, double* y,
                         double* midTime, double* contrast);
// The sky level that lifts the job's star-cleaned pixels: its median stack's, measured once per
// job; 0 without a median stack.
double StarCleanedPedestalOf(OBSERVATION_JOB& job);
// The median that star-cleaned pixels take off: the set's median stack without the track's own
// mover (MoverFreePixelsOf); null without a median stack.
const uint16_t* StarCleanedMedianOf(OBSERVATION_JOB& job);
// Aperture photometry of the current part on a plain stamp; false when the stamp lies outside the
// reference image.
bool MeasureStampPhotometry(OBSERVATION_JOB& job, APERTURE_RESULT* result);
// How far the brightest pixel of the 7 x 7 core round (cx, cy) stands above the median of the
// stamp's two-pixel border, in interquartile ranges of that border (at least 1).
double StampContrast(const uint16_t* pixels, int size, double cx, double cy);

}  // namespace VerifyTrack

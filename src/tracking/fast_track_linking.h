// The judgements of Z.A.Z.O. track linking: which objects may start or extend a track, how a
// track is started from a pair of objects, and when a track is accepted.
#pragma once

#include "tracking/fast_object.h"
#include "tracking/fast_search_params.h"
#include "tracking/fast_track.h"

// Speed (arcsec/min) and position angle from one sky position to another dt seconds later.
// Identical positions give speed 0.0001 and angle 0; |dt| <= 1e-6 s gives speed 0 rather than
// an infinite quotient.
void FastSpeedAndPA(double* speed, double* pa, double ra1, double dec1, double ra2, double dec2,
                    double dt);

// Direction of a pixel step in degrees (atan2 of dy, dx); 0 when |dx| and |dy| are both below 2.
double FastStepDirection(double dx, double dy);

// True when the object may not take part in a pairing of the given strictness.
bool IsFastObjectRejected(const FAST_SEARCH_PARAMS& params, const FAST_OBJECT& object, bool strict);

// The acceptance test of a finished track (hit count, texture, strength and angle agreement).
bool FastTrackPassesAcceptance(const FAST_SEARCH_PARAMS& params, const FAST_TRACK& track);

// A new two-hit track from o1 (image a, time t1) to o2 (image e, time t2). Its mean length and
// mean strength difference still hold sums; extension adds to them and FinishFastTrackMeans
// divides.
FAST_TRACK StartFastTrack(const FAST_SEARCH_PARAMS& params, const FAST_OBJECT& o1, int imageA,
                          double t1, const FAST_OBJECT& o2, int imageE, double t2);

// Turns the length sum and strength-difference sum of a track into means.
void FinishFastTrackMeans(FAST_TRACK& track);

// The smaller of the two angles between directions a and b, degrees (0..180).
double FastAngleDifference(double a, double b);

// Looks in the objects of a later image (index image, time tc) for the best continuation of the
// track: matching strength, speed and position angle from hit 1 (time t1, that of hit 1), and a
// plausible step from the last hit (time tLast). The best object becomes the next hit while the
// track has fewer than five. Returns the best object (to be claimed), or null.
const FAST_OBJECT* ExtendFastTrack(const FAST_SEARCH_PARAMS& params, FAST_TRACK& track,
                                   const FastObjectList& candidates, int image, double t1,
                                   double tLast, double tc);

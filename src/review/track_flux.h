// Flux and signal-to-noise ratio of a track for the CSV flux columns: a circular aperture of
// 3.1, 5.2 or 10 pixels on the image set stacked along the track's motion, at the centroid found
// from the track's position in the stack.
#pragma once

#include <cstdint>

#include "compute/img_frame_entry.h"
#include "core/observatory_info.h"
#include "image/aperture_settings.h"
#include "image/settings_sky_bkgnd.h"
#include "tracking/img_track.h"

class CImgData;

// Radius of aperture k (1, 2, 3) in pixels; 0 for another k.
double TrackFluxRadius(int k);
// The defaults, then both apertures circles of that radius, rotation 0, dead zone 15 and sky
// annulus 10 pixels.
void TrackFluxApertureSettings(double radius, APERTURE_SETTINGS* settings);
// Where the track lies in a stack referred to the middle image: its current position minus the
// motion offset between that reference time and image 0, truncated.
void TrackFluxStart(const IMG_TRACK& track, const IMG_FRAME_ENTRY* frames, int count, int* x, int* y);
// Climbs to the peak from (startX, startY), centroids in a 7-pixel box and measures aperture k
// there. false when nothing could be measured (flux and SNR 0).
bool MeasureTrackFluxOnStack(const uint16_t* stack, int width, int height, int startX, int startY, int k,
                             const OBSERVATORY_INFO& observatory, const SETTINGS_SKY_BKGND& sky, double* flux,
                             double* snr);
// Flux and SNR of aperture k on the whole image set (the reference image's frame table) stacked
// with the median along the track's current motion, from the track's position moved back to the
// stack's middle image. false when nothing could be measured (flux and SNR 0).
bool MeasureTrackFlux(CImgData& reference, const IMG_TRACK& track, int k, const OBSERVATORY_INFO& observatory,
                      const SETTINGS_SKY_BKGND& sky, double* flux, double* snr);

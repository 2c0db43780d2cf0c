// The Larson-Sekanina rotational-gradient filter over the image the viewer shows: the image less
// copies of itself turned (and optionally stretched along rays) about a centre, which brings out
// jets and other structure in comet comae.
#pragma once

#include <cstdint>
#include <string>

class LarsonSekaninaHost;

// Bilinear sample of a 16-bit plane at (x, y), pixel k at coordinate k; 0 wherever a neighbour
// would lie outside the plane, so the last row and column sample as 0.
double SampleBilinear16(const uint16_t* pixels, int width, int height, double x, double y);

// Each destination pixel shows what lay `shift` pixels further out on its ray from (cx, cy)
// (rounded half away from zero, held to 0..65535); the centre pixel is copied.
void RadialShiftImage(const uint16_t* source, uint16_t* destination, int width, int height, double cx, double cy,
                      double shift);

// The output of the filter from the image S and its copies turned forward (M) and backward (N):
// the difference S - M, or 2S - (M + N) when twoSided, lifted by an offset so that the deepest
// negatives stay visible: with at least 11 negative differences over pixels where M and N are both
// at least 2, the offset is the value at position floor(0.05 n) of them in ascending order minus
// 100, else 0. Returns the offset.
double CombineLarsonSekanina(const uint16_t* s, const uint16_t* m, const uint16_t* n, int width, int height,
                             bool twoSided, uint16_t* out);

// The whole filter on the worker: false, after its alert, without an open viewer ("Image Viewer
// must be open") or with a rotational shift of 0 ("Rotational Shift must be non-zero"); false
// without loaded images. mode "mode-ls" (exactly) is the two-sided filter, any other text the
// one-sided one; with autoCentre the view centre replaces (centreX, centreY). Shifts in pixels and
// degrees. The result replaces the viewer's stack image; the loaded images stay as they are.
bool LarsonSekaninaFilter(LarsonSekaninaHost& host, const std::string& mode, bool autoCentre, int centreX,
                          int centreY, double radialShift, double rotationalShift);

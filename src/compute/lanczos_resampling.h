// Windowed-sinc interpolation shared by every aligner: the Lanczos window, a table of it sampled
// at fixed steps, and a damped 2-D sampler of a 16-bit image that reads only that table.
#pragma once

#include <cstdint>

// Entries of the table every aligner builds once per run, and the damping threshold it passes.
constexpr int kLanczosTableLength = 4096;
constexpr float kLanczosDampingThreshold = 0.3f;

// The window of order a at x: 1 at 0, 0 below -a and from a on (closed at -a, open at +a).
double LanczosKernel(int a, double x);

// Fills count entries: entry i holds the window at i / count * (2a + 2) - (a + 1). Does nothing
// when count is not positive; a = -1 gives a table of ones.
void FillLanczosTable(float table[], int a, int count);

// The Lanczos order an interpolation code selects: 102..104 -> 3..5, anything else -> -1.
int LanczosOrderOfInterpolation(int32_t code);

// Value of the image at (x, y) through a (2a + 1) x (2a + 1) window of table weights. Taps outside
// the image are skipped; negative lobes are damped above `threshold` and dropped when they would
// cancel the positive ones. Result in 0..65535, unrounded; 0 when a is negative.
double SampleLanczos2D(const uint16_t* pixels, int width, int height, const float table[], int tableLength, int a,
                       double x, double y, float threshold);

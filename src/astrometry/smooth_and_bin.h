// The binned work image of star extraction: a Gaussian smoothing of sigma n (n = the bin factor,
// at most 10) run on the image's compute pass, then the mean of every n x n block.
#pragma once

#include <cstdint>

class CImgData;

// Largest bin factor used; larger factors act as this one.
constexpr int kMaxBinFactor = 10;

// ceil(v / n) for v >= 0, n >= 1: the binned size of v pixels.
inline int BinnedSize(int v, int n) { return (v + n - 1) / n; }

// Each output pixel is the truncated mean of the input pixels of its n x n block that lie inside
// the image (the last blocks may be partial); the output is ceil(width / n) x ceil(height / n).
void BlockAverageU16(const uint16_t* smoothed, int width, int height, int n, int* outWidth, int* outHeight,
                     uint16_t* out);

// Smooths image `index` of the image set (the image's own pixels when index < 0) with the row and
// column filters into layers 0 and 1 of its compute pass, then block-averages layer 1 into out,
// which must hold ceil(W / n) x ceil(H / n) pixels. False when the bin factor is below 1, the image
// has no pixels or compute pass, the index lies outside the global buffer, or a kernel run fails
// (out is then not written).
bool SmoothAndBin(CImgData* image, int index, int bin, uint16_t* out, int* outWidth, int* outHeight);

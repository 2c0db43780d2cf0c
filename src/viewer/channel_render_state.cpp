// Colour composition of the image viewer's channels.
#include "viewer/channel_render_state.h"

#include <algorithm>
#include <cmath>

#include "processing/color_calibration_dlg.h"
#include "viewer/color_map.h"
#include "viewer/display_stretch_dlg.h"

// With mean 1000 and sigma 25 the range is 900 to 1100.
void ChannelRange(double mean, double sigma, double* lo, double* hi) {
  *lo = mean - 4 * sigma;
  *hi = mean + 4 * sigma;
  // A sigma of 0 makes both ends meet, for example in a channel without an image. Mean 500 then
  // gives 499 to 500, which keeps the range that ComposeChannels divides by from being zero.
  if (*lo == *hi) {
    if (*lo != 0) {
      *lo = *hi - 1;
    } else {
      *hi = 1;
    }
  }
}

namespace {

// The slot whose mean is strictly above all others, tried in the order L, R, G; else blue.
int ReferenceSlot(const double mean[4]) {
  for (int c = kChanL; c <= kChanG; ++c) {
    bool above = true;
    for (int o = 0; o < 4; ++o) {
      // The comparison is strict, so a tie for the largest mean rules out both slots: means 100,
      // 100, 50, 20 select blue.
      if (o != c && !(mean[c] > mean[o])) above = false;
    }
    if (above) return c;
  }
  return kChanB;
}

}  // namespace

void PrepareChannelState(CHANNEL_RENDER_STATE& state, int mode, const double mean[4], const double sigma[4],
                         const double factors[4], bool autoWhiteBalance) {
  state.mode = mode;
  for (int c = 0; c < 4; ++c) {
    state.mean[c] = mean[c];
    state.sigma[c] = sigma[c];
    ChannelRange(mean[c], sigma[c], &state.lo[c], &state.hi[c]);
    state.gain[c] = mode == kChannelComposite ? factors[c] : 1.0;
  }
  // The reference values are set before the early return below, because ComposeChannels scales
  // with them whether or not white balance is on.
  const int ref = ReferenceSlot(mean);
  state.refMean = state.mean[ref];
  state.refLo = state.lo[ref];
  state.refHi = state.hi[ref];
  if (!autoWhiteBalance) return;
  for (int c = kChanR; c <= kChanB; ++c) {
    // Multiplies the mixing factor already in place: factor 1.5, mean 200 and reference mean 800
    // give 6. The floor of 1 limits the gain for tiny means, so mean 0.2 against 50 gives 50 and
    // not 250.
    if (state.mean[c] > 0) state.gain[c] *= state.refMean / std::max(1.0, state.mean[c]);
  }
}

double ChannelPixel(const CHANNEL_IMAGE& image, int x, int y, int width, int height) {
  // An image of another size counts as absent and adds 0 to the mix, so channels are not combined
  // at mismatched positions.
  if (!image.pixels || image.width != width || image.height != height) return 0;
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return image.pixels[static_cast<size_t>(y) * width + x];
}

uint32_t ComposeChannels(const CHANNEL_RENDER_STATE& state, int x, int y, int width, int height, int contrast,
                         int intensity) {
  double v[4] = {0, 0, 0, 0};
  if (state.mode == kChannelComposite) {
    for (int c = 0; c < 4; ++c) v[c] = ChannelPixel(state.images[c], x, y, width, height);
  } else if (state.mode >= 2 && state.mode <= 5) {
    // Modes 2 to 5 map to slots 0 to 3, so mode 3 reads red alone. Raw mode matches neither branch
    // and leaves all values at 0.
    const int c = state.mode - 2;
    v[c] = ChannelPixel(state.images[c], x, y, width, height);
  }
  // Luminance is added to each colour before that colour's gain: L 100 at gain 1 and red 50 at
  // gain 2 give 300.
  const double l = state.gain[kChanL] * v[kChanL];
  double composed[3] = {(v[kChanR] + l) * state.gain[kChanR], (v[kChanG] + l) * state.gain[kChanG],
                        (v[kChanB] + l) * state.gain[kChanB]};
  if (state.colorCalibration) {
    state.colorCalibration->ApplyTopEndBalance(composed[0], composed[1], composed[2], state.refHi);
  }
  // PrepareChannelState must have run, as a default state has a range of 0.
  const double range = state.refHi - state.refLo;
  const double k = contrast >= 0 ? contrast / (0.5 * range) : 10.0 * contrast;
  // With range 200 and contrast 0 the divisor is 400, so for levels 900 to 1100 a value of 1100
  // maps to 127.5. Contrast 500 lowers it to 395, contrast -10 raises it to 500. The floor of 20
  // keeps it positive.
  const double d = std::max(20.0, 2 * range - k);
  const double base = state.refLo - intensity;
  double out[3];
  for (int c = 0; c < 3; ++c) out[c] = std::max(0.0, (composed[c] - base) / d * 255.0);
  if (state.stretch) {
    state.stretch->StretchRGB(out[0], out[1], out[2], state.lo[kChanR], state.mean[kChanR], state.lo[kChanG],
                              state.mean[kChanG], state.lo[kChanB], state.mean[kChanB], composed[0],
                              composed[1], composed[2]);
  }
  if (state.colorCalibration) state.colorCalibration->ApplyMultiplyAdd(out[0], out[1], out[2]);
  // Tested before the black case, so a pixel with one channel above 255 and another below 0 turns
  // white.
  for (double c : out) {
    if (c > 255) return PackRGB(255, 255, 255);
  }
  for (double c : out) {
    // Written as a negation so that NaN, which fails every comparison, also gives black.
    if (!(c >= 0)) return 0xFF000000u;
  }
  return PackRGB(static_cast<int>(out[0]), static_cast<int>(out[1]), static_cast<int>(out[2]));
}

// CHANNEL_RENDER_STATE, the colour-channel state of one rendering (channel images, gains, levels
// and the reference channel), and the composition of one colour pixel from it.
#pragma once

#include <cstdint>

class CColorCalibrationDlg;
class CDisplayStretchDlg;

// Channel modes: 0 raw (grey), 1 composite, 2 luminance, 3 red, 4 green, 5 blue.
constexpr int kChannelRaw = 0;
constexpr int kChannelComposite = 1;

// Channel slots: luminance, red, green, blue.
enum ChannelSlot { kChanL = 0, kChanR = 1, kChanG = 2, kChanB = 3 };

struct CHANNEL_IMAGE {
  const uint16_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

struct CHANNEL_RENDER_STATE {
  const CDisplayStretchDlg* stretch = nullptr;  // null while the stretch window is closed
  // Taken once per rendering; null while the colour calibration window is closed.
  const CColorCalibrationDlg* colorCalibration = nullptr;
  CHANNEL_IMAGE images[4];
  double gain[4] = {1, 1, 1, 1};
  double mean[4] = {0, 0, 0, 0};
  double sigma[4] = {0, 0, 0, 0};
  double lo[4] = {0, 0, 0, 0};
  double hi[4] = {0, 0, 0, 0};
  double refMean = 0, refLo = 0, refHi = 0;
  int mode = kChannelRaw;
};

// lo = mean - 4 sigma, hi = mean + 4 sigma; equal ends become (hi - 1, hi), or (0, 1) at 0.
void ChannelRange(double mean, double sigma, double* lo, double* hi);

// Fills the mode, the statistics and ranges, the reference channel (the largest mean, in the order
// luminance, red, green; blue otherwise) and the gains: 1.0, or the factors in composite mode;
// with automatic white balance each colour channel with a mean above 0 is scaled to the
// reference mean (luminance never).
void PrepareChannelState(CHANNEL_RENDER_STATE& state, int mode, const double mean[4], const double sigma[4],
                         const double factors[4], bool autoWhiteBalance);

// The channel's pixel at (x, y) when its image has exactly width x height pixels, else 0.
double ChannelPixel(const CHANNEL_IMAGE& image, int x, int y, int width, int height);

// The colour pixel at (x, y) of an image of width x height, with the viewer's contrast and
// intensity (-1000 .. 1000): white when a channel exceeds 255, black when one is below 0. An open
// colour calibration adjusts the channels before the stretch (top-end balance) and after it
// (multiply and add).
uint32_t ComposeChannels(const CHANNEL_RENDER_STATE& state, int x, int y, int width, int height, int contrast,
                         int intensity);

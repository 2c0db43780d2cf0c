// Levelling the sky of a search's frames.
#include "tracking/frame_background_levels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "compute/img_frame_entry.h"
#include "image/value_list_stats.h"

namespace {

// About 16,000 pixels of a 1024 x 1024 frame.
constexpr int kSampleStep = 8;
constexpr double kMadToSigma = 1.4826;

}  // namespace

bool MeasureFrameBackground(const uint16_t* pixels, int width, int height, int step, double* level, double* noise) {
  *level = 0;
  *noise = 0;
  if (pixels == nullptr || width <= 0 || height <= 0 || step <= 0) return false;
  std::vector<double> samples;
  samples.reserve(static_cast<size_t>(width / step + 1) * static_cast<size_t>(height / step + 1));
  // Starting half a step in centres the grid: with step 8 the samples lie at 4, 12, 20 and so on,
  // which makes 128 x 128 in a 1024 x 1024 frame.
  for (int y = step / 2; y < height; y += step) {
    const uint16_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = step / 2; x < width; x += step) {
      if (row[x] >= 2) samples.push_back(row[x]);
    }
  }
  if (samples.empty()) return false;
  *level = SelectMedian(samples);
  // The samples are overwritten by their distances from the median, so the level has to be taken
  // first.
  for (double& v : samples) v = std::fabs(v - *level);
  *noise = kMadToSigma * SelectMedian(samples);
  return true;
}

FrameBackgroundLevels LevelFrameBackgrounds(const IMG_FRAME_ENTRY* frames, int count, int width, int height) {
  FrameBackgroundLevels out;
  if (frames == nullptr || count < 2 || width <= 0 || height <= 0) return out;
  out.levels.assign(static_cast<size_t>(count), 0);
  out.offsets.assign(static_cast<size_t>(count), 0);
  std::vector<double> noise(static_cast<size_t>(count), 0);
  std::vector<bool> measured(static_cast<size_t>(count), false);
  for (int k = 0; k < count; ++k) {
    const auto i = static_cast<size_t>(k);
    measured[i] = MeasureFrameBackground(frames[k].pPixels, width, height, kSampleStep, &out.levels[i], &noise[i]);
  }
  // Without a level for the first frame there is no reference; the levels measured so far are
  // returned and no pixel is changed.
  if (!measured[0]) return out;
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  for (int k = 1; k < count; ++k) {
    const auto i = static_cast<size_t>(k);
    // Positive for a frame brighter than the first. With levels 1300 and 1000 and a noise of 20,
    // 300 counts are taken off; a darker frame gets a negative offset and is raised.
    const double difference = out.levels[i] - out.levels[0];
    if (!measured[i] || std::fabs(difference) <= noise[i]) continue;
    const auto offset = static_cast<int32_t>(std::lround(difference));
    if (offset == 0) continue;
    uint16_t* pixels = frames[k].pPixels;
    for (size_t p = 0; p < n; ++p) {
      const int32_t v = pixels[p];
      if (v < 2) continue;
      // The lower bound of 2 keeps a dark sky pixel from turning into an empty one: with an offset
      // of 300, a value of 200 becomes 2. The upper bound prevents wrap-around in 16 bits.
      pixels[p] = static_cast<uint16_t>(std::clamp(v - offset, 2, 65535));
    }
    out.offsets[i] = offset;
    // The first applied offset seeds both extremes; otherwise the initial 0 would remain as the
    // lowest when all offsets are positive.
    if (out.levelled == 0) {
      out.lowest = out.highest = offset;
    } else {
      out.lowest = std::min(out.lowest, offset);
      out.highest = std::max(out.highest, offset);
    }
    ++out.levelled;
  }
  return out;
}

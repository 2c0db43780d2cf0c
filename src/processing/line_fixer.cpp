// The row/column defect fixer: marking of long runs, unmarking of bright areas and the random fill.
#include "processing/line_fixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "image/image_sampling.h"
#include "platform/dispatch.h"
#include "platform/machine.h"

namespace {

constexpr int kLineDefectSide = 7;              // pixels compared on each side, and the untested border
constexpr int kLineFixerSampleRadius = 400;     // the background is sampled this far round the centre
constexpr int kLineFixerBrightNeighbours = 6;   // more bright pixels than this in a 3 x 3 box keep it

// The two largest and two smallest of the values seen.
struct LineSideExtremes {
  int max1 = std::numeric_limits<int>::min();
  int max2 = std::numeric_limits<int>::min();
  int min1 = std::numeric_limits<int>::max();
  int min2 = std::numeric_limits<int>::max();

  void Add(int v) {
    if (v > max1) {
      max2 = max1;
      max1 = v;
    } else if (v > max2) {
      max2 = v;
    }
    if (v < min1) {
      min2 = min1;
      min1 = v;
    } else if (v < min2) {
      min2 = v;
    }
  }
};

// The spread of the background (75th percentile - median of the sample round the image centre):
// the standard deviation of the deviates that replace marked pixels, and how far above the local
// level a pixel counts as bright.
struct LineFixerBackground {
  double spread = 0;
};

LineFixerBackground SampleLineFixerBackground(const uint16_t* work, int width, int height, std::mt19937& gen) {
  const RandomSource random = [&gen] { return static_cast<int>(gen() >> 1); };
  double q1 = 0, median = 0, q3 = 0, mean = 0, sd = 0;
  SampleBoxStats(work, width, height, width / 2, height / 2, kLineFixerSampleRadius, &q1, &median, &q3, &mean, &sd,
                 random);
  return {q3 - median};
}

// The background level over the frame: the median of each square tile. Frames are rarely flat
// (vignetting, sky gradients), so a replaced pixel takes the level of the part of the frame it lies
// in rather than that of the centre; a tile is large enough that stars and defects barely move it.
class LineFixerLevels {
 public:
  LineFixerLevels(const uint16_t* work, int width, int height)
      : m_tilesX((width + kTile - 1) / kTile), m_tilesY((height + kTile - 1) / kTile),
        m_medians(static_cast<size_t>(m_tilesX) * m_tilesY) {
    platform::ParallelFor(static_cast<size_t>(m_tilesY), 1, [&](size_t begin, size_t end) {
      std::vector<uint16_t> values;
      for (size_t ty = begin; ty < end; ++ty) {
        for (int tx = 0; tx < m_tilesX; ++tx) {
          values.clear();
          const int y0 = static_cast<int>(ty) * kTile, x0 = tx * kTile;
          for (int y = y0; y < std::min(height, y0 + kTile); ++y) {
            const uint16_t* row = work + static_cast<size_t>(y) * width;
            values.insert(values.end(), row + x0, row + std::min(width, x0 + kTile));
          }
          std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
          m_medians[ty * m_tilesX + tx] = values[values.size() / 2];
        }
      }
    });
  }
  uint16_t At(int x, int y) const { return m_medians[static_cast<size_t>(y / kTile) * m_tilesX + x / kTile]; }

 private:
  static constexpr int kTile = 64;
  int m_tilesX;
  int m_tilesY;
  std::vector<uint16_t> m_medians;
};

// Scans one line forward and backward with the run counter: pixels of runs longer than the window
// (and as many beyond their ends) are marked in the mask.
void MarkLineRuns(const SETTINGS_LINE_FIXER& s, const uint16_t* work, uint16_t* mask, int width, int height,
                  LineDirection direction, int line) {
  const bool rows = direction == LineDirection::kRows;
  const int length = rows ? width : height;
  const auto index = [&](int p) {
    return rows ? static_cast<size_t>(line) * width + p : static_cast<size_t>(p) * width + line;
  };
  const auto defect = [&](int p) {
    return rows ? IsLineDefectPixel(s, work, width, height, direction, p, line)
                : IsLineDefectPixel(s, work, width, height, direction, line, p);
  };
  // Each pixel's test is used by both scans: keep it.
  std::vector<uint8_t> isDefect(static_cast<size_t>(length));
  for (int p = 0; p < length; ++p) isDefect[p] = defect(p) ? 1 : 0;
  // Every counter value is at least 1: a window below 1 would mark every pixel of the frame.
  const int window = std::max(1, s.windowSize);
  const auto step = [&](int& counter, int p) {
    int t = isDefect[p] ? counter + 2 : counter;
    if (t < 2) t = 1;
    counter = t - 1;
    return t > window;
  };
  int counter = 0;
  for (int p = 0; p < length; ++p) mask[index(p)] = step(counter, p) ? kLineFixerMarked : 0;
  counter = 0;
  for (int p = length - 1; p >= 0; --p) {
    if (step(counter, p)) mask[index(p)] = kLineFixerMarked;
  }
}

// Clears the mark of every pixel of column x whose 3 x 3 box holds more than 6 bright pixels (at
// or above the local level plus the spread), such as the pixels of a star.
void UnmarkBrightColumn(const uint16_t* work, uint16_t* mask, int width, int height, int x,
                        const LineFixerLevels& levels, const LineFixerBackground& background) {
  for (int y = 0; y < height; ++y) {
    uint16_t& m = mask[static_cast<size_t>(y) * width + x];
    if (m == 0) continue;
    const int bright = static_cast<int>(levels.At(x, y) + background.spread);
    int count = 0;
    for (int yy = std::max(0, y - 1); yy <= std::min(height - 1, y + 1); ++yy) {
      for (int xx = std::max(0, x - 1); xx <= std::min(width - 1, x + 1); ++xx) {
        if (work[static_cast<size_t>(yy) * width + xx] >= bright) ++count;
      }
    }
    if (count > kLineFixerBrightNeighbours) m = 0;
  }
}

// Replaces the marked pixels of column x by normal deviates round the local level, truncated and
// clamped to 16 bits.
void FillMarkedColumn(uint16_t* work, const uint16_t* mask, int width, int height, int x,
                      const LineFixerLevels& levels, const LineFixerBackground& background, std::mt19937& gen) {
  std::normal_distribution<double> normal(0.0, background.spread > 0 ? background.spread : 1.0);
  for (int y = 0; y < height; ++y) {
    const size_t i = static_cast<size_t>(y) * width + x;
    if (mask[i] == 0) continue;
    // A background without spread fills with its level exactly.
    const double level = levels.At(x, y);
    const double value = background.spread > 0 ? std::trunc(level + normal(gen)) : level;
    work[i] = static_cast<uint16_t>(std::clamp(value, 0.0, 65535.0));
  }
}

// Runs body(k) for the blocks k = 0..blocks-1 and waits for all of them.
template <class Body>
void RunLineFixerBlocks(int blocks, const Body& body) {
  platform::ParallelFor(static_cast<size_t>(blocks), 1, [&](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) body(static_cast<int>(k));
  });
}

}  // namespace

bool IsLineDefectPixel(const SETTINGS_LINE_FIXER& s, const uint16_t* pixels, int width, int height,
                       LineDirection direction, int x, int y) {
  if (x < kLineDefectSide || x >= width - kLineDefectSide || y < kLineDefectSide || y >= height - kLineDefectSide) {
    return false;
  }
  // Rows compare with the pixels above and below; columns with those to the left and right.
  const ptrdiff_t stride = direction == LineDirection::kRows ? width : 1;
  const uint16_t* centre = pixels + static_cast<size_t>(y) * width + x;
  LineSideExtremes before, after;
  for (int d = 1; d <= kLineDefectSide; ++d) {
    before.Add(centre[-d * stride]);
    after.Add(centre[d * stride]);
  }
  // Wide enough that no offset typed into the settings overflows.
  const int64_t v = *centre;
  const int64_t offset = s.aduOffset;
  const bool first = s.firstOrder != 0;
  const int64_t highBefore = first ? before.max1 : before.max2;
  const int64_t highAfter = first ? after.max1 : after.max2;
  const int64_t lowBefore = first ? before.min1 : before.min2;
  const int64_t lowAfter = first ? after.min1 : after.min2;
  if (s.compareMax && highBefore + offset < v && highAfter + offset < v) return true;
  if (s.compareMin && lowBefore - offset > v && lowAfter - offset > v) return true;
  return false;
}

void LineFixerPass(const SETTINGS_LINE_FIXER& s, uint16_t* work, uint16_t* output, int width, int height,
                   LineDirection direction, const LineFixerOptions& options) {
  const size_t count = static_cast<size_t>(width) * height;
  if (width > 0 && height > 0 && s.passes > 0) {
    const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    const uint32_t salt = direction == LineDirection::kRows ? 1 : 2;
    const int blocks = std::max(1, options.blocks > 0 ? options.blocks : platform::ProcessorCount());
    // Every block draws from a generator of its own seed, so no two blocks repeat one fill.
    std::vector<std::mt19937> generators;
    for (int k = 0; k < blocks; ++k) {
      std::seed_seq sequence{seed, salt, static_cast<uint32_t>(k) + 1};
      generators.emplace_back(sequence);
    }
    std::seed_seq sampleSequence{seed, salt, 0u};
    std::mt19937 sampler(sampleSequence);
    const int lines = direction == LineDirection::kRows ? height : width;
    for (int pass = 0; pass < s.passes; ++pass) {
      const LineFixerBackground background = SampleLineFixerBackground(work, width, height, sampler);
      const LineFixerLevels levels(work, width, height);
      RunLineFixerBlocks(blocks, [&](int k) {
        for (int line = k; line < lines; line += blocks) MarkLineRuns(s, work, output, width, height, direction, line);
      });
      RunLineFixerBlocks(blocks, [&](int k) {
        for (int x = k; x < width; x += blocks) {
          UnmarkBrightColumn(work, output, width, height, x, levels, background);
        }
      });
      RunLineFixerBlocks(blocks, [&](int k) {
        for (int x = k; x < width; x += blocks) {
          FillMarkedColumn(work, output, width, height, x, levels, background, generators[k]);
        }
      });
    }
  }
  if (count > 0) std::memcpy(output, work, count * sizeof(uint16_t));
}

void RunLineFixer(const SETTINGS_LINE_FIXER& s, uint16_t* work, uint16_t* output, int width, int height,
                  const LineFixerOptions& options) {
  if (s.horizontal) LineFixerPass(s, work, output, width, height, LineDirection::kRows, options);
  if (s.vertical) LineFixerPass(s, work, output, width, height, LineDirection::kColumns, options);
  if (!s.horizontal && !s.vertical && width > 0 && height > 0) {
    std::memcpy(output, work, static_cast<size_t>(width) * height * sizeof(uint16_t));
  }
}

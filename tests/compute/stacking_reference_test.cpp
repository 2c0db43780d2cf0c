// The stacking kernels against a plain per-pixel reference written from their definitions, over
// random image sets with a motion, an excluded image, gating and several slice counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/stack_chunk.h"
#include "platform/main_thread.h"
#include "support/recording_status_sink.h"
#include "support/stack_test_set.h"

namespace {

using testsupport::StackTestSet;

constexpr int kRefN = 9;
// The plain threshold is in pixel units, the spread one in hundredths of a spread: 150 asks for
// 1.5 spreads above the median.
constexpr uint16_t kCeiling = 30000, kThreshold = 500, kSpreadThreshold = 150;

// What the reference reads: the images, the pass's offsets and mask, its layers.
struct Reference {
  StackTestSet& set;
  int kW, kH;
  const MotionShiftTables& t;
  std::vector<int32_t> mask;
  std::vector<uint16_t> median, spread9, gateLayer;
  int flag;

  uint16_t P(int k, int x, int y) const { return set.Pixel(k, x, y); }
  bool Included(int k) const { return mask[static_cast<size_t>(k)] != 0; }
  uint16_t At(const std::vector<uint16_t>& layer, int x, int y) const { return layer[static_cast<size_t>(y * kW + x)]; }

  // The bilinear sample of image k for output (x, y): false when its corner is not inside
  // 2 .. W - 3, 2 .. H - 3. f maps an image position to the mixed quantity.
  bool Mix(int k, int x, int y, const std::function<float(int, int)>& f, float& v) const {
    const int xs = x + t.xLow[k], ys = y + t.yLow[k];
    if (xs < 2 || xs > kW - 3 || ys < 2 || ys > kH - 3) return false;
    const int xh = x + t.xHigh[k], yh = y + t.yHigh[k];
    // The results are compared exactly, so the order of these float products and sums matters:
    // another order can change the last bit and, after truncation, move the result by 1.
    v = t.xWeightLow[k] * t.yWeightLow[k] * f(xs, ys) + t.xWeightHigh[k] * t.yWeightLow[k] * f(xh, ys) +
        t.xWeightLow[k] * t.yWeightHigh[k] * f(xs, yh) + t.xWeightHigh[k] * t.yWeightHigh[k] * f(xh, yh);
    return true;
  }

  // Flag 0 opens every pixel; other flags need a gate value of at least 4 in the 5 x 5 block
  // around it, and flag 2 also accepts one along eight rays. Reads reach 9 pixels away unchecked,
  // so InBorder has to be ruled out first.
  bool Open(int x, int y) const {
    if (flag == 0) return true;
    const uint16_t need = kRefN / 2;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        if (At(gateLayer, x + dx, y + dy) >= need) return true;
      }
    }
    if (flag != 2) return false;
    const int rays[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    for (const auto& r : rays) {
      // Steps 0 to 2 repeat pixels the block has already rejected; 3 to 9 extend the reach. A gate
      // at (x + 9, y) opens the pixel, one at (x + 9, y + 1) lies on no ray and does not.
      for (int k = 0; k <= 9; ++k) {
        if (At(gateLayer, x + r[0] * k, y + r[1] * k) >= need) return true;
      }
    }
    return false;
  }

  // Keeps 11 pixels clear on all four sides, more than the 9 that Open reaches. An image 28 high
  // has rows 11 to 16 left.
  bool InBorder(int x, int y) const { return x <= 10 || y <= 10 || x >= kW - 11 || y >= kH - 11; }
};

// Clamping comes before the cast because converting a float outside the 16-bit range is undefined.
// So -3.7 gives 0, 12.9 gives 12 and 70000 gives 65535.
uint16_t Trunc(float v) { return static_cast<uint16_t>(std::min(std::trunc(std::max(v, 0.0f)), 65535.0f)); }

uint16_t SortedAt(std::vector<uint16_t> v, size_t position) {
  std::sort(v.begin(), v.end());
  return v[position];
}
// An even count takes the upper of the two middle values, without averaging: 3, 5, 8, 9 gives
// position 2, which is 8.
uint16_t Median(const std::vector<uint16_t>& v) { return v.empty() ? 0 : SortedAt(v, v.size() / 2); }
// Distance between the values a quarter and three quarters up the sorted list, positions 2 and 6
// for nine values. Fewer than two values or a distance of 0 give 1, so the result is never 0.
uint16_t Spread(const std::vector<uint16_t>& v) {
  if (v.size() < 2) return 1;
  const int d = SortedAt(v, 3 * v.size() / 4) - SortedAt(v, v.size() / 4);
  return static_cast<uint16_t>(d < 2 ? 1 : d);
}
uint16_t Mean(const std::vector<uint16_t>& v) {
  if (v.empty()) return 0;
  uint64_t sum = 0;
  for (uint16_t x : v) sum += x;
  return static_cast<uint16_t>(std::min<uint64_t>(sum / v.size(), 65535));
}

using PixelReference = std::function<uint16_t(const Reference&, int x, int y)>;

// The values a motion stack collects at (x, y): included images with a valid sample whose corner
// pixel is above 1.
std::vector<uint16_t> MotionValues(const Reference& r, int x, int y, const std::function<uint16_t(int k, float)>& value,
                                   const std::function<float(int k, int, int)>& f) {
  std::vector<uint16_t> values;
  for (int k = 0; k < kRefN; ++k) {
    float v = 0;
    if (!r.Included(k) || !r.Mix(
                              k, x, y, [&](int xs, int ys) { return f(k, xs, ys); }, v))
      continue;
    // Must follow Mix, whose success shows that this position is inside the image. It tests just
    // the raw low corner: the other three may be 0 or 1 and still enter the sample.
    if (r.P(k, x + r.t.xLow[k], y + r.t.yLow[k]) <= 1) continue;
    values.push_back(value(k, v));
  }
  return values;
}

uint16_t Gated(const Reference& r, int x, int y, const std::function<uint16_t()>& compute) {
  // The border test comes first because Open does not check its reads. A closed pixel gives 0, the
  // same as one with no values.
  if (r.InBorder(x, y) || !r.Open(x, y)) return 0;
  return compute();
}

float Pixel(const Reference& r, int k, int xs, int ys) { return static_cast<float>(r.P(k, xs, ys)); }

uint16_t MedianZeroRef(const Reference& r, int x, int y) {
  std::vector<uint16_t> v;
  for (int k = 0; k < kRefN; ++k) {
    if (r.Included(k) && r.P(k, x, y) > 1) v.push_back(r.P(k, x, y));
  }
  return Median(v);
}

uint16_t AverageZeroRef(const Reference& r, int x, int y) {
  std::vector<uint16_t> v;
  for (int k = 0; k < kRefN; ++k) {
    if (r.Included(k) && r.P(k, x, y) > 1) v.push_back(r.P(k, x, y));
  }
  return Mean(v);
}

uint16_t SpreadZeroRef(const Reference& r, int x, int y) {
  std::vector<uint16_t> v;
  for (int k = 0; k < kRefN; ++k) {
    if (r.P(k, x, y) > 1) v.push_back(r.P(k, x, y));
  }
  return Spread(v);
}

// Each image adds the lowest and highest value of its 3 x 3 window, so nine images give up to 18
// values and Spread takes positions 4 and 13. The mask is not asked, and edge pixels, whose window
// does not fit, give 1.
uint16_t Spread9Ref(const Reference& r, int x, int y) {
  if (x == 0 || y == 0 || x == r.kW - 1 || y == r.kH - 1) return 1;
  std::vector<uint16_t> v;
  for (int k = 0; k < kRefN; ++k) {
    uint16_t lo = 65535, hi = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        lo = std::min(lo, r.P(k, x + dx, y + dy));
        hi = std::max(hi, r.P(k, x + dx, y + dy));
      }
    }
    // The highest value alone decides: a window with 0 and 1200 adds both, a window of nothing but
    // 0 and 1 adds neither.
    if (hi > 1) {
      v.push_back(lo);
      v.push_back(hi);
    }
  }
  return Spread(v);
}

uint16_t MedianMotionRef(const Reference& r, int x, int y) {
  return Gated(r, x, y, [&] {
    return Median(MotionValues(
        r, x, y, [](int, float v) { return Trunc(v); }, [&](int k, int xs, int ys) { return Pixel(r, k, xs, ys); }));
  });
}

// Samples are cut to whole numbers before they are summed: 10.9 and 11.9 become 10 and 11, and
// their mean is 21 / 2 = 10, not 11.
uint16_t AverageMotionRef(const Reference& r, int x, int y) {
  return Gated(r, x, y, [&] {
    return Mean(MotionValues(
        r, x, y, [](int, float v) { return Trunc(v); }, [&](int k, int xs, int ys) { return Pixel(r, k, xs, ys); }));
  });
}

uint16_t AboveRef(const Reference& r, int x, int y) {
  return Gated(r, x, y, [&] {
    return Median(MotionValues(
        r, x, y,
        [&](int k, float u) {
          // Above the ceiling a 0 is entered rather than nothing, which pulls the median down: 0,
          // 40, 60 gives 40, while 40, 60 alone would give 60.
          return r.At(r.median, x + r.t.xLow[k], y + r.t.yLow[k]) <= kCeiling ? Trunc(u) : uint16_t{0};
        },
        [&](int k, int xs, int ys) { return static_cast<float>(r.P(k, xs, ys) - r.At(r.median, xs, ys)); }));
  });
}

// The excess is divided by the spread at each corner before mixing, and scaled by 100 afterwards:
// pixel 1300, median 1000 and spread 200 give 150. The ceiling plays no part here.
uint16_t AboveSpreadRef(const Reference& r, int x, int y) {
  return Gated(r, x, y, [&] {
    return Median(MotionValues(
        r, x, y, [](int, float u) { return Trunc(100.0f * u); },
        [&](int k, int xs, int ys) {
          return static_cast<float>(r.P(k, xs, ys) - r.At(r.median, xs, ys)) /
                 static_cast<float>(r.At(r.spread9, xs, ys));
        }));
  });
}

// The count stacks: every image in order at its integer offset, no mask.
uint16_t CountRef(const Reference& r, int x, int y, bool spreadUnits) {
  // Order matters because a zero median takes one off, but not below 0: hit, zero, hit ends at 1,
  // while zero, hit, hit ends at 2.
  int c = 0;
  for (int k = 0; k < kRefN; ++k) {
    const int xs = x + r.t.xLow[k], ys = y + r.t.yLow[k];
    if (xs < 2 || xs > r.kW - 3 || ys < 2 || ys > r.kH - 3) continue;
    const int m = r.At(r.median, xs, ys), p = r.P(k, xs, ys);
    if (m == 0) {
      if (c > 0) --c;
    } else if (spreadUnits) {
      const float s = r.At(r.spread9, xs, ys);
      // Being a negated comparison, this also counts a quotient of 0 / 0, which >= would reject.
      // With median 1000 and spread 200, pixel 1300 reaches 150 and counts, 1299 does not.
      if (!(static_cast<float>(kSpreadThreshold) > static_cast<float>(p - m) / s * 100.0f)) ++c;
    } else if (m <= kCeiling && p >= m + kThreshold) {
      ++c;
    }
  }
  return static_cast<uint16_t>(c);
}

// Takes the integer offset without mask, gate or border, and accepts positions up to the image
// edge; 0 when no image covers the pixel.
uint16_t MaxMotionRef(const Reference& r, int x, int y) {
  uint16_t best = 0;
  for (int k = 0; k < kRefN; ++k) {
    const int xs = x + r.t.xLow[k], ys = y + r.t.yLow[k];
    if (xs >= 0 && xs < r.kW && ys >= 0 && ys < r.kH) best = std::max(best, r.P(k, xs, ys));
  }
  return best;
}

// Pixels of 0 and 1 (which no stack takes) are one in `rarity`: one in ten shows them in every
// block, one in several thousand leaves whole blocks of a frame without them.
uint16_t RandomPixel(std::mt19937& rng, uint32_t rarity) {
  if (rng() % rarity == 0) return static_cast<uint16_t>(rng() % 2);
  // One in eight is full scale, three in eight fall in 1000 to 1019, which makes equal values
  // common, and the rest spread over 2 to 65535.
  switch (rng() % 8) {
    case 0:
      return 65535;
    case 1:
    case 2:
    case 3:
      return static_cast<uint16_t>(1000 + rng() % 20);
    default:
      return static_cast<uint16_t>(2 + rng() % 65534);
  }
}

struct KernelCase {
  const char* name;
  std::function<void(ComputePass&)> launch;
  int32_t out;
  PixelReference reference;
};

class StackingReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  testsupport::RecordingStatusSink status_;
};

TEST_F(StackingReferenceTest, KernelsMatchThePerPixelDefinition) {
  const std::vector<KernelCase> cases = {
      {"median", [](ComputePass& p) { p.StackMedianZero(30); }, 30, MedianZeroRef},
      {"mean", [](ComputePass& p) { p.StackAverageZero(30); }, 30, AverageZeroRef},
      {"spread", [](ComputePass& p) { p.StackSpreadZero(30); }, 30, SpreadZeroRef},
      {"spread 3x3", [](ComputePass& p) { p.StackSpread9Zero(30); }, 30, Spread9Ref},
      {"median motion", [](ComputePass& p) { p.StackMedianMotion(30); }, 30, MedianMotionRef},
      {"mean motion", [](ComputePass& p) { p.StackAverageMotion(30); }, 30, AverageMotionRef},
      {"maximum motion", [](ComputePass& p) { p.StackMaxMotion(30); }, 30, MaxMotionRef},
      {"above median", [](ComputePass& p) { p.StackMedianAbove(6, 7, true, false); }, 7, AboveRef},
      {"above median in spread units", [](ComputePass& p) { p.StackMedianAboveSpread(6, 7, true, false); }, 7,
       AboveSpreadRef},
      {"count", [](ComputePass& p) { p.StackCount(true, false); }, 6,
       [](const Reference& r, int x, int y) { return CountRef(r, x, y, false); }},
      {"count in spread units",
       [](ComputePass& p) {
         // Nothing in the case loop sets kThreshold back, so this case has to stay behind the
         // plain count.
         p.SetThresholdAboveMedian(kSpreadThreshold);
         p.StackCountSpread(true, false);
       },
       6, [](const Reference& r, int x, int y) { return CountRef(r, x, y, true); }},
  };
  struct Setting {
    int width;  // beyond one block of pixels, so that block edges fall inside the image
    int height;
    int slices;
    int flag;
    uint32_t seed;
    double rates[4];  // seconds per pixel, x and y, at the start and one span later
    uint32_t rarity;  // of pixels 0 and 1
  };
  // Shifts of up to about 6 pixels, fractional on both axes; the last set shifts up to 15 pixels,
  // so that frames leave the image inside a full block.
  const Setting settings[] = {{280, 40, 1, 0, 1, {37.0, -53.0, 41.0, -47.0}, 10},
                              {2 * kStackChunk + 37, 28, 4, 2, 2, {37.0, -53.0, 41.0, -47.0}, 10},
                              {kStackChunk + 30, 30, 3, 1, 3, {37.0, -53.0, 41.0, -47.0}, 10},
                              {2 * kStackChunk + 25, 40, 2, 0, 4, {16.0, -19.0, 17.0, -18.0}, 10},
                              {2 * kStackChunk + 37, 30, 3, 0, 5, {37.0, -53.0, 41.0, -47.0}, 4000},
                              {2 * kStackChunk + 25, 40, 2, 1, 6, {16.0, -19.0, 17.0, -18.0}, 4000}};
  for (const Setting& setting : settings) {
    const int kW = setting.width, kH = setting.height;
    std::mt19937 rng(setting.seed);
    StackTestSet set(kW, kH, kRefN, setting.slices);
    set.Fill([&](int, int, int) { return RandomPixel(rng, setting.rarity); });
    ComputePass& pass = set.Pass();
    pass.SetMotionParameters(setting.rates[0], setting.rates[1], setting.rates[2], setting.rates[3]);
    pass.GetMedianLayer();
    pass.GetSpread9Layer();
    std::vector<int32_t> mask(kRefN, 1);
    // Median and mean must skip image 4, while spread, maximum and count must still take it, so a
    // kernel that treats the mask differently shows up.
    mask[4] = 0;
    pass.SetImageMask(mask.data());
    pass.UpdateMotionOffsets();
    std::vector<uint16_t> gate(kW * kH);
    // About one pixel in a hundred holds 4 and the rest 0 to 3, just short of opening. Away from
    // the border, some 22 in 100 pixels open with flag 1 and 56 with flag 2.
    for (auto& g : gate) g = static_cast<uint16_t>(rng() % 100 == 0 ? kRefN / 2 : rng() % (kRefN / 2));
    pass.SetMaskEnabled(setting.flag);
    pass.SetMedianCeiling(kCeiling);
    pass.SetThresholdAboveMedian(kThreshold);
    pass.SetAboveMedianMode(1);
    const Reference ref{
        set,  kW,          kH, pass.GetMotionOffsets()->host, mask, set.Layer(kLayerMedian), set.Layer(kLayerSpread9),
        gate, setting.flag};
    for (const KernelCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", setting " << setting.seed);
      // Gate and mask are set again for every case, so that no kernel runs on what an earlier one
      // left in them.
      set.SetLayer(kLayerCount, gate);
      pass.SetImageMask(mask.data());
      c.launch(pass);
      ASSERT_EQ(pass.GetError(), COMPUTE_OK);
      const std::vector<uint16_t> out = set.Layer(c.out);
      int wrong = 0;
      for (int y = 0; y < kH && wrong < 5; ++y) {
        for (int x = 0; x < kW && wrong < 5; ++x) {
          const uint16_t expected = c.reference(ref, x, y);
          const uint16_t got = out[static_cast<size_t>(y * kW + x)];
          if (got != expected) {
            ++wrong;
            ADD_FAILURE() << "pixel " << x << ", " << y << ": " << got << " instead of " << expected;
          }
        }
      }
    }
  }
}

}  // namespace

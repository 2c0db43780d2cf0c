// Lanczos window, table and damped sampler.
#include "compute/lanczos_resampling.h"

#include <algorithm>
#include <cmath>

namespace {

// Evaluates the Lanczos window, tabulates it, and samples an image through the table instead of
// calling sin for each tap. FillLanczosTable and TableIndex share one mapping of -(a + 1)..(a + 1)
// onto the entries, so a change to one needs the same change in the other. The table must also be
// filled with the order and length later given to SampleLanczos2D.
constexpr double kPi = 3.141592653589793;
constexpr double kPiSquared = 9.869604401089358;

// Table index of the weight of a tap at signed distance `distance` from the sample point.
int TableIndex(double distance, int a, int tableLength) {
  const double d = 2.0 * a + 2.0;
  // For a = 3 and 4096 entries, distance 0 gives 4 / 8 * 4096 = 2048, the entry that
  // FillLanczosTable computed at argument 0.
  const double position = (distance + a + 1) / d * tableLength;
  // Written as a negation so that NaN also lands on entry 0 and never reaches the integer cast.
  if (!(position > 0)) return 0;
  if (position >= tableLength - 1) return tableLength - 1;
  return static_cast<int>(position);
}

// Positions beyond this cannot touch the image and would overflow the integer split.
bool IsUsablePosition(double v, int size, int a) { return std::isfinite(v) && v > -a - 2.0 && v < size + a + 2.0; }

}  // namespace

double LanczosKernel(int a, double x) {
  // The formula below would be 0 / 0 here; 1 is its limit.
  if (x == 0) return 1.0;
  if (x < -a || x >= a) return 0.0;
  return a * std::sin(kPi * x) * std::sin(kPi * x / a) / (kPiSquared * x * x);
}

void FillLanczosTable(float table[], int a, int count) {
  if (table == nullptr || count <= 0) return;
  for (int i = 0; i < count; ++i) {
    const double argument = static_cast<double>(i) / count * (2.0 * a + 2.0) - (a + 1.0);
    table[i] = static_cast<float>(LanczosKernel(a, argument));
  }
}

int LanczosOrderOfInterpolation(int32_t code) {
  switch (code) {
    case 102: return 3;
    case 103: return 4;
    case 104: return 5;
    default: return -1;
  }
}

double SampleLanczos2D(const uint16_t* pixels, int width, int height, const float table[], int tableLength, int a,
                       double x, double y, float threshold) {
  if (a < 0 || pixels == nullptr || table == nullptr || tableLength <= 0) return 0.0;
  if (!IsUsablePosition(x, width, a) || !IsUsablePosition(y, height, a)) return 0.0;
  const int xi = static_cast<int>(std::trunc(x)), yi = static_cast<int>(std::trunc(y));
  // Truncation goes toward zero, so left of or above the image the fraction is negative: x = -0.5
  // gives xi = 0 and fx = -0.5.
  const double fx = x - xi, fy = y - yi;
  double wp = 0, sp = 0, wn = 0, sn = 0;
  for (int r = 0; r <= 2 * a; ++r) {
    const int py = yi - a + r;
    if (py < 0 || py >= height) continue;
    const double wy = table[TableIndex(fy + a - r, a, tableLength)];
    const uint16_t* row = pixels + static_cast<size_t>(py) * static_cast<size_t>(width);
    for (int c = 0; c <= 2 * a; ++c) {
      const int px = xi - a + c;
      if (px < 0 || px >= width) continue;
      const double w = wy * static_cast<double>(table[TableIndex(fx + a - c, a, tableLength)]);
      const double v = row[px] * w;
      if (v >= 0) {
        wp += w;
        sp += v;
      } else {
        wn -= w;
        sn -= v;
      }
    }
  }
  // No positive contribution, as over black pixels or with no tap inside the image; leaving here
  // also keeps the ratio below from dividing by zero.
  if (sp == 0) return 0.0;
  const double q = sn / sp;
  if (q >= 1.0) return sp / wp;
  if (q > threshold) {
    // Damping grows smoothly from the threshold: with 0.3, q = 0.65 gives f = 0.5 and scales the
    // negative sums by 0.75. Since threshold < q < 1 here, the divisor is positive.
    const double f = (q - threshold) / (1.0 - threshold);
    const double factor = 1.0 - f * f;
    wn *= factor;
    sn *= factor;
  }
  const double value = (sp - sn) / (wp - wn);
  if (value < 0) return 0.0;
  return value >= 65535.0 ? 65535.0 : value;
}

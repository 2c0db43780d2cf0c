// Circular-aperture photometry and the star test.
#include "image/aperture_photometry.h"

#include <algorithm>
#include <cmath>

#include "image/box_scan.h"
#include "image/image_sampling.h"
#include "image/sky_ring.h"
#include "image/value_list_stats.h"

namespace {

constexpr double kMaxBadFraction = 0.6;
constexpr int kPeakRadius = 2;

struct SkyLevel {
  double level, median, mean, sigma;
};

SkyLevel MeasureSky(const uint16_t* pixels, int width, int height, int cx, int cy, double radius, double gap,
                    double annulus, const SETTINGS_SKY_BKGND& sky) {
  if (gap < 0) return {-gap, -gap, -gap, 1.0};
  SKY_RING_OPTIONS options;
  options.bExclude = sky.bExclude != 0;
  options.bQuads = sky.bQuads != 0;
  options.nQuadChoice = sky.nQuadChoice;
  ValueList values;
  CollectAnnulusPixels(pixels, width, height, cx, cy, static_cast<int>(radius + gap),
                       static_cast<int>(radius + gap + annulus), &values, options);
  if (sky.bOutlier == 1) ClipOutliersIQR(values);
  SkyLevel s{};
  ListMeanStdDev(values, &s.mean, &s.sigma, true);
  ListPercentile(values, &s.median, 0.5);
  s.level = sky.nUseMean != 0 ? s.mean : s.median;
  return s;
}

double Snr(double flux, double weight, double sigma, double gain) {
  const double noise2 = weight * sigma * sigma + flux / gain;
  return noise2 > 0 ? flux / std::sqrt(noise2) : flux;
}

}  // namespace

void MeasureCircularAperture(const uint16_t* pixels, const APERTURE_SETTINGS& settings,
                             const OBSERVATORY_INFO& observatory, const SETTINGS_SKY_BKGND& sky, int width,
                             int height, double x, double y, APERTURE_RESULT* result, int apertureIndex) {
  *result = APERTURE_RESULT{};
  const int k = settings.sameAperture != 0 || apertureIndex != 1 ? 0 : 1;
  const double r = settings.radius1[k];
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));

  int px = cx, py = cy, sx = cx, sy = cy;
  uint16_t peak = 0, second = 0;
  FindPeakInBox(pixels, width, height, cx, cy, kPeakRadius, &px, &py, &peak);
  FindSecondPeakInBox(pixels, width, height, cx, cy, kPeakRadius, &sx, &sy, &second);
  result->peakValue = peak;
  result->peakX = px;
  result->peakY = py;

  const SkyLevel s = MeasureSky(pixels, width, height, cx, cy, r, settings.deadZone[k], settings.skyAnnulus[k], sky);
  result->sky = s.level;
  result->skyMedian = s.median;
  result->skyMean = s.mean;
  result->skySigma = s.sigma;
  result->lowerLevel = std::max(0.0, s.mean - 2 * s.sigma);
  result->upperLevel = s.mean + 2 * s.sigma;

  // Pixels whose centres lie within r + 1 of the position.
  double total = 0, bad = 0, weight = 0, flux = 0;
  if (r >= 0) {
    const int i0 = static_cast<int>(std::floor(x - r - 1)), i1 = static_cast<int>(std::ceil(x + r + 1));
    const int j0 = static_cast<int>(std::floor(y - r - 1)), j1 = static_cast<int>(std::ceil(y + r + 1));
    for (int j = j0; j <= j1; ++j) {
      for (int i = i0; i <= i1; ++i) {
        const double rho = std::hypot(i + 0.5 - x, j + 0.5 - y);
        if (rho > r + 1) continue;
        const double w = rho <= r ? 1.0 : r - rho + 1;
        total += w;
        const bool inside = i >= 0 && j >= 0 && i < width && j < height;
        const uint16_t v = inside ? pixels[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)] : 0;
        if (v < 2) {
          bad += w;
          continue;
        }
        weight += w;
        flux += (v - s.level) * w;
      }
    }
  }
  if (total <= 0 || bad > kMaxBadFraction * total || flux < 1) flux = 1;
  result->flux = flux;
  result->weight = weight;

  const double gain = observatory.camera_gain > 0 ? observatory.camera_gain : 1.0;
  result->snr = Snr(flux, weight, s.sigma, gain);
  result->snrCopy = result->snr;

  const double span = result->upperLevel - result->lowerLevel;
  result->peakLevel = (peak - result->lowerLevel) / (span > 0 ? span : 1.0);
  result->secondPeakLevel = (second - result->lowerLevel) / (span > 0 ? span : 1.0);

  const double fluxWithoutPeak = flux - (peak - s.level), weightWithoutPeak = weight - 1;
  result->snrWithoutPeak = fluxWithoutPeak >= 1 && weightWithoutPeak >= 1
                               ? Snr(fluxWithoutPeak, weightWithoutPeak, s.sigma, gain)
                               : result->snr;
}

bool FailsStarTest(const uint16_t* pixels, int width, int height, const APERTURE_RESULT& result,
                   bool checkNeighbours) {
  if (result.snr * 0.4 > result.snrWithoutPeak) return true;
  if (result.secondPeakLevel < 2.0 || result.secondPeakLevel < 0.4 * result.peakLevel) return true;
  if (!checkNeighbours) return false;
  const int level = static_cast<int>(result.upperLevel);
  int count = 0;
  ForEachBoxPixel(pixels, width, height, result.peakX, result.peakY, 1, [&](int, int, uint16_t v) {
    if (v >= level) ++count;
  });
  return count < 5;
}

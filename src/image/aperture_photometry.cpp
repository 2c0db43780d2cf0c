// Aperture photometry (circles, ellipses, rectangles) and the star tests.
#include "image/aperture_photometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "image/box_scan.h"
#include "image/image_sampling.h"
#include "image/sky_ring.h"
#include "image/value_list_stats.h"

namespace {

// Measures flux, sky level and signal-to-noise ratio under a circle, a circle swept along a trail,
// an ellipse or a rectangle, and tests whether an object looks like a star. A measurement clears
// the result, finds the two peaks near the position, takes the sky from a ring or from the caller,
// and then sums the weighted net flux. The order matters, because FinishResult reads the peak and
// sky fields that FillPeaks and FillSky have stored. A measuring function returns false when the
// camera gain is unusable; flux, sky and peaks are filled in even then.
constexpr double kMaxBadFraction = 0.6;
constexpr int kPeakRadius = 2;
constexpr int kSubSteps = 16;                          // grid points per pixel along each axis
constexpr double kSampleWeight = 1.0 / (16.0 * 16.0);  // weight of one of the four mirrored samples

// The level is what gets subtracted from each pixel; mean and sigma set the bounds against which
// the peaks are scaled.
struct SkyLevel {
  double level, median, mean, sigma;
};

// Running sums of an aperture: all weight, weight on missing pixels or outside the image, weight
// of valid pixels and their net flux.
struct ApertureSum {
  // Each sample adds its weight to total and to exactly one of bad and weight, so total is the sum
  // of those two apart from rounding.
  double total = 0, bad = 0, weight = 0, flux = 0;

  void Add(const uint16_t* pixels, int width, int height, int i, int j, double w, double sky) {
    total += w;
    // Tested before the pixel is read; a position outside yields 0 and so falls into the bad
    // branch below.
    const bool inside = i >= 0 && j >= 0 && i < width && j < height;
    const uint16_t v =
        inside ? pixels[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)] : 0;
    // Values 0 and 1 both count as missing pixels.
    if (v < 2) {
      bad += w;
      return;
    }
    weight += w;
    // The net value may be negative, so noise below the sky level cancels noise above it.
    flux += (v - sky) * w;
  }
};

// Only index 1 with separate apertures selects the second element; any other index gives 0.
// Passing a returned element in again gives the same element, which MeasureAperture relies on when
// it hands k on.
int ApertureElement(const APERTURE_SETTINGS& settings, int apertureIndex) {
  return settings.sameAperture != 0 || apertureIndex != 1 ? 0 : 1;
}

SKY_RING_OPTIONS RingOptions(const SETTINGS_SKY_BKGND& sky) {
  SKY_RING_OPTIONS options;
  options.bExclude = sky.bExclude != 0;
  options.bQuads = sky.bQuads != 0;
  options.nQuadChoice = sky.nQuadChoice;
  return options;
}

// Outlier removal and the statistics of the collected sky values.
SkyLevel SkyFromValues(ValueList& values, const SETTINGS_SKY_BKGND& sky) {
  // Clipping comes before the statistics, so that stars in the ring pull neither the mean nor the
  // sigma upwards.
  if (sky.bOutlier == 1) ClipOutliersIQR(values);
  SkyLevel s{};
  // Mean and median are both worked out whichever one becomes the level, because the result
  // reports both and its bounds use the mean.
  ListMeanStdDev(values, &s.mean, &s.sigma, true);
  ListPercentile(values, &s.median, 0.5);
  s.level = sky.nUseMean != 0 ? s.mean : s.median;
  return s;
}

SkyLevel MeasureCircularSky(const uint16_t* pixels, int width, int height, int cx, int cy, double radius, double gap,
                            double annulus, const SETTINGS_SKY_BKGND& sky) {
  // A negative dead zone, a negative zero included, fixes the sky level at its size.
  if (std::signbit(gap)) return {-gap, -gap, -gap, 1.0};
  ValueList values;
  // The ring radii are cut to whole pixels: radius 4.6, gap 3 and annulus 5 give 7.6 and 12.6,
  // passed on as 7 and 12.
  CollectAnnulusPixels(pixels, width, height, cx, cy, static_cast<int>(radius + gap),
                       static_cast<int>(radius + gap + annulus), &values, RingOptions(sky));
  return SkyFromValues(values, sky);
}

double Snr(double flux, double weight, double sigma, double gain) {
  // The variance is the sky noise over the weighted area plus the noise of the object's own flux.
  // Flux 1000, weight 20, sigma 5 and gain 2 give 500 + 500 = 1000, an SNR of about 31.6.
  const double noise2 = weight * sigma * sigma + flux / gain;
  return noise2 > 0 ? flux / std::sqrt(noise2) : flux;
}

// The gain is a divisor in Snr, so zero, negative, infinite and NaN values are all refused here.
bool GainUsable(const OBSERVATORY_INFO& observatory) {
  return std::isfinite(observatory.camera_gain) && observatory.camera_gain > 0;
}

// Peak and second peak of the 5 x 5 box round the pixel holding (x, y); returns the second value.
uint16_t FillPeaks(const uint16_t* pixels, int width, int height, int cx, int cy, APERTURE_RESULT* result) {
  // The positions start at the centre pixel and the values at 0, so the result is defined even if
  // the search writes nothing. The position of the second peak is not kept.
  int px = cx, py = cy, sx = cx, sy = cy;
  uint16_t peak = 0, second = 0;
  FindPeakInBox(pixels, width, height, cx, cy, kPeakRadius, &px, &py, &peak);
  FindSecondPeakInBox(pixels, width, height, cx, cy, kPeakRadius, &sx, &sy, &second);
  result->peakValue = peak;
  result->peakX = px;
  result->peakY = py;
  return second;
}

void FillSky(const SkyLevel& s, APERTURE_RESULT* result) {
  result->sky = s.level;
  result->skyMedian = s.median;
  result->skyMean = s.mean;
  result->skySigma = s.sigma;
  // The bounds lie two sigma either side of the mean, even when the median is the sky level. Mean
  // 100 and sigma 10 give 80 and 120; mean 10 and sigma 8 give 0 and 26, as the lower bound is
  // held at 0.
  result->lowerLevel = std::max(0.0, s.mean - 2 * s.sigma);
  result->upperLevel = s.mean + 2 * s.sigma;
}

// Validity of the sum, flux, weight, SNR (when the gain allows one) and the peak levels.
void FinishResult(const ApertureSum& sum, uint16_t second, bool gainUsable, double gain, APERTURE_RESULT* result) {
  double flux = sum.flux;
  // An empty aperture, one with more than 60 percent of its weight bad, or a flux below 1 all
  // yield a flux of exactly 1. This keeps the SNR positive, but a flux of 1 must not be read as a
  // measurement.
  if (sum.total <= 0 || sum.bad > kMaxBadFraction * sum.total || flux < 1) flux = 1;
  result->flux = flux;
  result->weight = sum.weight;
  if (gainUsable) {
    result->snr = Snr(flux, sum.weight, result->skySigma, gain);
    result->snrCopy = result->snr;
  }
  // Peak levels are scaled so that the lower bound is 0 and the upper bound 1. With bounds 80 and
  // 120 a peak of 1000 becomes 920 / 40 = 23. If the bounds coincide, the divisor 1 avoids a
  // division by zero.
  const double span = result->upperLevel - result->lowerLevel;
  const double divisor = span > 0 ? span : 1.0;
  result->peakLevel = (result->peakValue - result->lowerLevel) / divisor;
  result->secondPeakLevel = (second - result->lowerLevel) / divisor;
}

// Distance of (px, py) from the segment (x, y) -/+ (hx, hy); from the point itself when the
// half-vector is 0.
double SegmentDistance(double px, double py, double x, double y, double hx, double hy) {
  const double len2 = hx * hx + hy * hy;
  double t = 0;
  // The parameter t is the projection on the trail, -1 and 1 being its ends; clamping makes the
  // ends round. With centre (10, 10) and half-vector (4, 0), the point (16, 13) has t = 1.5, cut
  // to 1, and lies hypot(2, 3), about 3.6, away.
  if (len2 > 0) t = std::clamp(((px - x) * hx + (py - y) * hy) / len2, -1.0, 1.0);
  return std::hypot(px - x - t * hx, py - y - t * hy);
}

// Pixels whose centres lie within r + 1 of (x, y), or of the segment (x, y) -/+ (hx, hy) for a
// trailed object: the circle swept along the trail.
ApertureSum SumCircularAperture(const uint16_t* pixels, int width, int height, double x, double y, double r,
                                double sky, double hx = 0, double hy = 0) {
  ApertureSum sum;
  // Written as a negation so that a NaN radius is turned away along with a negative one; the empty
  // sum then becomes a flux of 1 in FinishResult.
  if (!(r >= 0)) return sum;
  const double ex = std::fabs(hx), ey = std::fabs(hy);
  // The scanned box covers the trail's extent on each axis, the radius and the one-pixel soft
  // edge. It may reach beyond the image, where Add books the weight as bad.
  const int i0 = static_cast<int>(std::floor(x - ex - r - 1)), i1 = static_cast<int>(std::ceil(x + ex + r + 1));
  const int j0 = static_cast<int>(std::floor(y - ey - r - 1)), j1 = static_cast<int>(std::ceil(y + ey + r + 1));
  for (int j = j0; j <= j1; ++j) {
    for (int i = i0; i <= i1; ++i) {
      // Pixel (i, j) has its centre at (i + 0.5, j + 0.5), so positions count from the corner of
      // the first pixel.
      const double rho = SegmentDistance(i + 0.5, j + 0.5, x, y, hx, hy);
      if (rho > r + 1) continue;
      sum.Add(pixels, width, height, i, j, rho <= r ? 1.0 : r - rho + 1, sky);
    }
  }
  return sum;
}

// The quarter grid of a shaped aperture, mirrored into four samples and turned about (x, y).
template <class Inside>
ApertureSum SumShapedAperture(const uint16_t* pixels, int width, int height, double x, double y, double a, double b,
                              double rotation, double sky, Inside&& inside) {
  ApertureSum sum;
  // Rejects negative and NaN half-axes; with zero ones the shape tests divide 0 by 0, which passes
  // no sample.
  if (!(a >= 0) || !(b >= 0)) return sum;
  // With the sign turned here and y handled as y - p[1] below, a rotation of 90 degrees carries an
  // offset (u, 0) to (0, u), towards larger y.
  const double theta = -rotation * std::numbers::pi / 180.0;
  const double cosT = std::cos(theta), sinT = std::sin(theta);
  // The steps run to the half-axis, cut to a sixteenth of a pixel: b = 2.5 gives iv from 0 to 40.
  for (int iv = 0; iv <= static_cast<int>(b * kSubSteps); ++iv) {
    const double v = static_cast<double>(iv) / kSubSteps;
    for (int iu = 0; iu <= static_cast<int>(a * kSubSteps); ++iu) {
      const double u = static_cast<double>(iu) / kSubSteps;
      // The shape is tested before turning, so the test needs neither the rotation nor the centre,
      // and one quarter stands for all four.
      if (!inside(u, v)) continue;
      const double points[4][2] = {{x + u, y + v}, {x + u, y - v}, {x - u, y - v}, {x - u, y + v}};
      for (const auto& p : points) {
        const double sx = x + (p[0] - x) * cosT - (y - p[1]) * sinT;
        const double sy = y - ((p[0] - x) * sinT + (y - p[1]) * cosT);
        // Samples far outside the image still count as bad weight, at a safe index.
        const double fx = std::clamp(std::floor(sx), -1.0, static_cast<double>(width));
        const double fy = std::clamp(std::floor(sy), -1.0, static_cast<double>(height));
        // A pixel lying wholly inside the shape gathers about 256 samples and so a total weight of
        // about 1, comparable with the circle's weights.
        sum.Add(pixels, width, height, static_cast<int>(fx), static_cast<int>(fy), kSampleWeight, sky);
      }
    }
  }
  return sum;
}

}  // namespace

namespace {

// A sky level given by the caller: no ring is read, its sigma is 1.
SkyLevel FixedSkyLevel(double level) { return {level, level, level, 1.0}; }


// The circle of the aperture, swept along the segment (x, y) -/+ (hx, hy); the sky ring's inner
// edge moves out by the half-length so that it holds none of the trail.
bool MeasureSweptCircle(const uint16_t* pixels, const APERTURE_SETTINGS& settings, const OBSERVATORY_INFO& observatory,
                        const SETTINGS_SKY_BKGND& sky, int width, int height, double x, double y, double hx,
                        double hy, APERTURE_RESULT* result, int apertureIndex, const double* fixedSky = nullptr) {
  *result = APERTURE_RESULT{};
  const int k = ApertureElement(settings, apertureIndex);
  const double r = settings.radius1[k];
  // Rounding down rather than towards zero keeps a position such as -0.5 in column -1, outside the
  // image, instead of moving it to column 0.
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  const uint16_t second = FillPeaks(pixels, width, height, cx, cy, result);
  const SkyLevel s = fixedSky != nullptr ? FixedSkyLevel(*fixedSky)
                                          : MeasureCircularSky(pixels, width, height, cx, cy, r + std::hypot(hx, hy),
                                                               settings.deadZone[k], settings.skyAnnulus[k], sky);
  // Must come before FinishResult, which takes sigma and both bounds from the result.
  FillSky(s, result);

  const bool gainUsable = GainUsable(observatory);
  const double gain = observatory.camera_gain;
  FinishResult(SumCircularAperture(pixels, width, height, x, y, r, s.level, hx, hy), second, gainUsable, gain,
               result);
  // Without a usable gain the SNR fields keep their values from the reset.
  if (!gainUsable) return false;

  // Takes the brightest pixel out at full weight: flux 5000, weight 12, peak 1100 and sky 100
  // leave 4000 over a weight of 11. A single hot pixel loses nearly all its signal this way,
  // whereas a star keeps much of it. If less than 1 of either is left, the full SNR is used.
  const double fluxWithoutPeak = result->flux - (result->peakValue - s.level);
  const double weightWithoutPeak = result->weight - 1;
  result->snrWithoutPeak = fluxWithoutPeak >= 1 && weightWithoutPeak >= 1
                               ? Snr(fluxWithoutPeak, weightWithoutPeak, s.sigma, gain)
                               : result->snr;
  return true;
}

}  // namespace

bool MeasureCircularAperture(const uint16_t* pixels, const APERTURE_SETTINGS& settings,
                             const OBSERVATORY_INFO& observatory, const SETTINGS_SKY_BKGND& sky, int width,
                             int height, double x, double y, APERTURE_RESULT* result, int apertureIndex) {
  return MeasureSweptCircle(pixels, settings, observatory, sky, width, height, x, y, 0, 0, result, apertureIndex);
}

bool MeasureTrailedAperture(const uint16_t* pixels, const APERTURE_SETTINGS& settings,
                            const OBSERVATORY_INFO& observatory, const SETTINGS_SKY_BKGND& sky, int width, int height,
                            double x, double y, double trailX, double trailY, APERTURE_RESULT* result,
                            int apertureIndex) {
  const int k = ApertureElement(settings, apertureIndex);
  // The sweep is defined for circles only, so other shapes and a trail that is not finite are
  // measured as if there were no trail.
  if (settings.shape[k] != APERTURE_CIRCLE || !std::isfinite(trailX) || !std::isfinite(trailY)) {
    return MeasureAperture(pixels, settings, observatory, sky, width, height, x, y, result, apertureIndex);
  }
  // The trail is given at full length and halved here: (12, 0) sweeps the circle from x - 6 to x +
  // 6.
  return MeasureSweptCircle(pixels, settings, observatory, sky, width, height, x, y, trailX / 2, trailY / 2, result,
                            apertureIndex);
}

namespace {

bool MeasureShapedApertureAt(const uint16_t* pixels, const APERTURE_SETTINGS& settings,
                             const OBSERVATORY_INFO& observatory, const SETTINGS_SKY_BKGND& sky, int width, int height,
                             double x, double y, APERTURE_RESULT* result, int apertureIndex, const double* fixedSky) {
  *result = APERTURE_RESULT{};
  const int k = ApertureElement(settings, apertureIndex);
  const double a = settings.radius1[k], b = settings.radius2[k], rotation = settings.rotation[k];
  const bool ellipse = settings.shape[k] == APERTURE_ELLIPSE;
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  const uint16_t second = FillPeaks(pixels, width, height, cx, cy, result);

  // Stays empty when the sky level is given, and is then never evaluated.
  ValueList values;
  const SKY_RING_OPTIONS options = RingOptions(sky);
  if (fixedSky == nullptr && ellipse) {
    CollectEllipticalRingPixels(pixels, width, height, &values, options, x, y, a, b, settings.deadZone[k],
                                settings.skyAnnulus[k], rotation);
  } else if (fixedSky == nullptr) {
    CollectRectangularRingPixels(pixels, width, height, &values, options, x, y, a, b, settings.deadZone[k],
                                 settings.skyAnnulus[k], rotation);
  }
  const SkyLevel s = fixedSky != nullptr ? FixedSkyLevel(*fixedSky) : SkyFromValues(values, sky);
  FillSky(s, result);

  // Both tests see offsets along the unrotated axes. With a = 4 and b = 2 the offset (3, 1.5)
  // gives 0.5625 + 0.5625 = 1.125, outside the ellipse, but 0.75 and 0.75, inside the rectangle.
  const ApertureSum sum =
      ellipse ? SumShapedAperture(pixels, width, height, x, y, a, b, rotation, s.level,
                                  [a, b](double u, double v) { return u * u / (a * a) + v * v / (b * b) <= 1; })
              : SumShapedAperture(pixels, width, height, x, y, a, b, rotation, s.level,
                                  [a, b](double u, double v) { return u / a <= 1 && v / b <= 1; });
  const bool gainUsable = GainUsable(observatory);
  FinishResult(sum, second, gainUsable, observatory.camera_gain, result);
  return gainUsable;
}

}  // namespace

bool MeasureShapedAperture(const uint16_t* pixels, const APERTURE_SETTINGS& settings,
                           const OBSERVATORY_INFO& observatory, const SETTINGS_SKY_BKGND& sky, int width,
                           int height, double x, double y, APERTURE_RESULT* result, int apertureIndex) {
  return MeasureShapedApertureAt(pixels, settings, observatory, sky, width, height, x, y, result, apertureIndex,
                                 nullptr);
}

bool MeasureAperture(const uint16_t* pixels, const APERTURE_SETTINGS& settings, const OBSERVATORY_INFO& observatory,
                     const SETTINGS_SKY_BKGND& sky, int width, int height, double x, double y,
                     APERTURE_RESULT* result, int apertureIndex) {
  // The shape is read from the same element that the chosen function will use for its sizes.
  const int k = ApertureElement(settings, apertureIndex);
  if (settings.shape[k] == APERTURE_CIRCLE) {
    return MeasureCircularAperture(pixels, settings, observatory, sky, width, height, x, y, result, k);
  }
  return MeasureShapedAperture(pixels, settings, observatory, sky, width, height, x, y, result, k);
}

bool MeasureApertureAtSkyLevel(const uint16_t* pixels, const APERTURE_SETTINGS& settings,
                               const OBSERVATORY_INFO& observatory, int width, int height, double x, double y,
                               double skyLevel, APERTURE_RESULT* result, int apertureIndex) {
  const int k = ApertureElement(settings, apertureIndex);
  // Merely fills the parameter: with a sky level given, no ring is collected and these settings
  // are not read.
  SETTINGS_SKY_BKGND unused{};
  if (settings.shape[k] == APERTURE_CIRCLE) {
    // The address of the parameter is enough, as the level is read only during this call. Its
    // sigma of 1 puts the bounds at the level plus and minus 2.
    return MeasureSweptCircle(pixels, settings, observatory, unused, width, height, x, y, 0, 0, result, k, &skyLevel);
  }
  return MeasureShapedApertureAt(pixels, settings, observatory, unused, width, height, x, y, result, k, &skyLevel);
}

bool FailsStarTest(const uint16_t* pixels, int width, int height, const APERTURE_RESULT& result,
                   bool checkNeighbours) {
  // True means the object is no star. An SNR of 20 that drops to 7 without the peak pixel fails,
  // since 8 > 7; this points to one dominating pixel.
  if (result.snr * 0.4 > result.snrWithoutPeak) return true;
  // The second peak must be clear of the sky and not too far below the first. With bounds 80 and
  // 120, a second peak of 150 has level 1.75 and fails; one of 170 has 2.25 but still fails beside
  // a first peak at level 23, which asks for 9.2.
  if (result.secondPeakLevel < 2.0 || result.secondPeakLevel < 0.4 * result.peakLevel) return true;
  if (!checkNeighbours) return false;
  // At least five pixels in the box round the peak must reach the upper sky bound, whose fraction
  // is cut off, so 120.7 counts as 120.
  return CountPixelsAtLeastInBox(pixels, width, height, result.peakX, result.peakY, 1,
                                 static_cast<int>(result.upperLevel)) < 5;
}

bool IsPeakAboveLevel(const uint16_t* pixels, int width, int height, int x, int y, int peak, int background) {
  // The threshold lies 97 percent of the way from background to peak: peak 1000 over background
  // 100 gives 973.
  const double level = background + 0.97 * (peak - background);
  int count = 0;
  ForEachBoxPixel(pixels, width, height, x, y, 1, [&](int, int, uint16_t v) {
    if (v >= level) ++count;
  });
  // At least four pixels must come that close to the peak, which indicates a flat top rather than
  // a pointed one.
  return count > 3;
}

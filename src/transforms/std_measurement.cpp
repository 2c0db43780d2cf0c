// Measuring standard stars.
#include "transforms/std_measurement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astrometry/catalog_bands.h"
#include "astrometry/catalog_star_list.h"
#include "astrometry/star_catalog.h"
#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "image/aperture_photometry.h"
#include "image/wcs_solution.h"
#include "photometry/create_observation.h"

namespace {

// Turns one standard star and one image into a STD_MEASUREMENT. MeasureStdStar projects the star's
// sky position to a pixel, climbs to the local peak, takes a centroid there and places the
// aperture on that centroid; a position off the usable area or a failed climb or centroid ends
// with nothing. StdMagnitudeForFilter then supplies the standard magnitude from which the
// instrumental one is subtracted. No state is kept between calls: the shared inputs arrive in
// StdMeasureContext, which is only read.
constexpr int kClimbHalfWidth = 1;  // 3 x 3 hill-climb steps
constexpr int kCentroidBox = 7;
constexpr int kComparisonAperture = 1;

}  // namespace

void StdMagnitudeForFilter(const StdMeasureContext& context, const STD_FIELD_STAR& star, int d, double* mag,
                           double* err) {
  *mag = kNoStdMagnitude;
  *err = kNoStdMagnitude;
  // d indexes this array and the error array below, so both must keep the order U, B, V, R, I, SU,
  // SG, SR, SI, SZ.
  const double mags[kDesignatedFilterCount] = {star.magU,  star.magB,  star.magV,  star.magR,  star.magI,
                                               star.magSU, star.magSG, star.magSR, star.magSI, star.magSZ};
  const double errs[kDesignatedFilterCount] = {star.errU,  star.errB,  star.errV,  star.errR,  star.errI,
                                               star.errSU, star.errSG, star.errSR, star.errSI, star.errSZ};
  if (d < 0 || d >= kDesignatedFilterCount) return;
  *mag = mags[d];
  *err = errs[d];
  // Sloan g, r, i, z: the catalogue star nearest the standard star within five pixels, when the
  // catalogue holds one with that magnitude.
  if (d < 6 || !context.catalog || !context.catalog->HasStars()) return;
  // Reached for d from 6 to 9, so d - 6 stays within the four codes; SU, at 5, keeps the star's
  // own value.
  const int bandCodes[] = {104, 105, 106, 107};
  const CATALOG_STAR* near =
      FindNearestCatalogStar(context.catalog->GetFieldStars(), star.ra, star.dec, context.pixelScale);
  if (!near) return;
  const int slot = CatalogSlotForBandCode(bandCodes[d - 6]);
  // A stored 0 counts as no magnitude and leaves the star's own values in place. Catalogue
  // magnitudes are in thousandths: 14250 becomes 14.25.
  if (slot < 0 || near->bandMag[slot] == 0) return;
  *mag = near->bandMag[slot] / 1000.0;
  *err = 0;
}

double StdInstrumentalError(double snr) { return snr > 1 ? 1 / snr : 1; }

int MeasurementFilterIndex(int d) {
  static const int kIndexes[] = {1, 2, 3, 4, 0, 2, 3, 4};
  // Several designated filters share an index: 2 and 6 both give 2, while 0, 5 and 9 give 0.
  return d >= 1 && d <= 8 ? kIndexes[d - 1] : 0;
}

std::optional<STD_MEASUREMENT> MeasureStdStar(const StdMeasureContext& context, const uint16_t* pixels,
                                              int imageIndex, int d, double date, const STD_FIELD_STAR& star) {
  if (!pixels || !context.wcs) return std::nullopt;
  const std::array<double, 2> p = WcsSkyToPixel(*context.wcs, star.ra, star.dec);
  const double x = p[0], y = p[1];
  // Must come before the edge test, whose comparisons are all false for NaN and would let it
  // through.
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  if (x < kStdMeasureEdge || x >= context.width - kStdMeasureEdge || y < kStdMeasureEdge ||
      y >= context.height - kStdMeasureEdge)
    return std::nullopt;
  int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
  if (ClimbToPeak(pixels, context.width, context.height, kClimbHalfWidth, &px, &py) < 0) return std::nullopt;
  STAR_MEASUREMENT centroid{};
  bool fitted = false;
  if (MeasureStarInBox(pixels, context.width, context.height, px, py, kCentroidBox, &centroid, &fitted) == 0)
    return std::nullopt;
  APERTURE_RESULT result{};
  MeasureCircularAperture(pixels, context.aperture, context.observatory, context.sky, context.width, context.height,
                          centroid.x, centroid.y, &result, kComparisonAperture);

  STD_MEASUREMENT m{};
  m.date = date;
  m.imageIndex = imageIndex;
  StdMagnitudeForFilter(context, star, d, &m.stdMag, &m.errStd);
  // Raised to at least 1 because the logarithm needs a positive flux; a flux of 0 or less gives
  // magnitude 0.
  m.instMag = FluxToMagnitude(std::max(result.flux, 1.0));
  m.snr = result.snr;
  m.errInst = StdInstrumentalError(m.snr);
  m.adu = result.peakValue;
  m.stdMinusInst = m.stdMag - m.instMag;
  m.filter = MeasurementFilterIndex(d);
  m.ra = star.ra;
  m.dec = star.dec;
  return m;
}

// One row of the image statistics.
#include "astrometry/img_stat_row.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astrometry/star_catalog.h"

std::optional<IMG_STAT> MeasureImgStatRow(const IMG_STATS_SCENE& scene, const StarCatalog& catalog,
                                          const CATALOG_STAR& star) {
  // The plate solution counts pixels from 1 at the first pixel's centre; rows and measurements use
  // the pixel-centre convention, where that centre is 0.5.
  const auto pixel = WcsSkyToPixel(scene.wcs, star.ra, star.dec);
  const double x = pixel[0] - 0.5, y = pixel[1] - 0.5;
  if (!(x >= 0 && x < scene.width && y >= 0 && y < scene.height)) return std::nullopt;
  if (!scene.measure) return std::nullopt;

  IMG_STAT row{};
  row.in_x = x;
  row.in_y = y;
  row.tRA = star.ra;
  row.tDE = star.dec;
  row.tMag = scene.magnitudeBand >= 0 ? StarCatalog::GetStarMagnitude(star, scene.magnitudeBand) : star.magnitude;

  IMG_STATS_MEASUREMENT m;
  if (!scene.measure(catalog, x, y, &m)) return std::nullopt;
  row.ct_x = m.x;
  row.ct_y = m.y;
  row.cRA = m.ra;
  row.cDE = m.dec;
  row.cMag = m.mag;
  row.FWHM = m.fwhm;
  row.Flux = m.netFlux * scene.gain;
  row.SNR_Obj = m.snr;
  row.SNR_Pk = m.peakLevel;
  row.SNR_Second = m.secondSnr;
  // The RA difference is taken the short way round, so that a field on RA 0 gives small residuals.
  row.eRA = std::remainder(row.tRA - row.cRA, 360.0) * 3600.0 * std::cos(row.tDE * std::numbers::pi / 180.0);
  row.eDE = (row.tDE - row.cDE) * 3600.0;
  row.MaxRes = std::max(std::abs(row.eRA), std::abs(row.eDE));
  row.dMag = row.tMag - row.cMag;
  row.adMag = std::abs(row.dMag);
  return row;
}

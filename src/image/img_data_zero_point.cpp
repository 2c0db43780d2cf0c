// CImgData's photometric zero point from catalogue stars.
#include <cmath>
#include <string>

#include "core/observatory_info.h"
#include "image/aperture_photometry.h"
#include "image/aperture_settings.h"
#include "image/img_data.h"
#include "image/settings_sky_bkgnd.h"
#include "image/value_list_stats.h"

namespace {

// Finds the offset between catalogue magnitudes and magnitudes measured on this image. Each usable
// star is located, measured with an aperture and turned into one difference; the zero point is the
// median of those differences and the scatter is the median of the squared residuals. It needs a
// plate solution, a loaded catalogue and at least three accepted stars.
constexpr int kZeroPointMaxStars = 210;
constexpr double kZeroPointMinPeakToNoise = 3.0;
constexpr int kZeroPointMinStars = 3;

}  // namespace

// Each false return comes before the medians are taken, so zeroPoint and scatter are then both 0
// and error holds the reason.
bool CImgData::ComputeZeroPoint(const ZERO_POINT_STARS& stars, double* zeroPoint, double* scatter,
                                std::string* error) {
  *zeroPoint = *scatter = 0;
  error->clear();
  if (!m_bHasWCS) {
    *error = "Image must be plate solved";
    return false;
  }
  if (m_wcs.kind == 0) {
    *error = "WCS solution not found";
    return false;
  }
  if (!stars.catalogLoaded || !stars.magnitude || !stars.locate) {
    *error = "Star catalog not loaded";
    return false;
  }
  if (stars.count < kZeroPointMinStars) {
    *error = "No suitable photometry stars found";
    return false;
  }
  APERTURE_SETTINGS aperture;
  InitApertureSettings(&aperture);
  SETTINGS_SKY_BKGND sky;
  InitSkyBkgndSettings(&sky);
  OBSERVATORY_INFO observatory;
  InitObservatoryInfo(observatory);
  if (m_pImageContext != nullptr) observatory = m_pImageContext->GetObservatoryCopy(nullptr);
  ValueList catalogue, instrumental, differences;
  // The limit counts accepted stars, not tried ones, and takes them in list order.
  for (int i = 0; i < stars.count && static_cast<int>(differences.size()) < kZeroPointMaxStars; ++i) {
    double x = 0, y = 0;
    if (!stars.locate(i, &x, &y)) continue;
    APERTURE_RESULT result{};
    if (!MeasureAperture(m_pPixels, aperture, observatory, sky, m_nWidth, m_nHeight, x, y, &result, 0)) continue;
    // A flux of 1 marks a measurement that could not be made.
    if (result.snr < kZeroPointMinPeakToNoise || !(result.flux > 1)) continue;
    // A flux of 10000 gives m = -10; with a catalogue magnitude of 12.5 the difference is 22.5.
    const double m = -2.5 * std::log10(result.flux);
    const double M = stars.magnitude(i);
    catalogue.push_back(M);
    instrumental.push_back(m);
    differences.push_back(M - m);
  }
  if (static_cast<int>(differences.size()) < kZeroPointMinStars) {
    *error = "Insufficient photometry stars";
    return false;
  }
  ListMedian(differences, zeroPoint);
  ValueList residuals;
  for (size_t i = 0; i < catalogue.size(); ++i) {
    // Both lists were filled together, so one index means one star.
    const double r = catalogue[i] - (instrumental[i] + *zeroPoint);
    residuals.push_back(r * r);
  }
  // No root is taken: differences 22.4, 22.5 and 22.7 give a zero point of 22.5, squares of 0.01,
  // 0 and 0.04, and a scatter of 0.01.
  ListMedian(residuals, scatter);
  return true;
}

// Catalogue stars measured on an image.
#include "astrometry/catalog_star_offsets.h"

#include <cmath>

#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "image/img_data.h"

namespace {

// Predicts through the plate solution where a catalogue star falls on the image, measures the star
// there and reports its position or its difference from the prediction. RefineCatalogStarPosition
// searches first and then centroids at the place found, while the two offset functions centroid at
// the prediction and search only when that fails. PixelIndex runs before each of these
// measurements, so the centroid and search helpers start from a pixel inside the image.
constexpr int kCentroidBox = 7;

struct PixelPoint {
  double x = 0, y = 0;
};

PixelPoint Project(const WCS_SOLUTION& wcs, const REF_STAR_ENTRY& star) {
  // fmod keeps the sign of its operand, so a negative remainder needs a full turn added: -10
  // becomes 350, while 725 becomes 5.
  double ra = std::fmod(star.ra, 360.0);
  if (ra < 0) ra += 360.0;
  const auto p = WcsSkyToPixel(wcs, ra, star.dec);
  return {p[0], p[1]};
}

// The integer pixel holding a position, or false when it lies outside the image.
bool PixelIndex(const CImgData& image, PixelPoint p, int* x, int* y) {
  // The negated form also rejects NaN, for which each comparison is false, before the casts to
  // int. On an image 100 pixels wide, x = 99.9 gives pixel 99 and x = 100 fails.
  if (!(p.x >= 0 && p.y >= 0 && p.x < image.GetWidth() && p.y < image.GetHeight())) return false;
  *x = static_cast<int>(p.x);
  *y = static_cast<int>(p.y);
  return true;
}

bool CentroidAt(const CImgData& image, const uint16_t* pixels, int x, int y, PixelPoint* out) {
  STAR_MEASUREMENT m{};
  bool fitted = false;
  // A result of zero or below means no centroid and leaves the output untouched, so a caller can
  // keep the position it already has.
  if (MeasureStarInBox(pixels, image.GetWidth(), image.GetHeight(), x, y, kCentroidBox, &m, &fitted) <= 0) {
    return false;
  }
  *out = {m.x, m.y};
  return true;
}

bool SearchAt(const CImgData& image, const uint16_t* pixels, int x, int y, int searchRadius, double threshold,
              PixelPoint* out) {
  return LocateStarCentre(pixels, image.GetWidth(), image.GetHeight(), searchRadius, x, y, threshold, &out->x,
                          &out->y, false);
}

// The centroid at the predicted position, else the star searched from it.
bool MeasureAtPrediction(const CImgData& image, const uint16_t* pixels, PixelPoint predicted, int searchRadius,
                         double threshold, PixelPoint* measured) {
  int x = 0, y = 0;
  if (pixels == nullptr || !PixelIndex(image, predicted, &x, &y)) return false;
  return CentroidAt(image, pixels, x, y, measured) || SearchAt(image, pixels, x, y, searchRadius, threshold, measured);
}

}  // namespace

bool RefineCatalogStarPosition(const CImgData& image, const REF_STAR_ENTRY* star, int searchRadius,
                               const uint16_t* pixels, double* x, double* y, double threshold,
                               const WCS_SOLUTION& wcs) {
  *x = 0;
  *y = 0;
  int px = 0, py = 0;
  if (star == nullptr || pixels == nullptr || !PixelIndex(image, Project(wcs, *star), &px, &py)) return false;
  PixelPoint found;
  if (!SearchAt(image, pixels, px, py, searchRadius, threshold, &found)) return false;
  int fx = 0, fy = 0;
  PixelPoint centroid;
  // The centroid is optional: a searched position that lies outside the image, or cannot be
  // centroided, is returned as it is and still counts as success.
  if (PixelIndex(image, found, &fx, &fy) && CentroidAt(image, pixels, fx, fy, &centroid)) found = centroid;
  *x = found.x;
  *y = found.y;
  return true;
}

void MeasureCatalogStarPixelOffsets(const CImgData& image, const uint16_t* pixels, const WCS_SOLUTION& wcs,
                                    const REF_STAR_ENTRY* star, int searchRadius, double threshold,
                                    ValueList* dx, ValueList* dy) {
  if (star == nullptr) return;
  const PixelPoint predicted = Project(wcs, *star);
  PixelPoint measured;
  // Returning before either append keeps dx and dy in step, so equal indices refer to the same
  // star.
  if (!MeasureAtPrediction(image, pixels, predicted, searchRadius, threshold, &measured)) return;
  dx->push_back(predicted.x - measured.x);
  dy->push_back(predicted.y - measured.y);
}

void MeasureCatalogStarSkyOffsets(const CImgData& image, const uint16_t* pixels, const WCS_SOLUTION& wcs,
                                  REF_STAR_ENTRY* star, int searchRadius, ValueList* dra, double threshold,
                                  double offsetX, double offsetY, ValueList* ddec, ValueList* distance) {
  if (star == nullptr) return;
  // Reset before measuring, so a star that fails now does not keep the distance of an earlier
  // call.
  star->measuredDistance = kRefStarNotMeasured;
  PixelPoint measured;
  if (!MeasureAtPrediction(image, pixels, Project(wcs, *star), searchRadius, threshold, &measured)) return;
  const auto sky = WcsPixelToSky(wcs, measured.x + offsetX, measured.y + offsetY);
  // RA differences are taken the short way round, so stars near RA 0 do not differ by 360.
  const double deltaRa = std::remainder(star->ra - sky[0], 360.0), deltaDec = star->dec - sky[1];
  // For a star at RA 0.1 measured at 359.9, the raw difference of -359.8 has become 0.2 by now, so
  // the distance stays small.
  const double d = std::hypot(deltaRa, deltaDec);
  dra->push_back(deltaRa);
  ddec->push_back(deltaDec);
  distance->push_back(d);
  star->measuredDistance = d;
}

/*
 * Turns single reply lines into catalogue stars: split into numbers, filter by distance and
 * magnitude, test the position against the image, then call the sink. A parser returns true
 * exactly when it has called the sink. Nothing is kept between lines, and fields are read by
 * position, so their order must match the column list of the request.
 */
#include "astrometry/vizier_reply.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "astrometry/catalog_cells.h"
#include "astrometry/settings_starcatalog.h"

namespace {

constexpr double kVizierMinDistance = 0.001;   // arcminutes
constexpr double kVizierMaxDistance = 2000.0;  // arcminutes
constexpr double kMasPerDegree = 3600000.0;
constexpr double kVizierDegToRad = 3.14159265358979323846 / 180.0;

bool IsVizierRowAccepted(double distance, double magnitude, const LOCAL_CATALOG_QUERY& query) {
  // The lower bound also drops a real star within 0.06 arcseconds of the query centre.
  if (distance < kVizierMinDistance || distance > kVizierMaxDistance) return false;
  return magnitude >= query.minMag && magnitude <= query.maxMag;
}

}  // namespace

bool SplitVizierLine(std::string_view line, int fieldCount, std::vector<double>* fields) {
  fields->assign(static_cast<size_t>(fieldCount), 0.0);
  std::string field;
  int index = 0;
  for (const char c : line) {
    if (c == '\0' || c == '\n' || c == '\r') break;
    if (c == '\t') {
      if (index < fieldCount) (*fields)[static_cast<size_t>(index)] = std::strtod(field.c_str(), nullptr);
      field.clear();
      // Returning here keeps index below fieldCount, which the store after the loop relies on.
      // With 6 fields, five tabs fill them all and a sixth refuses the line.
      if (++index >= fieldCount) return false;
      continue;
    }
    // A column padded with blanks thus becomes empty text, which strtod converts to 0.
    if (c == ' ') continue;
    if (field.size() < kVizierMaxFieldLength) field.push_back(c);
  }
  (*fields)[static_cast<size_t>(index)] = std::strtod(field.c_str(), nullptr);
  return true;
}

void ApplyVizierProperMotion(double ra, double dec, double pmRaCosDec, double pmDec, double years, double* outRa,
                             double* outDec) {
  // The service gives the RA motion along the great circle; near a pole it spans more RA.
  const double cosDec = std::cos(dec * kVizierDegToRad);
  // At Dec 60 the cosine is 0.5, so 100 mas/yr along the circle becomes 200 mas/yr in RA. At the
  // pole the quotient would blow up, so the RA motion is left out and only Dec moves.
  const double raShift = cosDec > 1e-9 ? pmRaCosDec / cosDec : 0.0;
  *outRa = WrapRa(ra + raShift * years / kMasPerDegree);
  *outDec = dec + pmDec * years / kMasPerDegree;
}

bool ParseVizierUcac4Line(std::string_view line, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink) {
  std::vector<double> f;
  // The count includes the two unused motion columns; without them a full row would have too many
  // tabs and be refused.
  if (!SplitVizierLine(line, kVizierUcac4FieldCount, &f)) return false;
  if (!IsVizierRowAccepted(f[0], f[3], query)) return false;
  const double ra = WrapRa(f[1]), dec = f[2];
  if (!IsSkyPositionOnImage(query.wcs, query.width, query.height, ra, dec)) return false;
  LOCAL_CATALOG_STAR star = MakeLocalCatalogStar(query, kCatalogKindUCAC4, ra, dec, f[3]);
  star.bands[0] = f[4];  // B
  star.bands[1] = f[5];  // V
  star.bands[4] = f[6];  // g
  star.bands[5] = f[7];  // r
  star.bands[6] = f[8];  // i
  sink(star);
  return true;
}

bool ParseVizierGaiaLine(std::string_view line, const LOCAL_CATALOG_QUERY& query, double years,
                         const LocalStarSink& sink) {
  std::vector<double> f;
  if (!SplitVizierLine(line, kVizierGaiaFieldCount, &f)) return false;
  if (!IsVizierRowAccepted(f[0], f[3], query)) return false;
  double ra = 0, dec = 0;
  // Moved before the image test, so a star near the border is judged by its position after the
  // motion; the distance filter above still uses the catalogue's own value.
  ApplyVizierProperMotion(f[1], f[2], f[4], f[5], years, &ra, &dec);
  if (!IsSkyPositionOnImage(query.wcs, query.width, query.height, ra, dec)) return false;
  LOCAL_CATALOG_STAR star = MakeLocalCatalogStar(query, kCatalogKindGaiaDR2, ra, dec, f[3]);
  star.bands[8] = f[3];  // G
  sink(star);
  return true;
}

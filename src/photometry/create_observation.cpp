// The measurement of an object at an image position.
#include "photometry/create_observation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astrometry/catalog_star_offsets.h"
#include "astrometry/ref_star_entry.h"
#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "astrometry/star_measurement.h"
#include "astrometry/star_pair_match.h"
#include "core/astro_math.h"
#include "core/time_utils.h"
#include "image/img_data.h"
#include "image/psf_width.h"
#include "image/value_list_stats.h"

namespace {

constexpr int kObsCentroidBox = 7;
constexpr int kLocalFitStars = 21;
constexpr double kLocalFitScaleTolerance = 1.21;
constexpr double kLocalFitMatchRadius = 1.0;  // arcseconds
constexpr double kLocalFitMaxShift = 5.0;     // pixels
constexpr double kSigmaToFwhm = 2.35482;
constexpr double kMinMagError = 1e-7;

// Negative errors mark a position whose accuracy is unknown, as opposed to a perfect fit with
// error 0. The position itself is left alone, so the caller must have filled ra and dec
// beforehand.
void SetAstrometryUndetermined(ASTROMETRY_RESULT* out) {
  out->raError = out->decError = out->combinedError = -1;
  out->referenceStars = 0;
}

// The catalogue stars of the local fit, measured on the pixels: at most the nearest 21 within
// 900 arcseconds, each refined to its measured pixel position (pixel-centre convention).
void MeasureLocalFitStars(const OBSERVATION_CONTEXT& c, const uint16_t* pixels, const CatalogStarRefs& fieldStars,
                          double background, double ra, double dec, const STAR_REGION& region,
                          std::vector<MATCH_IMAGE_STAR>* image, std::vector<MATCH_CATALOG_STAR>* catalogue) {
  CompStarList near;
  CollectCatalogStarsNear(pixels, *c.reference, region, ra, dec, kAstrometryStarRadius, fieldStars, &near);
  // Cutting the tail keeps the nearest stars only as long as the collector delivers them ordered
  // by distance.
  if (near.size() > static_cast<size_t>(kLocalFitStars)) near.resize(kLocalFitStars);
  const double scale = c.reference->ComputePixelScale();
  const double ySign = c.reference->IsMirrored() ? -1.0 : 1.0;
  for (const COMP_STAR& s : near) {
    REF_STAR_ENTRY entry;
    entry.ra = s.star.ra;
    entry.dec = s.star.dec;
    double x = 0, y = 0;
    RefineCatalogStarPosition(*c.reference, &entry, c.centroidRadius, pixels, &x, &y, background,
                              *c.reference->GetWCS());
    // Both coordinates start at 0, and a pair still at exactly (0, 0) counts as not found. Such a
    // star enters neither list, so image and catalogue keep equal lengths and matching indexes,
    // which the pair matching in ComputeAstrometryAtPosition relies on when it passes one count
    // for both.
    if (x == 0 && y == 0) continue;
    MATCH_IMAGE_STAR m{};
    m.x = x * scale;
    // Pixel positions are scaled to arcseconds and y is flipped for a mirrored image.
    // ComputeAstrometryAtPosition must convert the target with the same scale and sign, or the
    // fitted solution would be applied in another frame.
    m.y = y * scale * ySign;
    m.flux = 1000;
    image->push_back(m);
    MATCH_CATALOG_STAR k{};
    k.ra = std::fmod(s.star.ra + 720.0, 360.0);
    k.dec = s.star.dec;
    catalogue->push_back(k);
  }
}

// The target's catalogue magnitude band for the image at the measurement's index.
int MagnitudeBandCode(const OBSERVATION_CONTEXT& c) {
  // Without an image at the measurement's index, the reference image decides the band.
  const CImgData* image = c.indexImage != nullptr ? c.indexImage : c.reference;
  return c.catalog->GetImageCatalogBandCode(image->GetCatalogBand());
}

double StarExtinction(const OBSERVATION_CONTEXT& c, double k, double ra, double dec) {
  // A factor of 0 switches the whole correction off, not just the term that k multiplies:
  // ComputeExtinction would still return the two other terms for k = 0.
  if (k == 0) return 0;
  return ComputeExtinction(c.observatory, c.observatoryDefined, c.reference->GetObsTime(), ra, dec, k);
}

// The median of the zero points the comparison stars give, and the median of their squared
// residuals after calibration; check stars take no part. False when none took part.
bool CompStarZeroPoint(const OBSERVATION_CONTEXT& c, const CompStarList& stars, double k, double* zeroPoint,
                       double* variance) {
  const int band = MagnitudeBandCode(c);
  ValueList z, residuals;
  std::vector<double> catalogue;
  for (const COMP_STAR& s : stars) {
    if ((s.star.flags & CATALOG_STAR_CHECK_STAR) != 0) continue;
    const double cat = StarCatalog::GetStarMagnitude(s.star, band);
    // Each star's zero point is the catalogue magnitude minus the instrumental one, plus
    // extinction. Example: catalogue 12.0, flux 10000 (instrumental -10) and extinction 0.3 give
    // 12 + 10 + 0.3 = 22.3. The target's magnitude later applies the same terms with opposite
    // signs, so the sign of the extinction must stay consistent in both places.
    z.push_back(cat - FluxToMagnitude(s.flux) + StarExtinction(c, k, s.star.ra, s.star.dec));
    catalogue.push_back(cat);
  }
  *zeroPoint = 0;
  *variance = 0;
  if (z.empty()) return false;
  ValueList sorted = z;
  ListMedian(sorted, zeroPoint);
  size_t i = 0;
  for (const COMP_STAR& s : stars) {
    // This loop must skip exactly the stars the first one skipped, because i walks the catalogue
    // magnitudes stored there.
    if ((s.star.flags & CATALOG_STAR_CHECK_STAR) != 0) continue;
    const double m = FluxToMagnitude(s.flux) + *zeroPoint - StarExtinction(c, k, s.star.ra, s.star.dec);
    residuals.push_back((m - catalogue[i]) * (m - catalogue[i]));
    ++i;
  }
  // The median keeps one badly measured star from dominating the scatter. Zero points 22.2, 22.3
  // and 22.4 give the median 22.3, squared residuals 0.01, 0 and 0.01, and so a variance of 0.01.
  // A single star always fits itself, leaving a variance of about 0.
  ListMedian(residuals, variance);
  return true;
}

// The centroid uncertainty (arcseconds by the FWHM, else of a 4-unit width) from the target's
// peak signal-to-noise ratio.
double CentroidUncertainty(const OBSERVATION_CONTEXT& c, const PHOTOMETRY_RESULT& p, bool wantFwhm) {
  const double g = c.observatory.camera_gain;
  const double d = p.aperture.peakValue - p.aperture.sky;
  const double under = p.aperture.skySigma * p.aperture.skySigma + d / g;
  // Peak height above the sky over the noise from sky scatter and signal. With d = 1000, gain 2
  // and skySigma 10, the noise is sqrt(100 + 500) = 24.5 and s about 40.8; a 3 arcsecond FWHM then
  // gives 3 / 2.35482 / 40.8 = 0.031. Without a positive gain or a usable noise term, s is taken
  // as 10.
  const double s = (g > 0 && std::isfinite(under) && under > 0) ? d / std::sqrt(under) : 10.0;
  const double w = wantFwhm ? p.fwhm : 4.0;
  // The floor of 0.1 keeps the result positive and finite when the peak lies at or below the sky,
  // where s would be zero or negative.
  return w / kSigmaToFwhm / std::max(s, 0.1);
}

}  // namespace

// A flux of 10000 gives -10, and 100 times more flux is 5 magnitudes brighter. Zero flux gives
// infinity and negative flux NaN, which is why Compute_Photometry2 raises the target's flux to at
// least 1 first.
double FluxToMagnitude(double flux) { return -2.5 * std::log10(flux); }

double ComputeExtinction(const OBSERVATORY_INFO& o, bool defined, double t, double ra, double dec, double k) {
  if (!defined) return 0;
  const double latitude = o.state_lat_north == 1 ? -o.latitude : o.latitude;
  const double longitude = o.state_lon_east == 1 ? -o.longitude : o.longitude;
  double jd = 0;
  UnixTimeToJD(&jd, t);
  double alt = 0, az = 0;
  AltAzFromRADec(&alt, &az, jd, dec, longitude, ra, latitude);
  // The divisor is close to 1 at the zenith and shrinks towards the horizon, where the exponential
  // term keeps it at 0.025 instead of 0. At sea level with k = 0.1 the zenith value is about
  // 0.1451 + 0.2400 + 0.016 = 0.40 magnitudes.
  const double cosZ = std::cos((90.0 - alt) * M_PI / 180.0);
  const double airmassTerm = cosZ + 0.025 * std::exp(-11.0 * cosZ);
  const double h = o.height_in_meters / 1000.0;
  return (0.1451 * std::exp(-h / 7.996) + k * 2.3997100540493026 * std::exp(-h / 1.5) + 0.016) / airmassTerm;
}

bool ComputeAstrometryAtPosition(const OBSERVATION_CONTEXT& c, const uint16_t* pixels,
                                 const CatalogStarRefs& fieldStars, double background, double x, double y,
                                 const STAR_REGION& region, ASTROMETRY_RESULT* out) {
  *out = ASTROMETRY_RESULT{};
  const SETTINGS_STARCATALOG* settings = c.catalog != nullptr ? c.catalog->GetSettings(true) : nullptr;
  if (settings == nullptr || c.reference == nullptr) return false;
  // The plate solution's position is stored before anything else is tried, so each later
  // successful exit has a position even when the local fit is switched off, short of stars or
  // unmatched. It also serves as the centre of the star search and the tangent point of the fit.
  c.reference->PixelCentreToSky(x, y, &out->ra, &out->dec);
  if (settings->localAstrometryOff != 0) {
    SetAstrometryUndetermined(out);
    return true;
  }
  std::vector<MATCH_IMAGE_STAR> image;
  std::vector<MATCH_CATALOG_STAR> catalogue;
  MeasureLocalFitStars(c, pixels, fieldStars, background, out->ra, out->dec, region, &image, &catalogue);
  const int kept = static_cast<int>(image.size());
  // With at most two measured stars, fallbackOff == 0 settles for the plate-solution position with
  // unknown errors. Otherwise one or two stars still go on to the matching, and only zero stars
  // make the call fail.
  if (kept <= 2) {
    if (settings->fallbackOff == 0) {
      SetAstrometryUndetermined(out);
      return true;
    }
    if (kept == 0) return false;
  }
  const double scale = c.reference->ComputePixelScale();
  PLATE_POLY_SOLUTION solution{};
  solution.order = 1;
  PLATE_MATCH_PARAMS params{};
  params.tangentRa = out->ra;
  params.tangentDec = out->dec;
  params.scaleTolerance = kLocalFitScaleTolerance;
  params.matchTolerance = kLocalFitMatchRadius;
  STAR_MATCH_RMS rms;
  const int matched = MatchStarPairs(image.data(), kept, &solution, params, kept, catalogue.data(), kept, 0, &rms);
  out->referenceStars = kept;
  if (matched <= 0) {
    // No pattern fitted: the plate-solution position stands and its error is unknown.
    out->raError = out->decError = out->combinedError = -1;
    return true;
  }
  out->raError = rms.xi;
  out->decError = rms.eta;
  out->combinedError = rms.total;
  const double target[2] = {x * scale, y * scale * (c.reference->IsMirrored() ? -1.0 : 1.0)};
  double sky[2];
  PlatePolyToSky(sky, target, solution);
  sky[0] = std::fmod(sky[0] + 720.0, 360.0);
  // The fitted position replaces the plate solution's only if the two lie less than five pixels
  // apart, so a false match cannot move the object far. At 1.5 arcseconds per pixel the limit is
  // 7.5 arcseconds.
  if (scale > 0 && AngularSeparation(sky[0], sky[1], out->ra, out->dec) / scale < kLocalFitMaxShift) {
    out->ra = sky[0];
    out->dec = sky[1];
  }
  return true;
}

bool Compute_Photometry2(const OBSERVATION_CONTEXT& c, const PHOTOMETRY_INPUTS& in, const CatalogStarRefs& photometric,
                         PHOTOMETRY_RESULT* out) {
  *out = PHOTOMETRY_RESULT{};
  const SETTINGS_STARCATALOG* settings = c.catalog != nullptr ? c.catalog->GetSettings(false) : nullptr;
  if (settings == nullptr || c.reference == nullptr) return false;
  const int width = c.reference->GetWidth(), height = c.reference->GetHeight();
  if (in.precomputed != nullptr) {
    out->aperture = *in.precomputed;
  } else {
    MeasureAperture(in.targetPixels, c.aperture, c.observatory, c.sky, width, height, in.x, in.y, &out->aperture,
                    in.apertureKind);
  }
  // Written as a negated comparison so that NaN is caught along with fluxes below 1; the logarithm
  // further down then stays finite.
  if (!(out->aperture.flux >= 1)) out->aperture.flux = 1;
  if (in.wantFwhm) {
    double sigma = 0, residual = 0;
    // The width fit takes its peak and sky level from the aperture result, so it has to follow the
    // aperture measurement.
    FitPSFWidth(in.targetPixels, width, height, static_cast<int>(out->aperture.peakValue), &sigma, &residual,
                out->aperture.skyMedian, static_cast<int>(in.x), static_cast<int>(in.y));
    out->fwhm = c.reference->HasWCS() ? sigma * kSigmaToFwhm * c.reference->ComputePixelScale() : 0;
  }
  double ra = 0, dec = 0;
  c.reference->PixelCentreToSky(in.x, in.y, &ra, &dec);
  const uint16_t* compPixels = in.compPixels != nullptr ? in.compPixels : in.fieldPixels;
  COMP_STAR_APERTURE compAperture{c.aperture, c.observatory, c.sky};
  CompStarList stars;
  if (c.calibratedMagnitudes) {
    // A non-null active list takes precedence over automatic selection, even if it is empty.
    // Without calibratedMagnitudes neither branch runs, the star list stays empty and
    // CompStarZeroPoint reports no calibration.
    if (in.activeCompStars != nullptr) {
      MeasureActiveCompStars(compPixels, *c.reference, compAperture, *in.activeCompStars, &stars);
    } else if (!PerformCompStarAutoSelect(compPixels, *c.reference, in.region, ra, dec, photometric, *settings,
                                          compAperture, out->aperture, &stars)) {
      return false;
    }
  }
  double zeroPoint = 0, variance = 0;
  out->calibrated = CompStarZeroPoint(c, stars, in.extinctionFactor, &zeroPoint, &variance);
  // The image's own zero point overrides the one from automatically selected stars, but never one
  // from an active list.
  if (in.activeCompStars == nullptr && settings->globalZeroPoint != 0) {
    const CImgData* image = c.indexImage != nullptr ? c.indexImage : c.reference;
    zeroPoint = image->GetZeroPoint();
    variance = image->GetZeroPointError();
    out->calibrated = true;
  }
  out->zeroPoint = zeroPoint;
  out->mag = FluxToMagnitude(out->aperture.flux) + zeroPoint - StarExtinction(c, in.extinctionFactor, ra, dec);
  // The signal-to-noise ratio is floored at 1, so this term is at most 1 magnitude. With a ratio
  // of 50 and a variance of 0.0004 the error is sqrt(0.0004 + 0.02 * 0.02) = 0.028.
  const double snrTerm = 1.0 / std::max(1.0, out->aperture.snr);
  const double error = std::sqrt(variance + snrTerm * snrTerm);
  out->magError = (std::isnan(error) || error < kMinMagError) ? kMinMagError : error;
  if (in.usedCompStars != nullptr) *in.usedCompStars = std::move(stars);
  return true;
}

// Checks its inputs, settles the pixel position, then runs astrometry before photometry, and
// finally widens the position errors by the centroid uncertainty, which needs the photometry's
// peak and sky values. Each failure returns its own code, and the measured results reach out only
// after both steps succeeded.
int CreateObservation(const OBSERVATION_CONTEXT& c, const CREATE_OBS_INPUTS& in, CREATE_OBS_RESULT* out) {
  *out = CREATE_OBS_RESULT{};
  // A known position is stored before the checks, so the caller finds it in the result even when
  // an error code comes back.
  if (in.knownX != nullptr && in.knownY != nullptr) {
    out->x = *in.knownX;
    out->y = *in.knownY;
  }
  if (in.imageIndex == -1) return kCreateObsInvalidIndex;
  if (c.catalog == nullptr || c.catalog->GetFieldStars().empty()) return kCreateObsNoCatalog;
  if (c.reference == nullptr) return kCreateObsNoReference;
  if (!c.reference->HasWCS()) return kCreateObsNoWcs;
  const int width = c.reference->GetWidth(), height = c.reference->GetHeight();
  double x = 0, y = 0;
  if (in.knownX != nullptr && in.knownY != nullptr) {
    x = *in.knownX;
    y = *in.knownY;
  } else {
    const int box = c.apertureRadiusOverride > 0 ? static_cast<int>(2 * c.apertureRadiusOverride) : kObsCentroidBox;
    STAR_MEASUREMENT m{};
    bool fitted = false;
    const int n = in.centroidPixels != nullptr
                      ? MeasureStarInBox(in.centroidPixels, width, height, in.startX, in.startY, box, &m, &fitted)
                      : 0;
    // Without a fitted centroid, the centre of the start pixel is used: start pixel 100 becomes
    // 100.5.
    x = (n > 0 && fitted) ? m.x : in.startX + 0.5;
    y = (n > 0 && fitted) ? m.y : in.startY + 0.5;
  }
  const STAR_REGION region{0, 0, width, height};
  ASTROMETRY_RESULT astrometry;
  if (!ComputeAstrometryAtPosition(c, in.fieldPixels, c.catalog->GetFieldStars(), in.background, x, y, region,
                                   &astrometry)) {
    return kCreateObsAstrometryFailed;
  }
  if (y > height || y < 0 || x < 0 || x > width) return kCreateObsOutside;
  PHOTOMETRY_INPUTS p;
  p.fieldPixels = in.fieldPixels;
  p.compPixels = in.compPixels;
  p.targetPixels = in.targetPixels;
  p.x = x;
  p.y = y;
  p.activeCompStars = in.activeCompStars;
  p.usedCompStars = in.usedCompStars;
  p.region = region;
  p.imageIndex = in.imageIndex;
  p.precomputed = in.precomputed;
  p.apertureKind = in.apertureKind;
  p.wantFwhm = in.wantFwhm;
  PHOTOMETRY_RESULT photometry;
  if (!Compute_Photometry2(c, p, c.catalog->GetPhotometricStars(), &photometry)) return kCreateObsPhotometryFailed;
  out->x = x;
  out->y = y;
  out->astrometry = astrometry;
  out->photometry = photometry;
  const double e = CentroidUncertainty(c, photometry, in.wantFwhm);
  ASTROMETRY_RESULT& a = out->astrometry;
  // Independent errors add in quadrature: 0.3 from the fit and 0.4 from the centroid make 0.5. The
  // combined error is then rebuilt from the two widened axes, replacing the fit's own total.
  a.raError = std::sqrt(a.raError * a.raError + e * e);
  a.decError = std::sqrt(a.decError * a.decError + e * e);
  a.combinedError = std::sqrt(a.raError * a.raError + a.decError * a.decError);
  return kCreateObsOk;
}

std::string GetCreateObservationErrorText(int code) {
  // The cases are literal numbers, so renumbering the kCreateObs codes means changing this switch
  // as well.
  switch (code) {
    case 1: return "Invalid image start index";
    case 2: return "Star catalog not loaded";
    case 3: return "Reference image is NULL";
    case 4: return "Selected image is NULL";
    case 5: return "Reference image lacks WCS information";
    case 6: return "Failed to determine centroid of object";
    case 7: return "Astrometry computation failed";
    case 8: return "Photometry computation failed";
    case 9: return "Object outside FOV";
    default: return "CreateObservation(...) returned an unknown/unhandled error";
  }
}

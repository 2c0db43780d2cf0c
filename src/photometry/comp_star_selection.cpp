// Finding, centring and measuring the comparison stars of a measurement.
#include "photometry/comp_star_selection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "core/astro_math.h"
#include "core/status_log.h"
#include "image/img_data.h"

namespace {

// Turns catalogue positions into centred and measured comparison stars. A star is projected
// through the reference's plate solution, climbed to its peak, centred by the box fit and then
// measured through the aperture. The automatic choice starts from the neighbours collected round
// the target and ranks them by how close their flux is to the target's. The user's own stars skip
// the separation and border tests and may keep an unconverged centre. No state is held between
// calls; results go into the caller's list.
constexpr int kCompStarClimb = 1;
constexpr int kCompStarBox = 7;
constexpr double kCompStarMinSeparation = 0.5;  // arcseconds: the target itself is no comparison
// Lies just above the flux of 1 that marks a failed measurement, so the >= test in the automatic
// choice drops such stars.
constexpr double kCompStarFailedFlux = 1.0001;

// Climbs to the star's peak and fits its centre in the 7-pixel box. With requireFit false the
// box's weighted centre stands when the fit does not converge; false when nothing was measured
// or (requireFit) the fit did not converge.
bool CentreCompStar(const uint16_t* pixels, int width, int height, COMP_STAR* s, bool requireFit) {
  int x = s->px, y = s->py;
  ClimbToPeak(pixels, width, height, kCompStarClimb, &x, &y);
  STAR_MEASUREMENT m{};
  bool fitted = false;
  const int n = MeasureStarInBox(pixels, width, height, x, y, kCompStarBox, &m, &fitted);
  // Leaves before anything is written to the star, so a rejected star keeps its projected pixel.
  if (requireFit && (n <= 0 || !fitted)) return false;
  s->px = x;
  s->py = y;
  if (n > 0) {
    s->cx = m.x;
    s->cy = m.y;
  } else {
    // Without a measurement the middle of the pixel stands in: index 10 gives 10.5, as pixel i
    // spans [i, i + 1).
    s->cx = x + 0.5;
    s->cy = y + 0.5;
  }
  return true;
}

double MeasureCompStarFlux(const uint16_t* pixels, int width, int height, const COMP_STAR_APERTURE& a,
                           const COMP_STAR& s) {
  APERTURE_RESULT r{};
  MeasureAperture(pixels, a.aperture, a.observatory, a.sky, width, height, s.cx, s.cy, &r, 1);
  return r.flux;
}

}  // namespace

// Rounds to the nearest pixel: a solution x of 10.6 is 9.6 counted from 0, and floor(10.1) gives
// 10. The floor matters left of the image, where -0.7 gives -1; a plain cast would give 0 and pass
// as inside.
bool CompStarPixelOf(const CImgData& reference, double ra, double dec, double* x0, double* y0, int* px, int* py) {
  double fx = 0, fy = 0;
  if (!reference.SkyToPixel(ra, dec, &fx, &fy)) return false;
  // The plate solution counts from 1 at the first pixel's centre.
  *x0 = fx - 1;
  *y0 = fy - 1;
  *px = static_cast<int>(std::floor(*x0 + 0.5));
  *py = static_cast<int>(std::floor(*y0 + 0.5));
  return true;
}

int CollectCatalogStarsNear(const uint16_t* pixels, const CImgData& reference, const STAR_REGION& region, double ra,
                            double dec, double radiusArcsec, const CatalogStarRefs& stars, CompStarList* out) {
  out->clear();
  const int width = reference.GetWidth(), height = reference.GetHeight();
  const int x0 = std::max(kCompStarBorder, region.minX), y0 = std::max(kCompStarBorder, region.minY);
  const int x1 = std::min(width - kCompStarBorder, region.maxX);
  const int y1 = std::min(height - kCompStarBorder, region.maxY);
  CompStarList work;
  for (const CATALOG_STAR* star : stars) {
    if (star == nullptr) continue;
    // Brings the right ascension into 0 to 360 even when it is slightly negative: -10 gives 710,
    // then 350.
    const double starRa = std::fmod(star->ra + 720.0, 360.0);
    const double separation = AngularSeparation(starRa, star->dec, ra, dec);
    // The negated comparison also drops a separation that is NaN.
    if (!(separation < radiusArcsec) || separation < kCompStarMinSeparation) continue;
    double sx = 0, sy = 0;
    int px = 0, py = 0;
    if (!CompStarPixelOf(reference, starRa, star->dec, &sx, &sy, &px, &py)) continue;
    // The border is taken from the image edges, not from the region: on an image 1000 pixels wide
    // with a full region, x runs from 15 to just below 985.
    if (!(sx >= x0 && sx < x1 && sy >= y0 && sy < y1)) continue;
    COMP_STAR s;
    s.star = *star;
    s.separation = separation;
    s.px = px;
    s.py = py;
    work.push_back(s);
  }
  // Sorting comes before centring, so the loop below can stop at the limit with the nearest usable
  // stars and fit no more than it needs.
  std::stable_sort(work.begin(), work.end(),
                   [](const COMP_STAR& a, const COMP_STAR& b) { return a.separation < b.separation; });
  if (pixels == nullptr) return 0;
  for (COMP_STAR& s : work) {
    if (!CentreCompStar(pixels, width, height, &s, true)) continue;
    out->push_back(s);
    if (static_cast<int>(out->size()) >= kCatalogStarsNearMax) break;
  }
  return static_cast<int>(out->size());
}

// A setting of 0 means 5 candidates and 3 chosen stars; 3 gives 3 and 1; 10 gives 10 and 7,
// because 8 exceeds the automatic limit. A setting of 1 or below zero asks for one of each.
void CompStarCounts(const SETTINGS_STARCATALOG& settings, int* minimum, int* required) {
  if (settings.minCountCheckOff != 0) {
    *minimum = *required = 1;
    return;
  }
  const int n = settings.minPhotometricStars;
  int low = n == 0 ? 5 : (n >= 2 ? n : 1);
  int need = low >= 4 ? low - 2 : 1;
  *minimum = std::min(low, kCatalogStarsNearMax);
  *required = std::min(need, kAutoCompStarsMax);
}

bool PerformCompStarAutoSelect(const uint16_t* pixels, const CImgData& reference, const STAR_REGION& region,
                               double ra, double dec, const CatalogStarRefs& photometric,
                               const SETTINGS_STARCATALOG& settings, const COMP_STAR_APERTURE& aperture,
                               const APERTURE_RESULT& target, CompStarList* out) {
  out->clear();
  CompStarList candidates;
  const int count = CollectCatalogStarsNear(pixels, reference, region, ra, dec, kCompStarRadius, photometric,
                                            &candidates);
  int minimum = 1, required = 1;
  CompStarCounts(settings, &minimum, &required);
  char text[160];
  if (count < minimum) {
    std::snprintf(text, sizeof text, "PerformCompStarAutoSelect: Error: NumStars=[%i]; Minimum=[%i]", count, minimum);
    AddStatus0(text, true);
    return false;
  }
  const int width = reference.GetWidth(), height = reference.GetHeight();
  for (COMP_STAR& s : candidates) {
    s.flux = MeasureCompStarFlux(pixels, width, height, aperture, s);
    s.fluxDifference = std::fabs(s.flux - target.flux);
  }
  // The candidates arrive nearest first, and the stable sort keeps that order between equal flux
  // differences.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const COMP_STAR& a, const COMP_STAR& b) { return a.fluxDifference < b.fluxDifference; });
  for (const COMP_STAR& s : candidates) {
    if (static_cast<int>(out->size()) >= kAutoCompStarsMax) break;
    if (s.flux >= kCompStarFailedFlux) out->push_back(s);
  }
  const int found = static_cast<int>(out->size());
  // On this failure the stars found so far stay in the list, so a caller must go by the return
  // value and not by an empty list.
  if (found < required) {
    std::snprintf(text, sizeof text, "PerformCompStarAutoSelect: Error: Found=[%i], Required=[%i]", found, required);
    AddStatus0(text, true);
    return false;
  }
  return true;
}

void MeasureActiveCompStars(const uint16_t* pixels, const CImgData& reference, const COMP_STAR_APERTURE& aperture,
                            const CompStarList& active, CompStarList* out) {
  out->clear();
  const int width = reference.GetWidth(), height = reference.GetHeight();
  for (const COMP_STAR& a : active) {
    if ((a.star.flags & CATALOG_STAR_MEASURED_HERE) != 0) {
      out->push_back(a);
      continue;
    }
    COMP_STAR s = a;
    double sx = 0, sy = 0;
    if (!CompStarPixelOf(reference, std::fmod(s.star.ra + 720.0, 360.0), s.star.dec, &sx, &sy, &s.px, &s.py)) continue;
    if (s.px < 0 || s.py < 0 || s.px >= width || s.py >= height || pixels == nullptr) continue;
    // The result needs no check: with requireFit false the call always returns true and leaves a
    // usable centre.
    CentreCompStar(pixels, width, height, &s, false);
    s.flux = MeasureCompStarFlux(pixels, width, height, aperture, s);
    out->push_back(s);
  }
}

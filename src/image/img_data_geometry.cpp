// Geometry of an image from its plate solution: scale, rotation, centre, field size, corners,
// bounds for catalogue queries and the conversion of sky motions into pixel rates.
#include <algorithm>
#include <cmath>

#include "core/astro_math.h"
#include "core/sky_motion.h"
#include "image/img_data.h"

namespace {

// The pixel distance of the scale measurement, 100 pixels along the diagonal.
constexpr double kScaleBaseline = 141.4213562373095;

// fmod keeps the sign of its first argument, so 720 is added first: -10 becomes fmod(710, 360) =
// 350. Inputs from -720 up come out in [0, 360).
double RaInCircle(double ra) { return std::fmod(ra + 720.0, 360.0); }

}  // namespace

// Takes the plate solution's pixels, where the first pixel's centre is 1, not array indices.
// Without a solution it returns false and leaves both outputs as they were.
bool CImgData::PixelToSky(double x, double y, double* ra, double* dec) const {
  if (!m_bHasWCS) return false;
  const auto sky = WcsPixelToSky(m_wcs, x, y);
  *ra = sky[0];
  *dec = sky[1];
  return true;
}

bool CImgData::PixelCentreToSky(double x, double y, double* ra, double* dec) const {
  return PixelToSky(x + 0.5, y + 0.5, ra, dec);
}

bool CImgData::SkyToPixel(double ra, double dec, double* x, double* y) const {
  if (!m_bHasWCS) return false;
  const auto pixel = WcsSkyToPixel(m_wcs, ra, dec);
  *x = pixel[0];
  *y = pixel[1];
  return true;
}

// Array indices start at 0, so a star on the centre of the first pixel comes back as 0.0 rather
// than 1.0. Nothing is clipped: a position off the image still succeeds, with coordinates outside
// the array.
bool CImgData::SkyToArrayPixel(double ra, double dec, double* x, double* y) const {
  if (!SkyToPixel(ra, dec, x, y)) return false;
  *x -= 1.0;
  *y -= 1.0;
  return true;
}

// Must run after a new solution is loaded: the motion conversions and IsFlippedRelativeTo read the
// values cached here, not m_wcs. They are cleared first so that an image without a solution does
// not keep earlier ones.
void CImgData::UpdateScaleAndRotation() {
  m_dPixelScale = 0;
  m_dRotation = 0;
  m_bMirrored = false;
  m_bNorthern = false;
  if (!m_bHasWCS) return;
  m_dPixelScale = ComputePixelScale();
  ComputeRotation(&m_dRotation, &m_bMirrored, &m_bNorthern);
}

// Arcseconds per pixel at the image's centre, measured along the diagonal so that both axes count.
// A separation of 212.13 arcseconds over the 141.42 pixels gives 1.5.
double CImgData::ComputePixelScale() const {
  if (!m_bHasWCS) return 0;
  const int cx = m_nWidth / 2, cy = m_nHeight / 2;
  const auto a = WcsPixelToSky(m_wcs, cx, cy);
  const auto b = WcsPixelToSky(m_wcs, cx + 100, cy + 100);
  return AngularSeparation(a[0], a[1], b[0], b[1]) / kScaleBaseline;
}

// The rotation is the position angle of a step of 100 pixels along +y from the centre; the speed
// that SpeedAndPA also yields is dropped. Mirroring is the sign of the CD matrix's determinant,
// which turning the image does not change: CD1_1 = -0.0004 and CD2_2 = 0.0004 with zero cross
// terms give a negative product, so mirrored is true.
void CImgData::ComputeRotation(double* rotation, bool* mirrored, bool* northern) const {
  *rotation = 0;
  *mirrored = false;
  *northern = false;
  if (!m_bHasWCS) return;
  const int cx = m_nWidth / 2, cy = m_nHeight / 2;
  const auto a = WcsPixelToSky(m_wcs, cx, cy);
  const auto b = WcsPixelToSky(m_wcs, cx, cy + 100);
  double speed = 0;
  SpeedAndPA(&speed, rotation, a[0], a[1], b[0], b[1], 1);
  *northern = a[1] >= 0;
  *mirrored = m_wcs.CD1_1 * m_wcs.CD2_2 - m_wcs.CD2_1 * m_wcs.CD1_2 < 0;
}

bool CImgData::GetCenterRaDec(double* ra, double* dec) const {
  *ra = *dec = 0;
  if (!m_bHasWCS) return false;
  // The plate solution counts the first pixel's centre as 1: the image's centre is (n + 1) / 2.
  const auto sky = WcsPixelToSky(m_wcs, (m_nWidth + 1) / 2.0, (m_nHeight + 1) / 2.0);
  *ra = RaInCircle(sky[0]);
  *dec = sky[1];
  return true;
}

// Sizes in arcminutes, each measured in one span from pixel (0, 0), so width covers m_nWidth whole
// pixels. All three are 0 when there is no solution.
bool CImgData::ComputeFieldSize(double* width, double* height, double* diagonal) const {
  *width = *height = *diagonal = 0;
  if (!m_bHasWCS) return false;
  const auto origin = WcsPixelToSky(m_wcs, 0, 0);
  const auto distance = [&](double x, double y) {
    const auto p = WcsPixelToSky(m_wcs, x, y);
    return AngularSeparation(origin[0], origin[1], p[0], p[1]) / 60.0;
  };
  *width = distance(m_nWidth, 0);
  *height = distance(0, m_nHeight);
  *diagonal = distance(m_nWidth, m_nHeight);
  return true;
}

// x and y may be null when just the yes or no is wanted. They are written as a pair, so with one
// of them null the other stays -1 even for a position inside.
bool CImgData::SkyToPixelInImage(double ra, double dec, int* x, int* y) const {
  if (x) *x = -1;
  if (y) *y = -1;
  if (!m_bHasWCS) return false;
  double fieldWidth = 0, fieldHeight = 0, diagonal = 0, centreRa = 0, centreDec = 0;
  ComputeFieldSize(&fieldWidth, &fieldHeight, &diagonal);
  GetCenterRaDec(&centreRa, &centreDec);
  // Positions far beyond the field are rejected before they are projected.
  const double limit = 2.0 * std::max(fieldWidth, fieldHeight) / 60.0;
  // Everything is in degrees here: a field of 30 by 20 arcminutes gives a limit of 2 * 30 / 60 =
  // 1. A tangent plane also has an image of the opposite side of the sky, which this distance test
  // keeps out.
  if (AngularSeparation(centreRa, centreDec, ra, dec) / 3600.0 > limit) return false;
  // The plate solution counts the first pixel's centre as 1: the pixel that holds the position is
  // the one whose centre is nearest, pixel i spanning [i + 0.5, i + 1.5).
  const auto plate = WcsSkyToPixel(m_wcs, ra, dec);
  const double px = std::floor(plate[0] - 0.5);
  const double py = std::floor(plate[1] - 0.5);
  const bool inside = px >= 0 && px < m_nWidth && py >= 0 && py < m_nHeight;
  if (inside && x && y) {
    *x = static_cast<int>(px);
    *y = static_cast<int>(py);
  }
  return inside;
}

// Relies on the scale, rotation and mirroring cached by UpdateScaleAndRotation; PixelRatesToMotion
// must use the same three for the two conversions to undo each other.
void CImgData::MotionToPixelRates(double speed, double pa, double* secPerPixelX, double* secPerPixelY) const {
  PixelRatesFromMotion(m_bMirrored, secPerPixelX, secPerPixelY, speed, pa, m_dPixelScale, m_dRotation);
}

void CImgData::PixelRatesToMotion(double secPerPixelX, double secPerPixelY, double* speed, double* pa) const {
  MotionFromPixelRates(m_bMirrored, speed, pa, secPerPixelX, secPerPixelY, m_dPixelScale, m_dRotation);
}

bool CImgData::IsFlippedRelativeTo(const CImgData& other) const {
  const double a = m_dRotation, b = other.m_dRotation;
  // The difference is taken both ways round the circle and the shorter one counts: rotations 10
  // and 350 give c = 340 and d = 20, so the images are not flipped. Exactly 90 does not count as
  // flipped either.
  const double c = std::fmod(b - a + 720.0, 360.0);
  const double d = std::fmod(a - b + 720.0, 360.0);
  const double smaller = std::isnan(c) ? d : std::min(c, d);
  return smaller > 90.0;
}

bool CImgData::GetCornerRaDec(double ra[4], double dec[4]) const {
  std::fill(ra, ra + 4, 0.0);
  std::fill(dec, dec + 4, 0.0);
  if (!m_bHasWCS) return false;
  // Pixels 10 inside each corner (0-based indices 10 and n - 11), in the plate solution's
  // 1-based pixels.
  const double xs[4] = {11.0, m_nWidth - 10.0, m_nWidth - 10.0, 11.0};
  // Paired with xs, the corners run round the outline: low x and low y, high x, high y, then back
  // to low x.
  const double ys[4] = {11.0, 11.0, m_nHeight - 10.0, m_nHeight - 10.0};
  for (int i = 0; i < 4; ++i) {
    const auto sky = WcsPixelToSky(m_wcs, xs[i], ys[i]);
    ra[i] = RaInCircle(sky[0]);
    dec[i] = sky[1];
  }
  return true;
}

// Result in arcseconds, the largest separation over a 16 by 16 lattice of pixels and the last
// pixel. It needs a plate solution, as m_bHasWCS is not consulted here.
double CImgData::ComputeMaxDistanceFrom(double ra, double dec) const {
  double largest = 0;
  const auto consider = [&](double x, double y) {
    const auto sky = WcsPixelToSky(m_wcs, x, y);
    largest = std::max(largest, AngularSeparation(ra, dec, sky[0], sky[1]));
  };
  for (int k = 0; k < 16; ++k) {
    for (int m = 0; m < 16; ++m) consider(k * (m_nWidth / 16), m * (m_nHeight / 16));
  }
  consider(m_nWidth - 1, m_nHeight - 1);
  return largest;
}

void CImgData::ComputeRaDecBounds(double* raFrom, double* raTo, double* decFrom, double* decTo) const {
  *raFrom = *raTo = *decFrom = *decTo = 0;
  // RAs below 180 and from 180 on are kept apart, so that a field across RA 0 can be told.
  double lowMin = 360, lowMax = -1, highMin = 360, highMax = -1;
  double decMin = 90, decMax = -90;
  bool anyLow = false, anyHigh = false;
  for (int k = 0; k <= 32; ++k) {
    for (int m = 0; m <= 32; ++m) {
      const auto sky = WcsPixelToSky(m_wcs, k * (m_nWidth / 32), m * (m_nHeight / 32));
      const double ra = RaInCircle(sky[0]);
      decMin = std::min(decMin, sky[1]);
      decMax = std::max(decMax, sky[1]);
      if (ra < 180) {
        anyLow = true;
        lowMin = std::min(lowMin, ra);
        lowMax = std::max(lowMax, ra);
      } else {
        anyHigh = true;
        highMin = std::min(highMin, ra);
        highMax = std::max(highMax, ra);
      }
    }
  }
  *decFrom = decMin;
  *decTo = decMax;
  if (anyLow && anyHigh) {
    // With samples on both sides of 180, the spread tells which border is crossed. Around RA 0,
    // highMax 359.9 - lowMin 0.1 is at least 180, so the range starts at highMin, perhaps 359.5,
    // and ends at lowMax, perhaps 0.5: raFrom > raTo marks a range that wraps. Around 180, 180.5 -
    // 179.5 = 1 gives a plain range.
    const bool acrossZero = highMax - lowMin >= 180;
    *raFrom = acrossZero ? highMin : lowMin;
    *raTo = acrossZero ? lowMax : highMax;
  } else if (anyLow) {
    *raFrom = lowMin;
    *raTo = lowMax;
  } else {
    *raFrom = highMin;
    *raTo = highMax;
  }
}

// Cells and tiles of the local catalogue trees.
#include "astrometry/catalog_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "image/img_data.h"

namespace {

// Turns an image's plate solution into the list of catalogue cells to read, then tests single
// stars against the same solution. ListCatalogCells samples the image for its Dec range, scans the
// full RA circle in those rows with IsCellNearImage, and adds the cells holding the points from
// ImageCatalogAnchors. The resulting ids go through DecodeCellId to get back the corner that
// DegreeTilePaths takes. IsSkyPositionOnImage decides for a star by projecting it and converting
// the pixel back. Nothing is kept between calls.
constexpr double kNearMargin = 400;

double RaDifference(double a, double b) {
  // Takes the shorter way round the circle: 359.9 and 0.1 differ by 359.8, which becomes 0.2.
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

bool InsideWithMargin(const std::array<double, 2>& p, int width, int height) {
  return p[0] >= -kNearMargin && p[0] < width + kNearMargin && p[1] >= -kNearMargin && p[1] < height + kNearMargin;
}

// The id of the cell of the given step that contains (ra, dec).
int32_t ContainingCell(double ra, double dec, double step) {
  // Wrapping and clamping come first so the id stays in range. With step 0.25, RA 123.6 and Dec
  // -12.3 fall in the cell at 123.5 and -12.5, id 775012350.
  const double lowerRa = std::floor(WrapRa(ra) / step) * step;
  const double lowerDec = std::floor(std::clamp(dec + 90, 0.0, 180.0) / step) * step - 90;
  return CatalogCellId(lowerRa, lowerDec);
}

}  // namespace

double WrapRa(double ra) {
  // fmod keeps the sign of its argument, so -10 stays -10 and needs the added turn to become 350.
  double wrapped = std::fmod(ra, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  return wrapped;
}

int32_t CatalogCellId(double ra, double dec) {
  // RA below 360 fills at most five digits, which keeps the two parts separable, and Dec 90 gives
  // about 1.8 billion, still within int32_t. Corners at multiples of 0.25 times 100 are whole
  // numbers, so the casts lose nothing.
  return static_cast<int32_t>((dec + 90) * 100) * 100000 + static_cast<int32_t>(ra * 100);
}

void DecodeCellId(int32_t id, double* ra, double* dec) {
  *ra = (id % 100000) / 100.0;
  *dec = (id / 100000) / 100.0 - 90;
}

bool IsCellNearImage(const WCS_SOLUTION& wcs, int width, int height, double ra, double decPlus90, double step) {
  for (int i = 0; i <= 8; ++i) {
    // Nine points a quarter step apart, with i = 4 on the cell's lower corner: for RA 10 and step
    // 1 they run from 9 to 11. Wrapping lets cells beside RA 0 reach across to 359.
    const double pointRa = WrapRa(ra - step + i * step / 4);
    for (int j = 0; j <= 8; ++j) {
      const double pointDec = decPlus90 - 90 - step + j * step / 4;
      if (InsideWithMargin(WcsSkyToPixel(wcs, pointRa, pointDec), width, height)) return true;
    }
  }
  return false;
}

std::vector<int32_t> ListCatalogCells(const WCS_SOLUTION& wcs, int width, int height, int stepFlag,
                                      const std::vector<std::array<double, 2>>& anchors) {
  const double s = stepFlag == 1 ? kCatalogCellStepQuarter : kCatalogCellStepDegree;
  double decMin = 1e9, decMax = -1e9;
  // Only the Dec range is taken from this grid. The exit test follows the sample, so the last
  // column lies at least 200 pixels past the edge: for width 1000 it is x = 1200.
  for (int y = -400;; y += 200) {
    for (int x = -400;; x += 200) {
      const auto sky = WcsPixelToSky(wcs, x, y);
      decMin = std::min(decMin, sky[1]);
      decMax = std::max(decMax, sky[1]);
      if (x >= width + 200) break;
    }
    if (y >= height + 200) break;
  }
  if (!std::isfinite(decMin) || !std::isfinite(decMax)) return {};  // no usable plate solution
  double lo = std::floor(std::clamp(decMin + 90, 0.0, 180.0) / s) * s;
  double hi = std::floor(std::clamp(decMax + 90, 0.0, 180.0) / s) * s;
  // One extra row on each side allows for extremes between the samples. Dec 41.2 to 42.3 at step 1
  // gives lo = 130 and hi = 133, which is four rows because the row loop includes hi.
  lo = std::max(0.0, lo - s);
  hi = std::min(180.0, hi + s);

  std::vector<int32_t> cells;
  const int rows = static_cast<int>(std::lround((hi - lo) / s));
  const int columns = static_cast<int>(std::lround(360.0 / s));
  for (int r = 0; r <= rows; ++r) {
    const double d = lo + r * s;
    for (int c = 0; c < columns; ++c) {
      const double ra = c * s;
      if (!IsCellNearImage(wcs, width, height, ra, d, s)) continue;
      const auto pixel = WcsSkyToPixel(wcs, ra, d - 90);
      const auto back = WcsPixelToSky(wcs, pixel[0], pixel[1]);
      // A projection can also map the opposite side of the sky near the image, and the round trip
      // exposes such cells. The 30 degree limit is loose because a cell's corner may lie well off
      // the image.
      if (RaDifference(back[0], ra) <= 30 && std::fabs(back[1] - (d - 90)) <= 30) cells.push_back(CatalogCellId(ra, d - 90));
    }
  }
  for (const auto& sky : anchors) {
    // Anchors skip the proximity test but use the same step s, so an anchor inside a scanned cell
    // repeats that cell's id.
    if (std::isfinite(sky[0]) && std::isfinite(sky[1])) cells.push_back(ContainingCell(sky[0], sky[1], s));
  }
  // std::unique drops only adjacent duplicates, so the sort has to come first.
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells;
}

std::vector<std::string> DegreeTilePaths(const std::string& folder, double ra, double dec) {
  char path[4200];
  std::vector<std::string> paths;
  const int decPart = static_cast<int>(std::fabs(dec)), raPart = static_cast<int>(ra);
  // The sign goes into the letter alone, hence the fabs above: Dec -12 and RA 123 give
  // de_S012/ra_123.
  std::snprintf(path, sizeof path, "%s/de_%c%03i/ra_%03i", folder.c_str(), dec < 0 ? 'S' : 'N', decPart, raPart);
  paths.push_back(path);
  if (dec == 0) {
    std::snprintf(path, sizeof path, "%s/de_S000/ra_%03i", folder.c_str(), raPart);
    paths.push_back(path);
  }
  return paths;
}

bool IsPixelAtSkyPosition(const WCS_SOLUTION& wcs, double ra, double dec, double x, double y) {
  const auto sky = WcsPixelToSky(wcs, x, y);
  // The RA limit is in degrees of coordinate, not scaled by the cosine of Dec, so it is a smaller
  // distance on the sky towards the poles.
  return RaDifference(sky[0], ra) <= 0.01 && std::fabs(sky[1] - dec) <= 0.01;
}

bool IsSkyPositionOnImage(const WCS_SOLUTION& wcs, int width, int height, double ra, double dec) {
  const auto pixel = WcsSkyToPixel(wcs, ra, dec);
  const double column = std::trunc(pixel[0] + 0.5), row = std::trunc(pixel[1] + 0.5);
  // Written as a negated conjunction so that a NaN pixel, which fails every comparison, is
  // rejected. The back conversion below uses the unrounded pixel, as rounding would add an error
  // of its own.
  if (!(column >= 0 && column < width && row >= 0 && row < height)) return false;
  return IsPixelAtSkyPosition(wcs, ra, dec, pixel[0], pixel[1]);
}

// Centre and corners are added independently, so the result has 0, 1, 4 or 5 entries; when empty,
// ListCatalogCells relies on its scan alone.
std::vector<std::array<double, 2>> ImageCatalogAnchors(const CImgData& image) {
  std::vector<std::array<double, 2>> anchors;
  double ra = 0, dec = 0;
  if (image.GetCenterRaDec(&ra, &dec)) anchors.push_back({ra, dec});
  double cornerRa[4], cornerDec[4];
  if (image.GetCornerRaDec(cornerRa, cornerDec)) {
    for (int i = 0; i < 4; ++i) anchors.push_back({cornerRa[i], cornerDec[i]});
  }
  return anchors;
}

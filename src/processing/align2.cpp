// The star-polygon alignment engine: reference preparation and the per-image step.
#include "processing/align2.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "astrometry/dist_corr.h"
#include "astrometry/star_extraction.h"
#include "compute/compute_pass.h"
#include "compute/lanczos_resampling.h"
#include "core/status_log.h"
#include "image/img_data.h"
#include "processing/align_star_fields.h"

namespace {

// Aligns images to a reference by matching polygons drawn between bright stars. PrepareReference
// runs once and fills an ALIGN_REFERENCE with stars, indexed polygons, a grid of all stars and the
// interpolation table. AlignImage then handles one image at a time: MatchImage finds the
// transform, BuildDistortionCorrection optionally models what the transform leaves over, and
// ResampleImage overwrites the image's pixels. The images are read with the reference's width,
// height and downsample factor, so they must have its dimensions.
constexpr int kCellSize = 128;
constexpr int kLayerIn = 40;
constexpr int kLayerOut = 41;
constexpr int kRetryLongestSide = 6000;

// Both numbers are passed on every call and printf ignores those the format does not use. A format
// may therefore hold at most two conversions, both for int; text past 255 characters is cut.
void Status(const char* format, int a = 0, int b = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b);
  AddStatus(text, true);
}

// Downsample factors to try, first to last.
std::vector<int> DownsamplePlan(int setting, int width, int height) {
  // The second factor is used only when the first finds too few stars. Automatic (0) gives 4 then
  // 1 for 1000x800, but 2 then 1 for 600x800, as both sides must reach 700. A setting of 3 gives 3
  // then 1.
  if (setting == 1) return {1, 2};
  if (setting == 0) return {(width >= 700 && height >= 700) ? 4 : 2, 1};
  return {setting, 1};
}

int BinnedSize(int size, int factor) {
  // Rounds up so a partial last block gets its own pixel: 1001 at factor 4 gives 251. Factors
  // above 10 count as 10, so 1001 at 16 gives 101.
  const int f = std::min(factor, 10);
  return (size + f - 1) / f;
}

// The brightest stars at the run's factor (wide aperture and flat-top detector when binned).
bool BrightStars(ImageContext* context, CImgData* image, int index, const uint16_t* pixels, int width, int height,
                 int factor, int count, ExtractedStarList* out) {
  std::vector<uint16_t> binned;
  // Working space for the binned image. At factor 1 it stays empty and a null pointer is passed
  // instead.
  if (factor >= 2) binned.resize(static_cast<size_t>(BinnedSize(width, factor)) * BinnedSize(height, factor));
  return ExtractStars(context, image, index, pixels, out, count, factor, factor == 1, factor == 1,
                      binned.empty() ? nullptr : binned.data(), 1);
}

bool AllStars(ImageContext* context, CImgData* image, int index, const uint16_t* pixels, ExtractedStarList* out) {
  return ExtractStars(context, image, index, pixels, out, kMaxExtractedStars, 1, true, true, nullptr, 1);
}

}  // namespace

void Align2::ApplyCmdLineSettings(SETTINGS_ALIGNMENT* target) const {
  if (!cmdLineMode) return;
  target->interpolation = cmdInterpolation + 100;
  target->matchMode = cmdMatchMode + 100;
  target->distortion = cmdDistortion != 0 ? 1 : 0;
  target->referenceIndex = cmdReference;
}

bool Align2::PrepareReference(ImageContext* context, CImgData* image, const uint16_t* pixels, ALIGN_REFERENCE& ref) {
  // The caller must have set the reference's width and height, since the buffers and grids below
  // are sized from them.
  const int width = ref.width, height = ref.height;
  ref.pixels = pixels;
  // The extra column and row cover sizes that 8 does not divide: with width 4001, the last pixel's
  // x / 8 is 500 and the row has 501 entries.
  ref.cache.assign(static_cast<size_t>(width / 8 + 1) * static_cast<size_t>(height / 8 + 1), {0.0, 0.0});
  Status("Align2: Extracting stars for reference image...");
  const std::vector<int> plan = DownsamplePlan(settings.downsample, width, height);
  Status("Starting with downsample=[%i]...", plan.front());
  for (size_t k = 0; k < plan.size(); ++k) {
    // Kept in the reference because MatchImage extracts with the factor that succeeded here, so
    // both star lists come from the same binning.
    ref.downsample = plan[k];
    ref.stars.clear();
    BrightStars(context, image, 0, pixels, width, height, ref.downsample, starCount, &ref.stars);
    if (static_cast<int>(ref.stars.size()) >= minStars) break;
    if (k + 1 == plan.size()) {
      Status("Align2: [%i] stars returned, [%i] required.  Star extraction failed.", static_cast<int>(ref.stars.size()),
             minStars);
      return false;
    }
    Status("Trying downsample=[%i]...", plan[k + 1]);
  }
  Status("Align2: [%i] stars returned [OK]", static_cast<int>(ref.stars.size()));
  ref.starMap.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (const EXTRACTED_STAR& s : ref.stars) {
    // Skips stars outside the map, which would write past its end, and fluxes that have no
    // logarithm. A NaN coordinate fails the comparisons and is skipped as well.
    if (!(s.x >= 0 && s.y >= 0 && s.x < width && s.y < height) || s.flux <= 0) continue;
    // Stores brightness as hundredths of a decade, cut to a whole number: flux 1000 gives 300 and
    // flux 50 gives 169. Pixels without a star stay 0.
    ref.starMap[static_cast<size_t>(s.y) * static_cast<size_t>(width) + static_cast<size_t>(s.x)] =
        static_cast<uint16_t>(std::trunc(100 * std::log10(static_cast<double>(s.flux))));
  }
  AllStars(context, image, 0, pixels, &ref.allStars);
  for (EXTRACTED_STAR& s : ref.allStars) {
    // The reference is its own target frame, so grid and image positions are equal. Other images
    // get their grid positions from MapStarsToReference.
    align_star::GridX(s) = s.x;
    align_star::GridY(s) = s.y;
  }
  ref.allGrid.Build(ref.allStars, width, height, kCellSize);
  Status("Align2: Generating polygons for reference image...");
  GeneratePolygons(ref.stars, ref.polygons);
  if (static_cast<int>(ref.polygons.size()) < minPolygons) {
    Status("Align2: [%i] polygons returned; trying again with larger max poly side length...",
           static_cast<int>(ref.polygons.size()));
    // This changes a member, so the new limit remains in force for the images matched afterwards.
    // The list is cleared so that the second attempt is counted alone.
    maxLongestSide = kRetryLongestSide;
    ref.polygons.clear();
    GeneratePolygons(ref.stars, ref.polygons);
    if (static_cast<int>(ref.polygons.size()) < minPolygons) {
      Status("Align2: [%i] polygons returned; [%i] are required", static_cast<int>(ref.polygons.size()), minPolygons);
      return false;
    }
  }
  Status("Align2: [%i] polygons returned [OK]", static_cast<int>(ref.polygons.size()));
  // Thinning comes after the count check, so minPolygons applies to the unthinned list, here and
  // in MatchImage. Only the polygons that remain are indexed.
  ThinPolygons(ref.polygons);
  for (const auto& polygon : ref.polygons) IndexPolygon(ref.index, *polygon);
  ref.lanczosTable.assign(kLanczosTableLength, 0.0f);
  // Filled once and read by ResampleImage for each image, so settings.interpolation must not
  // change in between.
  FillLanczosTable(ref.lanczosTable.data(), LanczosOrderOfInterpolation(settings.interpolation), kLanczosTableLength);
  return true;
}

bool Align2::MatchImage(ImageContext* context, CImgData* image, const uint16_t* pixels, int index, ALIGN_REFERENCE& ref,
                        ALIGN_IMAGE_RESULT* result) {
  *result = ALIGN_IMAGE_RESULT{};
  ExtractedStarList stars;
  // There is no second downsample attempt here, unlike for the reference; too few stars at its
  // factor end the match.
  BrightStars(context, image, index, pixels, ref.width, ref.height, ref.downsample, starCount, &stars);
  result->stars = static_cast<int>(stars.size());
  if (static_cast<int>(stars.size()) < minStars) {
    Status("Align2: [%i] stars returned; [%i] are required", static_cast<int>(stars.size()), minStars);
    return false;
  }
  PolygonList polygons;
  GeneratePolygons(stars, polygons);
  if (static_cast<int>(polygons.size()) < minPolygons) {
    Status("Align2: [%i] polygons returned; [%i] are required", static_cast<int>(polygons.size()), minPolygons);
    return false;
  }
  ThinPolygons(polygons);
  std::vector<POLYGON_MATCH> matches;
  for (const auto& polygon : polygons) FindPolygonMatches(ref.index, *polygon, matches);
  // Whole-number division: a width of 4001 gives the centre 2000. MapStarsToReference must use the
  // same centre, or the transform found here would put the stars elsewhere.
  const double cx = ref.width / 2, cy = ref.height / 2;
  if (!SelectBestMatch(matches, stars, ref.View(), cx, cy, &result->transform)) return false;
  const double degrees = std::abs(result->transform.theta * 180.0 / std::numbers::pi);
  // A turn within 30 degrees of a half turn counts as flipped, in either direction: -175 does, 140
  // does not.
  result->flipped = degrees >= 150 && degrees <= 210;
  return true;
}

// Without a correction, writes each star's grid position. With one, looks up the offset at that
// grid position, subtracts it from the position in the image, maps the result and writes the
// corrected position. The uncorrected call must therefore come first. The star's own x and y stay
// unchanged, so repeated calls do not add up.
void MapStarsToReference(ExtractedStarList& stars, const ALIGN_TRANSFORM& transform, int width, int height,
                         const DistCorr* correction) {
  const double cx = width / 2, cy = height / 2;
  for (EXTRACTED_STAR& s : stars) {
    double px = s.x, py = s.y;
    if (correction != nullptr) {
      float dx = 0, dy = 0;
      correction->Lookup(std::trunc(align_star::GridX(s)), std::trunc(align_star::GridY(s)), &dx, &dy);
      px -= dx;
      py -= dy;
    }
    double qx = 0, qy = 0;
    MapPointToReference(transform, px, py, cx, cy, &qx, &qy);
    if (correction != nullptr) {
      align_star::CorrectedX(s) = qx;
      align_star::CorrectedY(s) = qy;
    } else {
      align_star::GridX(s) = qx;
      align_star::GridY(s) = qy;
    }
  }
}

void Align2::BuildDistortionCorrection(ImageContext* context, CImgData* image, const uint16_t* pixels, int index,
                                       ALIGN_REFERENCE& ref, const ALIGN_IMAGE_RESULT& result,
                                       DistCorr& corrected) const {
  ExtractedStarList stars;
  AllStars(context, image, index, pixels, &stars);
  MapStarsToReference(stars, result.transform, ref.width, ref.height, nullptr);
  StarBucketGrid grid;  // writes the stars' neighbour signatures
  // Needs the grid positions written just above. The grid itself is not searched here; matches are
  // looked up in the reference's grid, built with the same cell size.
  grid.Build(stars, ref.width, ref.height, kCellSize);
  DistCorr first;
  // The first pass pairs stars by their plain mapped positions and fits a rough model. The second
  // moves the stars by that model, pairs them again and fits the final one.
  for (int pass = 0; pass < 2; ++pass) {
    DistCorr& model = pass == 0 ? first : corrected;
    model.Init();
    if (pass == 1) MapStarsToReference(stars, result.transform, ref.width, ref.height, &first);
    model.SetImageSize(ref.width, ref.height);
    for (const EXTRACTED_STAR& star : stars) {
      if (star.refineX != 0) continue;  // saturated
      double px = 0, py = 0;
      if (!ref.allGrid.FindMatch(pass == 1, star, &px, &py)) continue;
      double rx = 0, ry = 0;
      RefinePeak(ref.pixels, ref.width, ref.height, static_cast<int>(px), static_cast<int>(py), &rx, &ry);
      // Both passes fit from the uncorrected grid position to the refined reference peak. The
      // second model is thus a complete correction that replaces the first, not an addition to it.
      model.AddPair({align_star::GridX(star), align_star::GridY(star), 0.0}, {rx, ry, 0.0});
    }
    model.Split();
    model.Fit();
    model.BuildGrid(result.flipped, 32);
  }
}

void Align2::ResampleImage(CImgData* image, uint16_t* pixels, const ALIGN_REFERENCE& ref,
                           const ALIGN_IMAGE_RESULT& result, const DistCorr* correction) const {
  ComputePass* pass = image->GetComputePass();
  pass->SetLayerPixels(image->GetGlobalBuffer(), kLayerIn, pixels);
  TRANSFORM_OPTIONS options;
  options.flipCorrection = result.flipped;
  options.cpuSlices = 1;
  options.interpolationTable = ref.lanczosTable.data();
  options.tableLength = static_cast<int32_t>(ref.lanczosTable.size());
  // The options point to this local struct, and it points into the correction's arrays, so both
  // must live until TransformLayer returns. Without offset arrays the image is resampled by the
  // transform alone.
  DISTORTION_GRID grid;
  if (correction != nullptr && correction->Dx() != nullptr) {
    correction->GetGridSize(&grid.a, &grid.b, &grid.step);
    grid.dx = correction->Dx();
    grid.dy = correction->Dy();
    options.distortion = &grid;
  }
  // The transform leads from the image to the reference, and TransformLayer is given its values
  // with the opposite sign: a dx of 12.5 is passed as -12.5.
  image->TransformLayer(settings.interpolation, kLayerIn, kLayerOut, ref.width, ref.height, -result.transform.dx,
                        -result.transform.dy, -result.transform.theta, kLanczosDampingThreshold, options);
  const ComputeLayer* out = pass->FindLayer(image->GetGlobalBuffer(), kLayerOut, false, nullptr);
  if (out != nullptr && out->m_pPixels != nullptr) {
    // Copies two bytes for each pixel back over the input. This must precede the releases below,
    // since out belongs to the output layer. If there is no output, the pixels stay as they were.
    std::memcpy(pixels, out->m_pPixels, static_cast<size_t>(ref.width) * static_cast<size_t>(ref.height) * 2);
  }
  pass->ReleaseLayerById(kLayerIn);
  pass->ReleaseLayerById(kLayerOut);
}

bool Align2::AlignImage(ImageContext* context, CImgData* image, uint16_t* pixels, int index, ALIGN_REFERENCE& ref,
                        ALIGN_IMAGE_RESULT* result) {
  // The return value is the reverse of MatchImage's: true means no match was found and the pixels
  // are untouched, false means the image was passed on to resampling.
  if (!MatchImage(context, image, pixels, index, ref, result)) return true;
  if (settings.distortion == 1) {
    DistCorr correction;
    BuildDistortionCorrection(context, image, pixels, index, ref, *result, correction);
    ResampleImage(image, pixels, ref, *result, &correction);
  } else {
    ResampleImage(image, pixels, ref, *result, nullptr);
  }
  return false;
}

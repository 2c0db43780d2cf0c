// Per-image detection of the Z.A.Z.O. search.
#include "tracking/fast_object_detection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "core/observatory_info.h"
#include "image/aperture_photometry.h"
#include "image/aperture_settings.h"
#include "image/img_data.h"
#include "image/settings_sky_bkgnd.h"
#include "image/wcs_solution.h"
#include "tracking/fast_search_host.h"
#include "tracking/fast_streak_scan.h"
#include "tracking/fast_track_linking.h"

namespace {

// Builds one image's object list by scanning its streak image, then refining, joining, locating,
// measuring and filtering what was found. DetectFastObjects drives the steps, and their order
// matters because each reads fields that earlier ones wrote into the shared FAST_OBJECT records.
// The streak images and the median stack come from the first image, while centres, photometry and
// signatures use the current image's own pixels. Filtering only takes pointers out of the list;
// the records stay in params.objectStore.
constexpr int kFastRefineBox = 7;
// The time over which the angles between end points are taken; it does not change the angle.
constexpr double kFastAngleSeconds = 100.0;

// The streak image of image `index` at threshold factor sigma, on the first image's pass; null
// when a launch failed.
const uint16_t* MakeFastStreakImage(CImgData& first, int index, float sigma) {
  ComputePass* pass = first.GetComputePass();
  GpuContext* context = first.GetGlobalBuffer();
  // The error is read after each launch, so one left from earlier work would be taken for a
  // failure of this one.
  pass->SetError(COMPUTE_OK);
  pass->StreakImage1(kFastStreakLayerRaw, index, sigma);
  if (pass->GetError() != COMPUTE_OK) return nullptr;
  // Reads the raw layer that StreakImage1 has just filled, so it can only run second.
  pass->StreakImage2(kFastStreakLayerRaw, kFastStreakLayer);
  if (pass->GetError() != COMPUTE_OK) return nullptr;
  const ComputeLayer* layer = pass->FindLayer(context, kFastStreakLayer, false, nullptr);
  return layer != nullptr ? layer->m_pPixels : nullptr;
}

// Aperture SNR and sky median at every object's centre.
void MeasureFastObjectsSnr(FastObjectList& list, const uint16_t* pixels, int width, int height,
                           const OBSERVATORY_INFO& observatory) {
  APERTURE_SETTINGS aperture;
  InitApertureSettings(&aperture);
  SETTINGS_SKY_BKGND sky;
  InitSkyBkgndSettings(&sky);
  for (FAST_OBJECT* object : list) {
    APERTURE_RESULT result{};
    // The photometry takes pixel centres at i + 0.5; object centres are pixel indices.
    MeasureCircularAperture(pixels, aperture, observatory, sky, width, height, object->x + 0.5,
                            object->y + 0.5, &result, 0);
    object->snr = result.snr;
    object->skyLevel = result.skyMedian;
  }
}

}  // namespace

std::array<double, 2> FastPixelToSky(const WCS_SOLUTION& wcs, double x, double y) {
  return WcsPixelToSky(wcs, x + 1.0, y + 1.0);
}

void SetFastObjectSky(FAST_OBJECT& object, const WCS_SOLUTION* wcs) {
  if (wcs == nullptr) {
    object.ra = object.dec = object.pa1 = object.pa2 = 0.0;
    return;
  }
  const auto centre = FastPixelToSky(*wcs, object.x, object.y);
  object.ra = centre[0];
  object.dec = centre[1];
  const auto end1 = FastPixelToSky(*wcs, object.x1, object.y1);
  const auto end2 = FastPixelToSky(*wcs, object.x2, object.y2);
  double speed = 0.0;
  // The same two end points are passed in both orders to get the angle each way; the speed is not
  // used.
  FastSpeedAndPA(&speed, &object.pa1, end1[0], end1[1], end2[0], end2[1], kFastAngleSeconds);
  FastSpeedAndPA(&speed, &object.pa2, end2[0], end2[1], end1[0], end1[1], kFastAngleSeconds);
}

void RefineFastObjectCentre(FAST_OBJECT& object, const uint16_t* pixels, int width, int height) {
  // RefineFastCentre truncates its start, so rounding first makes 10.6 start at pixel 11 instead
  // of 10.
  object.x = double(std::lround(object.x));
  object.y = double(std::lround(object.y));
  RefineFastCentre(&object.x, &object.y, pixels, width, height);
}

void RefineFastCentre(double* cx, double* cy, const uint16_t* pixels, int width, int height) {
  int x = int(*cx), y = int(*cy);
  // Moves x and y to the centroid; the box measurement starts there, and they are the result if it
  // measures nothing.
  CentroidStar(pixels, width, height, &x, &y);
  STAR_MEASUREMENT measured{};
  bool fitted = false;
  if (MeasureStarInBox(pixels, width, height, x, y, kFastRefineBox, &measured, &fitted) > 0) {
    // The measurement gives pixel centres at i + 0.5; object centres are pixel indices.
    *cx = measured.x - 0.5;
    *cy = measured.y - 0.5;
  } else {
    *cx = x;
    *cy = y;
  }
}

void DetectFastObjects(FAST_SEARCH_PARAMS& params, FastSearchHost& host, FastStreakScan& scan) {
  // Appended before any check, so an image that cannot be searched still gets an empty list and
  // list index stays equal to image index.
  FastObjectList& list = params.objectLists.emplace_back();
  CImgData* first = host.GetImage(0);
  CImgData* image = host.GetImage(params.currentImage);
  if (first == nullptr || image == nullptr || image->GetPixels() == nullptr ||
      first->GetComputePass() == nullptr || first->GetGlobalBuffer() == nullptr)
    return;
  const int w = params.width, h = params.height;
  // The steps below index the pixels with params.width and params.height, so another image size
  // would address wrong pixels.
  if (image->GetWidth() != w || image->GetHeight() != h) return;
  const uint16_t* pixels = image->GetPixels();

  first->PrepareComputePass(nullptr);
  // The lambda is called again with a higher sigma while the scan finds too many objects,
  // replacing the streak layers each time.
  ScanFastStreaksWithinDensity(
      params, scan,
      [&](float sigma) { return MakeFastStreakImage(*first, params.currentImage, sigma); }, pixels,
      list);
  if (list.empty()) return;

  // Longer streaks keep the midpoint of their end points; only compact objects are moved onto a
  // star centroid.
  for (FAST_OBJECT* object : list)
    if (IsFastObjectCompact(*object)) RefineFastObjectCentre(*object, pixels, w, h);
  // Joining changes end points and centres, so it comes before the sky positions and the
  // photometry.
  JoinFastPieces(params, pixels, list);
  const WCS_SOLUTION* wcs = first->HasWCS() ? first->GetWCS() : nullptr;
  for (FAST_OBJECT* object : list) SetFastObjectSky(*object, wcs);

  OBSERVATORY_INFO observatory{};
  if (const OBSERVATORY_INFO* active = host.GetObservatory()) observatory = *active;
  MeasureFastObjectsSnr(list, pixels, w, h, observatory);
  // Counts pixels above skyLevel, which MeasureFastObjectsSnr has just set.
  for (FAST_OBJECT* object : list) ComputeFastSignature(*object, pixels, w, h);
  std::erase_if(list, [&](const FAST_OBJECT* o) { return o->snr < params.minSNR; });

  const uint16_t* median = first->GetMedianStack();
  const double threshold = first->GetThreshold();
  // Without a median stack the count is 0, so the filter below drops nothing.
  for (FAST_OBJECT* object : list)
    object->brightCount = median != nullptr ? CountFastBrightPixels(*object, median, w, h, threshold) : 0;
  // The box holds 25 pixels: 21 bright ones keep the object, 22 remove it.
  std::erase_if(list, [](const FAST_OBJECT* o) { return o->brightCount > kFastStaticStarPixels; });
}

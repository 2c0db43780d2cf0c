// Normalise, hot pixels, rows and columns, inversion.
#include "processing/calibration_post_steps.h"

#include <algorithm>
#include <cstring>

#include "image/img_data.h"
#include "processing/calibrate_images.h"
#include "processing/calibration_host.h"
#include "processing/hot_pixels.h"
#include "processing/line_fixer.h"
#include "processing/settings_line_fixer.h"

namespace {

// Negative dimensions count as 0 instead of wrapping to a huge size_t, and the casts come before
// the product: 50000 x 50000 is 2.5e9, more than a 32-bit int holds.
size_t PlaneSize(const CImgData& image) {
  return static_cast<size_t>(std::max(image.GetWidth(), 0)) * static_cast<size_t>(std::max(image.GetHeight(), 0));
}

// Calls step(image, index) for every loaded image with pixels, until an abort is requested.
template <typename Step>
void ForEachCalibrationImage(CalibrationHost& host, Step step) {
  const int count = host.GetImageCount();
  for (int i = 0; i < count; ++i) {
    // Tested between images only, so an image whose step has begun is finished and never left half
    // processed by an abort.
    if (host.IsAbortRequested()) return;
    CImgData* image = host.GetImage(i);
    if (image == nullptr || image->GetPixels() == nullptr) continue;
    step(*image, i, count);
  }
}

}  // namespace

void SetCalibrationThresholds(CImgData& reference) {
  reference.SetThreshold(kCalibrationThreshold);
  reference.SetMinThreshold(kCalibrationMinThreshold);
  reference.SetSensitivity(kCalibrationSensitivity);
}

// Taken by value, so that sorting does not disturb the caller's list. For {400, 100, 300, 200} the
// sorted index 4 / 2 = 2 gives 300.
double NormaliseTarget(std::vector<double> medians) {
  if (medians.empty()) return 0;
  std::sort(medians.begin(), medians.end());
  return medians[medians.size() / 2];
}

// Two passes are needed because the target depends on all the medians; no image is rescaled until
// the first pass is over. Images without pixels add no median and so do not pull the target.
void NormaliseImages(CalibrationHost& host) {
  if (host.IsAbortRequested()) return;
  const int count = host.GetImageCount();
  host.SetProgressStatus(0, count, "Normalizing image");
  std::vector<double> medians;
  ForEachCalibrationImage(host, [&](CImgData& image, int i, int n) {
    double median = 0;
    image.ComputeBackgroundMedian(&median);
    medians.push_back(median);
    host.SetProgressStatus(i, n, "Computing background level");
  });
  // An abort during the first pass leaves medians for only some of the images. Leaving here keeps
  // a target from that subset from being applied.
  if (host.IsAbortRequested()) return;
  const double target = NormaliseTarget(medians);
  ForEachCalibrationImage(host, [&](CImgData& image, int i, int n) {
    image.NormaliseToBackground(true, target);
    host.SetProgressStatus(i, n, "Normalizing image");
  });
}

void FixHotPixels(CalibrationHost& host) {
  if (host.IsAbortRequested()) return;
  CImgData* reference = host.GetImage(0);
  if (reference == nullptr) return;
  host.SetProgressText("Identifying hot pixels...");
  SetCalibrationThresholds(*reference);
  const int width = reference->GetWidth(), height = reference->GetHeight();
  const uint16_t* median = reference->GetMedianStack();
  // Without a median stack there is no map, and the step ends before an image has been changed.
  if (median == nullptr) return;
  // One entry per pixel of image 0. The map is built once and shared, so the same positions are
  // repaired in each image.
  std::vector<int16_t> map(PlaneSize(*reference), 0);
  FindHotPixels(median, width, height, map.data(), true);
  ForEachCalibrationImage(host, [&](CImgData& image, int i, int n) {
    // The map's positions hold only for the reference size, and a larger image would index past
    // its end. The return leaves just this lambda, so the loop goes on with the next image.
    if (image.GetWidth() != width || image.GetHeight() != height) return;
    // The four-argument overload that works on one pixel buffer, not a recursive call of this
    // function.
    FixHotPixels(image.GetPixels(), width, height, map.data());
    host.SetProgressStatus(i, n, "Fixing hot pixels");
  });
}

void FixRowsColumns(CalibrationHost& host) {
  if (host.IsAbortRequested()) return;
  CImgData* reference = host.GetImage(0);
  if (reference == nullptr) return;
  host.SetProgressText("Fixing rows/columns...");
  SETTINGS_LINE_FIXER settings;
  ReadLineFixerSettings(&settings);
  SetCalibrationThresholds(*reference);
  // Declared outside the loop so that their storage is reused from image to image.
  std::vector<uint16_t> work, output;
  ForEachCalibrationImage(host, [&](CImgData& image, int i, int n) {
    const size_t size = PlaneSize(image);
    work.assign(image.GetPixels(), image.GetPixels() + size);
    // Cleared for each image, so that nothing of the previous one remains where the line fixer
    // might not write.
    output.assign(size, 0);
    RunLineFixer(settings, work.data(), output.data(), image.GetWidth(), image.GetHeight());
    // The fixer works from a copy into a separate buffer, and the image is overwritten only once
    // its result is complete.
    std::memcpy(image.GetPixels(), output.data(), size * sizeof(uint16_t));
    host.SetProgressStatus(i, n, "Fixing rows/columns...");
  });
}

void InvertImages(CalibrationHost& host) {
  if (host.IsAbortRequested()) return;
  CImgData* reference = host.GetImage(0);
  if (reference == nullptr) return;
  host.SetProgressText("Inverting pixels...");
  SetCalibrationThresholds(*reference);
  ForEachCalibrationImage(host, [&](CImgData& image, int i, int n) {
    uint16_t* pixels = image.GetPixels();
    // In place: 0 becomes 65535 and 1000 becomes 64535, and a second run restores the original.
    // The subtraction is done in int and stays within 0..65535, so the cast loses nothing.
    std::transform(pixels, pixels + PlaneSize(image), pixels, [](uint16_t v) { return static_cast<uint16_t>(65535 - v); });
    host.SetProgressStatus(i, n, "Inverting pixels...");
  });
}

// A pass of mutual-event photometry over images: both objects followed by peak climbing from
// image to image, the sky level of the drawn region (moved with the target), the target measured
// at that fixed level and the reference through its own sky ring. Runs on a worker; the abort
// flag is read before every image.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/observatory_info.h"
#include "image/aperture_settings.h"
#include "image/settings_sky_bkgnd.h"
#include "photometry/phemu_measure.h"

// The pixels and facts of one loaded image; pixels null when the image does not exist.
struct PhemuImage {
  const uint16_t* pixels = nullptr;
  int width = 0, height = 0;
  double time = 0;      // UNIX seconds
  double exposure = 0;  // seconds
};

// Where an object was set and where it is now (whole pixels).
struct PhemuTrack {
  int32_t startX = 0, startY = 0, currentX = 0, currentY = 0;
};

struct PhemuObjects {
  PhemuTrack target, reference;
};

struct PhemuPassSettings {
  APERTURE_SETTINGS aperture{};
  OBSERVATORY_INFO observatory{};
  SETTINGS_SKY_BKGND sky{};
  PhemuRegion skyRegion;
  int searchRadius = 10;
};

// Measures image `index` from the objects' current positions, moving them on; false (nothing
// measured) when the abort flag is set or the image does not exist.
bool MeasurePhemuImage(const PhemuImage& image, int index, const PhemuPassSettings& settings,
                       const std::atomic<bool>& abort, PhemuObjects* objects, PhemuResultRow* row);

// Told of every measured image: its row, the objects as tracked there and the image (worker thread).
using PhemuMeasuredFn =
    std::function<void(const PhemuResultRow& row, const PhemuObjects& objects, const PhemuImage& image)>;

// The first pass over images 0 .. count - 1 from the set locations: the target's image, then the
// earlier images nearest first, then the later ones, each run starting again from the set
// locations. Rows are appended in that order; *first and *last receive the objects as they were
// reached at image 0 and at the last image.
void RunPhemuFirstPass(const std::function<PhemuImage(int)>& image, int count, int targetImage,
                       const PhemuObjects& set, const PhemuPassSettings& settings, const std::atomic<bool>& abort,
                       std::vector<PhemuResultRow>* rows, PhemuObjects* first, PhemuObjects* last,
                       const PhemuMeasuredFn& measured = {});

// A pass over a batch of images 0 .. count - 1 loaded beside the earlier ones: direction -1 from
// the last image to the first, +1 from the first to the last, the objects continuing from
// *objects (the records of the nearest image measured before), which receive where they ended.
void RunPhemuBatchPass(const std::function<PhemuImage(int)>& image, int count, int direction,
                       const PhemuPassSettings& settings, const std::atomic<bool>& abort, PhemuObjects* objects,
                       std::vector<PhemuResultRow>* rows, const PhemuMeasuredFn& measured = {});

// Injection and removal of synthetic moving test targets: a grid of Moffat-profile stamps whose
// peak follows the local sky noise and a chosen signal-to-noise ratio, at their grid points at the
// middle of the series and displaced in each image along the chosen motion, optionally smeared
// into streaks. A removal list keeps the pixels each stamp replaced, so the targets can be taken
// out again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/settings_sky_bkgnd.h"
#include "image/sky_ring.h"
#include "tracking/test_target_settings.h"

class CImgData;

constexpr int kTargetStampRadius = 15;
constexpr int kTargetStampSize = 2 * kTargetStampRadius + 1;
// Moffat profile of the stamps: its exponent, and FWHM = kMoffatFwhmPerAlpha x alpha.
constexpr double kMoffatBeta = 4.765;
constexpr double kMoffatFwhmPerAlpha = 0.7914008354475279;

// What is needed to take one target out again.
struct TEST_TARGET_RECORD {
  uint16_t patch[kTargetStampSize][kTargetStampSize];  // [r][c]: pixel (x - 15 + c, y - 15 + r) before the stamp
  int32_t x = -1;  // centre of the target's last stamp; -1 while none was drawn
  int32_t y = -1;
};

// One entry per loaded image, in the order of the image vector; targets row by row, x fastest.
using TEST_TARGET_LIST = std::vector<std::vector<TEST_TARGET_RECORD>>;

// How the local sky round a target is measured: the ring options of the sky-background settings
// and whether outliers are clipped.
struct TARGET_SKY_OPTIONS {
  SKY_RING_OPTIONS ring;
  bool clipOutliers = false;
};

// The ring and clipping choices of the sky-background settings.
TARGET_SKY_OPTIONS TargetSkyOptionsFrom(const SETTINGS_SKY_BKGND& settings);

// Receives each time-stamped status line.
using TargetStatusFn = std::function<void(const std::string&)>;

// The targets' motion in seconds per pixel along x and y. Needs the first and last images and a
// plate solution of the first; false with a status line otherwise.
bool GetTestTargetRates(const std::vector<CImgData*>& images, const TEST_TARGET_SETTINGS& settings, double* rateX,
                        double* rateY, const TargetStatusFn& status);
// Injects the grid into every loaded image; with a list, first rebuilds it (one entry per image)
// and records what each stamp replaced. False when the rates fail (no image is changed then).
bool TestTarget(const std::vector<CImgData*>& images, TEST_TARGET_LIST* list, const TEST_TARGET_SETTINGS& settings,
                const TARGET_SKY_OPTIONS& sky, const TargetStatusFn& status);
// The injection run: the built-in defaults, replaced by the settings file when it loads, then by
// the option fields when options are given; injects without a removal list.
bool InjectTestTargets(const std::vector<CImgData*>& images, const TEST_TARGET_OPTIONS* options,
                       const TARGET_SKY_OPTIONS& sky, const TargetStatusFn& status);
// Puts back the saved pixels of every drawn target of every image, the last drawn first, so
// overlapping stamps also come out cleanly. The list is not changed.
void RemoveTestTargets(const std::vector<CImgData*>& images, const TEST_TARGET_LIST* list);

// One stamp centred on (trunc(x + 0.5), trunc(y + 0.5)) into `pixels`, reading the sky and the
// background from `source` (the same plane, or an unchanged copy for streaks); both width x height.
// Each pixel keeps the larger of its value and the stamped one. With a record, the centre and the
// replaced pixels are stored in it. fwhmPixels 0 leaves the pixels unchanged.
void DrawTargetStamp(const uint16_t* source, uint16_t* pixels, int width, int height, double x, double y,
                     double snr, double fwhmPixels, const TARGET_SKY_OPTIONS& sky, TEST_TARGET_RECORD* record);

// Synthetic test targets: motion rates, the Moffat stamps, injection of the grid and removal.
#include "tracking/test_target.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/gpu_context.h"
#include "image/img_data.h"
#include "image/value_list_stats.h"
#include "tracking/motion_rate_grid.h"

namespace {

// Adds a grid of synthetic point sources or streaks to a series of images, and can undo that from
// saved pixels. TestTarget gets the motion in seconds per pixel from GetTestTargetRates, places
// the grid for the mid-time of the series and shifts it in each image by elapsed time divided by
// rate. DrawTarget splits a target into stamps, and DrawTargetStamp scales each stamp to the sky
// around it. RemoveTestTargets needs the list that TestTarget filled, with the images in the same
// order. Pixels are edited in place, so both end by refreshing the image buffer.
constexpr int kSkyInnerRadius = 6;

// The grid's top-left target at the middle of the series, pixels.
double GridOrigin(double pctOffset, int size, int count, int spacing) {
  // With size 1000, 10 targets 20 pixels apart and offset 0, the first target lies at 500 - 90 =
  // 410 and the last at 590. An offset of 50 percent moves both by 250 pixels.
  return pctOffset / 100.0 * (size / 2.0) + size / 2.0 - (count - 1) * static_cast<double>(spacing) / 2.0;
}

// Displacement along one axis over dt seconds at rate seconds per pixel; 0 for a rate of 0.
double Displacement(double dt, double rate) { return rate == 0 ? 0.0 : dt / rate; }

// The target's stamps: one, or one per pixel of the streak extent (ex, ey) along it.
void DrawTarget(const uint16_t* source, uint16_t* pixels, int width, int height, double x, double y, double ex,
                double ey, const TEST_TARGET_SETTINGS& s, double fwhmPixels, const TARGET_SKY_OPTIONS& sky,
                TEST_TARGET_RECORD* record) {
  const double d = std::hypot(ex, ey);
  // An extent of (3, 4) has length 5 and gives five stamps at fractions 0, 0.2 .. 0.8, one pixel
  // apart. A zero extent still gives one stamp, at (x, y) itself.
  const int n = std::max(1, static_cast<int>(d + 0.5));
  for (int i = 0; i < n; ++i) {
    const double f = d > 0 ? i / d : 0.0;
    DrawTargetStamp(source, pixels, width, height, x + f * ex, y + f * ey, s.Target_SNR, fwhmPixels, sky, record);
  }
}

void RefreshBuffer(const CImgData& image) {
  if (GpuContext* context = image.GetGlobalBuffer()) context->RefreshGlobalBuffer();
}

}  // namespace

TARGET_SKY_OPTIONS TargetSkyOptionsFrom(const SETTINGS_SKY_BKGND& settings) {
  TARGET_SKY_OPTIONS options;
  options.ring.bExclude = settings.bExclude != 0;
  options.ring.bQuads = settings.bQuads != 0;
  options.ring.nQuadChoice = settings.nQuadChoice;
  options.clipOutliers = settings.bOutlier != 0;
  return options;
}

bool GetTestTargetRates(const std::vector<CImgData*>& images, const TEST_TARGET_SETTINGS& s, double* rateX,
                        double* rateY, const TargetStatusFn& status) {
  const CImgData* first = images.empty() ? nullptr : images.front();
  const CImgData* last = images.empty() ? nullptr : images.back();
  // An empty vector ends here too. TestTarget dereferences the first and last image after a true
  // result, so both null checks must stay ahead of it.
  if (first == nullptr) {
    status("TestTarget: [failed] First image is NULL");
    return false;
  }
  if (last == nullptr) {
    status("TestTarget: [failed] Last image is NULL");
    return false;
  }
  // This applies to pixel movement as well, because the check comes before the choice of motion
  // type.
  if (!first->HasWCS()) {
    status("TestTarget: [failed] First image lacks WCS information; please plate solve it.");
    return false;
  }
  if (s.Motion_Type != 0) {
    // The rate is time per pixel, not pixels per time: 100 pixels over 3600 s gives 36 s per
    // pixel. A negative pixel count gives a negative rate and so motion the other way. Zero is
    // handled apart to avoid the division.
    const double span = last->GetObsTime() - first->GetObsTime();
    *rateX = s.Pixels_X == 0 ? kNoMotionRate : span / s.Pixels_X;
    *rateY = s.Pixels_Y == 0 ? kNoMotionRate : span / s.Pixels_Y;
  } else {
    first->MotionToPixelRates(s.Speed, s.PA, rateX, rateY);
  }
  return true;
}

void DrawTargetStamp(const uint16_t* source, uint16_t* pixels, int width, int height, double x, double y,
                     double snr, double fwhmPixels, const TARGET_SKY_OPTIONS& sky, TEST_TARGET_RECORD* record) {
  ValueList ring;
  CollectAnnulusPixels(source, width, height, static_cast<int>(x), static_cast<int>(y), kSkyInnerRadius,
                       kTargetStampRadius, &ring, sky.ring);
  if (sky.clipOutliers) ClipOutliersIQR(ring);
  double m = 0, sd = 0;
  ListMeanStdDev(ring, &m, &sd, true);
  // Solves the signal-to-noise ratio (P - low) / (high - low) for the peak P, then takes off the
  // mean because the profile is added to the background. With mean 1000, deviation 10 and ratio 3,
  // low is 980, high is 1020 and the amplitude is 980 + 120 - 1000 = 100. A ratio of 0.5 gives
  // amplitude 0 here.
  const double low = std::max(0.0, m - 2 * sd), high = m + 2 * sd;
  const double amplitude = low + snr * (high - low) - m;
  const double alpha = fwhmPixels / kMoffatFwhmPerAlpha;
  // A width of 0 would divide by zero in the profile. The loop still runs in that case, so a
  // record is filled even though nothing is drawn.
  const bool draws = std::isfinite(alpha) && alpha > 0;

  const int cx = static_cast<int>(x + 0.5), cy = static_cast<int>(y + 0.5);
  if (record != nullptr) {
    record->x = cx;
    record->y = cy;
  }
  for (int v = -kTargetStampRadius; v <= kTargetStampRadius; ++v) {
    const int py = cy + v;
    // Stamps may hang over the image edge. Their outside cells are skipped here and again in
    // RemoveTestTargets, so those patch entries are not used.
    if (py < 0 || py >= height) continue;
    for (int u = -kTargetStampRadius; u <= kTargetStampRadius; ++u) {
      const int px = cx + u;
      if (px < 0 || px >= width) continue;
      const size_t index = static_cast<size_t>(py) * width + px;
      // Must come before the write below. It saves from pixels rather than source, so where
      // targets overlap, a later patch contains the earlier target's stamp; this is why removal
      // runs backwards.
      if (record != nullptr) record->patch[v + kTargetStampRadius][u + kTargetStampRadius] = pixels[index];
      if (!draws) continue;
      // The profile falls to half the amplitude at half the FWHM from the centre: for an FWHM of 3
      // pixels, at 1.5 pixels.
      const double profile = amplitude / std::pow(1 + (u * u + v * v) / (alpha * alpha), kMoffatBeta);
      // Clamping comes before the cast, since converting a double outside the 16-bit range is
      // undefined. The fraction is dropped.
      const auto value = static_cast<uint16_t>(std::clamp(source[index] + profile, 0.0, 65535.0));
      pixels[index] = std::max(pixels[index], value);
    }
  }
}

bool TestTarget(const std::vector<CImgData*>& images, TEST_TARGET_LIST* list, const TEST_TARGET_SETTINGS& s,
                const TARGET_SKY_OPTIONS& sky, const TargetStatusFn& status) {
  // Sized before the rates are checked, so a failed run leaves empty entries instead of old
  // records. Images skipped below also keep an empty entry, which holds list and image indices in
  // step.
  if (list != nullptr) list->assign(images.size(), {});
  double rateX = 0, rateY = 0;
  if (!GetTestTargetRates(images, s, &rateX, &rateY, status)) return false;
  const CImgData& first = *images.front();
  // The first image's size is applied to the whole series, so the images must share it.
  const int width = first.GetWidth(), height = first.GetHeight();
  // Measuring from the middle spreads the motion evenly: a total of 100 pixels puts the first
  // image at -50 and the last at +50.
  const double mid = (first.GetObsTime() + images.back()->GetObsTime()) / 2;
  const double fwhm = s.Unit_Pixels_FWHM != 0 ? s.Target_FWHM : s.Target_FWHM / first.GetPixelScale();
  const double x0 = GridOrigin(s.Pct_Offset_X, width, s.Num_Tgts_X, s.Spacing_X);
  const double y0 = GridOrigin(s.Pct_Offset_Y, height, s.Num_Tgts_Y, s.Spacing_Y);
  const int count = static_cast<int>(images.size());
  for (int i = 0; i < count; ++i) {
    status("TestTarget: Processing image... [" + std::to_string(i + 1) + "/" + std::to_string(count) + "]");
    CImgData* image = images[static_cast<size_t>(i)];
    if (image == nullptr || image->GetPixels() == nullptr) continue;
    const double dt = image->GetObsTime() - mid;
    const double dx = Displacement(dt, rateX), dy = Displacement(dt, rateY);
    std::vector<TEST_TARGET_RECORD>* records = nullptr;
    if (list != nullptr) {
      records = &(*list)[static_cast<size_t>(i)];
      // The counts are held at 0 or more because a negative one would turn into a huge size_t.
      records->assign(static_cast<size_t>(std::max(0, s.Num_Tgts_X)) * std::max(0, s.Num_Tgts_Y), {});
    }
    uint16_t* pixels = image->GetPixels();
    std::vector<uint16_t> background;
    double ex = 0, ey = 0;
    if (s.Simulate_Streak == 1) {
      ex = Displacement(image->GetExposure(), rateX);
      ey = Displacement(image->GetExposure(), rateY);
      // A streak's stamps lie about one pixel apart and overlap heavily. Reading from this
      // untouched copy keeps them from adding up: over a background of 1000, two stamps worth 100
      // at the same pixel give 1100, not 1200.
      background.assign(pixels, pixels + static_cast<size_t>(width) * height);
    }
    const uint16_t* source = background.empty() ? pixels : background.data();
    for (int j = 0; j < s.Num_Tgts_Y; ++j) {
      for (int c = 0; c < s.Num_Tgts_X; ++c) {
        TEST_TARGET_RECORD* record = records ? &(*records)[static_cast<size_t>(j) * s.Num_Tgts_X + c] : nullptr;
        DrawTarget(source, pixels, width, height, x0 + c * s.Spacing_X + dx, y0 + j * s.Spacing_Y + dy, ex, ey, s,
                   fwhm, sky, record);
      }
    }
  }
  RefreshBuffer(first);
  status("TestTarget: Completed");
  return true;
}

bool InjectTestTargets(const std::vector<CImgData*>& images, const TEST_TARGET_OPTIONS* options,
                       const TARGET_SKY_OPTIONS& sky, const TargetStatusFn& status) {
  TEST_TARGET_SETTINGS settings;
  // A failed load leaves the record untouched, so the defaults must be in place first; otherwise
  // the run would use uninitialised values.
  ResetTestTargetSettings(settings);
  LoadTestTargetSettings(settings);
  if (options != nullptr) ApplyTestTargetOptions(*options, settings);
  return TestTarget(images, nullptr, settings, sky, status);
}

void RemoveTestTargets(const std::vector<CImgData*>& images, const TEST_TARGET_LIST* list) {
  if (list == nullptr || images.empty() || images.front() == nullptr) return;
  const int width = images.front()->GetWidth(), height = images.front()->GetHeight();
  // The shorter of the two lengths bounds the loop, so a list and an image vector of different
  // sizes do not run past either end.
  const size_t entries = std::min(list->size(), images.size());
  for (size_t i = 0; i < entries; ++i) {
    CImgData* image = images[i];
    if (image == nullptr || image->GetPixels() == nullptr) continue;
    uint16_t* pixels = image->GetPixels();
    const std::vector<TEST_TARGET_RECORD>& records = (*list)[i];
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
      if (record->x == -1 || record->y == -1) continue;
      for (int r = 0; r < kTargetStampSize; ++r) {
        const int py = record->y - kTargetStampRadius + r;
        if (py < 0 || py >= height) continue;
        for (int c = 0; c < kTargetStampSize; ++c) {
          const int px = record->x - kTargetStampRadius + c;
          if (px >= 0 && px < width) pixels[static_cast<size_t>(py) * width + px] = record->patch[r][c];
        }
      }
    }
  }
  RefreshBuffer(*images.front());
}

// Times and positions of the loaded images for Z.A.Z.O. tracks.
#include "tracking/fast_track_positions.h"

#include <cmath>

#include "image/img_data.h"
#include "tracking/fast_object_detection.h"
#include "tracking/fast_search_host.h"

// Turns extrapolated positions into whole pixels and links image indices to times and sky
// coordinates through the host. Prediction looks up the time of the hit's image and leaves the
// arithmetic to ExtrapolateFastHit, which needs no host. The lookups check for an absent image and
// report it by a fallback value or false. The cast truncates toward zero, so 12.5 becomes 13 and
// -1.2 becomes 0.
int RoundFastPosition(double value) { return int(value + 0.5); }

void ExtrapolateFastHit(const FAST_TRACK& track, int hit, double hitTime, double time, double motionX, double motionY,
                        int* x, int* y) {
  // Positive when the target time is before the hit, hence the subtraction below. A hit at x 100
  // moving 0.5 pixels per second is at 130 sixty seconds later: 100 - 0.5 * -60.
  const double dt = hitTime - time;
  *x = RoundFastPosition(track.hitX[hit] - motionX * dt);
  *y = RoundFastPosition(track.hitY[hit] - motionY * dt);
}

bool PredictFastTrackPosition(const FAST_TRACK& track, int hit, int* x, int* y, double time, double motionX,
                              double motionY, FastSearchHost& host) {
  *x = *y = 0;
  // This guards the array bounds only; the caller has to pass a hit the track really has.
  if (hit < 0 || hit >= kFastTrackMaxHits) return false;
  const CImgData* image = host.GetImage(track.hitImage[hit]);
  if (image == nullptr) return false;
  ExtrapolateFastHit(track, hit, image->GetObsTime(), time, motionX, motionY, x, y);
  return true;
}

int FindImageNearestTime(double time, FastSearchHost& host) {
  int best = -1;
  double bestDistance = 0.0;
  for (int k = 0; k < host.GetImageCount(); ++k) {
    const CImgData* image = host.GetImage(k);
    if (image == nullptr) continue;
    const double distance = std::fabs(image->GetObsTime() - time);
    // The test for best < 0 admits the first existing image at whatever distance; the strict
    // comparison then keeps the earlier index on a tie.
    if (best < 0 || distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  }
  return best;
}

namespace {

double FastMidTimeOf(const CImgData& image, const MID_EXPOSURE_RULE& rule) {
  double t = 0.0;
  // The same image fills both sides of the pair, so the host's rule is applied to a single
  // exposure.
  MidTimeOfPair(rule, &t, image.GetObsTime(), image.GetObsTime(), image.GetExposure(), image.GetExposure());
  return t;
}

}  // namespace

double GetMidTimeDifference(int a, int b, FastSearchHost& host) {
  const CImgData* imageA = host.GetImage(a);
  const CImgData* imageB = host.GetImage(b);
  if (imageA == nullptr || imageB == nullptr) return -1.0;
  if (a == b) return imageA->GetExposure();
  const MID_EXPOSURE_RULE rule = host.GetMidExposureRule();
  // Signed: negative when the mid-exposure of b comes before that of a.
  return FastMidTimeOf(*imageB, rule) - FastMidTimeOf(*imageA, rule);
}

std::array<double, 2> PixelToSkyForImage(int image, double x, double y, FastSearchHost& host) {
  const CImgData* own = host.GetImage(image);
  if (own == nullptr) return {0.0, 0.0};
  const CImgData* first = host.GetImage(0);
  // With the first image's solution the pixel is used unchanged, which presumes that both images
  // share one pixel grid.
  const CImgData* solved = own->HasWCS() ? own : (first != nullptr && first->HasWCS() ? first : nullptr);
  if (solved == nullptr) return {0.0, 0.0};
  return FastPixelToSky(*solved->GetWCS(), x, y);
}

bool GetImageTimeAndExposure(int image, double* time, double* exposure, FastSearchHost& host) {
  const CImgData* own = host.GetImage(image);
  *time = own != nullptr ? own->GetObsTime() : 0.0;
  *exposure = own != nullptr ? own->GetExposure() : 0.0;
  return own != nullptr;
}

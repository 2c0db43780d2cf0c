// Part stacks of the verify-track window: the motion they follow, the stack and the target.
#include "review/verify_track_stack.h"

#include <algorithm>

#include "image/img_data.h"
#include "review/track_motion.h"
#include "tracking/track_stamp_set.h"

namespace {

// The compute layer that receives a part stack before it is copied out.
constexpr int32_t kPartStackLayer = 22;

}  // namespace

namespace VerifyTrack {

// Turns one consecutive part of the image set into a picture stacked along a track's motion,
// together with the moving object's pixel position in it. StackMotionOf settles which rates and
// position apply, and BuildPartStack uses that one motion for both the stacking and the target, so
// the two agree.
IMG_TRACK StackMotionOf(const IMG_TRACK& track) {
  IMG_TRACK motion = track;
  if (track.measured != 0) {
    motion.xRateStart = track.measuredRates[0];
    motion.yRateStart = track.measuredRates[1];
    motion.xRateEnd = track.measuredRates[2];
    motion.yRateEnd = track.measuredRates[3];
    motion.x = track.measuredX;
    motion.y = track.measuredY;
  }
  return motion;
}

bool BuildPartStack(const std::vector<CImgData*>& images, const IMG_TRACK& track, int32_t kernel, int part,
                    int nParts, VERIFY_TRACK_STACK* out) {
  CImgData* reference = images.empty() ? nullptr : images.front();
  const int count = static_cast<int>(images.size());
  if (reference == nullptr || count < 1 || part < 0 || part >= nParts) return false;
  int first = 0, last = -1;
  GetPartitionRange(count, part, nParts, &first, &last);
  CImgData* firstImage = first >= 0 && first < count ? images[static_cast<size_t>(first)] : nullptr;
  if (firstImage == nullptr || last < first) return false;
  std::vector<int32_t> mask(static_cast<size_t>(count), 0);
  // The mask has one entry per loaded image, and last is inclusive, hence the + 1: with 9 images
  // and a range of 3 to 5, entries 3, 4 and 5 become 1.
  std::fill(mask.begin() + first, mask.begin() + last + 1, 1);

  const IMG_TRACK motion = StackMotionOf(track);
  const uint16_t* stack = reference->CombineFrames(kernel, mask.data(), -1, -1, -1, motion.xRateStart,
                                                   motion.yRateStart, motion.xRateEnd, motion.yRateEnd,
                                                   kPartStackLayer);
  if (stack == nullptr) return false;
  int width = 0, height = 0;
  reference->GetSize(&width, &height);
  // The pixels are copied into the caller's vector, width times height of them. Up to here nothing
  // in out has been written, so a false return leaves it as it was.
  out->pixels.assign(stack, stack + static_cast<size_t>(width) * static_cast<size_t>(height));
  out->firstImage = first;
  out->imageCount = last - first + 1;
  double x = 0, y = 0;
  TrackPositionInImage(motion, *reference, *firstImage, first, last, count, &x, &y);
  // The cast drops the fraction: 10.9 becomes 10.
  out->targetX = static_cast<int>(x);
  out->targetY = static_cast<int>(y);
  return true;
}

}  // namespace VerifyTrack

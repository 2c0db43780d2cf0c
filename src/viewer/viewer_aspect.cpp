// The image viewer window's aspect rule.
#include "viewer/viewer_aspect.h"

#include <algorithm>

namespace {
// Computes a frame size that makes the picture area square, with the height leading.
constexpr int kViewerMinPicture = 100;
}

VIEWER_FRAME_SIZE EnforceViewerAspect(int frameWidth, int frameHeight, int extraWidth, int extraHeight) {
  VIEWER_FRAME_SIZE out{frameWidth, frameHeight};
  const int pictureHeight = frameHeight - extraHeight;
  if (frameWidth - extraWidth == pictureHeight) return out;
  // A 700 x 600 frame with extras of 20 and 80 has a picture height of 520, so its width becomes
  // 540.
  out.width = std::max(kViewerMinPicture, pictureHeight) + extraWidth;
  if (pictureHeight < kViewerMinPicture) out.height = extraHeight + kViewerMinPicture;
  return out;
}

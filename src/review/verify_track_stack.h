// VERIFY_TRACK_STACK: one part of the image set stacked along a track's motion, as the verify-track
// window hands it to the blink window, and the function that builds it.
#pragma once

#include <cstdint>
#include <vector>

#include "tracking/img_track.h"

class CImgData;

struct VERIFY_TRACK_STACK {
  std::vector<uint16_t> pixels;  // the reference image's size
  int firstImage = 0;            // index of the part's first image
  int imageCount = 0;            // images of the part
  int targetX = 0;               // where the moving object lies in the stack
  int targetY = 0;
};

namespace VerifyTrack {

// The motion the track's stacks follow: its refined rates and position when it has been refined,
// else its search rates and position, in the search fields of a copy.
IMG_TRACK StackMotionOf(const IMG_TRACK& track);
// Stacks part `part` of the loaded images (image 0 holds the frame table) cut into nParts
// consecutive parts along the track's motion with the stack code `kernel` (GetStackKernelId) and
// finds the object's position in it. False when the images or the stack are not available.
bool BuildPartStack(const std::vector<CImgData*>& images, const IMG_TRACK& track, int32_t kernel, int part,
                    int nParts, VERIFY_TRACK_STACK* out);

}  // namespace VerifyTrack

// Private copies of one image of the set for plate solving: a full-resolution copy loaded from the
// image list, or a binned copy of an image, each in a processor-only context of its own so that
// several threads may hold work images at once.
#pragma once

#include <memory>

#include "compute/gpu_context.h"
#include "image/img_data.h"

struct PlateSolveEnv;

struct WorkImage {
  GpuContext context;
  CImgData image;
};

// Loads entry `index` of the image list; *imageCount := the list's size in every case. Null with
// a "LoadImgAtIndex: ..." status line on failure.
std::unique_ptr<WorkImage> LoadImgAtIndex(const PlateSolveEnv& env, int index, int* imageCount, bool verbose);

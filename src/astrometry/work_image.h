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
// The binned copy (ceil(W / f) x ceil(H / f)) of the image with its path and observation time 0;
// null when it cannot be made.
std::unique_ptr<WorkImage> CreateImage(const PlateSolveEnv& env, const CImgData& image, int factor);

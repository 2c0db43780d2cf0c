// Work images of plate solving.
#include "astrometry/work_image.h"

#include <cstring>
#include <vector>

#include "astrometry/plate_solve_env.h"
#include "astrometry/solve_star_detector.h"
#include "image/fits_file_info.h"

namespace {

// Loads one entry of the image list into a context and image pair of its own. The dimensions are
// read from the file first, because the context must be sized before the image is attached and
// loaded. A failing step writes one status line and returns null, and the unique_ptr frees
// whatever was built so far.
bool InitContext(GpuContext& context, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // Widened before multiplying: 50000 x 50000 pixels are 2,500,000,000, more than a 32-bit int can
  // hold.
  const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * sizeof(uint16_t);
  return context.Init(bytes, 1, width, height, true, false);
}

}  // namespace

std::unique_ptr<WorkImage> LoadImgAtIndex(const PlateSolveEnv& env, int index, int* imageCount, bool verbose) {
  const int count = env.ImageCount();
  if (imageCount) *imageCount = count;
  if (count <= 0) {
    env.Status("LoadImgAtIndex: No images in set.");
    return nullptr;
  }
  std::string path;
  // The range tests come first, so ImagePath is called only with a valid index.
  if (index < 0 || index >= count || !env.ImagePath(index, &path)) {
    env.Status("LoadImgAtIndex: Invalid image index");
    return nullptr;
  }
  int bitpix = 0, width = 0, height = 0;
  if (!ReadFITSDimensions(path, &bitpix, &width, &height)) {
    env.Status("LoadImgAtIndex: Unable to get dimensions from file");
    return nullptr;
  }
  auto work = std::make_unique<WorkImage>();
  if (!InitContext(work->context, width, height)) {
    env.Status("LoadImgAtIndex: Could not initialize global image object.");
    return nullptr;
  }
  // Both objects live in the heap-allocated WorkImage, so the context's address stays valid when
  // the unique_ptr is moved. The image is declared second and therefore destroyed first.
  work->image.AttachBuffer(&work->context);
  work->image.SetPath(path);
  const int result = work->image.Load(path, 0, true, true);
  // Code 2 gets its own message about the bit depth; other nonzero codes share the general one
  // below.
  if (result == 2) {
    env.Status("LoadImgAtIndex: Unsupported bit per pixel (must be 16, 32, or 64 bit)");
    return nullptr;
  }
  if (result != 0) {
    env.Status("LoadImgAtIndex: Unable to create image from specified file");
    return nullptr;
  }
  if (verbose) env.Status("LoadImgAtIndex: Updating device buffer...");
  work->context.RefreshGlobalBuffer();
  work->image.AllocFrameTable(1);
  work->image.StoreAsFrame(&work->image, 0);
  if (verbose) env.Status("LoadImgAtIndex: Image loaded OK");
  return work;
}

// The kernel launches of star extraction on an image object's compute pass: the two detectors and
// the row and column smoothing passes. Each appends its kernel's arguments in the kernel's order,
// runs it (processor slices on a processor-only context, else the graphics device) and clears the
// arguments; the result is in ComputePass::GetError(). Layer sizes are the caller's.
#pragma once

#include <cstdint>

class CImgData;
class ComputePass;
struct ComputeLayer;

// Points the image's compute pass at the image's context and frame table, includes every image,
// chooses the execution automatically and sets the processor slice count (slices <= 0: the
// context's processor thread count, 1 without a context).
void PrepareExtractionPass(CImgData* image, int slices);

// The pass's layer `id` when it is width x height, else a new zero layer of that size entered
// under the id (an older layer of another size is released).
ComputeLayer* EnsureLayerOfSize(ComputePass* pass, int32_t id, int width, int height);

// Kernel 15 from `in` into `out` (cleared by the caller); level and mode are also stored as the
// pass's detector parameters.
void LaunchDetectStars(ComputePass* pass, ComputeLayer* in, ComputeLayer* out, int width, int height, float level,
                       int mode);
// Kernel 36 from `source` into `out`, which is cleared first.
void LaunchDetectSaturated(ComputePass* pass, ComputeLayer* source, ComputeLayer* out, int width, int height,
                           int threshold, int background);
// Kernel 33 from image `image` of the global buffer (kernel 34 from `source` when image < 0) into
// `out`, then kernel 35 from `out` into `columns`, both with the filter table of 2 radius + 1
// entries that is loaded into the pass first.
void LaunchSmoothing(ComputePass* pass, int image, ComputeLayer* source, ComputeLayer* out, ComputeLayer* columns,
                     int width, int height, int factor, int radius, const float* table);

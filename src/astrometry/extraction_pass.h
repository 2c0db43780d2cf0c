// Setting up an image object's compute pass for star extraction and sizing its work layers.
#pragma once

#include <cstdint>

class CImgData;
class ComputePass;
struct ComputeLayer;

// Points the image's compute pass at the image's context and frame table, includes every image,
// chooses the execution automatically and sets the processor slice count (slices <= 0: the
// context's processor thread count, 1 without a context).
void PrepareExtractionPass(CImgData* image, int slices);

// The pass's layer `id` when it is width x height, else a new layer of that size entered under the
// id (an older layer of another size is released) holding a copy of `source`, or zeros without
// one. *made (when given) says whether the layer is new.
ComputeLayer* EnsureLayerOfSize(ComputePass* pass, int32_t id, int width, int height,
                                const uint16_t* source = nullptr, bool* made = nullptr);

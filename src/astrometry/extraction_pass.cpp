// The compute pass of star extraction.
#include "astrometry/extraction_pass.h"

#include <utility>

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "image/img_data.h"

void PrepareExtractionPass(CImgData* image, int slices) {
  // An image outside a loaded set still extracts its stars on the processor, in one slice.
  if (slices <= 0 && image->GetGlobalBuffer() == nullptr) slices = 1;
  image->PrepareComputePass(nullptr, slices);
}

ComputeLayer* EnsureLayerOfSize(ComputePass* pass, int32_t id, int width, int height, const uint16_t* source,
                                bool* made) {
  GpuContext* context = pass->GetGpuContext();
  ComputeLayer* layer = pass->FindLayer(context, id, false, nullptr);
  if (made != nullptr) *made = false;
  if (layer != nullptr && layer->m_nWidth == width && layer->m_nHeight == height) return layer;
  if (made != nullptr) *made = true;
  auto fresh = CreateLayer(context, width, height, source, false);
  layer = fresh.get();
  pass->InsertLayer(std::move(fresh), id);
  return layer;
}

// The compute pass of star extraction.
#include "astrometry/extraction_pass.h"

#include <utility>

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "image/img_data.h"

void PrepareExtractionPass(CImgData* image, int slices) {
  ComputePass* pass = image->GetComputePass();
  GpuContext* context = image->GetGlobalBuffer();
  pass->SetGpuContext(context);
  pass->SetFrameData(image->GetFrameTable());
  pass->SetImageMask(nullptr);
  pass->SetExecutionMode(0);
  pass->SetCpuSliceCount(slices > 0 ? slices : (context != nullptr ? context->GetCpuThreadCount() : 1));
}

ComputeLayer* EnsureLayerOfSize(ComputePass* pass, int32_t id, int width, int height) {
  GpuContext* context = pass->GetGpuContext();
  ComputeLayer* layer = pass->FindLayer(context, id, false, nullptr);
  if (layer != nullptr && layer->m_nWidth == width && layer->m_nHeight == height) return layer;
  auto made = CreateLayer(context, width, height, nullptr, false);
  layer = made.get();
  pass->InsertLayer(std::move(made), id);
  return layer;
}

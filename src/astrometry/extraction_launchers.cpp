// Launches of the detection and smoothing kernels for star extraction.
#include "astrometry/extraction_launchers.h"

#include <utility>

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "image/img_data.h"
#include "compute/kernel_table.h"

namespace {

// Runs the star detection and smoothing kernels on a compute pass. Each launch puts its arguments
// between Begin, which empties the argument list, turns read-back on, selects the kernel and
// resets the error, and Finish, which runs the kernel and empties the list again. Arguments are
// positional, so the order of the Add calls is part of each kernel's interface.
// PrepareExtractionPass has to come first, since the layer helpers take their context from the
// pass.
void Begin(ComputePass* pass, int32_t kernel) {
  pass->ClearArgs();
  pass->SetReadBack(true);
  pass->SetKernel(kernel);
  pass->SetError(COMPUTE_OK);
}

void Finish(ComputePass* pass) {
  pass->Run();
  pass->ClearArgs();
}

}  // namespace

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
  // Taken before the move below, which leaves made null; the pass owns the layer from then on.
  layer = made.get();
  pass->InsertLayer(std::move(made), id);
  return layer;
}

void LaunchDetectStars(ComputePass* pass, ComputeLayer* in, ComputeLayer* out, int width, int height, float level,
                       int mode) {
  pass->SetDetectLevel(level);
  pass->SetDetectMode(mode);
  Begin(pass, k_detector_star_extractor);
  pass->AddLayerArg(in);
  pass->AddLayerArg(out);
  pass->AddFloatArg(level);
  pass->AddIntArg(width);
  pass->AddIntArg(height);
  pass->AddShortArg(static_cast<uint16_t>(mode));
  Finish(pass);
}

void LaunchDetectSaturated(ComputePass* pass, ComputeLayer* source, ComputeLayer* out, int width, int height,
                           int threshold, int background) {
  ClearLayer(pass->GetGpuContext(), out);
  Begin(pass, k_detector_saturated);
  pass->AddLayerArg(source);
  pass->AddLayerArg(out);
  pass->AddIntArg(width);
  pass->AddIntArg(height);
  pass->AddIntArg(threshold);
  pass->AddIntArg(background);
  Finish(pass);
}

// Smooths in two chained launches: out holds the intermediate row result and columns the final
// one. The table must stay valid until both have run.
void LaunchSmoothing(ComputePass* pass, int image, ComputeLayer* source, ComputeLayer* out, ComputeLayer* columns,
                     int width, int height, int factor, int radius, const float* table) {
  pass->SetDownsampleTable(table);
  // The processor kernels read the table from the argument's host side.
  void* tableHost = const_cast<float*>(table);
  // The two row kernels differ only in their leading arguments; the size, factor, radius and table
  // that follow are shared.
  if (image >= 0) {
    Begin(pass, k_downsample_row);
    pass->AddGlobalBufferArg();
    pass->AddLayerArg(out);
    pass->AddIntArg(image);
  } else {
    Begin(pass, k_downsample_row2);
    pass->AddLayerArg(source);
    pass->AddLayerArg(out);
  }
  pass->AddIntArg(width);
  pass->AddIntArg(height);
  pass->AddIntArg(factor);
  pass->AddIntArg(radius);
  pass->AddClBufferArg(tableHost, nullptr, nullptr);
  // Has to follow Begin, which turns read-back on. The row result is needed only by the column
  // kernel, whose own Begin enables read-back again for the final layer.
  pass->SetReadBack(false);
  Finish(pass);
  // The next Begin resets the error, so carrying on would hide a failed row launch and smooth an
  // incomplete layer.
  if (pass->GetError() != COMPUTE_OK) return;

  Begin(pass, k_downsample_col);
  pass->AddLayerArg(out);
  pass->AddLayerArg(columns);
  pass->AddIntArg(width);
  pass->AddIntArg(height);
  pass->AddIntArg(factor);
  pass->AddIntArg(radius);
  pass->AddClBufferArg(tableHost, nullptr, nullptr);
  Finish(pass);
}

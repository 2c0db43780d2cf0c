/*
 * Sizes, creates and releases the layers of a motion group. SizeFor derives the group size from
 * the memory that two 16-bit planes per motion take, the constructor makes that many pairs in the
 * order Above and Counts index them, and the destructor gives them back through ReleaseLayer.
 */
#include "tracking/motion_group_layers.h"

#include <algorithm>

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"

int MotionGroupLayers::SizeFor(const ComputePass* pass, const GpuContext* context) {
  if (pass == nullptr || context == nullptr || !pass->RunsOnCpu()) return 1;
  const size_t plane = static_cast<size_t>(std::max(context->GetWidth(), 0)) *
                       static_cast<size_t>(std::max(context->GetHeight(), 0));
  if (plane == 0) return 1;
  const size_t perMotion = 2 * plane * sizeof(uint16_t);
  // Images of 4000 x 4000 take 64,000,000 bytes a motion, so 536,870,912 bytes hold 8; a quotient
  // of 0 is raised to 1.
  return static_cast<int>(std::clamp<size_t>(kMaxBytes / perMotion, 1, kMaxMotions));
}

MotionGroupLayers::MotionGroupLayers(const GpuContext* context, int size) : size_(std::max(size, 1)) {
  if (size_ == 1 || context == nullptr) {
    size_ = 1;
    return;
  }
  for (int i = 0; i < 2 * size_; ++i) {
    layers_.push_back(CreateLayer(context, context->GetWidth(), context->GetHeight(), nullptr, false));
  }
}

MotionGroupLayers::~MotionGroupLayers() {
  for (auto& layer : layers_) ReleaseLayer(std::move(layer));
}

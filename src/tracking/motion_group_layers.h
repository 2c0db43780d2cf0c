// MotionGroupLayers: the output and count layers of a group of trial motions that the grid search
// stacks together on processor threads, one pair per motion of the group, made once per search.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "compute/compute_layer.h"

class ComputePass;

class MotionGroupLayers {
 public:
  // Motions stacked together at most, and the memory their layers may take.
  static constexpr int kMaxMotions = 32;
  static constexpr size_t kMaxBytes = size_t{512} << 20;

  // How many motions the pass stacks together over the context's images: 1 on a graphics device
  // (one launch per motion), else as many as kMaxMotions and kMaxBytes allow (at least 1).
  static int SizeFor(const ComputePass* pass, const GpuContext* context);

  // Layers for `size` motions; none when size is 1 (the pass's own layers serve).
  MotionGroupLayers(const GpuContext* context, int size);
  ~MotionGroupLayers();
  MotionGroupLayers(const MotionGroupLayers&) = delete;
  MotionGroupLayers& operator=(const MotionGroupLayers&) = delete;

  int Size() const { return size_; }
  ComputeLayer* Above(size_t k) const { return layers_[2 * k].get(); }
  ComputeLayer* Counts(size_t k) const { return layers_[2 * k + 1].get(); }

 private:
  int size_;
  std::vector<std::unique_ptr<ComputeLayer>> layers_;
};

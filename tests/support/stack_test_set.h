// An image set for kernel tests: a processor-only compute context of N images of W x H pixels, its
// frame table and a compute pass prepared over them as the image model prepares one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/img_frame_entry.h"

namespace testsupport {

class StackTestSet {
 public:
  // Frames start every `spacing` seconds from 0 with zero exposure; all pixels 0; the pass runs
  // `slices` processor slices with reference time half-way.
  StackTestSet(int width, int height, int images, int slices = 3, double spacing = 60.0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Images() const { return images_; }
  GpuContext& Context() { return *context_; }
  ComputePass& Pass() { return pass_; }
  std::vector<IMG_FRAME_ENTRY>& Frames() { return frames_; }

  uint16_t& Pixel(int k, int x, int y);
  // Sets every pixel of every image to value(k, x, y) and makes the device side see it.
  void Fill(const std::function<uint16_t(int k, int x, int y)>& value);
  // Every pixel of image k set to values[k].
  void FillUniform(const std::vector<uint16_t>& values);
  // The host pixels of a layer of the pass (empty when it does not exist).
  std::vector<uint16_t> Layer(int32_t id);
  uint16_t LayerAt(int32_t id, int x, int y);
  // Puts pixels into a layer of the pass, creating it when absent.
  void SetLayer(int32_t id, const std::vector<uint16_t>& pixels);

 private:
  int width_;
  int height_;
  int images_;
  std::unique_ptr<GpuContext> context_;
  std::vector<IMG_FRAME_ENTRY> frames_;
  ComputePass pass_;
};

}  // namespace testsupport

/*
 * Sets up a compute context and a pass over one host buffer that holds the images back to back.
 * The constructor sizes the context, points a frame entry at each image, clears the pixels and
 * only then configures the pass. Tests change input through Fill or Pixel and read or replace
 * results by layer id.
 */
#include "support/stack_test_set.h"

#include <stdexcept>

#include "compute/motion_shift_tables.h"
#include "compute/settings_gpu.h"
#include "support/scoped_compute_host.h"

namespace testsupport {

StackTestSet::StackTestSet(int width, int height, int images, int slices, double spacing)
    : width_(width), height_(height), images_(images), context_(std::make_unique<GpuContext>()) {
  {
    // The host object lives only for this block, so its settings surround Init and end before the
    // frames are built.
    ScopedComputeHost host(GPU_BACKEND_NONE, 0, slices);
    // Two bytes per pixel, multiplied in 64 bits; an empty set is still sized for one image.
    const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) *
                           static_cast<uint64_t>(images > 0 ? images : 1) * 2;
    if (!context_->Init(bytes, images, width, height, false, false)) throw std::runtime_error("context");
  }
  for (int k = 0; k < images; ++k) {
    frames_.push_back({context_->GetHostBuffer() + static_cast<size_t>(k) * width * height, k * spacing, 0, 0, 0});
  }
  Fill([](int, int, int) { return uint16_t{0}; });
  pass_.SetGpuContext(context_.get());
  // The table's address is handed over after the last push_back, since growing the vector could
  // move its entries.
  pass_.SetFrameData(frames_.data());
  pass_.SetImageMask(nullptr);
  pass_.SetExecutionMode(0);
  pass_.SetCpuSliceCount(slices);
  pass_.SetReferenceTimeMode(REF_TIME_MIDDLE);
}

uint16_t& StackTestSet::Pixel(int k, int x, int y) {
  // In a 10 x 8 set, Pixel(1, 2, 3) is element (1 * 8 + 3) * 10 + 2 = 112. Writing through the
  // reference does not refresh the global buffer; Fill does that after its loops.
  return context_->GetHostBuffer()[(static_cast<size_t>(k) * height_ + y) * width_ + x];
}

void StackTestSet::Fill(const std::function<uint16_t(int k, int x, int y)>& value) {
  for (int k = 0; k < images_; ++k) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) Pixel(k, x, y) = value(k, x, y);
    }
  }
  context_->RefreshGlobalBuffer();
}

void StackTestSet::FillUniform(const std::vector<uint16_t>& values) {
  // Needs at least one value per image, as the index is not checked.
  Fill([&values](int k, int, int) { return values[static_cast<size_t>(k)]; });
}

std::vector<uint16_t> StackTestSet::Layer(int32_t id) {
  ComputeLayer* layer = pass_.FindLayer(context_.get(), id, false, nullptr);
  if (layer == nullptr) return {};
  return std::vector<uint16_t>(layer->m_pPixels, layer->m_pPixels + static_cast<size_t>(width_) * height_);
}

uint16_t StackTestSet::LayerAt(int32_t id, int x, int y) {
  ComputeLayer* layer = pass_.FindLayer(context_.get(), id, false, nullptr);
  // A missing layer throws here, whereas Layer returns an empty vector.
  if (layer == nullptr) throw std::runtime_error("no layer");
  return layer->m_pPixels[static_cast<size_t>(y) * width_ + x];
}

void StackTestSet::SetLayer(int32_t id, const std::vector<uint16_t>& pixels) {
  pass_.SetLayerPixels(context_.get(), id, pixels.data());
}

}  // namespace testsupport

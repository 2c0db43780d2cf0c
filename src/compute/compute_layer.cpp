// Creating, filling and releasing compute layers.
#include "compute/compute_layer.h"

#include <algorithm>
#include <cstring>

#include "compute/device_buffers.h"
#include "compute/gpu_context.h"
#include "platform/huge_pages.h"

namespace {

// Each side is widened to size_t before the multiplication, so the product is not formed in int:
// 50000 x 50000 gives 2,500,000,000 pixels where a 32-bit int would overflow.
size_t PixelCount(const ComputeLayer& layer) {
  return static_cast<size_t>(layer.m_nWidth) * static_cast<size_t>(layer.m_nHeight);
}

bool LayerHasDevice(const GpuContext* context) {
  return context != nullptr && context->GetMetalHolder() != nullptr && context->GetMetalHolder()->getDevice();
}

}  // namespace

std::unique_ptr<ComputeLayer> CreateLayer(const GpuContext* context, int width, int height,
                                          const uint16_t* source, bool borrow) {
  auto layer = std::make_unique<ComputeLayer>();
  // The clamp has to precede PixelCount, whose cast would turn a width of -1 into a huge size_t.
  // With 0 on either side, count and m_nBytes are 0.
  layer->m_nWidth = std::max(width, 0);
  layer->m_nHeight = std::max(height, 0);
  const size_t count = PixelCount(*layer);
  layer->m_nBytes = count * sizeof(uint16_t);
  if (borrow && source != nullptr) {
    // FillLayer and ClearLayer write through this pointer, so a borrowed source must be writable
    // memory if they are used on the layer, and it must outlive the layer.
    layer->m_pPixels = const_cast<uint16_t*>(source);
    layer->m_bBorrowed = true;
  } else {
    // Written once whole (the source or zeros); a full-frame layer is tens of megabytes, and huge
    // pages spare thousands of page faults while it fills.
    layer->m_ownedPixels = std::make_unique_for_overwrite<uint16_t[]>(count);
    // The advice comes before the copy or zeroing because the first write is what maps the pages.
    platform::AdviseHugePages(layer->m_ownedPixels.get(), layer->m_nBytes);
    // The array starts with indeterminate values, so one of these branches has to fill it. A 4 x 3
    // layer has 12 pixels and moves 24 bytes.
    if (source != nullptr && count > 0) {
      std::memcpy(layer->m_ownedPixels.get(), source, layer->m_nBytes);
    } else if (count > 0) {
      std::memset(layer->m_ownedPixels.get(), 0, layer->m_nBytes);
    }
    layer->m_pPixels = layer->m_ownedPixels.get();
  }
  // A layer gets a Metal or an OpenCL copy, not both. The buffer is made from pixels that are
  // already filled, so no UploadLayer call follows.
  if (LayerHasDevice(context)) {
    layer->m_mtlBuffer = CreateMetalBuffer(context, layer->m_nBytes, layer->m_pPixels);
  } else {
    layer->m_clBuffer = CreateClBuffer(context, layer->m_nBytes, layer->m_pPixels, CL_MEM_READ_WRITE);
  }
  return layer;
}

void UploadLayer(const GpuContext* context, ComputeLayer* layer) {
  if (layer == nullptr || layer->m_pPixels == nullptr) return;
  if (layer->m_mtlBuffer) global_img_metal::writeFromHost(*layer->m_mtlBuffer, layer->m_pPixels, layer->m_nBytes);
  if (layer->m_clBuffer) WriteClBuffer(context, layer->m_clBuffer.get(), layer->m_pPixels, layer->m_nBytes);
}

void FillLayer(const GpuContext* context, ComputeLayer* layer, const uint16_t* source) {
  if (layer == nullptr || layer->m_pPixels == nullptr) return;
  if (source != nullptr) {
    // memmove allows source to overlap the layer's own pixels, as when a borrowed layer is
    // refilled from the array it borrows. Source must hold m_nBytes bytes.
    std::memmove(layer->m_pPixels, source, layer->m_nBytes);
  } else {
    std::fill_n(layer->m_pPixels, PixelCount(*layer), uint16_t{0});
  }
  UploadLayer(context, layer);
}

void ClearLayer(const GpuContext* context, ComputeLayer* layer) { FillLayer(context, layer, nullptr); }

void ReleaseLayer(std::unique_ptr<ComputeLayer> layer) {
  // Kernel arguments may share this Metal buffer, so dropping the layer's reference alone might
  // not free it; hence the explicit releaseAll. A null layer is accepted.
  if (layer && layer->m_mtlBuffer) layer->m_mtlBuffer->releaseAll();
  layer.reset();
}

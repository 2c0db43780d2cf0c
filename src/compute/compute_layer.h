// ComputeLayer: a 16-bit W x H layer of host pixels with its copy on the context's device (Metal
// or OpenCL; none on a processor-only context). Both sides always have the layer's full size;
// whoever writes one side brings the other up to date explicitly.
#pragma once

#include <cstdint>
#include <memory>

#include "compute/buffer_metal.h"
#include "compute/cl_handle.h"

class GpuContext;

struct ComputeLayer {
  uint16_t* m_pPixels = nullptr;                // host pixels, row-major
  std::shared_ptr<buffer_metal> m_mtlBuffer;    // Metal copy; empty without a Metal device
  ClMem m_clBuffer;                             // OpenCL copy; empty without an OpenCL context
  uint64_t m_nBytes = 0;                        // W * H * 2
  bool m_bBorrowed = false;                     // the host pixels belong to someone else
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  std::unique_ptr<uint16_t[]> m_ownedPixels;    // holds m_pPixels unless borrowed
};

// A new layer. With borrow the host pixels are `source` itself; otherwise a copy of it, or zeros
// when source is null. The device copy holds the same pixels.
std::unique_ptr<ComputeLayer> CreateLayer(const GpuContext* context, int width, int height,
                                          const uint16_t* source, bool borrow);
// Host pixels to the device copy.
void UploadLayer(const GpuContext* context, ComputeLayer* layer);
// Copies source (zeros when null) into the host pixels, then uploads them.
void FillLayer(const GpuContext* context, ComputeLayer* layer, const uint16_t* source);
// Zeros on both sides.
void ClearLayer(const GpuContext* context, ComputeLayer* layer);
// Frees the host pixels unless borrowed and releases the device copies.
void ReleaseLayer(std::unique_ptr<ComputeLayer> layer);

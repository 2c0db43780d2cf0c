// Reading a stacking kernel's arguments from its pass.
#include "compute/stack_inputs.h"

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"

// The sizes are stored before the buffer is tested, so a false return can leave them changed. A
// negative layer count becomes 0, and with 0 images a null buffer is accepted.
bool StackInputs::Read(const ComputePass& pass, int imagesArg) {
  const GpuContext* context = pass.GetGpuContext();
  if (context == nullptr || context->GetWidth() <= 0 || context->GetHeight() <= 0) return false;
  width = context->GetWidth();
  height = context->GetHeight();
  count = context->GetLayerCount() > 0 ? context->GetLayerCount() : 0;
  // Both factors are widened first, so the product is not formed in int.
  plane = static_cast<size_t>(width) * static_cast<size_t>(height);
  images = static_cast<const uint16_t*>(pass.GetArgHost(imagesArg));
  // Two bytes per pixel: 4 x 3 pixels and 5 images need 12 * 5 * 2 = 120 bytes.
  if (count > 0 && (images == nullptr || context->GetBufferBytes() < plane * static_cast<size_t>(count) * 2)) {
    return false;
  }
  return true;
}

// Relies on in.plane, so Read has to succeed first; the owner's size is compared in bytes, two per
// pixel.
uint16_t* LayerArg(const ComputePass& pass, int index, const StackInputs& in) {
  const KernelArg* arg = pass.GetArg(index);
  if (arg == nullptr || arg->m_pHost == nullptr) return nullptr;
  if (arg->m_pOwner != nullptr && arg->m_pOwner->m_nBytes < in.plane * 2) return nullptr;
  return static_cast<uint16_t*>(arg->m_pHost);
}

const int32_t* ImageMaskArg(const ComputePass& pass, int index) {
  return static_cast<const int32_t*>(pass.GetArgHost(index));
}

// The positions are fixed, low and high index before low and high weight, x before y: with first =
// 3 the last array is argument 10.
MotionArrays MotionArgs(const ComputePass& pass, int first) {
  MotionArrays m;
  m.xLow = static_cast<const int32_t*>(pass.GetArgHost(first));
  m.xHigh = static_cast<const int32_t*>(pass.GetArgHost(first + 1));
  m.xWeightLow = static_cast<const float*>(pass.GetArgHost(first + 2));
  m.xWeightHigh = static_cast<const float*>(pass.GetArgHost(first + 3));
  m.yLow = static_cast<const int32_t*>(pass.GetArgHost(first + 4));
  m.yHigh = static_cast<const int32_t*>(pass.GetArgHost(first + 5));
  m.yWeightLow = static_cast<const float*>(pass.GetArgHost(first + 6));
  m.yWeightHigh = static_cast<const float*>(pass.GetArgHost(first + 7));
  // All or nothing, so testing one pointer of the result is enough to know about the other seven.
  if (!m.xLow || !m.xHigh || !m.xWeightLow || !m.xWeightHigh || !m.yLow || !m.yHigh || !m.yWeightLow ||
      !m.yWeightHigh) {
    return MotionArrays{};
  }
  return m;
}

namespace {

template <typename T>
T Scalar(const ComputePass& pass, int index) {
  // The host memory is read as a T, so the type asked for must be the one stored there.
  const void* host = pass.GetArgHost(index);
  return host != nullptr ? *static_cast<const T*>(host) : T{};
}

}  // namespace

int32_t IntArg(const ComputePass& pass, int index) { return Scalar<int32_t>(pass, index); }
uint16_t ShortArg(const ComputePass& pass, int index) { return Scalar<uint16_t>(pass, index); }
float FloatArg(const ComputePass& pass, int index) { return Scalar<float>(pass, index); }

// Reading a processor kernel's arguments from its pass by position.
#pragma once

#include <cstdint>

#include "compute/compute_pass.h"

namespace kernel_args {

// The cast checks neither the argument's kind nor its element type, so the index must match the
// order in which the pass added its arguments.
inline uint16_t* Buffer16(const ComputePass& pass, int index) {
  return static_cast<uint16_t*>(pass.GetArgHost(index));
}
inline const float* FloatBuffer(const ComputePass& pass, int index) {
  return static_cast<const float*>(pass.GetArgHost(index));
}
inline int32_t Int(const ComputePass& pass, int index) {
  // A missing argument reads as 0. The kind is not checked: m_nInt is returned whatever m_nKind
  // says.
  const KernelArg* arg = pass.GetArg(index);
  return arg ? arg->m_nInt : 0;
}
inline float Float(const ComputePass& pass, int index) {
  const KernelArg* arg = pass.GetArg(index);
  return arg ? arg->m_fFloat : 0.0f;
}
inline uint16_t Short(const ComputePass& pass, int index) {
  const KernelArg* arg = pass.GetArg(index);
  return arg ? arg->m_nShort : 0;
}

}  // namespace kernel_args

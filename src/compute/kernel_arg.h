// KernelArg: one argument of a kernel launch. Buffers carry their host address and their device
// copy; scalars carry their value, copied when the argument is added.
#pragma once

#include <cstdint>
#include <memory>

#include "compute/buffer_metal.h"
#include "compute/cl_handle.h"

struct ComputeLayer;

// Kinds of KernelArg::m_nKind; a launch refuses any other kind.
constexpr uint32_t KERNEL_ARG_BUFFER = 0;
constexpr uint32_t KERNEL_ARG_SHORT = 1;  // 16-bit unsigned
constexpr uint32_t KERNEL_ARG_FLOAT = 2;  // 32-bit float
constexpr uint32_t KERNEL_ARG_INT = 3;    // 32-bit signed

struct KernelArg {
  ComputeLayer* m_pOwner = nullptr;          // the layer the argument stands for, if any
  void* m_pHost = nullptr;                   // buffer data on the host; for scalars the value below
  uint32_t m_nKind = KERNEL_ARG_BUFFER;
  std::shared_ptr<buffer_metal> m_mtlBuffer;  // a buffer's Metal copy
  cl_mem m_clBuffer = nullptr;               // a buffer's OpenCL copy (not owned)
  uint16_t m_nShort = 0;
  float m_fFloat = 0.0f;
  int32_t m_nInt = 0;
};

// MotionOffsets: the per-image shift tables of a compute pass's current motion and their device
// copies, eight arrays of N 4-byte entries in kernel argument order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "compute/buffer_metal.h"
#include "compute/cl_handle.h"
#include "compute/motion_shift_tables.h"

struct MotionOffsets {
  MotionShiftTables host;  // host arrays and the track length
  int32_t m_bDevice = 0;   // 1 when device copies exist
  std::array<ClMem, MotionShiftTables::kArrayCount> cl;  // read-only OpenCL copies
  std::array<std::shared_ptr<buffer_metal>, MotionShiftTables::kArrayCount> metal;
};

// The table of processor kernels.
#include "compute/cpu_kernel_table.h"

#include <array>
#include <atomic>
#include <mutex>

#include "compute/calibration_kernels.h"
#include "compute/compute_pass.h"
#include "compute/debayer_kernels.h"
#include "compute/detect_kernels.h"
#include "compute/downsample_kernels.h"
#include "compute/drizzle_kernel.h"
#include "compute/kernel_table.h"
#include "compute/registration_kernels.h"
#include "compute/stacking_kernels.h"
#include "compute/streak_kernels.h"

namespace {

// Has to differ from COMPUTE_OK, since callers such as LazyLayer recognise a failed launch by that
// comparison.
constexpr int32_t kErrorCpuKernelNotFound = 5;

using KernelArray = std::array<std::atomic<CpuKernel>, kKernelCount>;

// Enters the program's own processor kernels, once, before the first look-up or registration.
// Kernel families add their entries here.
void EnterProgramCpuKernels(KernelArray& table) {
  // Ids are used as indexes without a check, so each must lie below kKernelCount; if two families
  // list the same id, the later one wins.
  for (const auto& family :
       {StackingCpuKernels(), CalibrationCpuKernels(), DetectionCpuKernels(), DownsampleCpuKernels(),
        RegistrationCpuKernels(), DrizzleCpuKernels(), DebayerCpuKernels(), StreakCpuKernels()}) {
    for (const CpuKernelEntry& entry : family) table[static_cast<size_t>(entry.id)] = entry.kernel;
  }
}

// The entries start as null. Threads arriving during the first call wait until the table is
// filled, and filling happens once, so it cannot overwrite a later registration.
// EnterProgramCpuKernels must not call back into Table.
KernelArray& Table() {
  static KernelArray table{};
  static std::once_flag once;
  std::call_once(once, [] { EnterProgramCpuKernels(table); });
  return table;
}

}  // namespace

CpuKernel RegisterCpuKernel(int32_t id, CpuKernel kernel) {
  if (!IsValidKernelId(id)) return nullptr;
  // The atomic exchange lets a kernel be replaced while slices look it up; a slice already running
  // keeps the old one.
  return Table()[static_cast<size_t>(id)].exchange(kernel);
}

CpuKernel FindCpuKernel(int32_t id) {
  if (!IsValidKernelId(id)) return nullptr;
  return Table()[static_cast<size_t>(id)].load();
}

void RunCpuKernelSlice(const CpuSliceTask& task) {
  const CpuKernel kernel = FindCpuKernel(task.pass->GetKernel());
  if (kernel == nullptr) {
    task.pass->SetError(kErrorCpuKernelNotFound);
    return;
  }
  kernel(task);
}

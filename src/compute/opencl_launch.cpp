// OpenCL launches of the compute pass.
#include "compute/opencl_launch.h"

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/kernel_cache.h"
#include "compute/kernel_table.h"

namespace {

// Binds argument i of the launch; false when the runtime refuses it or the kind is unknown.
bool BindOpenCLArg(cl_kernel kernel, cl_uint i, const KernelArg& arg) {
  // The runtime copies the value out of the pointed-to field during the call, so `arg` need not
  // outlive it. A buffer is passed as the address of its handle, and each size has to equal that
  // of the kernel's parameter or the runtime refuses the argument.
  switch (arg.m_nKind) {
    case KERNEL_ARG_BUFFER:
      return clSetKernelArg(kernel, i, sizeof(cl_mem), &arg.m_clBuffer) == CL_SUCCESS;
    case KERNEL_ARG_SHORT:
      return clSetKernelArg(kernel, i, sizeof(uint16_t), &arg.m_nShort) == CL_SUCCESS;
    case KERNEL_ARG_FLOAT:
      return clSetKernelArg(kernel, i, sizeof(float), &arg.m_fFloat) == CL_SUCCESS;
    case KERNEL_ARG_INT:
      return clSetKernelArg(kernel, i, sizeof(int32_t), &arg.m_nInt) == CL_SUCCESS;
    default:
      return false;
  }
}

}  // namespace

GpuOutputArgs GetGpuOutputArgs(int32_t kernelId) {
  switch (kernelId) {
    case k_stack_count:
    case k_stack_median_abv:
    case k_detector_abv:
      return {2, 1};
    case k_stack_count_spread:
    case k_stack_median_abv_spread:
    case k_cal_pre_smooth:
    case k_cal_smooth:
      return {3, 1};
    default:
      break;
  }
  // This relies on the debayer ids forming one unbroken range: an id placed between the two ends
  // is treated as having three outputs, at arguments 1, 2 and 3.
  if (kernelId >= k_debayer_lum_superpixel && kernelId <= k_debayer_rgb_vng) return {1, 3};
  return {1, 1};
}

// A negative n counts as 0 and gives 64. n = 1000 gives (15 + 1) * 64 = 1024, and an exact
// multiple still grows, 64 to 128, so work items beyond the image edge are always launched.
size_t OpenCLGlobalSize(int n) { return (static_cast<size_t>(n < 0 ? 0 : n) / 64 + 1) * 64; }

int32_t LaunchOpenCLKernel(ComputePass& pass, KernelCache& cache, int type, GpuOutputArgs outputs) {
  const GpuContext* context = pass.GetGpuContext();
  if (context == nullptr) return COMPUTE_ERROR_KERNEL_LOAD;
  // The layer that owns the first output sets the launch size; the context's size serves only when
  // that argument or its owner is absent.
  const KernelArg* first = pass.GetArg(outputs.first);
  const ComputeLayer* owner = first != nullptr ? first->m_pOwner : nullptr;
  const int width = owner != nullptr ? owner->m_nWidth : context->GetWidth();
  const int height = owner != nullptr ? owner->m_nHeight : context->GetHeight();

  CompiledKernel* compiled = cache.FindOrCreate(*context, type, nullptr);
  if (compiled == nullptr) return COMPUTE_ERROR_KERNEL_LOAD;
  cl_kernel kernel = compiled->kernel.get();
  // Arguments are bound anew for each launch, because a kernel object keeps whatever was set last
  // and the cache may hand out the same one again.
  for (int i = 0; i < pass.GetArgCount(); ++i) {
    if (!BindOpenCLArg(kernel, static_cast<cl_uint>(i), *pass.GetArg(i))) return COMPUTE_ERROR_SET_ARGUMENT;
  }
  cl_command_queue queue = context->GetClQueue();
  const size_t global[2] = {OpenCLGlobalSize(width), OpenCLGlobalSize(height)};
  if (clEnqueueNDRangeKernel(queue, kernel, 2, nullptr, global, nullptr, 0, nullptr, nullptr) != CL_SUCCESS) {
    return COMPUTE_ERROR_LAUNCH;
  }
  // Enqueueing only queues the work. Waiting here means the kernel has finished on return even
  // when no read-back is wanted.
  clFinish(queue);
  if (!pass.GetReadBack()) return COMPUTE_OK;
  // Two bytes per 16-bit pixel, multiplied as size_t so that large images do not overflow int;
  // 1000 x 500 gives 1,000,000 bytes. Every output is read with this one size.
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 2;
  for (int i = outputs.first; i < outputs.first + outputs.count; ++i) {
    const KernelArg* arg = pass.GetArg(i);
    // A failure here or in the read below leaves the outputs of earlier rounds already copied to
    // their host memory.
    if (arg == nullptr || arg->m_clBuffer == nullptr || arg->m_pHost == nullptr) return COMPUTE_ERROR_READ_BACK;
    if (clEnqueueReadBuffer(queue, arg->m_clBuffer, CL_TRUE, 0, bytes, arg->m_pHost, 0, nullptr, nullptr) !=
        CL_SUCCESS) {
      return COMPUTE_ERROR_READ_BACK;
    }
  }
  return COMPUTE_OK;
}

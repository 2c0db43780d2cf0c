// Layers, mask, filter table, motion offsets, arguments and the run of a compute pass.
#include "compute/compute_pass.h"

#include <algorithm>

#include "compute/cpu_kernel_table.h"
#include "compute/gpu_context.h"
#include "compute/kernel_table.h"
#include "compute/opencl_launch.h"
#include "core/status_log.h"
#include "platform/dispatch.h"

namespace {

// A missing context or a negative count becomes 0, so the sizes computed from it cannot wrap to
// huge values when cast to size_t.
int LayerCount(const GpuContext* context) { return context ? std::max(context->GetLayerCount(), 0) : 0; }

bool HasMetalDevice(const GpuContext* context) {
  return context != nullptr && context->GetMetalHolder() != nullptr && context->GetMetalHolder()->getDevice();
}

}  // namespace

// The texts are string literals, so the pointer stays valid and the caller frees nothing.
const char* ComputeErrorText(int32_t code) {
  switch (code) {
    case COMPUTE_OK: return "Success";
    case COMPUTE_ERROR_KERNEL_LOAD: return "OpenCL kernel load failure";
    case COMPUTE_ERROR_SET_ARGUMENT: return "OpenCL kernel set argument failure";
    case COMPUTE_ERROR_LAUNCH: return "clEnqueueNDRangeKernel(...) failed...possibly exhausted GPU memory.";
    case COMPUTE_ERROR_READ_BACK: return "clEnqueueReadBuffer(...) failed";
    case COMPUTE_ERROR_CPU_KERNEL_NOT_FOUND: return "Requested CPU kernel not found";
    default: return "Unknown error";
  }
}

void ReportComputeError(int32_t code) { AddStatus0(ComputeErrorText(code), false); }

ComputePass::~ComputePass() { Clear(); }

void ComputePass::SetMotionParameters(double x0, double y0, double x1, double y1) {
  m_fMotion[0] = x0;
  m_fMotion[1] = y0;
  m_fMotion[2] = x1;
  m_fMotion[3] = y1;
}

// Layers.

ComputeLayer* ComputePass::FindLayer(GpuContext* context, int32_t id, bool create, const uint16_t* source) {
  // A layer found under the id is returned as it is and source is ignored. Callers that need new
  // contents in an existing layer go through SetLayerPixels or GetClearedLayer.
  const auto it = m_layers.find(id);
  if (it != m_layers.end()) return it->second.get();
  if (!create || context == nullptr) return nullptr;
  auto layer = CreateLayer(context, context->GetWidth(), context->GetHeight(), source, false);
  // The raw pointer is taken before ownership moves into the table. It stays valid while other
  // layers are added, until this id is replaced, erased or cleared.
  ComputeLayer* result = layer.get();
  m_layers[id] = std::move(layer);
  return result;
}

ComputeLayer* ComputePass::SetLayerPixels(GpuContext* context, int32_t id, const uint16_t* source) {
  // Looking up with create off separates the two cases: a new layer is already filled and uploaded
  // by CreateLayer, so filling it here as well would do the work twice.
  if (ComputeLayer* layer = FindLayer(context, id, false, nullptr)) {
    FillLayer(context, layer, source);
    return layer;
  }
  return FindLayer(context, id, true, source);
}

ComputeLayer* ComputePass::GetClearedLayer(GpuContext* context, int32_t id) {
  if (ComputeLayer* layer = FindLayer(context, id, false, nullptr)) {
    ClearLayer(context, layer);
    return layer;
  }
  return FindLayer(context, id, true, nullptr);
}

void ComputePass::InsertLayer(std::unique_ptr<ComputeLayer> layer, int32_t id) {
  // operator[] makes an empty slot for a new id, so only an occupied slot has a layer to release.
  // Pointers to the replaced layer that were handed out earlier are invalid afterwards.
  auto& slot = m_layers[id];
  if (slot && slot != layer) ReleaseLayer(std::move(slot));
  slot = std::move(layer);
}

std::unique_ptr<ComputeLayer> ComputePass::EraseLayerId(int32_t id) {
  const auto it = m_layers.find(id);
  if (it == m_layers.end()) return nullptr;
  // Ownership has to leave the entry before erase, which would otherwise destroy the layer along
  // with it.
  std::unique_ptr<ComputeLayer> layer = std::move(it->second);
  m_layers.erase(it);
  return layer;
}

// An unknown id yields a null layer, which ReleaseLayer accepts, so releasing twice is harmless.
void ComputePass::ReleaseLayerById(int32_t id) { ReleaseLayer(EraseLayerId(id)); }

// Mask and filter table.

void ComputePass::SetImageMask(const int32_t* mask) {
  // An earlier write may still be reading m_pMask. Resizing or overwriting it before that write
  // ends could give the device freed or mixed data.
  m_pendingWrites.Wait();
  const int n = LayerCount(m_pContext);
  // Host array and device buffers are made again only when the image count changes; otherwise the
  // same buffers take the new flags. A non-null mask must have n entries.
  if (static_cast<int>(m_pMask.size()) != n) {
    m_pMask.assign(static_cast<size_t>(n), 1);
    m_clMask = CreateClBuffer(m_pContext, m_pMask.size() * sizeof(int32_t), nullptr, CL_MEM_READ_ONLY);
    m_mtlMask = CreateMetalBuffer(m_pContext, m_pMask.size() * sizeof(int32_t), nullptr);
  }
  if (mask != nullptr) {
    std::copy(mask, mask + n, m_pMask.begin());
  } else {
    std::fill(m_pMask.begin(), m_pMask.end(), 1);
  }
  WriteMaskCopies();
}

void ComputePass::WriteMaskCopies() {
  const size_t bytes = m_pMask.size() * sizeof(int32_t);
  // The write may go on reading m_pMask after this call returns, so it is registered in
  // m_pendingWrites, and code that changes the mask waits there first.
  if (m_clMask) m_pendingWrites.Write(m_pContext, m_clMask.get(), m_pMask.data(), bytes);
  if (m_mtlMask) global_img_metal::writeFromHost(*m_mtlMask, m_pMask.data(), bytes);
}

void ComputePass::SetDownsampleTable(const float* table) {
  m_pendingWrites.Wait();
  const size_t bytes = kDownsampleTableSize * sizeof(float);
  // An empty host table marks the first call, or the first after Clear, and only then are the
  // buffers made.
  if (m_pFilter.empty()) {
    m_pFilter.assign(kDownsampleTableSize, 0.0f);
    m_clFilter = CreateClBuffer(m_pContext, bytes, nullptr, CL_MEM_READ_ONLY);
    m_mtlFilter = CreateMetalBuffer(m_pContext, bytes, nullptr);
  }
  // A null table keeps the values already held, which are zeros on the first call, and still
  // writes them to the device.
  if (table != nullptr) std::copy(table, table + kDownsampleTableSize, m_pFilter.begin());
  if (m_clFilter) m_pendingWrites.Write(m_pContext, m_clFilter.get(), m_pFilter.data(), bytes);
  if (m_mtlFilter) global_img_metal::writeFromHost(*m_mtlFilter, m_pFilter.data(), bytes);
}

// Motion offsets.

void ComputePass::CreateMotionOffsets() {
  // Replacing m_pOffsets at the end frees the old arrays, which an unfinished write may still be
  // reading.
  m_pendingWrites.Wait();
  const int n = LayerCount(m_pContext);
  auto offsets = std::make_unique<MotionOffsets>();
  offsets->host.Resize(n);
  // Each array takes 4 bytes per image, so 60 images need 240 bytes in each buffer.
  const size_t bytes = static_cast<size_t>(n) * 4;
  if (m_pContext != nullptr && m_pContext->GetClContext() != nullptr) {
    // One failed buffer leaves m_bDevice at 0 for the whole set, and BuildMotionOffsets then fills
    // the host tables but uploads none of them.
    bool made = true;
    for (auto& buffer : offsets->cl) {
      buffer = CreateClBuffer(m_pContext, bytes, nullptr, CL_MEM_READ_ONLY);
      made = made && buffer;
    }
    offsets->m_bDevice = made ? 1 : 0;
  } else if (HasMetalDevice(m_pContext)) {
    bool made = true;
    for (auto& buffer : offsets->metal) {
      buffer = CreateMetalBuffer(m_pContext, bytes, nullptr);
      made = made && buffer;
    }
    offsets->m_bDevice = made ? 1 : 0;
  }
  m_pOffsets = std::move(offsets);
}

void ComputePass::BuildMotionOffsets() {
  if (!m_pOffsets) return;
  const int n = LayerCount(m_pContext);
  // A context re-initialised with another image count needs arrays of the new size.
  if (m_pOffsets->host.Size() != n) CreateMotionOffsets();
  // The tables are recomputed in place, so writes from the previous motion must finish first. The
  // reference below is taken after a possible CreateMotionOffsets, which replaces the object it
  // refers to.
  m_pendingWrites.Wait();
  MotionShiftTables& tables = m_pOffsets->host;
  const int32_t* mask = GetImageMask();
  if (m_pCustomTrack != nullptr) {
    ComputeShiftsFromPositions(tables, *m_pCustomTrack, mask, m_nRefTimeMode, m_pFrames, n);
  } else {
    ComputeShiftsFromRates(tables, m_fMotion[0], m_fMotion[1], m_fMotion[2], m_fMotion[3], mask, m_nRefTimeMode,
                           m_pFrames, n);
  }
  if (m_pOffsets->m_bDevice != 1) return;
  const size_t bytes = static_cast<size_t>(n) * 4;
  for (int i = 0; i < MotionShiftTables::kArrayCount; ++i) {
    // CreateMotionOffsets fills either the OpenCL or the Metal set, so one of these two tests
    // fails for each array.
    if (m_pOffsets->cl[i]) m_pendingWrites.Write(m_pContext, m_pOffsets->cl[i].get(), tables.Array(i), bytes);
    if (m_pOffsets->metal[i]) global_img_metal::writeFromHost(*m_pOffsets->metal[i], tables.Array(i), bytes);
  }
}

void ComputePass::UpdateMotionOffsets() {
  // Creation only sizes the arrays and makes the buffers; the build that follows computes the
  // offsets and uploads them.
  if (!m_pOffsets) CreateMotionOffsets();
  BuildMotionOffsets();
}

// Arguments.

void ComputePass::AddGlobalBufferArg() {
  auto arg = std::make_unique<KernelArg>();
  if (m_pContext != nullptr) {
    arg->m_pHost = m_pContext->GetHostBuffer();
    arg->m_mtlBuffer = m_pContext->GetMetalHolder()->getGlobalBuffer();
    arg->m_clBuffer = m_pContext->GetClGlobalBuffer();
  }
  m_args.push_back(std::move(arg));
}

void ComputePass::AddLayerArg(ComputeLayer* layer) {
  auto arg = std::make_unique<KernelArg>();
  if (layer != nullptr) {
    arg->m_pOwner = layer;
    // The host pointer is borrowed from the layer, so the layer must stay in place until ClearArgs
    // or the argument's last use.
    arg->m_pHost = layer->m_pPixels;
    arg->m_mtlBuffer = layer->m_mtlBuffer;
    arg->m_clBuffer = layer->m_clBuffer.get();
  }
  m_args.push_back(std::move(arg));
}

void ComputePass::AddImageMaskArg() {
  auto arg = std::make_unique<KernelArg>();
  // This points into m_pMask, which SetImageMask may reallocate when the image count changes, so
  // the mask has to be set before the argument is added.
  arg->m_pHost = m_pMask.empty() ? nullptr : m_pMask.data();
  arg->m_mtlBuffer = m_mtlMask;
  arg->m_clBuffer = m_clMask.get();
  m_args.push_back(std::move(arg));
}

void ComputePass::AddMotionOffsetArgs() {
  for (int i = 0; i < MotionShiftTables::kArrayCount; ++i) {
    auto arg = std::make_unique<KernelArg>();
    // Without offsets the arguments are still appended, only empty, so those that follow keep
    // their positions. Offsets must be built before this call, since a rebuild for another image
    // count replaces the arrays pointed to here.
    if (m_pOffsets) {
      arg->m_pHost = m_pOffsets->host.Array(i);
      arg->m_mtlBuffer = m_pOffsets->metal[i];
      arg->m_clBuffer = m_pOffsets->cl[i].get();
    }
    m_args.push_back(std::move(arg));
  }
}

void ComputePass::AddMetalBufferArg(void* host, std::shared_ptr<buffer_metal> buffer, ComputeLayer* owner) {
  auto arg = std::make_unique<KernelArg>();
  arg->m_pOwner = owner;
  arg->m_pHost = host;
  arg->m_mtlBuffer = std::move(buffer);
  m_args.push_back(std::move(arg));
}

void ComputePass::AddClBufferArg(void* host, cl_mem buffer, ComputeLayer* owner) {
  auto arg = std::make_unique<KernelArg>();
  arg->m_pOwner = owner;
  arg->m_pHost = host;
  // Only the raw handle is stored, so whoever made the buffer has to keep it alive until the run
  // is over.
  arg->m_clBuffer = buffer;
  m_args.push_back(std::move(arg));
}

void ComputePass::AddShortArg(uint16_t value) {
  auto arg = std::make_unique<KernelArg>();
  arg->m_nKind = KERNEL_ARG_SHORT;
  arg->m_nShort = value;
  // The host pointer refers to the value inside the argument itself. This holds because each
  // KernelArg has its own heap allocation: when m_args grows, it moves the owning pointers and not
  // the objects. The float and int versions rely on the same.
  arg->m_pHost = &arg->m_nShort;
  m_args.push_back(std::move(arg));
}

void ComputePass::AddFloatArg(float value) {
  auto arg = std::make_unique<KernelArg>();
  arg->m_nKind = KERNEL_ARG_FLOAT;
  arg->m_fFloat = value;
  arg->m_pHost = &arg->m_fFloat;
  m_args.push_back(std::move(arg));
}

void ComputePass::AddIntArg(int32_t value) {
  auto arg = std::make_unique<KernelArg>();
  arg->m_nKind = KERNEL_ARG_INT;
  arg->m_nInt = value;
  arg->m_pHost = &arg->m_nInt;
  m_args.push_back(std::move(arg));
}

std::shared_ptr<buffer_metal> ComputePass::CreateMetalBufferFromHost(const void* host, size_t bytes) const {
  return CreateMetalBuffer(m_pContext, bytes, host);
}

ClMem ComputePass::CreateClBufferFromHost(const void* host, size_t bytes) const {
  return CreateClBuffer(m_pContext, bytes, host, CL_MEM_READ_ONLY);
}

void ComputePass::ClearArgs() { m_args.clear(); }

const KernelArg* ComputePass::GetArg(int index) const {
  if (index < 0 || index >= static_cast<int>(m_args.size())) return nullptr;
  return m_args[static_cast<size_t>(index)].get();
}

void* ComputePass::GetArgHost(int index) const {
  const KernelArg* arg = GetArg(index);
  return arg ? arg->m_pHost : nullptr;
}

// Running.

bool ComputePass::RunsOnCpu() const {
  // Mode 1 takes the processor whatever the context, and mode 0 does so without a context or with
  // a processor-only one. Mode 2 with a null context goes to RunOnGpu, which reports a kernel load
  // failure.
  return m_nExecMode == 1 || (m_nExecMode == 0 && (m_pContext == nullptr || m_pContext->IsCpuOnly()));
}

void ComputePass::Run() {
  // The result of the previous run is cleared first, because kernels report only through SetError.
  // The text is logged once here after the run, however many slices failed.
  m_nError = COMPUTE_OK;
  if (RunsOnCpu()) {
    RunOnCpu();
  } else {
    RunOnGpu();
  }
  if (m_nError != COMPUTE_OK) ReportComputeError(m_nError);
}

void ComputePass::RunOnCpu() { RunCpuSlices(&RunCpuKernelSlice, m_nSlices); }

void ComputePass::RunCpuSlices(CpuKernel kernel, int32_t slices) {
  if (slices <= 0) return;
  // Each slice is its own work item and receives the total and its index: with 4 slices the kernel
  // is called with indices 0 to 3. Slices may run at the same time, so a kernel must confine its
  // writes to its own part.
  platform::ParallelFor(static_cast<size_t>(slices), 1, [this, kernel, slices](size_t begin, size_t end) {
    for (size_t s = begin; s < end; ++s) kernel(CpuSliceTask{this, slices, static_cast<int32_t>(s)});
  });
}

void ComputePass::RunOnGpu() {
  if (!IsValidKernelId(m_nKernel)) return;
  // The program carries no Metal kernels: a Metal context has none to load.
  if (m_pContext == nullptr || m_pContext->IsMetal()) {
    m_nError = COMPUTE_ERROR_KERNEL_LOAD;
    return;
  }
  // The cache is a member of the pass and is not emptied by Clear, so it carries over from launch
  // to launch.
  m_nError = LaunchOpenCLKernel(*this, m_kernelCache, kGpuKernelTypeBase + m_nKernel, GetGpuOutputArgs(m_nKernel));
}

void ComputePass::Clear() {
  // Pending writes read the offset, mask and filter arrays freed below, so this wait has to come
  // first. The context, frame table and scalar parameters are kept; the emptied mask and filter
  // make their setters build new buffers on the next use.
  m_pendingWrites.Wait();
  m_pOffsets.reset();
  m_pMask.clear();
  m_clMask.reset();
  m_mtlMask.reset();
  m_pFilter.clear();
  m_clFilter.reset();
  m_mtlFilter.reset();
  // Layers go through ReleaseLayer one by one because clearing the map alone would skip releaseAll
  // on their Metal buffers. The entries left behind hold null until the map is cleared.
  for (auto& entry : m_layers) ReleaseLayer(std::move(entry.second));
  m_layers.clear();
  ClearArgs();
}

// Opening the device of an image set and keeping its global image buffer on both sides.
#include "compute/gpu_context.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "compute/compute_host.h"
#include "compute/opencl_devices.h"
#include "core/message_box.h"
#include "core/status_log.h"

namespace {

constexpr double kBytesPerMB = 1048576.0;
// Host buffers are aligned for the OpenCL runtime, which then uses them in place.
constexpr size_t kHostAlignment = 4096;

std::string Format(const char* format, double value) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string FormatInt(const char* format, int value) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void ShowError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

}  // namespace

void GpuContext::FreeDeleter::operator()(void* p) const { std::free(p); }

GpuContext::GpuContext() : m_pMetal(std::make_shared<global_img_metal>()) {}

GpuContext::~GpuContext() {
  // Release dereferences m_pMetal, so it has to run before the holder is dropped.
  Release();
  m_pMetal.reset();
}

bool GpuContext::Init(uint64_t bytes, int layers, int width, int height, bool forceCpu, bool ignoreCpuChoice) {
  // The old state goes first, while m_bSharedBuffer still tells who owns the old pixels.
  Release();
  m_nBufferBytes = bytes;
  m_nLayers = layers;
  m_nWidth = width;
  m_nHeight = height;

  int threads = 1;
  bool useMetal = false;
  const bool cpuRequired = GetComputeHost().GetComputeMode(threads, useMetal);
  m_nCpuThreads = threads;
  m_bMetal = useMetal;
  // ignoreCpuChoice outranks both other inputs: with forceCpu true and ignoreCpuChoice true the
  // result is still false, and a device is opened.
  m_bCpuOnly = (forceCpu || cpuRequired) && !ignoreCpuChoice;

  // A processor-only set skips both device openers and takes the host buffer below, even when the
  // settings name Metal.
  if (!m_bCpuOnly && !(m_bMetal ? InitMetal() : InitOpenCL())) return false;
  if (m_bMetal && !m_bCpuOnly) return CreateMetalSharedBuffer();
  return AllocateHostBuffer();
}

bool GpuContext::InitMetal() {
  const int index = GetComputeHost().GetGpuDeviceIndex();
  const auto devices = platform::MetalDevices();
  if (index < 0 || index >= static_cast<int>(devices.size())) {
    ShowError("Metal: Invalid GPU device index.");
    return false;
  }
  if (devices[static_cast<size_t>(index)].name.empty()) {
    ShowError("Metal: Unable to retrieve chosen device");
    return false;
  }
  // The platform's Metal stand-in makes no command queues.
  ShowError("Metal: Unable to generate command queue");
  return false;
}

bool GpuContext::InitOpenCL() {
  ComputeHost& host = GetComputeHost();
  host.SetProgressStatus(0, 1, "(GPU) Init Command Queue");
  const int index = host.GetGpuDeviceIndex();

  int count = 0;
  if (!GetOpenCLDeviceCount(count)) {
    ReportOpenCLDeviceCountError();
    return false;
  }
  cl_device_id device = nullptr;
  std::string errorText;
  if (!GetOpenCLDeviceByIndex(index, device, errorText)) {
    ShowError("Invalid OpenCL device; please choose a valid device from Settings->GPU Acceleration");
    return false;
  }
  cl_int err = CL_SUCCESS;
  // The context and queue stay in local handles until both exist. An early return then releases
  // what was made and leaves the members empty.
  ClContext context(clCreateContext(nullptr, 1, &device, nullptr, nullptr, &err));
  if (err != CL_SUCCESS || !context) {
    ShowError("Unable to create OpenCL context");
    return false;
  }
  ClQueue queue(clCreateCommandQueue(context.get(), device, 0, &err));
  if (err != CL_SUCCESS || !queue) {
    ShowError("Unable to create command queue");
    return false;
  }
  m_clDevice = device;
  m_clContext = std::move(context);
  m_clQueue = std::move(queue);
  return true;
}

bool GpuContext::CreateMetalSharedBuffer() {
  m_pMetal->releaseGlobalBuffer();
  AddStatus0("Metal: Creating shared buffer...", false);
  const int mb = static_cast<int>(m_nBufferBytes / 1048576u);
  std::shared_ptr<buffer_metal> buffer = m_pMetal->createBuffer(m_nBufferBytes);
  if (!buffer) {
    AddStatus0(FormatInt("Metal: Unable to create shared buffer of size %i MB", mb), false);
    return false;
  }
  m_pMetal->setGlobalBuffer(buffer);
  // The pointer aims into the vector held by the Metal buffer, so it is valid only while that
  // buffer lives and its contents are not resized.
  m_pGlobal = reinterpret_cast<uint16_t*>(buffer->getBuffer()->contents.data());
  AddStatus0(FormatInt("Metal: Global shared buffer of size %i MB created OK", mb), false);
  m_bSharedBuffer = true;
  return true;
}

bool GpuContext::AllocateHostBuffer() {
  const double mb = static_cast<double>(m_nBufferBytes) / kBytesPerMB;
  // Rounded up to the alignment, as aligned_alloc requires; never zero bytes.
  const uint64_t rounded = (m_nBufferBytes / kHostAlignment + 1) * kHostAlignment;
  // Rounding adds a whole block even to an exact multiple: 5000 bytes give 8192, 8192 give 12288
  // and 0 gives 4096. The comparison catches a size so large that the rounded value wraps round 64
  // bits.
  void* memory = rounded > m_nBufferBytes ? std::aligned_alloc(kHostAlignment, rounded) : nullptr;
  if (!memory) {
    AddStatus0(Format("Error: Unable to create global buffer of size %.1f MB", mb), false);
    return false;
  }
  m_hostBuffer.reset(memory);
  m_pGlobal = static_cast<uint16_t*>(memory);
  AddStatus0(Format("Global buffer of size %.1f MB created OK", mb), false);
  return true;
}

void GpuContext::RefreshGlobalBuffer() {
  if (m_bMetal) {
    if (m_bSharedBuffer) {
      AddStatus0("Metal: Using shared global buffer (update OK)", false);
      return;
    }
    m_pMetal->releaseGlobalBuffer();
    return;
  }
  // The previous buffer object is dropped before its replacement is requested, so this context
  // does not hold both at once.
  m_clGlobal.reset();
  if (m_bCpuOnly) return;
  cl_int err = CL_SUCCESS;
  // CL_MEM_USE_HOST_PTR ties the buffer to m_pGlobal, so the host memory must outlive it. Without
  // a context err stays CL_SUCCESS, and the null buffer alone leads to the error branch.
  cl_mem buffer = m_clContext ? clCreateBuffer(m_clContext.get(), CL_MEM_READ_WRITE | CL_MEM_USE_HOST_PTR,
                                               m_nBufferBytes, m_pGlobal, &err)
                              : nullptr;
  if (err != CL_SUCCESS || !buffer) {
    if (buffer) clReleaseMemObject(buffer);
    AddStatus0(Format("ERROR: Failed to allocate GPU buffer of size [%.2f] MB",
                      static_cast<double>(m_nBufferBytes) / kBytesPerMB),
               false);
    AddStatus0("Insufficient GPU video memory for this dataset.", false);
    // The method returns nothing; a caller sees the failure as a null GetClGlobalBuffer.
    return;
  }
  m_clGlobal.reset(buffer);
  AddStatus0("OpenCL: Global buffer updated OK", false);
}

void GpuContext::Release() {
  m_pMetal->releaseGlobalBuffer();
  // The OpenCL buffer uses the host memory in place, so it is released before m_hostBuffer is
  // freed. The queue and the context follow last.
  m_clGlobal.reset();
  if (m_bSharedBuffer) {
    m_bSharedBuffer = false;  // the memory went with the Metal buffer
  } else {
    m_hostBuffer.reset();
  }
  m_pGlobal = nullptr;
  m_pMetal->releaseDevice();
  m_clQueue.reset();
  m_clContext.reset();
}

// Each step halves the size so that layers times work size stays at or below 16378: 511 x 32 =
// 16352, 1023 x 16 = 16368, 8189 x 2 = 16378. More than 16378 layers give 0.
int GpuContext::GetLocalWorkSize() const {
  const int n = m_nLayers;
  if (n > 16378) return 0;
  if (n >= 8190) return 1;
  if (n >= 4095) return 2;
  if (n >= 2048) return 4;
  if (n >= 1024) return 8;
  if (n >= 512) return 16;
  return 32;
}

// GpuContext: the compute context of one image set. It decides once per set whether kernels run on
// a graphics device (OpenCL or Metal) or on processor threads, opens the device and owns the global
// image buffer: all N images of W x H 16-bit pixels back to back, image k at k * W * H.
#pragma once

#include <cstdint>
#include <memory>

#include "compute/cl_handle.h"
#include "compute/global_img_metal.h"

class GpuContext {
 public:
  // OpenCL back end, one processor thread, all sizes zero, no buffers, an empty Metal holder.
  GpuContext();
  ~GpuContext();
  GpuContext(const GpuContext&) = delete;
  GpuContext& operator=(const GpuContext&) = delete;

  // Releases any earlier state, asks the compute host for the execution mode, opens the device
  // unless processor-only and allocates the global buffer of `bytes` bytes. False when the device
  // cannot be opened (the user is told) or the buffer cannot be allocated. ignoreCpuChoice reaches
  // the device whatever the settings say (the device self-test).
  bool Init(uint64_t bytes, int layers, int width, int height, bool forceCpu, bool ignoreCpuChoice);
  // Releases the global buffer on both sides and the device objects; Init may be called again.
  void Release();
  // Makes the device side see the current host pixels; called after every host-side change of the
  // global buffer and before kernels read it. The run thread calls it while no kernel runs.
  void RefreshGlobalBuffer();
  // The OpenCL work-group size written into kernel sources for this layer count.
  int GetLocalWorkSize() const;

  bool IsCpuOnly() const { return m_bCpuOnly; }
  bool IsMetal() const { return m_bMetal; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  int GetLayerCount() const { return m_nLayers; }
  int GetCpuThreadCount() const { return m_nCpuThreads; }
  uint64_t GetBufferBytes() const { return m_nBufferBytes; }
  uint16_t* GetHostBuffer() const { return m_pGlobal; }
  global_img_metal* GetMetalHolder() const { return m_pMetal.get(); }
  cl_context GetClContext() const { return m_clContext.get(); }
  cl_command_queue GetClQueue() const { return m_clQueue.get(); }
  cl_device_id GetClDevice() const { return m_clDevice; }
  cl_mem GetClGlobalBuffer() const { return m_clGlobal.get(); }
  // Used when an image of the set is cropped in place: the layer size shrinks, the buffer stays.
  void SetWidth(int width) { m_nWidth = width; }
  void SetHeight(int height) { m_nHeight = height; }

 private:
  struct FreeDeleter {
    void operator()(void* p) const;
  };

  bool InitMetal();
  bool InitOpenCL();
  bool CreateMetalSharedBuffer();
  bool AllocateHostBuffer();

  bool m_bSharedBuffer = false;  // m_pGlobal points into the Metal global buffer, which owns it
  std::shared_ptr<global_img_metal> m_pMetal;
  bool m_bMetal = false;
  int32_t m_nCpuThreads = 1;
  bool m_bCpuOnly = false;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nLayers = 0;
  uint16_t* m_pGlobal = nullptr;
  std::unique_ptr<void, FreeDeleter> m_hostBuffer;  // owns m_pGlobal unless m_bSharedBuffer
  uint64_t m_nBufferBytes = 0;
  ClMem m_clGlobal;
  ClQueue m_clQueue;
  ClContext m_clContext;
  cl_device_id m_clDevice = nullptr;  // needs no release
};

// ComputePass: runs one image kernel at a time for one image object over the global image buffer
// of the image set's GpuContext. It holds the pass's layers by id, the per-image include mask, the
// current motion and its per-image offsets, the scalar parameters of the calibration and detector
// kernels, the filter table of the downsampling kernels and the argument list of the next launch.
// A launch is: SetKernel, SetReadBack, the Add...Arg calls in the kernel's order, Run, ClearArgs.
// A pass is used by one thread at a time; passes of the same context may run concurrently.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "compute/compute_layer.h"
#include "compute/cpu_kernel_table.h"
#include "compute/detect_kernels.h"
#include "compute/device_buffers.h"
#include "compute/img_frame_entry.h"
#include "compute/kernel_cache.h"
#include "compute/kernel_arg.h"
#include "compute/motion_offsets.h"
#include "compute/spread_count_floor.h"

class GpuContext;

// Results of ComputePass::Run.
constexpr int32_t COMPUTE_OK = 0;
constexpr int32_t COMPUTE_ERROR_KERNEL_LOAD = 1;
constexpr int32_t COMPUTE_ERROR_SET_ARGUMENT = 2;
constexpr int32_t COMPUTE_ERROR_LAUNCH = 3;
constexpr int32_t COMPUTE_ERROR_READ_BACK = 4;
constexpr int32_t COMPUTE_ERROR_CPU_KERNEL_NOT_FOUND = 5;

// The status-log text of a result code.
const char* ComputeErrorText(int32_t code);
// Writes the text of a result code to the status log.
void ReportComputeError(int32_t code);

// Layer ids with a fixed role in the launchers.
constexpr int32_t kLayerMedian = 3;        // per-pixel median of all images
constexpr int32_t kLayerCount = 6;         // count stack, or the region mask of the motion stacks
constexpr int32_t kLayerSpread = 13;       // per-pixel spread of all images
constexpr int32_t kLayerSpread9 = 14;      // 3 x 3 spread of all images
constexpr int32_t kLayerCalibrationDark = 15;
constexpr int32_t kLayerCalibrated = 17;   // calibrated frame
constexpr int32_t kLayerSmoothInput = 18;  // input copy of the smoothing pass

// Entries of the downsampling filter table.
constexpr int kDownsampleTableSize = 100;

class ComputePass {
 public:
  ComputePass() = default;
  ~ComputePass();
  ComputePass(const ComputePass&) = delete;
  ComputePass& operator=(const ComputePass&) = delete;

  // Set-up.
  void SetGpuContext(GpuContext* context) { m_pContext = context; }
  GpuContext* GetGpuContext() const { return m_pContext; }
  // The image set's frame table (N entries, N = the context's layer count); not owned.
  void SetFrameData(const IMG_FRAME_ENTRY* frames) { m_pFrames = frames; }
  // Rates in seconds per pixel, signed: x and y at the reference time, x and y one span later.
  void SetMotionParameters(double x0, double y0, double x1, double y1);
  // Offsets come from the frame positions of a tracked object when set (not owned), else from
  // the rates.
  void SetCustomTrack(const TrackReferencePosition* reference) { m_pCustomTrack = reference; }
  void SetReferenceTimeMode(int32_t mode) { m_nRefTimeMode = mode; }
  void SetMaskEnabled(int32_t enabled) { m_nMaskEnabled = enabled; }
  void SetAboveMedianMode(uint16_t mode) { m_nAboveMode = mode; }
  void SetMedianCeiling(uint16_t ceiling) { m_nMedianCeiling = ceiling; }
  void SetThresholdAboveMedian(uint16_t threshold) { m_nThreshold = threshold; }

  // Parameters of the calibration and detector kernels.
  void SetDarkPresent(int32_t v) { m_nDarkPresent = v; }
  void SetFlatPresent(int32_t v) { m_nFlatPresent = v; }
  void SetCalScale(float v) { m_fCalScale = v; }
  void SetFlatLevel(float v) { m_fFlatLevel = v; }
  void SetNormScale(float v) { m_fNormScale = v; }
  void SetPedestal(float v) { m_fPedestal = v; }
  void SetFrameIndex(int32_t v) { m_nFrameIndex = v; }
  void SetSmoothEnable(int32_t v) { m_nSmoothEnable = v; }
  void SetSmoothLimit(int32_t v) { m_nSmoothLimit = v; }
  void SetSmoothLevel(float v) { m_fSmoothLevel = v; }
  void SetSmoothPass(int32_t v) { m_nSmoothPass = v; }
  void SetSmoothFinal(int32_t v) { m_nSmoothFinal = v; }
  void SetSmoothWindow(int32_t v) { m_nSmoothWindow = v; }
  void SetDetectLevel(float v) { m_fDetectLevel = v; }
  void SetDetectMode(int32_t v) { m_nDetectMode = v; }

  // Execution.
  // Whether Run() takes the processor threads (execution mode and context).
  bool RunsOnCpu() const;
  void SetReadBack(bool readBack) { m_bReadBack = readBack; }
  bool GetReadBack() const { return m_bReadBack; }
  // 0 automatic (processor slices on a processor-only context, else the graphics device),
  // 1 processor slices, any other value the graphics device.
  void SetExecutionMode(int32_t mode) { m_nExecMode = mode; }
  void SetCpuSliceCount(int32_t slices) { m_nSlices = slices; }
  int32_t GetCpuSliceCount() const { return m_nSlices; }
  void SetKernel(int32_t id) { m_nKernel = id; }
  int32_t GetKernel() const { return m_nKernel; }
  // May be called from every processor block of a run at once.
  void SetError(int32_t error) { m_nError = error; }
  int32_t GetError() const { return m_nError; }

  // Layers by id. The pass owns the layers in its table.
  // The layer with that id; when absent and create is set, a new layer of the context's W x H
  // made from source (zeros when null), else null.
  ComputeLayer* FindLayer(GpuContext* context, int32_t id, bool create, const uint16_t* source);
  // Refills an existing layer from source (zeros when null) on both sides, or creates it.
  ComputeLayer* SetLayerPixels(GpuContext* context, int32_t id, const uint16_t* source);
  // An existing layer zeroed on both sides, or a new zero layer.
  ComputeLayer* GetClearedLayer(GpuContext* context, int32_t id);
  // Enters a layer made elsewhere; a layer already under the id is released.
  void InsertLayer(std::unique_ptr<ComputeLayer> layer, int32_t id);
  // Removes the entry and hands the layer back without releasing it.
  std::unique_ptr<ComputeLayer> EraseLayerId(int32_t id);
  // Removes the entry and releases the layer.
  void ReleaseLayerById(int32_t id);

  // Copies N include flags (all 1 when null) into the host mask and its device copies.
  void SetImageMask(const int32_t* mask);
  const int32_t* GetImageMask() const { return m_pMask.empty() ? nullptr : m_pMask.data(); }
  // Copies the 100-entry filter table into the host table and its device copies.
  void SetDownsampleTable(const float* table);

  // Motion offsets: made once (host arrays of N entries and device copies), rebuilt from the
  // current motion or custom track whenever asked.
  void CreateMotionOffsets();
  void BuildMotionOffsets();
  void UpdateMotionOffsets();
  const MotionOffsets* GetMotionOffsets() const { return m_pOffsets.get(); }

  // Arguments, appended in the kernel's order; the argument index is the position.
  void AddGlobalBufferArg();
  // A null layer gives an argument without buffers.
  void AddLayerArg(ComputeLayer* layer);
  void AddImageMaskArg();
  // Eight arguments: xLow, xHigh, xWeightLow, xWeightHigh, yLow, yHigh, yWeightLow, yWeightHigh.
  void AddMotionOffsetArgs();
  void AddMetalBufferArg(void* host, std::shared_ptr<buffer_metal> buffer, ComputeLayer* owner);
  void AddClBufferArg(void* host, cl_mem buffer, ComputeLayer* owner);
  void AddShortArg(uint16_t value);
  void AddFloatArg(float value);
  void AddIntArg(int32_t value);
  // Device copies of a host array made by a launcher; the launcher drops them after the run.
  std::shared_ptr<buffer_metal> CreateMetalBufferFromHost(const void* host, size_t bytes) const;
  ClMem CreateClBufferFromHost(const void* host, size_t bytes) const;
  void ClearArgs();
  const KernelArg* GetArg(int index) const;
  // The argument's host pointer; null past the end of the list.
  void* GetArgHost(int index) const;
  int GetArgCount() const { return static_cast<int>(m_args.size()); }

  // Runs the current kernel and returns when it has finished; a non-zero result is written to the
  // status log and leaves the output layers as they were. The result is in GetError().
  void Run();

  // Lazily made layers of the whole image set: the per-pixel median (layer 3), spread (13) and
  // 3 x 3 spread (14). The first request resets the include mask to all images (it stays so) and
  // runs the stack; a run that fails leaves no layer behind and gives null, so the next request
  // tries again.
  ComputeLayer* GetMedianLayer();
  ComputeLayer* GetSpreadLayer();
  ComputeLayer* GetSpread9Layer();

  // Launchers: each creates the layers it writes, builds its kernel's argument list, runs it and
  // clears the arguments; the result is in GetError(). out and in are layer ids. The motion stacks
  // rebuild the motion offsets first.
  void StackMedianZero(int32_t out);
  void StackSpreadZero(int32_t out);
  void StackSpread9Zero(int32_t out);
  void StackMedianMotion(int32_t out);
  void StackMaxZero(int32_t out);
  void StackMaxMotion(int32_t out);
  void StackAverageZero(int32_t out);
  void StackAverageMotion(int32_t out);
  void StackKappaSigmaZero(int32_t out, int32_t iterations, float kappa);
  void StackKappaSigmaMotion(int32_t out, int32_t iterations, float kappa);
  void StackKappaSigmaMedianZero(int32_t out, int32_t iterations, float kappa);
  void StackKappaSigmaMedianMotion(int32_t out, int32_t iterations, float kappa);

  // The tracker's stacks of one trial motion. rebuild: rebuild the motion offsets first;
  // readBack: a graphics run copies the output to the host. The counts go to layer 6.
  void StackCount(bool readBack, bool rebuild);
  void StackCountSpread(bool readBack, bool rebuild);
  void StackMedianAbove(int32_t in, int32_t out, bool readBack, bool rebuild);
  void StackMedianAboveSpread(int32_t in, int32_t out, bool readBack, bool rebuild);
  // StackCountSpread, then StackMedianAboveSpread (6, out): the same layers and pixels. On
  // processor threads both run in one pass over runs of consecutive rows, so the frames are read
  // once; on a graphics device as the two launches.
  void StackCountMedianAboveSpread(int32_t out, bool readBack, bool rebuild);
  // One motion of StackCountMedianAboveSpreadMotions: its shift tables and the two layers of the
  // context's W x H it writes (not owned).
  struct MotionStackOutput {
    const MotionShiftTables* shifts = nullptr;
    ComputeLayer* aboveSpread = nullptr;
    ComputeLayer* counts = nullptr;
  };
  // StackCountMedianAboveSpread for each of the motions, on processor threads, into the motions'
  // own layers: each output is the one a launch of that motion alone writes. The motions go
  // through the rows together, each frame row is read once for all of them where their offsets
  // share it. Nothing runs on a graphics device (COMPUTE_ERROR_LAUNCH): it takes one launch per
  // motion.
  void StackCountMedianAboveSpreadMotions(std::span<const MotionStackOutput> motions);
  // While held, the count floor that StackCountMedianAboveSpread makes from the median and spread
  // layers and the threshold on processor threads is kept for the launches that follow with the
  // same threshold over the same layers, instead of being made again by each: for a caller that
  // stacks many motions over layers it leaves unchanged meanwhile. Holding or releasing drops a
  // kept floor.
  void HoldCountFloor(bool hold);
  void DetectAboveThreshold(int32_t in, int32_t out);
  // The same over the stack `in` and its count layer given as layers.
  void DetectAboveThreshold(ComputeLayer* in, ComputeLayer* counts, int32_t out);
  // The same detector on the calling thread, its marks listed (DetectAboveThresholdMarks) in place
  // of written to a layer: for a caller that detects in several stacks at once, one stack per
  // thread. Processor layers of the context's size only; the pass is only read.
  void DetectAboveThresholdMarks(const ComputeLayer& in, const ComputeLayer& counts,
                                 std::vector<DetectorMark>& marks) const;

  // Calibration: dark (layer 15) and flat (in) applied into out; the smoothing pass over layers
  // 17 and 18 into out.
  void CalPreSmooth(int32_t in, int32_t out);
  void CalSmooth(int32_t out);

  // Star extraction; width and height are the caller's. image indexes the global buffer.
  void DetectStars(int32_t in, int32_t out, int32_t width, int32_t height);
  void DetectSaturated(ComputeLayer* source, int32_t out, int32_t width, int32_t height, int32_t threshold,
                       int32_t background);
  void ComputeLayerDownsampleRow(int32_t image, int32_t out, int32_t width, int32_t height, int32_t factor,
                                 int32_t radius);
  void ComputeLayerDownsampleRow2(ComputeLayer* source, int32_t out, int32_t width, int32_t height, int32_t factor,
                                  int32_t radius);
  // Writes "Error: ComputeLayerDownsampleCol: Input layer not defined" to the status log and
  // launches nothing when layer `in` does not exist.
  void ComputeLayerDownsampleCol(int32_t in, int32_t out, int32_t width, int32_t height, int32_t factor,
                                 int32_t radius);

  // Streak images of the streak search.
  void StreakImage1(int32_t out, int32_t image, float sigma);
  void StreakImage2(int32_t in, int32_t out);
  // A debayer kernel (37 .. 42) from the raw layer into up to three output layers the caller owns
  // (luminance kernels write out1 only), over width x height with the mosaic's pattern kind.
  void Debayer(int32_t kernel, ComputeLayer* raw, ComputeLayer* out1, ComputeLayer* out2, ComputeLayer* out3,
               int32_t width, int32_t height, int32_t patternKind);

  // Frees the motion offsets, the mask and the filter table, releases every layer and deletes the
  // arguments.
  void Clear();

 private:
  // Runs the kernel in GetCpuSliceCount() row slices in parallel; with 0 or fewer nothing runs.
  void RunOnCpu();
  void RunOnGpu();
  // Runs kernel over `slices` row slices in parallel.
  void RunCpuSlices(CpuKernel kernel, int32_t slices);
  // The count floor of the threshold over the median and spread layers, in parallel, as an argument.
  void AddCountFloorArg(const ComputeLayer& median, const ComputeLayer& spread);
  // Eight host-only arguments of shift tables, as AddMotionOffsetArgs.
  void AddShiftTableArgs(const MotionShiftTables& shifts);
  // The processor run of the fused count and median-above-spread stack: the first motion writes
  // out and counts with the pass's motion offsets (shifts null) or shifts, then the further ones.
  void RunCountMedianAboveSpread(ComputeLayer* out, ComputeLayer* counts, const MotionShiftTables* shifts,
                                 std::span<const MotionStackOutput> more, bool readBack);
  void WriteMaskCopies();
  // The filter table as a buffer argument.
  void AddFilterArg();
  // Sets the read-back flag and the kernel, runs it over the arguments appended so far and
  // clears them.
  void Launch(int32_t kernel, bool readBack);
  // The layer under id, made by `stack` when absent (see GetMedianLayer).
  ComputeLayer* LazyLayer(int32_t id, void (ComputePass::*stack)(int32_t));
  // The context's W and H as arguments.
  void AddSizeArgs();
  // The arguments of the motion stacks that share one layout: global, out, layer 6, mask, offsets,
  // W, H, mask flag.
  void AddGatedMotionArgs(ComputeLayer* out);
  // Global buffer, the output layer out, the image mask when masked, and the size.
  void AddZeroStackArgs(int32_t out, bool masked);
  // The tail of the median-above kernels: mask, motion offsets (the pass's, or shifts when given),
  // size, gate, ceiling and mode.
  void AddGatedAboveArgs(const MotionShiftTables* shifts = nullptr);
  // The tail of the downsampling kernels: size, factor, radius and the filter taps.
  void AddDownsampleArgs(int32_t width, int32_t height, int32_t factor, int32_t radius);

  GpuContext* m_pContext = nullptr;
  const IMG_FRAME_ENTRY* m_pFrames = nullptr;
  std::shared_ptr<buffer_metal> m_mtlMask;
  ClMem m_clMask;
  std::shared_ptr<buffer_metal> m_mtlFilter;
  ClMem m_clFilter;
  std::vector<float> m_pFilter;
  std::vector<int32_t> m_pMask;  // 1 = image takes part
  double m_fMotion[4] = {0, 0, 0, 0};
  int32_t m_nRefTimeMode = 0;
  const TrackReferencePosition* m_pCustomTrack = nullptr;
  int32_t m_nMaskEnabled = 0;
  uint16_t m_nAboveMode = 0;
  uint16_t m_nMedianCeiling = 0;
  uint16_t m_nThreshold = 0;
  int32_t m_nDarkPresent = 0;
  int32_t m_nFlatPresent = 0;
  float m_fCalScale = 0;
  float m_fFlatLevel = 0;
  float m_fNormScale = 0;
  float m_fPedestal = 0;
  int32_t m_nFrameIndex = 0;
  int32_t m_nSmoothEnable = 0;
  int32_t m_nSmoothLimit = 0;
  float m_fSmoothLevel = 0;
  int32_t m_nSmoothPass = 0;
  int32_t m_nSmoothFinal = 0;
  int32_t m_nSmoothWindow = 0;
  float m_fDetectLevel = 0;
  int32_t m_nDetectMode = 0;
  bool m_bReadBack = false;
  int32_t m_nExecMode = 0;
  int32_t m_nSlices = 0;
  SpreadCountFloor m_countFloor;          // steps of the fused tracker stack's count
  std::vector<uint16_t> m_countFloorPixels;  // its floor, W x H, made again by every launch unless held
  // What the kept floor was made from (see HoldCountFloor); empty when none is kept.
  struct CountFloorSource {
    const uint16_t* median = nullptr;
    const uint16_t* spread = nullptr;
    size_t plane = 0;
    int32_t threshold = -1;
    bool operator==(const CountFloorSource&) const = default;
  };
  bool m_bHoldCountFloor = false;
  CountFloorSource m_heldCountFloor;
  int32_t m_nKernel = 0;
  std::atomic<int32_t> m_nError{0};
  std::unique_ptr<MotionOffsets> m_pOffsets;
  std::map<int32_t, std::unique_ptr<ComputeLayer>> m_layers;
  std::vector<std::unique_ptr<KernelArg>> m_args;
  KernelCache m_kernelCache;        // compiled graphics kernels of this pass
  PendingClWrites m_pendingWrites;  // mask, filter and offset writes still reading host memory
};

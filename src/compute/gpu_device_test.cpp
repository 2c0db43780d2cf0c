// The device self-test.
#include "compute/gpu_device_test.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include "compute/compute_host.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/img_frame_entry.h"
#include "compute/kernel_source.h"
#include "compute/kernel_table.h"
#include "compute/motion_shift_tables.h"
#include "compute/opencl_devices.h"
#include "compute/opencl_launch.h"
#include "compute/opencl_status_names.h"
#include "core/app_data_paths.h"
#include "platform/machine.h"
#include "platform/metal.h"

namespace {

constexpr const char* kTestPassed = "[PASSED]";
constexpr const char* kTestFailed = "[FAILED]";
// The base offset selects the device kernel's source file. The processor check passes the same
// kernel id without the base.
constexpr int kFindObjectsType = kGpuKernelTypeBase + k_detector_abv;
constexpr int kFindMedianType = kGpuKernelTypeBase + k_stack_median_abv;
constexpr int kTestLocalWorkSize = 32;
constexpr uint16_t kTestThreshold = 10;
constexpr uint16_t kTestMedianCeiling = 750;
constexpr uint16_t kTestMedianMode = 10;
// This level is both the floor of the test images and the whole of the stack that is subtracted.
constexpr uint16_t kTestSkyLevel = 1000;
constexpr uint64_t kMetalTestBytes = 125829120;  // 60 images of 1,024 x 1,024 pixels

// The format must hold exactly one %s. Text beyond 511 characters is cut off, not written past the
// array.
std::string FormatLine(const char* format, const std::string& text) {
  char line[512];
  std::snprintf(line, sizeof line, format, text.c_str());
  return line;
}

std::string FormatLine(const char* format, int value) {
  char line[256];
  std::snprintf(line, sizeof line, format, value);
  return line;
}

void LogDeviceHint(const GpuTestLog& log) {
  log("--------");
  log("Make sure you have a compatible GPU installed.");
  log("--------");
}

// Logs the failure line, "[FAILED]" and the hint; false.
bool FailWithHint(const GpuTestLog& log, const std::string& line) {
  log(line);
  log(kTestFailed);
  LogDeviceHint(log);
  return false;
}

// Whether the user stopped the test; logs the end when so.
bool StoppedByUser(const GpuDeviceTestOptions& options, const GpuTestLog& log) {
  // A null stop flag means the test cannot be interrupted. The flag is polled between stages only,
  // so a running kernel is not cut short.
  if (options.stop == nullptr || !options.stop->load()) return false;
  log("Test stopped.");
  log(kTestFailed);
  return true;
}

// The self-test's buffers: the image memory (held by a processor-only context, so that the
// processor kernels can check the device's results), the stacks and the image mask, each with its
// device buffer.
struct BUFFER_MEMORY_INFO {
  GpuContext hostImages;
  ClMem images;
  std::vector<uint16_t> stack_subtract, stack_median, stack_count, bitmap_stack_objects;
  ClMem clSubtract, clMedian, clCount, clObjects;
  std::vector<int32_t> mask;
  ClMem clMask;
};

// A sky of kTestSkyLevel with a ripple that differs per image and a star every 64 pixels, so the
// stacks vary over every row.
void FillTestImages(uint16_t* images, const GpuDeviceTestSizes& s) {
  for (int k = 0; k < s.images; ++k) {
    for (int y = 0; y < s.height; ++y) {
      uint16_t* row = images + (static_cast<size_t>(k) * s.height + y) * static_cast<size_t>(s.width);
      for (int x = 0; x < s.width; ++x) {
        // The ripple adds 0 to 60. At x = 0 and y = 0, image 0 gets 1000, image 1 gets 1031 and
        // image 2 gets 1001, because 62 % 61 is 1.
        int v = kTestSkyLevel + (x * 7 + y * 13 + k * 31) % 61;
        // Each star is a block of 3 x 3 pixels at offsets 31 to 33 of its 64-pixel cell. The
        // highest value is 1000 + 60 + 4000 = 5060, well inside 16 bits.
        if (x % 64 >= 31 && x % 64 <= 33 && y % 64 >= 31 && y % 64 <= 33) v += 4000;
        row[x] = static_cast<uint16_t>(v);
      }
    }
  }
}

bool CreateDeviceBuffer(cl_context context, cl_mem_flags flags, size_t bytes, void* host, ClMem& out) {
  cl_int status = CL_SUCCESS;
  // Assigning to the handle releases whatever it held. A caller may pass a null host pointer,
  // which leaves the contents undefined until something is written.
  out = ClMem(clCreateBuffer(context, flags, bytes, host, &status));
  return status == CL_SUCCESS && out;
}

// Allocates a host stack of W x H zeros; false (logged) when the memory is missing.
bool AllocateStack(std::vector<uint16_t>& stack, size_t pixels, const char* name, const GpuTestLog& log) {
  try {
    // The vector sets its own size here, and the later transfers take their byte counts from it.
    stack.assign(pixels, 0);
    return true;
  } catch (const std::bad_alloc&) {
    log(std::string("Error: malloc(...) failed for pBufferMemoryInfo->") + name);
    return false;
  }
}

// Builds the inputs in the order they depend on each other: host images, their device copy, the
// four stacks and the mask. On failure it returns at once; what was already made stays in info and
// is released with it.
bool InitBufferMemoryInfo(BUFFER_MEMORY_INFO& info, cl_context context, cl_command_queue queue,
                          const GpuDeviceTestSizes& s, const GpuTestLog& log) {
  const size_t pixels = static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
  // The product is formed in 64 bits, as many large images exceed the range of int: 60 images of
  // 1024 x 1024 pixels need 125829120 bytes.
  const uint64_t bytes = uint64_t{2} * static_cast<uint64_t>(s.images) * pixels;
  // forceCpu is true and ignoreCpuChoice false, so this context opens no device and only allocates
  // host memory. The OpenCL objects in use are the ones passed in.
  if (!info.hostImages.Init(bytes, s.images, s.width, s.height, true, false) ||
      info.hostImages.GetHostBuffer() == nullptr) {
    log("Unable to allocate " + GpuTestSizeText(bytes) + " of host memory");
    return false;
  }
  log(GpuTestSizeText(bytes) + " of host memory allocated [OK]");
  log("Initializing contents of host memory (this may take a moment)...");
  FillTestImages(info.hostImages.GetHostBuffer(), s);
  log("Contents of host memory initialized [OK]");
  log("Allocating buffer for video card memory (this may take a moment)...");
  if (!CreateDeviceBuffer(context, CL_MEM_READ_ONLY, bytes, nullptr, info.images)) {
    log("Unable to allocate " + GpuTestSizeText(bytes) + " of video card memory");
    return false;
  }
  // The write is blocking (CL_TRUE), so the images have been taken from host memory when the call
  // returns.
  const cl_int written = clEnqueueWriteBuffer(queue, info.images.get(), CL_TRUE, 0, bytes,
                                              info.hostImages.GetHostBuffer(), 0, nullptr, nullptr);
  if (written != CL_SUCCESS) {
    log(FormatLine("Error: '%s' returned from clEnqueueWriteBuffer", OpenCLStatusName(written)));
    return false;
  }
  const size_t stackBytes = pixels * 2;
  struct StackSpec {
    std::vector<uint16_t>* host;
    ClMem* device;
    cl_mem_flags flags;
    const char* name;
  };
  // The flags describe what a kernel may do with each buffer. The median and count stacks are
  // read-write because FindMedian is given them first and FindObjects afterwards.
  const StackSpec stacks[] = {
      {&info.stack_subtract, &info.clSubtract, CL_MEM_READ_ONLY | CL_MEM_COPY_HOST_PTR, "stack_subtract"},
      {&info.stack_median, &info.clMedian, CL_MEM_READ_WRITE | CL_MEM_COPY_HOST_PTR, "stack_median"},
      {&info.stack_count, &info.clCount, CL_MEM_READ_WRITE | CL_MEM_COPY_HOST_PTR, "stack_count"},
      {&info.bitmap_stack_objects, &info.clObjects, CL_MEM_WRITE_ONLY, "bitmap_stack_objects"},
  };
  int number = 1;
  for (const StackSpec& stack : stacks) {
    if (!AllocateStack(*stack.host, pixels, stack.name, log)) return false;
    // The median stack subtracted is the flat sky; every image counts at every pixel.
    if (stack.host == &info.stack_subtract) std::fill(stack.host->begin(), stack.host->end(), kTestSkyLevel);
    if (stack.host == &info.stack_count) std::fill(stack.host->begin(), stack.host->end(), static_cast<uint16_t>(s.images));
    // OpenCL refuses a host pointer unless a host-pointer flag is set, so the object stack passes
    // null and gets its zeros later. For the others the data is copied during creation, which is
    // why the fills above come first.
    void* host = (stack.flags & CL_MEM_COPY_HOST_PTR) != 0 ? stack.host->data() : nullptr;
    cl_int status = CL_SUCCESS;
    *stack.device = ClMem(clCreateBuffer(context, stack.flags, stackBytes, host, &status));
    if (status != CL_SUCCESS || !*stack.device) {
      log(FormatLine("Error: '%s' returned from clCreateBuffer", OpenCLStatusName(status)) + " (" +
          std::to_string(number) + ")");
      return false;
    }
    // The number tells the failure messages apart: the stacks report (1) to (4), and the mask
    // below reports (5).
    ++number;
  }
  info.mask.assign(static_cast<size_t>(s.images), 1);
  cl_int status = CL_SUCCESS;
  info.clMask = ClMem(clCreateBuffer(context, CL_MEM_READ_ONLY | CL_MEM_COPY_HOST_PTR,
                                     info.mask.size() * sizeof(int32_t), info.mask.data(), &status));
  if (status != CL_SUCCESS || !info.clMask) {
    log(FormatLine("Error: '%s' returned from clCreateBuffer (5)", OpenCLStatusName(status)));
    return false;
  }
  return true;
}

// Fills the record that CreateKernel later works from. The queue, context and device are plain
// copies of the caller's handles, so the caller must keep them alive while the record is in use.
bool InitKernelRecord(TEST_KERNEL_INFO& info, int type, cl_context context, cl_command_queue queue,
                      cl_device_id device, const GpuDeviceTestOptions& options) {
  info.context = context;
  info.queue = queue;
  info.device = device;
  info.images = options.sizes.images;
  info.width = options.sizes.width;
  info.height = options.sizes.height;
  info.localWorkSize = kTestLocalWorkSize;
  info.privateMemory = 1;
  if (!GetKernelFilePath(type, info.path, info.name, false)) return false;
  // The kernel's name comes from GetKernelFilePath even when the folder is replaced: folder
  // "/tmp/k" and name "abc" give "/tmp/k/abc.maccl".
  if (!options.kernelFolder.empty()) info.path = options.kernelFolder + "/" + info.name + ".maccl";
  return true;
}

// Binds the arguments in order; false when the runtime refuses one.
class ArgBinder {
 public:
  explicit ArgBinder(cl_kernel kernel) : kernel_(kernel) {}
  template <class T>
  ArgBinder& Add(const T& value) {
    // The argument's size is that of its C++ type, so the variable passed must have the width the
    // kernel declares: a uint16_t binds 2 bytes, a cl_int 4. After the first refusal the short
    // circuit skips every later call, and Ok stays false.
    ok_ = ok_ && clSetKernelArg(kernel_, index_++, sizeof(T), &value) == CL_SUCCESS;
    return *this;
  }
  bool Ok() const { return ok_; }

 private:
  cl_kernel kernel_;
  cl_uint index_ = 0;
  bool ok_ = true;
};

// The two-dimensional range of the compute pass's launcher: every row of the image runs.
cl_int EnqueueTestKernel(const TEST_KERNEL_INFO& info) {
  const size_t global[2] = {OpenCLGlobalSize(info.width), OpenCLGlobalSize(info.height)};
  // The null local size leaves the work-group size to the runtime. The call only queues the kernel
  // and does not wait for it.
  return clEnqueueNDRangeKernel(info.queue, info.kernel.get(), 2, nullptr, global, nullptr, 0, nullptr, nullptr);
}

bool ReadStack(cl_command_queue queue, const ClMem& buffer, std::vector<uint16_t>& host) {
  // The blocking read also waits for the kernel: the queue was created without out-of-order
  // execution, so earlier commands finish first. The host vector must already have its full size,
  // since it sets the byte count.
  return clEnqueueReadBuffer(queue, buffer.get(), CL_TRUE, 0, host.size() * 2, host.data(), 0, nullptr, nullptr) ==
         CL_SUCCESS;
}

// The processor pass over the test's image memory.
class ProcessorCheck {
 public:
  explicit ProcessorCheck(GpuContext& context) {
    pass_.SetGpuContext(&context);
    pass_.SetExecutionMode(1);
    // At least one slice is requested, even if the processor count is reported as zero.
    pass_.SetCpuSliceCount(std::max(platform::ProcessorCount(), 1));
  }
  ComputePass& Pass() { return pass_; }
  void AddHost(void* host) { pass_.AddClBufferArg(host, nullptr, nullptr); }
  // Runs the kernel on the arguments added so far and then clears them, so the next kernel's list
  // starts empty. Add the arguments in the kernel's order before each call.
  void Run(int32_t kernel) {
    pass_.SetKernel(kernel);
    pass_.SetReadBack(true);
    pass_.Run();
    pass_.ClearArgs();
  }

 private:
  ComputePass pass_;
};

// Compares the device's stack with the processor's; logs the first difference.
bool CompareWithProcessor(const char* kernelName, const std::vector<uint16_t>& device,
                          const std::vector<uint16_t>& processor, int width, const GpuTestLog& log) {
  // std::mismatch walks the length of the device stack, so the processor stack must be at least as
  // long. The match is exact, with no tolerance.
  const auto mismatch = std::mismatch(device.begin(), device.end(), processor.begin());
  if (mismatch.first == device.end()) {
    log(std::string("Output of kernel '") + kernelName + "' matches the processor [OK]");
    return true;
  }
  // The flat index is split into a position: with width 1024, index 2053 is x = 5, y = 2.
  const size_t at = static_cast<size_t>(mismatch.first - device.begin());
  char line[256];
  std::snprintf(line, sizeof line,
                "Kernel '%s' gives [%i] at x=[%i] y=[%i] where the processor gives [%i] [ERROR]", kernelName,
                static_cast<int>(*mismatch.first), static_cast<int>(at % static_cast<size_t>(width)),
                static_cast<int>(at / static_cast<size_t>(width)), static_cast<int>(*mismatch.second));
  log(line);
  log(kTestFailed);
  return false;
}

// Both kernels are created and given their arguments before either runs. FindMedian then runs and
// is checked, and its median and count stacks become the input of FindObjects, which is checked
// the same way. Any failure ends the test, and the local handles release the device objects.
bool RunOpenCLTest(ComputeHost& host, const GpuDeviceTestOptions& options, const GpuTestLog& log) {
  const GpuDeviceTestSizes& s = options.sizes;
  log("Acceleration type: OpenCL");
  log("Retrieving device identifier...");
  const int index = host.GetGpuDeviceIndex();
  cl_device_id device = nullptr;
  std::string errorText;
  if (!GetOpenCLDeviceByIndex(index, device, errorText)) {
    log("Unable to retrieve device identifier.");
    log("Error information:");
    // The text that GetOpenCLDeviceByIndex supplied is logged as it stands, between the failure
    // and the hint.
    log(errorText);
    log(kTestFailed);
    LogDeviceHint(log);
    return false;
  }
  log("GPU device identifier retrieved [OK]");
  OpenCLDeviceTexts texts;
  GetOpenCLDeviceInfo(index, texts);
  log("Device Information:");
  log("+------------------");
  log(FormatLine("|  Vendor = '%s'", texts.vendor));
  log(FormatLine("|    Name = '%s'", texts.name));
  log(FormatLine("| Version = '%s'", texts.version));
  log(FormatLine("|  MemGbl = '%s'", texts.globalMem));
  log(FormatLine("|  MemLcl = '%s'", texts.localMem));
  log(FormatLine("| Address = '%s bits'", texts.addressBits));
  log("+------------------");

  log("Creating OpenCL context...");
  cl_int status = CL_SUCCESS;
  ClContext context(clCreateContext(nullptr, 1, &device, nullptr, nullptr, &status));
  if (status != CL_SUCCESS || !context) return FailWithHint(log, "Unable to create OpenCL context [ERROR]");
  log("OpenCL context created [OK]");
  log("Creating OpenCL command queue...");
  ClQueue queue(clCreateCommandQueue(context.get(), device, 0, &status));
  if (status != CL_SUCCESS || !queue) return FailWithHint(log, "Unable to create OpenCL command queue [ERROR]");
  log("OpenCL command queue created [OK]");

  log("LoclWorkSize=[Auto]");
  log(FormatLine(" Private mem=[%i]", 1));
  log(FormatLine(" Image count=[%i]", s.images));
  log(FormatLine(" Image width=[%i]", s.width));
  log(FormatLine("Image height=[%i]", s.height));

  log("Initializing memory buffer information...");
  // Declared after the context and the queue, so its device buffers are destroyed before them on
  // every return.
  BUFFER_MEMORY_INFO buffers;
  if (!InitBufferMemoryInfo(buffers, context.get(), queue.get(), s, log)) {
    return FailWithHint(log, "Unable to initialize memory buffer information [ERROR]");
  }
  log("Memory buffer information initialized [OK]");
  std::vector<IMG_FRAME_ENTRY> frames(static_cast<size_t>(s.images));
  // The second field rises by 10 per image, giving 10000, 10010, 10020 and so on, so the frames
  // differ when the shifts are computed.
  for (int k = 0; k < s.images; ++k) frames[static_cast<size_t>(k)] = {nullptr, 10000.0 + 10.0 * k, 100.0, 0, 0};

  if (StoppedByUser(options, log)) return false;
  log("Initializing parameters for kernel 'FindObjects'...");
  TEST_KERNEL_INFO findObjects;
  InitKernelRecord(findObjects, kFindObjectsType, context.get(), queue.get(), device, options);
  log("Creating kernel 'FindObjects'...");
  if (!CreateKernel(findObjects, log)) return FailWithHint(log, "Unable to create kernel 'FindObjects' [ERROR]");
  log("Kernel 'FindObjects' created [OK]");
  log("Applying kernel arguments...");
  const cl_int width = s.width, height = s.height;
  ArgBinder objectArgs(findObjects.kernel.get());
  // Binding records the buffer objects, not their contents. The median and count stacks can
  // therefore be bound here, before FindMedian has filled them.
  objectArgs.Add(buffers.clMedian.get()).Add(buffers.clCount.get()).Add(buffers.clObjects.get());
  objectArgs.Add(width).Add(height).Add(kTestThreshold);
  if (!objectArgs.Ok()) return FailWithHint(log, "Unable to apply kernel arguments [ERROR]");
  log("Kernel arguments applied [OK]");

  if (StoppedByUser(options, log)) return false;
  log("Initializing parameters for kernel 'FindMedian'...");
  TEST_KERNEL_INFO findMedian;
  InitKernelRecord(findMedian, kFindMedianType, context.get(), queue.get(), device, options);
  log("Creating kernel 'FindMedian'...");
  if (!CreateKernel(findMedian, log)) return FailWithHint(log, "Unable to create kernel 'FindMedian' [ERROR]");
  log("Kernel 'FindMedian' created [OK]");
  // This query only informs the log; its failure does not end the test.
  cl_ulong localMem = 0;
  if (clGetKernelWorkGroupInfo(findMedian.kernel.get(), device, CL_KERNEL_LOCAL_MEM_SIZE, sizeof localMem, &localMem,
                               nullptr) == CL_SUCCESS) {
    log(FormatLine("Kernel 'FindMedian' local mem size=[%i]", static_cast<int>(localMem)));
  } else {
    log("Unable to determine local mem size used by kernel 'FindMedian'");
  }

  log("Initializing stack offsets...");
  MotionShiftTables offsets;
  offsets.Resize(s.images);
  log("Stack offsets initialized [OK]");
  // The shifts are computed once on the host. The device buffers are filled from these arrays and
  // the processor check reads them directly, so both sides work with identical shifts.
  ComputeShiftsFromRates(offsets, 1e9, 1e9, 1e9, 1e9, buffers.mask.data(), REF_TIME_MIDDLE, frames.data(), s.images);
  log("Creating stack offset buffers...");
  // Every shift array holds one 4-byte entry per image.
  const size_t offsetBytes = static_cast<size_t>(s.images) * 4;
  ClMem offsetBuffers[MotionShiftTables::kArrayCount];
  for (int i = 0; i < MotionShiftTables::kArrayCount; ++i) {
    if (!CreateDeviceBuffer(context.get(), CL_MEM_READ_ONLY, offsetBytes, nullptr, offsetBuffers[i])) {
      return FailWithHint(log, "Unable to create stack offset buffers [ERROR]");
    }
  }
  log("Stack offset buffers created [OK]");
  log("Updating stack offset buffers...");
  for (int i = 0; i < MotionShiftTables::kArrayCount; ++i) {
    // Each write blocks, so the host array has been read before the loop moves on.
    if (clEnqueueWriteBuffer(queue.get(), offsetBuffers[i].get(), CL_TRUE, 0, offsetBytes, offsets.Array(i), 0, nullptr,
                             nullptr) != CL_SUCCESS) {
      return FailWithHint(log, "Unable to update stack offset buffers [ERROR]");
    }
  }
  log("Applying kernel arguments...");
  const cl_int maskFlag = 0;
  // The order is that of the kernel's parameters: images, four host stacks and mask buffers, the
  // shift arrays, then the scalars. The processor check further down repeats it, so a change here
  // has to be made there too.
  ArgBinder medianArgs(findMedian.kernel.get());
  medianArgs.Add(buffers.images.get()).Add(buffers.clSubtract.get()).Add(buffers.clMedian.get());
  medianArgs.Add(buffers.clCount.get()).Add(buffers.clMask.get());
  for (const ClMem& buffer : offsetBuffers) medianArgs.Add(buffer.get());
  medianArgs.Add(width).Add(height).Add(maskFlag).Add(kTestMedianCeiling).Add(kTestMedianMode);
  if (!medianArgs.Ok()) return FailWithHint(log, "Unable to apply kernel arguments [ERROR]");
  log("Kernel arguments applied [OK]");

  if (StoppedByUser(options, log)) return false;
  log("Invoking kernel 'FindMedian'...");
  if (EnqueueTestKernel(findMedian) != CL_SUCCESS) {
    log("clEnqueueNDRangeKernel(...) failed [ERROR]");
    return FailWithHint(log, "Unable to invoke kernel [ERROR]");
  }
  // Both stacks come back to the host because the processor passes below take them from there.
  if (!ReadStack(queue.get(), buffers.clMedian, buffers.stack_median) ||
      !ReadStack(queue.get(), buffers.clCount, buffers.stack_count)) {
    log("clEnqueueReadBuffer(...) failed [ERROR]");
    return FailWithHint(log, "Unable to invoke kernel [ERROR]");
  }
  log("Kernel 'FindMedian' invoked [OK]");
  ProcessorCheck check(buffers.hostImages);
  // The processor writes to a stack of its own, so the device's median remains intact for the
  // comparison.
  std::vector<uint16_t> expected(buffers.stack_median.size(), 0);
  // Stands in the place of the device's image buffer: the check's context holds the same pixels in
  // host memory.
  check.Pass().AddGlobalBufferArg();
  check.AddHost(buffers.stack_subtract.data());
  check.AddHost(expected.data());
  check.AddHost(buffers.stack_count.data());
  check.AddHost(buffers.mask.data());
  for (int i = 0; i < MotionShiftTables::kArrayCount; ++i) check.AddHost(offsets.Array(i));
  check.Pass().AddIntArg(width);
  check.Pass().AddIntArg(height);
  check.Pass().AddIntArg(maskFlag);
  check.Pass().AddShortArg(kTestMedianCeiling);
  check.Pass().AddShortArg(kTestMedianMode);
  check.Run(k_stack_median_abv);
  // A wrong median stops the test here, since FindObjects would otherwise be judged on bad input.
  if (!CompareWithProcessor("FindMedian", buffers.stack_median, expected, s.width, log)) return false;

  if (StoppedByUser(options, log)) return false;
  log("Invoking kernel 'FindObjects'...");
  // clObjects was created without contents, so zeros are written first. Pixels that the kernel
  // leaves alone would otherwise hold undefined values and could differ from the processor's
  // zeroed stack.
  std::fill(buffers.bitmap_stack_objects.begin(), buffers.bitmap_stack_objects.end(), 0);
  // The kernel is queued only if the write succeeded; both failures share one message.
  if (clEnqueueWriteBuffer(queue.get(), buffers.clObjects.get(), CL_TRUE, 0, buffers.bitmap_stack_objects.size() * 2,
                           buffers.bitmap_stack_objects.data(), 0, nullptr, nullptr) != CL_SUCCESS ||
      EnqueueTestKernel(findObjects) != CL_SUCCESS) {
    log("clEnqueueNDRangeKernel(...) failed");
    return FailWithHint(log, "Unable to invoke kernel [ERROR]");
  }
  if (!ReadStack(queue.get(), buffers.clObjects, buffers.bitmap_stack_objects)) {
    log("clEnqueueReadBuffer(...) failed to retrieve output memory for bitmap_stack_objects");
    return FailWithHint(log, "Unable to invoke kernel [ERROR]");
  }
  log("Kernel 'FindObjects' invoked [OK]");
  // The stack still holds the expected median and is cleared for reuse as the expected objects.
  std::fill(expected.begin(), expected.end(), 0);
  // The median passed here is the device's, which has just been found equal to the processor's.
  // Any difference in the objects therefore comes from this kernel.
  check.AddHost(buffers.stack_median.data());
  check.AddHost(buffers.stack_count.data());
  check.AddHost(expected.data());
  check.Pass().AddIntArg(width);
  check.Pass().AddIntArg(height);
  check.Pass().AddShortArg(kTestThreshold);
  check.Run(k_detector_abv);
  if (!CompareWithProcessor("FindObjects", buffers.bitmap_stack_objects, expected, s.width, log)) return false;
  log("Clean up...");
  log(kTestPassed);
  return true;
}

// Any number other than 0, 1 or 2 gives 'Unspecified'; the Metal test passes -1 and so logs that
// text.
const char* MetalLocationText(int location) {
  switch (location) {
    case 0: return "| Location = 'Built-In'";
    case 1: return "| Location = 'Slot'";
    case 2: return "| Location = 'External'";
    default: return "| Location = 'Unspecified'";
  }
}

// Checks the device choice and then the shared memory, with a separate message for each failure.
// No path returns true, as the kernel step at the end reports a failure.
bool RunMetalTest(ComputeHost& host, const GpuTestLog& log) {
  log("Acceleration type: Metal");
  log("Retrieving device identifier...");
  const int index = host.GetGpuDeviceIndex();
  const std::vector<platform::MetalDeviceInfo> devices = platform::MetalDevices();
  // The negative case is tested before the index is converted to size_t, where it would become a
  // huge number. An empty device list rejects every index.
  if (index < 0 || index >= static_cast<int>(devices.size())) {
    log("Invalid device index.");
    log("Please choose a valid device from the dropdown list.");
    log(kTestFailed);
    return false;
  }
  const platform::MetalDeviceInfo& device = devices[static_cast<size_t>(index)];
  if (device.name.empty()) {
    log("Invalid device returned.");
    log("Please choose a valid device from the dropdown list.");
    log(kTestFailed);
    return false;
  }
  log("GPU device identifier retrieved [OK]");
  log("Device Information:");
  log("+------------------");
  log(FormatLine("|     Name = '%s'", device.name));
  log(MetalLocationText(-1));
  log("|   Memory = 'Unified'");
  log("+------------------");
  GpuContext context;
  log("Initializing global memory...");
  // ignoreCpuChoice is true, so Init goes for the device whatever the mode says. It asks the
  // compute host for the mode again instead of taking it from this test.
  if (!context.Init(kMetalTestBytes, 60, 1024, 1024, false, true)) {
    log("Unable to initialize global memory.");
    log(kTestFailed);
    return false;
  }
  // The program carries no Metal kernels.
  log("Loading kernel...");
  log("Failed to load kernel.");
  log(kTestFailed);
  return false;
}

}  // namespace

// Sizes are cut down to whole units, not rounded: 125829120 bytes read "120 MB" and 1536 bytes
// read "1 KB".
std::string GpuTestSizeText(uint64_t bytes) {
  char text[64];
  if (bytes <= 1022) {
    std::snprintf(text, sizeof text, "%i bytes", static_cast<int>(bytes));
  } else if (bytes > 1048574) {
    std::snprintf(text, sizeof text, "%i MB", static_cast<int>(bytes >> 20));
  } else {
    std::snprintf(text, sizeof text, "%i KB", static_cast<int>(bytes >> 10));
  }
  return text;
}

void ResetGpuTestLogFile() {
  std::string path;
  if (!GetAppDataFilePath("log_opencl_test.txt", path)) return;
  std::error_code ignored;
  // The error code overload does not throw on a file system error, and a log file that does not
  // exist yet is no problem.
  std::filesystem::remove(path, ignored);
}

bool RunGpuDeviceTest(ComputeHost& host, const GpuDeviceTestOptions& options, const GpuTestLog& log) {
  log("Beginning test...");
  int threads = 1;
  bool useMetal = false;
  // Processor-only mode passes at once, because there is no device to test. It returns before the
  // reset, so an earlier log file stays as it was.
  if (host.GetComputeMode(threads, useMetal)) {
    log("CPU-only mode enabled [OK]");
    log(kTestPassed);
    return true;
  }
  ResetGpuTestLogFile();
  if (useMetal) return RunMetalTest(host, log);
  // Only this path uses the options; the Metal test has fixed sizes and does not poll the stop
  // flag.
  return RunOpenCLTest(host, options, log);
}

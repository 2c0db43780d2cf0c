/*
 * Drives GpuContext through Init, RefreshGlobalBuffer and Release for the processor, Metal and
 * OpenCL back ends. Each test first builds a ScopedComputeHost that sets the back end and device
 * index, and Init then chooses its path from that host and its last two flags. Init creates the
 * host buffer; RefreshGlobalBuffer makes the OpenCL copy, which stays null until then. Results are
 * read from the getters and from the fixture's two recorders, which collect status lines and
 * alerts.
 */
#include "compute/gpu_context.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "compute/opencl_devices.h"
#include "platform/main_thread.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/scoped_compute_host.h"

namespace {

using testsupport::ScopedComputeHost;

class GpuContextTest : public ::testing::Test {
 protected:
  // The thread running the test becomes the main thread before the queue is drained, so work
  // already waiting runs ahead of the test body and not in the middle of its checks.
  void SetUp() override {
    platform::MarkMainThread();
    platform::DefaultPlainLoop().ProcessPending();
  }

  std::vector<std::string> StatusTexts() const {
    std::vector<std::string> texts;
    for (const auto& line : status_.Lines()) texts.push_back(line.text);
    return texts;
  }
  // A successful query that finds zero devices counts as having none, so both the result and the
  // count are tested.
  static bool HasOpenCLDevice() {
    int count = 0;
    return GetOpenCLDeviceCount(count) && count > 0;
  }

  testsupport::RecordingStatusSink status_;
  testsupport::RecordingMessageBox alerts_;
};

std::vector<uint16_t> ReadDeviceBuffer(const GpuContext& context, cl_mem buffer, size_t count) {
  // The filler makes a failed read visible: pixels the device did not deliver hold 0xDEAD, not a
  // plausible 0. The read blocks (CL_TRUE), so the vector is filled before it is returned, and the
  // length is count * 2 because a pixel has two bytes.
  std::vector<uint16_t> pixels(count, 0xDEAD);
  EXPECT_EQ(clEnqueueReadBuffer(context.GetClQueue(), buffer, CL_TRUE, 0, count * 2, pixels.data(), 0, nullptr,
                                nullptr),
            CL_SUCCESS);
  return pixels;
}

TEST_F(GpuContextTest, LocalWorkSizeByLayerCount) {
  ScopedComputeHost host(GPU_BACKEND_NONE, 0);
  // The rows sit on both sides of each step. In all of them the size is the largest of 32, 16, 8,
  // 4, 2 and 1 whose product with the layer count is at most 16378, or 0 if none fits: 511 * 32 =
  // 16352 passes, 512 * 32 = 16384 does not, so 512 layers get 16.
  const struct {
    int layers;
    int size;
  } cases[] = {{1, 32},    {511, 32},  {512, 16},  {1023, 16},  {1024, 8},    {2047, 8},    {2048, 4},
               {4094, 4},  {4095, 2},  {8189, 2},  {8190, 1},   {16378, 1},   {16379, 0},   {20000, 0}};
  GpuContext context;
  for (const auto& c : cases) {
    // One context is initialised again for every row, so a size left over from the row before
    // would show up here.
    ASSERT_TRUE(context.Init(static_cast<uint64_t>(c.layers) * 2, c.layers, 1, 1, false, false));
    EXPECT_EQ(context.GetLocalWorkSize(), c.size) << c.layers << " layers";
  }
}

TEST_F(GpuContextTest, ProcessorOnlyContextHasAHostBufferAndNoDevice) {
  ScopedComputeHost host(GPU_BACKEND_NONE, 0, 3);
  GpuContext context;
  ASSERT_TRUE(context.Init(3 * 512 * 512 * 2, 3, 512, 512, false, false));
  EXPECT_TRUE(context.IsCpuOnly());
  EXPECT_FALSE(context.IsMetal());
  EXPECT_EQ(context.GetCpuThreadCount(), 3);
  EXPECT_EQ(context.GetLayerCount(), 3);
  EXPECT_EQ(context.GetWidth(), 512);
  EXPECT_EQ(context.GetHeight(), 512);
  ASSERT_NE(context.GetHostBuffer(), nullptr);
  EXPECT_EQ(context.GetClContext(), nullptr);
  // 3 * 512 * 512 * 2 is 1572864 bytes, and divided by 1048576 that gives the 1.5 in the text.
  EXPECT_EQ(StatusTexts(), std::vector<std::string>{"Global buffer of size 1.5 MB created OK"});
  // Every pixel of every slot can be written.
  std::fill_n(context.GetHostBuffer(), 3 * 512 * 512, uint16_t{7});

  // Without a device a refresh changes nothing: no device buffer appears, and the status count
  // stays at the one line that Init wrote.
  context.RefreshGlobalBuffer();
  EXPECT_EQ(context.GetClGlobalBuffer(), nullptr);
  EXPECT_EQ(status_.Count(), 1u);
  EXPECT_EQ(alerts_.Count(), 0u);

  context.Release();
  EXPECT_EQ(context.GetHostBuffer(), nullptr);
}

TEST_F(GpuContextTest, MetalForcedOntoTheProcessorOpensNoDevice) {
  ScopedComputeHost host(GPU_BACKEND_METAL, 0);
  GpuContext context;
  // The fifth argument forces the processor. The context still reports Metal as its back end, but
  // it opens no device and works from the host buffer.
  ASSERT_TRUE(context.Init(64 * 64 * 2, 1, 64, 64, true, false));
  EXPECT_TRUE(context.IsMetal());
  EXPECT_TRUE(context.IsCpuOnly());
  EXPECT_NE(context.GetHostBuffer(), nullptr);
  EXPECT_FALSE(context.GetMetalHolder()->getDevice());
  context.RefreshGlobalBuffer();
  EXPECT_EQ(context.GetMetalHolder()->getGlobalBuffer(), nullptr);
  // 64 * 64 * 2 is 8192 bytes, about 0.008 MB, which one decimal place shows as 0.0.
  EXPECT_EQ(StatusTexts(), std::vector<std::string>{"Global buffer of size 0.0 MB created OK"});
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(GpuContextTest, DeviceErrorsAreShownAndLeaveNoBuffer) {
  const struct {
    const char* what;
    int backend;
    int device;
    bool ignoreCpuChoice;
    const char* alert;
  } cases[] = {
      {"Metal lists no devices", GPU_BACKEND_METAL, 0, false, "Metal: Invalid GPU device index."},
      {"Metal index past the list", GPU_BACKEND_METAL, 1, false, "Metal: Invalid GPU device index."},
      {"self-test reaches Metal despite forceCpu", GPU_BACKEND_METAL, 0, true, "Metal: Invalid GPU device index."},
      {"OpenCL index past the list", GPU_BACKEND_OPENCL, 99, false,
       "Invalid OpenCL device; please choose a valid device from Settings->GPU Acceleration"},
      {"OpenCL negative index", GPU_BACKEND_OPENCL, -1, false,
       "Invalid OpenCL device; please choose a valid device from Settings->GPU Acceleration"},
  };
  for (const auto& c : cases) {
    // The OpenCL rows expect the bad index to be the error, which needs at least one real device;
    // without one they are skipped.
    if (c.backend == GPU_BACKEND_OPENCL && !HasOpenCLDevice()) continue;
    ScopedComputeHost host(c.backend, c.device);
    // The recorder is shared by all rows, so each row counts from here and must add exactly one
    // alert.
    const size_t before = alerts_.Count();
    GpuContext context;
    // One flag feeds both arguments. When it is true the sixth argument overrides the fifth, so
    // Init goes on to the device and fails on its index instead of settling for the processor.
    EXPECT_FALSE(context.Init(16 * 16 * 2, 1, 16, 16, c.ignoreCpuChoice, c.ignoreCpuChoice)) << c.what;
    EXPECT_EQ(context.GetHostBuffer(), nullptr) << c.what;
    EXPECT_EQ(context.GetClContext(), nullptr) << c.what;
    ASSERT_EQ(alerts_.Count(), before + 1) << c.what;
    const MessageBoxRequest alert = alerts_.Alerts().back().request;
    EXPECT_EQ(alert.caption, "Error") << c.what;
    EXPECT_EQ(alert.text, c.alert) << c.what;
    EXPECT_EQ(alert.style, MessageBoxStyle::kCritical) << c.what;
  }
  // Failed calls report through the alert alone; none of the rows may log a buffer as created.
  EXPECT_EQ(status_.Count(), 0u);
}

TEST_F(GpuContextTest, OpenCLContextUploadsTheGlobalBuffer) {
  ASSERT_TRUE(HasOpenCLDevice()) << "no OpenCL device: ./dev deps installs the PoCL runtime";
  ScopedComputeHost host(GPU_BACKEND_OPENCL, 0);
  GpuContext context;
  const int n = 3, w = 40, h = 30;
  const size_t count = static_cast<size_t>(n) * w * h;
  ASSERT_TRUE(context.Init(count * 2, n, w, h, false, false));
  EXPECT_FALSE(context.IsCpuOnly());
  EXPECT_NE(context.GetClContext(), nullptr);
  EXPECT_NE(context.GetClQueue(), nullptr);
  EXPECT_NE(context.GetClDevice(), nullptr);
  EXPECT_EQ(context.GetClGlobalBuffer(), nullptr);
  EXPECT_EQ(host.ProgressTexts(), std::vector<std::string>{"(GPU) Init Command Queue (1/1)"});

  uint16_t* pixels = context.GetHostBuffer();
  // The 3600 values wrap past 65535 but are all different, since 37 is odd, so a shifted or
  // swapped pixel cannot go unnoticed.
  for (size_t i = 0; i < count; ++i) pixels[i] = static_cast<uint16_t>(i * 37 + 11);
  context.RefreshGlobalBuffer();
  ASSERT_NE(context.GetClGlobalBuffer(), nullptr);
  EXPECT_EQ(StatusTexts().back(), "OpenCL: Global buffer updated OK");
  const std::vector<uint16_t> expected(pixels, pixels + count);
  EXPECT_EQ(ReadDeviceBuffer(context, context.GetClGlobalBuffer(), count), expected);

  // The device sees host changes after the next refresh.
  for (size_t i = 0; i < count; ++i) pixels[i] = static_cast<uint16_t>(65535 - i);
  context.RefreshGlobalBuffer();
  ASSERT_NE(context.GetClGlobalBuffer(), nullptr);
  // The buffer handle is fetched again after the refresh and not kept from the first one.
  EXPECT_EQ(ReadDeviceBuffer(context, context.GetClGlobalBuffer(), count),
            std::vector<uint16_t>(pixels, pixels + count));
  EXPECT_EQ(alerts_.Count(), 0u);

  // Initialising again with other sizes on the processor drops the device and the old buffer.
  ASSERT_TRUE(context.Init(2 * 8 * 8 * 2, 2, 8, 8, true, false));
  EXPECT_TRUE(context.IsCpuOnly());
  EXPECT_EQ(context.GetClContext(), nullptr);
  EXPECT_EQ(context.GetClGlobalBuffer(), nullptr);
  EXPECT_EQ(context.GetLayerCount(), 2);
}

TEST_F(GpuContextTest, FailedDeviceBufferLogsTheTwoErrorLines) {
  ASSERT_TRUE(HasOpenCLDevice()) << "no OpenCL device: ./dev deps installs the PoCL runtime";
  ScopedComputeHost host(GPU_BACKEND_OPENCL, 0);
  GpuContext context;
  // An empty set: the runtime refuses a buffer of 0 bytes.
  ASSERT_TRUE(context.Init(0, 0, 0, 0, false, false));
  // Init accepts the empty set and may log lines of its own; the failure comes only with the
  // refresh, so its two lines are counted from here.
  const size_t before = status_.Count();
  context.RefreshGlobalBuffer();
  EXPECT_EQ(context.GetClGlobalBuffer(), nullptr);
  const std::vector<std::string> lines = StatusTexts();
  ASSERT_EQ(lines.size(), before + 2);
  EXPECT_EQ(lines[before], "ERROR: Failed to allocate GPU buffer of size [0.00] MB");
  EXPECT_EQ(lines[before + 1], "Insufficient GPU video memory for this dataset.");
}

}  // namespace

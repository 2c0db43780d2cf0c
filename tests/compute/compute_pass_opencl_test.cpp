// The compute pass on an OpenCL context (PoCL's processor device on machines without a graphics
// card): device copies of layers, the include mask and the motion offsets, and kernel launches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/cpu_kernel_table.h"
#include "compute/gpu_context.h"
#include "compute/kernel_scramble.h"
#include "compute/kernel_table.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/opencl_test_context.h"

namespace {

// Three images of 9 x 6 pixels: a layer holds 54 pixels, the whole set 162.
constexpr int kN = 3, kW = 9, kH = 6;

// Blocking read of count elements, not bytes, from the start of a device buffer. It uses EXPECT
// because ASSERT needs a void function; after a null buffer or a failed read the test is already
// marked failed and the zero-filled vector is returned.
template <class T>
std::vector<T> ReadBack(const GpuContext& context, cl_mem buffer, size_t count) {
  std::vector<T> values(count);
  EXPECT_NE(buffer, nullptr);
  if (buffer == nullptr) return values;
  EXPECT_EQ(clEnqueueReadBuffer(context.GetClQueue(), buffer, CL_TRUE, 0, count * sizeof(T), values.data(), 0,
                                nullptr, nullptr),
            CL_SUCCESS);
  return values;
}

class ComputePassOpenCLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::OpenOpenCLTestContext(context_, kN, kW, kH);
    // An ASSERT inside the helper leaves only the helper, so the fixture stops here itself before
    // it touches a context that was not set up.
    if (HasFatalFailure()) return;
    // The images hold 1 to 162, so no pixel is 0. They are written before the refresh, which is
    // what brings the global buffer in line with them.
    for (int i = 0; i < kN * kW * kH; ++i) context_.GetHostBuffer()[i] = static_cast<uint16_t>(i + 1);
    context_.RefreshGlobalBuffer();
    pass_.SetGpuContext(&context_);
    pass_.SetCpuSliceCount(2);
  }

  // Distinct values from 1000 to 1689 (1000 + 13 * 53); twice the largest, 3378, still fits 16
  // bits.
  static std::vector<uint16_t> Pattern() {
    std::vector<uint16_t> p(kW * kH);
    for (int i = 0; i < kW * kH; ++i) p[static_cast<size_t>(i)] = static_cast<uint16_t>(1000 + 13 * i);
    return p;
  }

  // Members are built in this order and destroyed in reverse: the recorders outlive the context,
  // and the pass goes before the context it points to.
  testsupport::RecordingStatusSink status_;
  testsupport::RecordingMessageBox alerts_;
  GpuContext context_;
  ComputePass pass_;
};

TEST_F(ComputePassOpenCLTest, LayersHaveDeviceCopiesOfTheirPixels) {
  const std::vector<uint16_t> pattern = Pattern();
  ComputeLayer* zero = pass_.FindLayer(&context_, 6, true, nullptr);
  EXPECT_EQ(ReadBack<uint16_t>(context_, zero->m_clBuffer.get(), kW * kH), std::vector<uint16_t>(kW * kH, 0));

  ComputeLayer* layer = pass_.FindLayer(&context_, 3, true, pattern.data());
  EXPECT_EQ(ReadBack<uint16_t>(context_, layer->m_clBuffer.get(), kW * kH), pattern);

  std::vector<uint16_t> changed = pattern;
  for (auto& v : changed) v = static_cast<uint16_t>(v / 3);
  // Layer 3 already exists, and the read-back goes through the pointer found earlier, so the new
  // pixels must land in that same layer.
  pass_.SetLayerPixels(&context_, 3, changed.data());
  EXPECT_EQ(ReadBack<uint16_t>(context_, layer->m_clBuffer.get(), kW * kH), changed);

  // A direct write to the host pixels bypasses the pass, so UploadLayer has to bring the device
  // copy in line.
  layer->m_pPixels[5] = 4242;
  UploadLayer(&context_, layer);
  EXPECT_EQ(ReadBack<uint16_t>(context_, layer->m_clBuffer.get(), kW * kH)[5], 4242);

  pass_.GetClearedLayer(&context_, 3);
  EXPECT_EQ(ReadBack<uint16_t>(context_, layer->m_clBuffer.get(), kW * kH), std::vector<uint16_t>(kW * kH, 0));

  pass_.AddGlobalBufferArg();
  pass_.AddLayerArg(layer);
  EXPECT_EQ(pass_.GetArg(0)->m_clBuffer, context_.GetClGlobalBuffer());
  EXPECT_EQ(pass_.GetArg(0)->m_pHost, context_.GetHostBuffer());
  EXPECT_EQ(pass_.GetArg(1)->m_clBuffer, layer->m_clBuffer.get());
  EXPECT_EQ(pass_.GetArg(1)->m_pOwner, layer);
}

TEST_F(ComputePassOpenCLTest, MaskAndMotionOffsetsReachTheDevice) {
  pass_.SetImageMask(nullptr);
  pass_.AddImageMaskArg();
  // This handle is read again after the mask changes, so a new mask must be written into the same
  // buffer.
  cl_mem maskBuffer = pass_.GetArg(0)->m_clBuffer;
  EXPECT_EQ(ReadBack<int32_t>(context_, maskBuffer, kN), (std::vector<int32_t>{1, 1, 1}));
  const int32_t mask[] = {1, 0, 1};
  pass_.SetImageMask(mask);
  EXPECT_EQ(ReadBack<int32_t>(context_, maskBuffer, kN), (std::vector<int32_t>{1, 0, 1}));

  const IMG_FRAME_ENTRY frames[] = {{nullptr, 0, 60, 0, 0}, {nullptr, 100, 60, 0, 0}, {nullptr, 200, 60, 0, 0}};
  pass_.SetFrameData(frames);
  pass_.SetMotionParameters(10, -20, 10, -20);
  pass_.SetReferenceTimeMode(REF_TIME_MIDDLE);
  pass_.UpdateMotionOffsets();
  const MotionOffsets* offsets = pass_.GetMotionOffsets();
  ASSERT_EQ(offsets->m_bDevice, 1);
  // Exposure middles are 30, 130 and 230 s and the mask drops image 1, so the reference is 130 s.
  // At 10 s/px image 0 moves (30 - 130) / 10 = -10 pixels, held as low -11 and high -10; image 2
  // moves 10, held as low 10 and high 11.
  EXPECT_EQ(ReadBack<int32_t>(context_, offsets->cl[0].get(), kN),
            (std::vector<int32_t>{-11, kExcludedImageOffset, 10}));
  // Index 5 is the high y offset. At -20 s/px image 0 moves 5, held as 5 and 6 with no weight on
  // 6; image 2 moves -5, held as -6 and -5 with all weight on -5. That gives the high weights 0
  // and 1 at index 7.
  EXPECT_EQ(ReadBack<int32_t>(context_, offsets->cl[5].get(), kN),
            (std::vector<int32_t>{6, kExcludedImageOffset, -5}));
  EXPECT_EQ(ReadBack<float>(context_, offsets->cl[7].get(), kN), (std::vector<float>{0, 0, 1}));
  // The mask argument still sits at index 0; left there, it would push the eight offset arguments
  // to start at index 1.
  pass_.ClearArgs();
  pass_.AddMotionOffsetArgs();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pass_.GetArg(i)->m_clBuffer, offsets->cl[static_cast<size_t>(i)].get());

  // The initialiser leaves the entries after the third at 0, hence the 0 read back as the fourth.
  const float table[kDownsampleTableSize] = {0.25f, 0.5f, 0.25f};
  pass_.SetDownsampleTable(table);
  ClMem copy = pass_.CreateClBufferFromHost(table, sizeof table);
  const std::vector<float> readBack = ReadBack<float>(context_, copy.get(), kDownsampleTableSize);
  EXPECT_EQ(std::vector<float>(readBack.begin(), readBack.begin() + 4), (std::vector<float>{0.25f, 0.5f, 0.25f, 0}));
}

// Processor slices on a context with a device when asked, else the device: every mode stacks the
// same maximum (image 1 holds the doubled pattern) into the layer, and none reports an error.
TEST_F(ComputePassOpenCLTest, ExecutionModeChoosesTheProcessorOrTheDevice) {
  const std::vector<uint16_t> pattern = Pattern();
  uint16_t* images = context_.GetHostBuffer();
  for (int k = 0; k < kN; ++k) {
    for (int i = 0; i < kW * kH; ++i) {
      images[k * kW * kH + i] = static_cast<uint16_t>(pattern[static_cast<size_t>(i)] * (k == 1 ? 2 : 1));
    }
  }
  context_.RefreshGlobalBuffer();
  pass_.SetImageMask(nullptr);
  for (const int32_t mode : {1, 0, 2}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    // Cleared for each mode, or the maxima left by the previous mode would satisfy the check.
    ComputeLayer* layer = pass_.GetClearedLayer(&context_, 0);
    const size_t before = status_.Count();
    pass_.SetExecutionMode(mode);
    pass_.StackMaxZero(0);
    EXPECT_EQ(pass_.GetError(), COMPUTE_OK);
    for (int i = 0; i < kW * kH; ++i) {
      ASSERT_EQ(layer->m_pPixels[i], pattern[static_cast<size_t>(i)] * 2) << "pixel " << i;
    }
    EXPECT_EQ(status_.Count(), before);
  }
}

// Puts the kernel files' key back when the test ends.
class ScopedScrambleKey {
 public:
  // previous_ is initialised before the body runs, so it takes the old key before the new one is
  // set.
  explicit ScopedScrambleKey(const std::string& key) : previous_(KernelScrambleKey()) { SetKernelScrambleKey(key); }
  ~ScopedScrambleKey() { SetKernelScrambleKey(previous_); }
  ScopedScrambleKey(const ScopedScrambleKey&) = delete;
  ScopedScrambleKey& operator=(const ScopedScrambleKey&) = delete;

 private:
  std::string previous_;
};

// A kernel whose source cannot be built (every kernel has a file; read with another key it is no
// source) fails every launch, not only the first, and an id outside the table launches nothing
// and reports nothing.
TEST_F(ComputePassOpenCLTest, MissingKernelFailsEveryLaunchAndUnknownIdsDoNothing) {
  // The temporary vector dies with this statement, so the layer must hold its own copy of the
  // pixels by then.
  ComputeLayer* layer = pass_.SetLayerPixels(&context_, 0, Pattern().data());
  pass_.SetExecutionMode(2);
  pass_.SetReadBack(true);
  const ScopedScrambleKey otherKey("not the key of the kernel files");
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(testing::Message() << "attempt " << attempt);
    const size_t before = status_.Count();
    pass_.SetKernel(k_streak_img2);
    pass_.AddLayerArg(layer);
    pass_.AddLayerArg(layer);
    pass_.Run();
    pass_.ClearArgs();
    EXPECT_EQ(pass_.GetError(), COMPUTE_ERROR_KERNEL_LOAD);
    // ASSERT rather than EXPECT, because back() on an empty list is undefined.
    ASSERT_EQ(status_.Count(), before + 1);
    EXPECT_EQ(status_.Lines().back().text, "OpenCL kernel load failure");
  }
  const size_t before = status_.Count();
  // One past the last id. COMPUTE_OK afterwards also shows that the error of the failed launches
  // does not stick to a later run.
  pass_.SetKernel(kKernelCount);
  pass_.AddLayerArg(layer);
  pass_.Run();
  pass_.ClearArgs();
  EXPECT_EQ(pass_.GetError(), COMPUTE_OK);
  EXPECT_EQ(status_.Count(), before);
  EXPECT_EQ(layer->m_pPixels[10], Pattern()[10]);
}

}  // namespace

namespace {

// A 100 x 100 image launches 128 x 128 work items: the ones past the image write nothing, and
// every pixel up to the last row and column gets its value.
TEST(ComputePassOpenCLLaunch, HundredSquareImageIsCoveredToTheLastPixel) {
  testsupport::RecordingStatusSink status;
  constexpr int kSide = 100, kLayers = 2;
  GpuContext context;
  testsupport::OpenOpenCLTestContext(context, kLayers, kSide, kSide);
  if (HasFatalFailure()) return;
  uint16_t* images = context.GetHostBuffer();
  // Values run from 2 to 60001 and wrap, so each image supplies some of the maxima: pixel 0 is 2
  // and 10002, pixel 7143 is 50003 and 3.
  for (int i = 0; i < kLayers * kSide * kSide; ++i) images[i] = static_cast<uint16_t>(7 * i % 60000 + 2);
  context.RefreshGlobalBuffer();
  ComputePass pass;
  pass.SetGpuContext(&context);
  pass.SetExecutionMode(2);
  pass.SetImageMask(nullptr);
  ComputeLayer* layer = pass.GetClearedLayer(&context, 0);
  const size_t before = status.Count();
  pass.StackMaxZero(0);
  ASSERT_EQ(pass.GetError(), COMPUTE_OK);
  for (int i = 0; i < kSide * kSide; ++i) {
    ASSERT_EQ(layer->m_pPixels[i], std::max(images[i], images[kSide * kSide + i])) << "pixel " << i;
  }
  EXPECT_EQ(status.Count(), before);
}

}  // namespace

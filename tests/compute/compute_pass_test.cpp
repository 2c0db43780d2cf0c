/*
 * Runs ComputePass on contexts without a device and checks its slices, error codes, layers, motion
 * offsets and argument list. The launch tests put a small summing kernel, or none, into one entry
 * of the processor kernel table, queue arguments in the order that kernel reads them, call Run and
 * compare the output layer. The kernel reports through global counters, which have to be reset
 * before each run that checks them. The remaining tests launch nothing and look directly at the
 * layers and arguments the pass holds.
 */
#include "compute/compute_pass.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "compute/cpu_kernel_table.h"
#include "compute/gpu_context.h"
#include "compute/kernel_table.h"
#include "compute/opencl_devices.h"
#include "platform/main_thread.h"
#include "support/recording_status_sink.h"
#include "support/scoped_cpu_kernel.h"
#include "support/scoped_compute_host.h"

namespace {

using testsupport::ScopedComputeHost;
using testsupport::ScopedCpuKernel;

// Calls per slice index, atomic so that slices on several threads can count at once. The 64 slots
// exceed the largest slice count used here, 10, so a call beyond the requested slices shows up as
// well.
std::array<std::atomic<int>, 64> g_sliceCalls;
std::atomic<int> g_wrongSliceCount{0};
std::atomic<int> g_expectedSliceCount{0};

// Call this right before Run: the kernel compares its slice count with the value stored here, and
// counts from an earlier run would otherwise add up.
void ResetSliceRecord(int sliceCount) {
  for (auto& calls : g_sliceCalls) calls = 0;
  g_wrongSliceCount = 0;
  g_expectedSliceCount = sliceCount;
}

// Test kernel: output(x, y) += sum over the images of global(k, x, y) + the int argument.
// Arguments: global buffer, output layer, int. Adding (rather than storing) shows a row that two
// slices handled.
void AddImageSumKernel(const CpuSliceTask& task) {
  // Mismatches are only counted here; the test checks the total after Run, once the slices are
  // done.
  if (task.sliceCount != g_expectedSliceCount) ++g_wrongSliceCount;
  if (task.sliceIndex >= 0 && task.sliceIndex < static_cast<int>(g_sliceCalls.size())) ++g_sliceCalls[task.sliceIndex];
  const GpuContext* context = task.pass->GetGpuContext();
  const int w = context->GetWidth(), h = context->GetHeight(), n = context->GetLayerCount();
  // The indices follow the order in which the tests add the arguments: global buffer, layer, int.
  // The casts rely on that order, as nothing here checks the kind.
  const auto* global = static_cast<const uint16_t*>(task.pass->GetArgHost(0));
  auto* out = static_cast<uint16_t*>(task.pass->GetArgHost(1));
  const int32_t add = *static_cast<const int32_t*>(task.pass->GetArgHost(2));
  for (int y = 0; y < h; ++y) {
    // Each slice walks all rows and skips those it does not own, so a row owned by no slice would
    // keep its starting values.
    if (!task.OwnsRow(y)) continue;
    for (int x = 0; x < w; ++x) {
      int sum = out[y * w + x] + add;
      // Images lie one after another in the global buffer: with 7 x 5 images, pixel (3, 1) of
      // image 2 is at 2 * 35 + 1 * 7 + 3 = 80.
      for (int k = 0; k < n; ++k) sum += global[static_cast<size_t>(k) * w * h + static_cast<size_t>(y) * w + x];
      out[y * w + x] = static_cast<uint16_t>(sum);
    }
  }
}

// A real kernel id whose table entry the tests replace for as long as their ScopedCpuKernel lives.
constexpr int32_t kTestKernelId = k_stack_avg_zero;

class ComputePassTest : public ::testing::Test {
 protected:
  static constexpr int kN = 3, kW = 7, kH = 5;

  void SetUp() override {
    platform::MarkMainThread();
    // Work still queued is processed before the test starts, so it cannot add status lines between
    // a test's counts.
    platform::DefaultPlainLoop().ProcessPending();
  }

  // A processor-only context of kN images of kW x kH with distinct pixels.
  void InitProcessorContext(GpuContext& context) {
    // The host settings last only until this helper returns; the context is used without them
    // afterwards.
    ScopedComputeHost host(GPU_BACKEND_NONE, 0, 4);
    // The first argument is the size in bytes: 3 * 7 * 5 pixels of 2 bytes are 210.
    ASSERT_TRUE(context.Init(kN * kW * kH * 2, kN, kW, kH, false, false));
    // Values run from 3 to 100 * 104 + 3 = 10403, so none wraps in 16 bits.
    for (int i = 0; i < kN * kW * kH; ++i) context.GetHostBuffer()[i] = static_cast<uint16_t>(100 * i + 3);
  }

  // Output before a run: 0, 7, 14 up to 238. Differing values make both an untouched layer and a
  // doubly handled row recognisable.
  static std::vector<uint16_t> StartingOutput() {
    std::vector<uint16_t> out(kW * kH);
    for (int i = 0; i < kW * kH; ++i) out[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 7);
    return out;
  }

  std::vector<std::string> StatusTexts() const {
    std::vector<std::string> texts;
    for (const auto& line : status_.Lines()) texts.push_back(line.text);
    return texts;
  }

  testsupport::RecordingStatusSink status_;
};

TEST_F(ComputePassTest, SliceCountDoesNotChangeTheResult) {
  ScopedCpuKernel kernel(kTestKernelId, &AddImageSumKernel);
  GpuContext context;
  InitProcessorContext(context);
  const size_t statusLines = status_.Count();
  const std::vector<uint16_t> start = StartingOutput();
  std::vector<uint16_t> expected = start;
  // Worked out without the kernel. Pixel (0, 0) starts at 0 and gets 9 + 3 + 3503 + 7003 = 10518.
  // The largest sum, 20956, stays below the 16-bit limit.
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      int sum = start[static_cast<size_t>(y * kW + x)] + 9;
      for (int k = 0; k < kN; ++k) sum += 100 * (k * kW * kH + y * kW + x) + 3;
      expected[static_cast<size_t>(y * kW + x)] = static_cast<uint16_t>(sum);
    }
  }

  // One slice, three that cannot share 5 rows evenly, and 10, where there are more slices than
  // rows.
  for (int slices : {1, 3, kH + 5}) {
    SCOPED_TRACE(testing::Message() << slices << " slices");
    ComputePass pass;
    pass.SetGpuContext(&context);
    pass.SetExecutionMode(0);
    pass.SetCpuSliceCount(slices);
    ComputeLayer* out = pass.SetLayerPixels(&context, 7, start.data());
    pass.SetKernel(kTestKernelId);
    pass.AddGlobalBufferArg();
    pass.AddLayerArg(out);
    pass.AddIntArg(9);
    ResetSliceRecord(slices);
    pass.Run();
    pass.ClearArgs();
    EXPECT_EQ(pass.GetError(), COMPUTE_OK);
    EXPECT_EQ(std::vector<uint16_t>(out->m_pPixels, out->m_pPixels + kW * kH), expected);
    EXPECT_EQ(g_wrongSliceCount.load(), 0);
    for (int s = 0; s < static_cast<int>(g_sliceCalls.size()); ++s) {
      // Slices without rows are launched too: with 10 slices and 5 rows, all ten indices count one
      // call and the slots from 10 on stay 0.
      EXPECT_EQ(g_sliceCalls[s].load(), s < slices ? 1 : 0) << "slice " << s;
    }
  }
  EXPECT_EQ(status_.Count(), statusLines);
}

TEST_F(ComputePassTest, KernelWithoutProcessorVersionReportsAndLeavesOutputs) {
  // With a null entry even an id inside the table has no processor version, so it must fail like
  // the two ids outside it.
  ScopedCpuKernel removed(kTestKernelId, nullptr);
  GpuContext context;
  InitProcessorContext(context);
  const std::vector<uint16_t> start = StartingOutput();
  for (int32_t id : {kKernelCount, -1, kTestKernelId}) {
    SCOPED_TRACE(testing::Message() << "kernel " << id);
    const size_t before = status_.Count();
    ComputePass pass;
    pass.SetGpuContext(&context);
    pass.SetCpuSliceCount(3);
    ComputeLayer* out = pass.SetLayerPixels(&context, 7, start.data());
    pass.SetKernel(id);
    pass.AddGlobalBufferArg();
    pass.AddLayerArg(out);
    pass.AddIntArg(9);
    pass.Run();
    EXPECT_EQ(pass.GetError(), COMPUTE_ERROR_CPU_KERNEL_NOT_FOUND);
    EXPECT_EQ(std::vector<uint16_t>(out->m_pPixels, out->m_pPixels + kW * kH), start);
    const std::vector<std::string> lines = StatusTexts();
    // ASSERT guards the back() below and shows that a failed run reports exactly one line.
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back(), "Requested CPU kernel not found");
  }
}

TEST_F(ComputePassTest, NoSlicesRunNothing) {
  ScopedCpuKernel kernel(kTestKernelId, &AddImageSumKernel);
  GpuContext context;
  InitProcessorContext(context);
  const std::vector<uint16_t> start = StartingOutput();
  // Zero and negative counts are no error, unlike a missing kernel: the run succeeds without
  // calling the kernel, so the output keeps its starting values.
  for (int slices : {0, -2}) {
    ComputePass pass;
    pass.SetGpuContext(&context);
    pass.SetCpuSliceCount(slices);
    ComputeLayer* out = pass.SetLayerPixels(&context, 7, start.data());
    pass.SetKernel(kTestKernelId);
    pass.AddGlobalBufferArg();
    pass.AddLayerArg(out);
    pass.AddIntArg(9);
    ResetSliceRecord(slices);
    pass.Run();
    EXPECT_EQ(pass.GetError(), COMPUTE_OK);
    EXPECT_EQ(g_sliceCalls[0].load(), 0);
    EXPECT_EQ(std::vector<uint16_t>(out->m_pPixels, out->m_pPixels + kW * kH), start);
  }
}

TEST_F(ComputePassTest, LayersById) {
  GpuContext context;
  InitProcessorContext(context);
  ComputePass pass;
  pass.SetGpuContext(&context);

  // With the create flag false, an unknown id gives null and adds no layer.
  EXPECT_EQ(pass.FindLayer(&context, 6, false, nullptr), nullptr);
  ComputeLayer* layer = pass.FindLayer(&context, 6, true, nullptr);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->m_nWidth, kW);
  EXPECT_EQ(layer->m_nHeight, kH);
  EXPECT_EQ(layer->m_nBytes, static_cast<uint64_t>(kW * kH * 2));
  EXPECT_EQ(std::vector<uint16_t>(layer->m_pPixels, layer->m_pPixels + kW * kH), std::vector<uint16_t>(kW * kH, 0));
  // The id now exists, so the create flag makes no second layer. Later calls for id 6 must return
  // this same pointer as well, with only the pixels changed.
  EXPECT_EQ(pass.FindLayer(&context, 6, true, nullptr), layer);

  const std::vector<uint16_t> pixels = StartingOutput();
  EXPECT_EQ(pass.SetLayerPixels(&context, 6, pixels.data()), layer);
  EXPECT_EQ(std::vector<uint16_t>(layer->m_pPixels, layer->m_pPixels + kW * kH), pixels);
  EXPECT_EQ(pass.GetClearedLayer(&context, 6), layer);
  EXPECT_EQ(std::vector<uint16_t>(layer->m_pPixels, layer->m_pPixels + kW * kH), std::vector<uint16_t>(kW * kH, 0));

  // A cropped set makes new layers at the new size.
  context.SetWidth(kW - 2);
  context.SetHeight(kH - 2);
  ComputeLayer* cropped = pass.FindLayer(&context, 3, true, nullptr);
  EXPECT_EQ(cropped->m_nWidth, kW - 2);
  EXPECT_EQ(cropped->m_nHeight, kH - 2);

  // A borrowed layer keeps its pixels with their owner: erased or released, they stay intact.
  std::vector<uint16_t> own = pixels;
  // The last argument makes the layer borrow the memory of own, so the vector must outlive it.
  pass.InsertLayer(CreateLayer(&context, kW, kH, own.data(), true), 24);
  EXPECT_EQ(pass.FindLayer(&context, 24, false, nullptr)->m_pPixels, own.data());
  // Erasing hands the layer over to the caller instead of destroying it, which is why it can be
  // inserted again below.
  std::unique_ptr<ComputeLayer> erased = pass.EraseLayerId(24);
  ASSERT_NE(erased, nullptr);
  EXPECT_EQ(pass.FindLayer(&context, 24, false, nullptr), nullptr);
  pass.InsertLayer(std::move(erased), 24);
  // Clear destroys the layers, so the pointers found earlier are not used past this point. The
  // comparison with own below shows that the borrowed pixels were left alone.
  pass.Clear();
  EXPECT_EQ(pass.FindLayer(&context, 6, false, nullptr), nullptr);
  EXPECT_EQ(pass.FindLayer(&context, 24, false, nullptr), nullptr);
  EXPECT_EQ(own, pixels);
}

// The worked example of the motion offsets through the pass: rates 10 and -20 s/px, three 60 s
// exposures starting at 0, 100 and 200 s, reference half-way.
TEST_F(ComputePassTest, MotionOffsetArgumentsInKernelOrder) {
  GpuContext context;
  InitProcessorContext(context);
  const IMG_FRAME_ENTRY frames[] = {
      {nullptr, 0, 60, 0, 0}, {nullptr, 100, 60, 0, 0}, {nullptr, 200, 60, 0, 0}};
  ComputePass pass;
  pass.SetGpuContext(&context);
  pass.SetFrameData(frames);
  pass.SetImageMask(nullptr);
  pass.SetMotionParameters(10, -20, 10, -20);
  pass.SetReferenceTimeMode(REF_TIME_MIDDLE);
  // The offsets are computed from the frames, mask, rates and reference mode set so far, so a
  // change to any of them needs another call before the arguments are used.
  pass.UpdateMotionOffsets();
  pass.AddMotionOffsetArgs();
  ASSERT_EQ(pass.GetArgCount(), 8);
  // Order: x low, x high, their two weights, then the same for y. The middles 30, 130 and 230 s
  // against 130 s give x offsets -10, 0 and 10. A negative offset takes the pair below it, so -10
  // is -11 and -10 with weights 0 and 1, while 10 is 10 and 11 with weights 1 and 0.
  const std::vector<int32_t> ints[] = {{-11, 0, 10}, {-10, 1, 11}, {}, {}, {5, 0, -6}, {6, 1, -5}};
  const std::vector<float> weights[] = {{}, {}, {0, 1, 1}, {1, 0, 0}, {}, {}, {1, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 8; ++i) {
    const bool isWeight = i == 2 || i == 3 || i == 6 || i == 7;
    const void* host = pass.GetArgHost(i);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(pass.GetArg(i)->m_nKind, KERNEL_ARG_BUFFER);
    if (isWeight) {
      const auto* w = static_cast<const float*>(host);
      EXPECT_EQ(std::vector<float>(w, w + 3), weights[i]) << "argument " << i;
    } else {
      const auto* v = static_cast<const int32_t*>(host);
      EXPECT_EQ(std::vector<int32_t>(v, v + 3), ints[i]) << "argument " << i;
    }
  }
  EXPECT_NEAR(pass.GetMotionOffsets()->host.trackLength, 23.71, 0.005);
  pass.ClearArgs();

  // The pass's mask leaves image 0 out: the reference moves to 180 s, the middle of 130 and 230.
  const int32_t mask[] = {0, 1, 1};
  pass.SetImageMask(mask);
  pass.UpdateMotionOffsets();
  const MotionShiftTables& t = pass.GetMotionOffsets()->host;
  EXPECT_EQ(t.xLow[0], kExcludedImageOffset);
  EXPECT_EQ(t.yWeightHigh[0], 0.0f);
  EXPECT_EQ(t.xLow[2], 5);
  EXPECT_EQ(t.yLow[2], -3);
  // Image 2 lies 50 s after the reference: 50 / 10 = 5 in x, and 50 / -20 = -2.5 in y, half-way
  // between -3 and -2, so each gets weight 0.5.
  EXPECT_EQ(t.yWeightLow[2], 0.5f);

  // A context made again for more images gets offsets for all of them.
  ScopedComputeHost host(GPU_BACKEND_NONE, 0);
  ASSERT_TRUE(context.Init(4 * kW * kH * 2, 4, kW, kH, false, false));
  const IMG_FRAME_ENTRY four[] = {
      {nullptr, 0, 60, 0, 0}, {nullptr, 100, 60, 0, 0}, {nullptr, 200, 60, 0, 0}, {nullptr, 300, 60, 0, 0}};
  pass.SetFrameData(four);
  pass.SetImageMask(nullptr);
  pass.UpdateMotionOffsets();
  // Four middles from 30 to 330 s put the reference at 180 s: the offsets are -15, -5, 5 and 15,
  // and the negative ones take the next lower integer as their low value.
  EXPECT_EQ(pass.GetMotionOffsets()->host.xLow, (std::vector<int32_t>{-16, -6, 5, 15}));
}

// No context is set: the argument list works without one. 65535 must come back unsigned, a null
// layer still takes a place as a buffer argument with null host memory, and an index past the end
// gives null.
TEST_F(ComputePassTest, ScalarArgumentsKeepTheirKindAndValue) {
  ComputePass pass;
  pass.AddShortArg(65535);
  pass.AddFloatArg(-2.5f);
  pass.AddIntArg(-7);
  pass.AddLayerArg(nullptr);
  ASSERT_EQ(pass.GetArgCount(), 4);
  EXPECT_EQ(pass.GetArg(0)->m_nKind, KERNEL_ARG_SHORT);
  EXPECT_EQ(*static_cast<const uint16_t*>(pass.GetArgHost(0)), 65535);
  EXPECT_EQ(pass.GetArg(1)->m_nKind, KERNEL_ARG_FLOAT);
  EXPECT_EQ(*static_cast<const float*>(pass.GetArgHost(1)), -2.5f);
  EXPECT_EQ(pass.GetArg(2)->m_nKind, KERNEL_ARG_INT);
  EXPECT_EQ(*static_cast<const int32_t*>(pass.GetArgHost(2)), -7);
  EXPECT_EQ(pass.GetArg(3)->m_nKind, KERNEL_ARG_BUFFER);
  EXPECT_EQ(pass.GetArgHost(3), nullptr);
  EXPECT_EQ(pass.GetArg(4), nullptr);
  pass.ClearArgs();
  EXPECT_EQ(pass.GetArgCount(), 0);
}

}  // namespace

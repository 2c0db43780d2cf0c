// The launchers of the compute pass: their kernels, read-back flags and argument lists, and the
// lazily made median and spread layers.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/kernel_table.h"
#include "platform/main_thread.h"
#include "support/recording_status_sink.h"
#include "support/scoped_cpu_kernel.h"
#include "support/stack_test_set.h"

namespace {

using testsupport::ScopedCpuKernel;
using testsupport::StackTestSet;

// Copy of one kernel argument, taken while the kernel runs. The pass has cleared its argument list
// by the time the launcher returns, so the checks cannot read it from there. The pointers are kept
// for comparison and own nothing.
struct RecordedArg {
  uint32_t kind;
  const void* host;
  const ComputeLayer* owner;
  uint16_t shortValue;
  float floatValue;
  int32_t intValue;
  // Read during the launch, so it shows what the layer held when the kernel started; 0 for an
  // argument without an owning layer.
  uint16_t firstPixel;  // of a layer argument
};

// What the recording kernel saw at its latest launch. The launch count adds up until a test sets
// it back to 0; the other fields are overwritten by each recorded launch.
struct Recording {
  std::mutex mutex;  // guards the fields below
  int launches = 0;
  int32_t kernel = -1;
  bool readBack = false;
  std::vector<RecordedArg> args;
};
// Global because a CPU kernel is a plain function that receives only its slice task, so it has no
// other way to reach the test's data.
Recording g_recording;

// Records the launch once (slice 0).
void RecordingKernel(const CpuSliceTask& task) {
  // A kernel is called once per slice. Counting slice 0 alone makes the counter give launches,
  // however many slices the work is split into.
  if (task.sliceIndex != 0) return;
  std::lock_guard<std::mutex> lock(g_recording.mutex);
  ++g_recording.launches;
  g_recording.kernel = task.pass->GetKernel();
  g_recording.readBack = task.pass->GetReadBack();
  g_recording.args.clear();
  for (int i = 0; i < task.pass->GetArgCount(); ++i) {
    const KernelArg* a = task.pass->GetArg(i);
    // The owner is null for arguments that are not layers, such as the image buffer or a scalar,
    // so it is tested before the pixels are read.
    const uint16_t first = a->m_pOwner != nullptr ? a->m_pOwner->m_pPixels[0] : 0;
    g_recording.args.push_back({a->m_nKind, a->m_pHost, a->m_pOwner, a->m_nShort, a->m_fFloat, a->m_nInt, first});
  }
}

// An expected argument.
struct Arg {
  // The kind decides which recorded fields are compared. One kOffsets entry stands for eight
  // consecutive arguments; each of the others stands for one.
  enum Kind { kGlobal, kLayer, kNone, kMask, kOffsets, kFilter, kInt, kShort, kFloat } kind;
  // A double holds each int32, uint16 and float exactly, so casting back in the comparison loses
  // nothing.
  double value = 0;  // layer id or scalar value
};
Arg Global() { return {Arg::kGlobal}; }
Arg Layer(int32_t id) { return {Arg::kLayer, static_cast<double>(id)}; }
Arg None() { return {Arg::kNone}; }
Arg Mask() { return {Arg::kMask}; }
Arg Offsets() { return {Arg::kOffsets}; }
Arg Filter() { return {Arg::kFilter}; }
Arg Int(int32_t v) { return {Arg::kInt, static_cast<double>(v)}; }
Arg Short(uint16_t v) { return {Arg::kShort, static_cast<double>(v)}; }
Arg Float(float v) { return {Arg::kFloat, static_cast<double>(v)}; }

// One launcher call with the kernel, read-back flag and argument list it must produce. The list is
// in the kernel's order, since arguments are matched by position.
struct LauncherCase {
  const char* name;
  std::function<void(StackTestSet&)> launch;
  int32_t kernel;
  bool readBack;
  std::vector<Arg> args;
};

class ComputePassLaunchersTest : public ::testing::Test {
 protected:
  // Width and height differ, so a launcher that swaps them is caught.
  static constexpr int kW = 8, kH = 6;

  void SetUp() override { platform::MarkMainThread(); }

  // A pass whose fields all hold values that show where they go.
  static void SetDistinctFields(ComputePass& pass) {
    pass.SetMaskEnabled(2);
    pass.SetMedianCeiling(1234);
    pass.SetThresholdAboveMedian(77);
    pass.SetAboveMedianMode(1);
    pass.SetDarkPresent(1);
    pass.SetFlatPresent(0);
    pass.SetCalScale(1.5f);
    pass.SetFlatLevel(2.5f);
    pass.SetNormScale(3.5f);
    pass.SetPedestal(4.5f);
    // Wider than 16 bits on purpose: the kernels take the frame index as a short, so 0x12345 must
    // arrive as 0x2345.
    pass.SetFrameIndex(0x12345);
    pass.SetSmoothEnable(1);
    pass.SetSmoothLimit(6);
    pass.SetSmoothLevel(7.5f);
    pass.SetSmoothPass(8);
    pass.SetSmoothFinal(1);
    // Passed as a short as well: 0x10009 arrives as 9.
    pass.SetSmoothWindow(0x10009);
    pass.SetDetectLevel(9.5f);
    // The star detector takes this as a short, so 0x20003 arrives as 3.
    pass.SetDetectMode(0x20003);
    pass.SetMotionParameters(30, -40, 30, -40);
  }

  // Compares the recorded arguments with the expected list, expanding the eight offset arrays.
  static void ExpectArgs(StackTestSet& set, const std::vector<Arg>& expected, const float* filter) {
    ComputePass& pass = set.Pass();
    const std::vector<RecordedArg>& got = g_recording.args;
    // Position in the recorded list. It runs ahead of the expected list once the offsets are
    // expanded: the 8 entries of "median motion" cover 7 + 8 = 15 arguments.
    size_t i = 0;
    for (const Arg& e : expected) {
      const int count = e.kind == Arg::kOffsets ? 8 : 1;
      for (int j = 0; j < count; ++j, ++i) {
        SCOPED_TRACE(testing::Message() << "argument " << i);
        // Stops the comparison when the recorded list is too short, before the index below would
        // run past its end.
        ASSERT_LT(i, got.size());
        const RecordedArg& a = got[i];
        switch (e.kind) {
          case Arg::kGlobal:
            EXPECT_EQ(a.kind, KERNEL_ARG_BUFFER);
            EXPECT_EQ(a.host, set.Context().GetHostBuffer());
            EXPECT_EQ(a.owner, nullptr);
            break;
          case Arg::kLayer: {
            // The lookup is told not to create the layer, so one that the launcher should have
            // made but did not comes back null and fails here.
            const ComputeLayer* layer = pass.FindLayer(&set.Context(), static_cast<int32_t>(e.value), false, nullptr);
            ASSERT_NE(layer, nullptr) << "layer " << e.value;
            EXPECT_EQ(a.kind, KERNEL_ARG_BUFFER);
            EXPECT_EQ(a.owner, layer) << "layer " << e.value;
            EXPECT_EQ(a.host, layer->m_pPixels);
            break;
          }
          case Arg::kNone:
            // A layer that does not exist is still passed, as a buffer argument with a null
            // pointer, so the arguments after it keep their positions.
            EXPECT_EQ(a.kind, KERNEL_ARG_BUFFER);
            EXPECT_EQ(a.host, nullptr);
            EXPECT_EQ(a.owner, nullptr);
            break;
          case Arg::kMask:
            EXPECT_EQ(a.host, pass.GetImageMask());
            break;
          case Arg::kOffsets:
            ASSERT_NE(pass.GetMotionOffsets(), nullptr);
            // Each of the eight arguments must point to its own table, in order; j is the table's
            // index. The cast is needed because Array is called on a const object.
            EXPECT_EQ(a.host, const_cast<MotionShiftTables&>(pass.GetMotionOffsets()->host).Array(j));
            break;
          case Arg::kFilter:
            ASSERT_NE(a.host, nullptr);
            // Compared by content and not by address, so the pass may hold its own copy of the
            // table. The pointer is read after the launch, so the table must outlive it.
            EXPECT_EQ(static_cast<const float*>(a.host)[1], filter[1]);
            break;
          case Arg::kInt:
            EXPECT_EQ(a.kind, KERNEL_ARG_INT);
            EXPECT_EQ(a.intValue, static_cast<int32_t>(e.value));
            break;
          case Arg::kShort:
            EXPECT_EQ(a.kind, KERNEL_ARG_SHORT);
            EXPECT_EQ(a.shortValue, static_cast<uint16_t>(e.value));
            break;
          case Arg::kFloat:
            EXPECT_EQ(a.kind, KERNEL_ARG_FLOAT);
            EXPECT_EQ(a.floatValue, static_cast<float>(e.value));
            break;
        }
      }
    }
    // Catches surplus arguments at the end, which the loop over the expected list cannot see.
    EXPECT_EQ(got.size(), i) << "argument count";
  }

  testsupport::RecordingStatusSink status_;
};

TEST_F(ComputePassLaunchersTest, KernelsAndArgumentLists) {
  const Arg W = Int(kW), H = Int(kH);
  // The numbers in the argument lists come from three places: the launcher call in the row, the
  // image size, and the values set in SetDistinctFields, such as 1234 and 77 in the count rows.
  const std::vector<LauncherCase> cases = {
      {"median", [](StackTestSet& s) { s.Pass().StackMedianZero(30); }, 2, true, {Global(), Layer(30), Mask(), W, H}},
      {"spread", [](StackTestSet& s) { s.Pass().StackSpreadZero(30); }, 10, true, {Global(), Layer(30), W, H}},
      {"spread 3x3", [](StackTestSet& s) { s.Pass().StackSpread9Zero(30); }, 11, true, {Global(), Layer(30), W, H}},
      {"median motion",
       [](StackTestSet& s) { s.Pass().StackMedianMotion(30); },
       3,
       true,
       {Global(), Layer(30), Layer(6), Mask(), Offsets(), W, H, Int(2)}},
      {"maximum", [](StackTestSet& s) { s.Pass().StackMaxZero(30); }, 6, true, {Global(), Layer(30), Mask(), W, H}},
      {"maximum motion",
       [](StackTestSet& s) { s.Pass().StackMaxMotion(30); },
       7,
       true,
       {Global(), Layer(30), Mask(), Offsets(), W, H}},
      {"mean", [](StackTestSet& s) { s.Pass().StackAverageZero(30); }, 8, true, {Global(), Layer(30), Mask(), W, H}},
      {"mean motion",
       [](StackTestSet& s) { s.Pass().StackAverageMotion(30); },
       9,
       true,
       {Global(), Layer(30), Layer(6), Mask(), Offsets(), W, H, Int(2)}},
      {"kappa-sigma",
       [](StackTestSet& s) { s.Pass().StackKappaSigmaZero(30, 4, 2.5f); },
       43,
       true,
       {Global(), Layer(30), Mask(), W, H, Int(4), Float(2.5f)}},
      {"kappa-sigma motion",
       [](StackTestSet& s) { s.Pass().StackKappaSigmaMotion(30, 4, 2.5f); },
       44,
       true,
       {Global(), Layer(30), Layer(6), Mask(), Offsets(), W, H, Int(2), Int(4), Float(2.5f)}},
      {"kappa-sigma median",
       [](StackTestSet& s) { s.Pass().StackKappaSigmaMedianZero(30, 4, 2.5f); },
       45,
       true,
       {Global(), Layer(30), Mask(), W, H, Int(4), Float(2.5f)}},
      {"kappa-sigma median motion",
       [](StackTestSet& s) { s.Pass().StackKappaSigmaMedianMotion(30, 4, 2.5f); },
       46,
       true,
       {Global(), Layer(30), Layer(6), Mask(), Offsets(), W, H, Int(2), Int(4), Float(2.5f)}},
      {"count",
       [](StackTestSet& s) { s.Pass().StackCount(false, true); },
       0,
       false,
       {Global(), Layer(3), Layer(6), Offsets(), W, H, Short(1234), Short(77)}},
      {"count in spread units",
       [](StackTestSet& s) { s.Pass().StackCountSpread(true, true); },
       1,
       true,
       {Global(), Layer(3), Layer(14), Layer(6), Offsets(), W, H, Short(77)}},
      {"above median",
       [](StackTestSet& s) { s.Pass().StackMedianAbove(6, 7, false, true); },
       4,
       false,
       {Global(), Layer(3), Layer(7), Layer(6), Mask(), Offsets(), W, H, Int(2), Short(1234), Short(1)}},
      {"above median in spread units",
       [](StackTestSet& s) { s.Pass().StackMedianAboveSpread(6, 7, true, true); },
       5,
       true,
       {Global(), Layer(3), Layer(14), Layer(7), Layer(6), Mask(), Offsets(), W, H, Int(2), Short(1234), Short(1)}},
      {"detector",
       [](StackTestSet& s) { s.Pass().DetectAboveThreshold(7, 20); },
       14,
       true,
       {Layer(7), Layer(6), Layer(20), W, H, Short(77)}},
      {"calibration without dark or flat",
       [](StackTestSet& s) { s.Pass().CalPreSmooth(1001, 17); },
       12,
       true,
       {Global(), None(), None(), Layer(17), Int(1), Int(0), Float(1.5f), Float(2.5f), Float(3.5f), Float(4.5f), W, H,
        Short(0x2345)}},
      {"calibration with dark and flat",
       [](StackTestSet& s) {
         // The dark and flat layers must exist before the launch. In the row above they do not,
         // and the same launcher passes null buffers for them.
         s.Pass().FindLayer(&s.Context(), 15, true, nullptr);
         s.Pass().FindLayer(&s.Context(), 1001, true, nullptr);
         s.Pass().CalPreSmooth(1001, 17);
       },
       12,
       true,
       {Global(), Layer(15), Layer(1001), Layer(17), Int(1), Int(0), Float(1.5f), Float(2.5f), Float(3.5f), Float(4.5f),
        W, H, Short(0x2345)}},
      {"smoothing",
       [](StackTestSet& s) { s.Pass().CalSmooth(19); },
       13,
       true,
       {Global(), Layer(17), Layer(18), Layer(19), Int(1), Int(6), Float(7.5f), Int(8), W, H, Int(1), Short(9),
        Short(0x2345)}},
      {"star detector",
       [](StackTestSet& s) { s.Pass().DetectStars(24, 2, 5, 4); },
       15,
       true,
       {Layer(24), Layer(2), Float(9.5f), Int(5), Int(4), Short(3)}},
      {"saturated stars",
       [](StackTestSet& s) {
         // Fills the output layer with 7 beforehand, so a first pixel of 0 during the launch
         // proves that the launcher cleared it.
         s.SetLayer(2, std::vector<uint16_t>(kW * kH, 7));
         ComputeLayer* source = s.Pass().FindLayer(&s.Context(), 24, true, nullptr);
         s.Pass().DetectSaturated(source, 2, 5, 4, 300, 40);
       },
       36,
       true,
       {Layer(24), Layer(2), Int(5), Int(4), Int(300), Int(40)}},
      {"row downsampling",
       [](StackTestSet& s) { s.Pass().ComputeLayerDownsampleRow(1, 0, 8, 6, 2, 6); },
       33,
       false,
       {Global(), Layer(0), Int(1), Int(8), Int(6), Int(2), Int(6), Filter()}},
      {"row downsampling of a layer",
       [](StackTestSet& s) {
         ComputeLayer* source = s.Pass().FindLayer(&s.Context(), 24, true, nullptr);
         s.Pass().ComputeLayerDownsampleRow2(source, 0, 8, 6, 2, 6);
       },
       34,
       false,
       {Layer(24), Layer(0), Int(8), Int(6), Int(2), Int(6), Filter()}},
      {"column downsampling",
       [](StackTestSet& s) {
         // This launcher does not make its input layer; without this line it would report an error
         // and launch nothing.
         s.Pass().FindLayer(&s.Context(), 0, true, nullptr);
         s.Pass().ComputeLayerDownsampleCol(0, 1, 8, 6, 2, 6);
       },
       35,
       true,
       {Layer(0), Layer(1), Int(8), Int(6), Int(2), Int(6), Filter()}},
      {"streak image",
       [](StackTestSet& s) { s.Pass().StreakImage1(25, 2, 1.5f); },
       47,
       true,
       {Global(), Layer(25), Layer(3), Layer(14), W, H, Int(2), Float(1.5f)}},
      {"streak sum",
       [](StackTestSet& s) { s.Pass().StreakImage2(25, 26); },
       48,
       true,
       {Global(), Layer(26), Layer(25), W, H}},
      {"debayer",
       [](StackTestSet& s) {
         // The launcher takes the layers by pointer, so they are made first, with ids 20 to 23
         // matching the expected list.
         ComputeLayer* layers[4];
         for (int i = 0; i < 4; ++i) layers[i] = s.Pass().FindLayer(&s.Context(), 20 + i, true, nullptr);
         s.Pass().Debayer(k_debayer_rgb_vng, layers[0], layers[1], layers[2], layers[3], 8, 6, 3);
       },
       42,
       true,
       {Layer(20), Layer(21), Layer(22), Layer(23), Int(8), Int(6), Int(3)}},
  };
  float filter[kDownsampleTableSize] = {};
  filter[1] = 0.25f;
  for (const LauncherCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces just the kernel under test. Median or spread layers that a launcher makes on the
    // way use other kernels, which run for real and are not counted, so one launch is expected in
    // each row.
    ScopedCpuKernel recorder(c.kernel, &RecordingKernel);
    StackTestSet set(kW, kH, 3);
    set.Fill([](int k, int x, int y) { return static_cast<uint16_t>(10 + k + x + y); });
    SetDistinctFields(set.Pass());
    set.Pass().SetDownsampleTable(filter);
    // Reset after the set-up and right before the launcher runs, so the count belongs to this row
    // alone.
    g_recording.launches = 0;
    c.launch(set);
    EXPECT_EQ(g_recording.launches, 1);
    EXPECT_EQ(g_recording.kernel, c.kernel);
    EXPECT_EQ(g_recording.readBack, c.readBack);
    EXPECT_EQ(set.Pass().GetError(), COMPUTE_OK);
    EXPECT_EQ(set.Pass().GetArgCount(), 0) << "arguments cleared";
    ExpectArgs(set, c.args, filter);
    if (c.kernel == k_detector_saturated) {
      EXPECT_EQ(g_recording.args[1].firstPixel, 0) << "output cleared";
    }
  }
}

// The count on a pass without a median layer first makes it from all images, whatever the mask,
// and keeps it for later launches.
TEST_F(ComputePassLaunchersTest, MedianLayerIsMadeOnceFromAllImages) {
  StackTestSet set(kW, kH, 3);
  set.FillUniform({40, 10, 20});
  ComputePass& pass = set.Pass();
  // Leaves out the first image. The median must still cover the three images, 10, 20 and 40, which
  // gives 20, and the mask reads 1, 1, 1 afterwards.
  const int32_t mask[] = {0, 1, 1};
  pass.SetImageMask(mask);
  pass.SetMotionParameters(0, 0, 0, 0);
  pass.StackCount(true, true);
  ASSERT_EQ(pass.GetError(), COMPUTE_OK);
  EXPECT_EQ(set.Layer(kLayerMedian), std::vector<uint16_t>(kW * kH, 20));
  EXPECT_EQ(std::vector<int32_t>(pass.GetImageMask(), pass.GetImageMask() + 3), (std::vector<int32_t>{1, 1, 1}));

  // Changes the pixels under a median that is already made. Making it again would give 200, so the
  // 20 below shows that the stored layer is reused.
  set.FillUniform({400, 100, 200});
  EXPECT_EQ(pass.GetMedianLayer(), pass.FindLayer(&set.Context(), kLayerMedian, false, nullptr));
  EXPECT_EQ(set.Layer(kLayerMedian), std::vector<uint16_t>(kW * kH, 20)) << "made once per image set";

  // The spreads likewise.
  ComputeLayer* spread9 = pass.GetSpread9Layer();
  ASSERT_NE(spread9, nullptr);
  EXPECT_EQ(pass.GetSpread9Layer(), spread9);
  ComputeLayer* spread = pass.GetSpreadLayer();
  ASSERT_NE(spread, nullptr);
  // The spread is first requested after the refill, so it comes from the new values; the earlier
  // ones would have given 40 - 10 = 30.
  EXPECT_EQ(set.LayerAt(kLayerSpread, 3, 3), 300);  // {100, 200, 400}: 400 - 100
}

// A median stack that fails is not kept as the set's median: the count is not launched, and the
// next request makes the median again.
TEST_F(ComputePassLaunchersTest, FailedMedianIsNotKept) {
  StackTestSet set(kW, kH, 3);
  set.FillUniform({40, 10, 20});
  ComputePass& pass = set.Pass();
  pass.SetMotionParameters(0, 0, 0, 0);
  {
    // A null entry makes the median kernel's lookup fail, while the count's recorder shows whether
    // the launcher carried on regardless.
    ScopedCpuKernel missing(k_stack_median_zero, nullptr);
    ScopedCpuKernel recorder(k_stack_count, &RecordingKernel);
    g_recording.launches = 0;
    pass.StackCount(true, true);
    EXPECT_EQ(pass.GetError(), COMPUTE_ERROR_CPU_KERNEL_NOT_FOUND);
    EXPECT_EQ(g_recording.launches, 0);
    // The failed layer must be gone. If it stayed, the next request would find it and take its
    // pixels for a finished median.
    EXPECT_EQ(pass.FindLayer(&set.Context(), kLayerMedian, false, nullptr), nullptr);
    EXPECT_EQ(pass.GetArgCount(), 0);
  }
  ASSERT_FALSE(status_.Lines().empty());
  EXPECT_EQ(status_.Lines().back().text, "Requested CPU kernel not found");
  // Both kernels are back in place after the block. The same pass must recover: the error returns
  // to OK and the median is stacked now.
  pass.StackCount(true, true);
  EXPECT_EQ(pass.GetError(), COMPUTE_OK);
  EXPECT_EQ(set.Layer(kLayerMedian), std::vector<uint16_t>(kW * kH, 20));
}

TEST_F(ComputePassLaunchersTest, ColumnDownsamplingNeedsItsInputLayer) {
  ScopedCpuKernel recorder(k_downsample_col, &RecordingKernel);
  StackTestSet set(kW, kH, 1);
  g_recording.launches = 0;
  // Input layer 0 was never made. The launcher must stop before it creates output layer 1, so no
  // empty result is left behind for a later lookup to find.
  set.Pass().ComputeLayerDownsampleCol(0, 1, kW, kH, 2, 6);
  EXPECT_EQ(g_recording.launches, 0);
  EXPECT_EQ(set.Pass().FindLayer(&set.Context(), 1, false, nullptr), nullptr);
  ASSERT_FALSE(status_.Lines().empty());
  EXPECT_EQ(status_.Lines().back().text, "Error: ComputeLayerDownsampleCol: Input layer not defined");
}

}  // namespace

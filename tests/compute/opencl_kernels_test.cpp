// The OpenCL kernels against the processor kernels: the same launch on the same random images, on
// PoCL's processor device where there is no graphics card, gives the same pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/opencl_test_context.h"

namespace {

// Wider than one work group and not a multiple of it, so that work items fall outside the image.
constexpr int kImages = 5, kWidth = 70, kHeight = 9;

class OpenCLKernelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::OpenOpenCLTestContext(context_, kImages, kWidth, kHeight);
    if (HasFatalFailure()) return;
    // Random pixels with the values the kernels treat specially mixed in: 0 and 1 (no data) and
    // the top of the range.
    std::mt19937 random(66);
    std::uniform_int_distribution<int> value(0, 65535);
    std::uniform_int_distribution<int> pick(0, 9);
    uint16_t* images = context_.GetHostBuffer();
    for (int i = 0; i < kImages * kWidth * kHeight; ++i) {
      const int p = pick(random);
      images[i] = static_cast<uint16_t>(p == 0 ? 0 : p == 1 ? 1 : p == 2 ? 65535 : value(random));
    }
    context_.RefreshGlobalBuffer();
    for (ComputePass* pass : {&cpu_, &gpu_}) {
      pass->SetGpuContext(&context_);
      pass->SetCpuSliceCount(3);
    }
    cpu_.SetExecutionMode(1);
    gpu_.SetExecutionMode(2);
  }

  testsupport::RecordingStatusSink status_;
  testsupport::RecordingMessageBox alerts_;
  GpuContext context_;
  ComputePass cpu_;
  ComputePass gpu_;
};

// Integer stacks of the images as they lie: bit-identical with all images and with some excluded.
TEST_F(OpenCLKernelsTest, ZeroMotionStacksMatchTheProcessor) {
  const struct {
    const char* name;
    void (ComputePass::*stack)(int32_t);
  } kernels[] = {{"max", &ComputePass::StackMaxZero}, {"average", &ComputePass::StackAverageZero}};
  const int32_t someExcluded[kImages] = {1, 0, 1, 1, 0};
  const int32_t noneIncluded[kImages] = {0, 0, 0, 0, 0};
  const struct {
    const char* name;
    const int32_t* mask;
  } masks[] = {{"all", nullptr}, {"some excluded", someExcluded}, {"none", noneIncluded}};
  constexpr int32_t kOut = 20;
  const size_t linesBefore = status_.Count();
  for (const auto& kernel : kernels) {
    for (const auto& mask : masks) {
      SCOPED_TRACE(testing::Message() << kernel.name << ", mask " << mask.name);
      for (ComputePass* pass : {&cpu_, &gpu_}) {
        pass->SetImageMask(mask.mask);
        pass->GetClearedLayer(&context_, kOut);
        (pass->*kernel.stack)(kOut);
        EXPECT_EQ(pass->GetError(), COMPUTE_OK);
      }
      const uint16_t* expected = cpu_.FindLayer(&context_, kOut, false, nullptr)->m_pPixels;
      const uint16_t* got = gpu_.FindLayer(&context_, kOut, false, nullptr)->m_pPixels;
      int differing = 0;
      for (int i = 0; i < kWidth * kHeight; ++i) differing += expected[i] != got[i] ? 1 : 0;
      EXPECT_EQ(differing, 0);
      int nonzero = 0;
      for (int i = 0; i < kWidth * kHeight; ++i) nonzero += expected[i] != 0 ? 1 : 0;
      EXPECT_EQ(nonzero > 0, mask.mask != noneIncluded);
    }
  }
  EXPECT_EQ(status_.Count(), linesBefore);
}

}  // namespace

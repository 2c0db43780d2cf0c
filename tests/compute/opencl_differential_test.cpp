// Every kernel with an OpenCL source against its processor version: the same launch on the same
// small images (noise with stars, a moving spot, and 0, 1 and 65535 mixed in) through PoCL and
// through the processor path. Integer kernels must agree to the bit; kernels with float arithmetic
// may differ by 1 ADU on a small fraction of pixels, which the test reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "compute/compute_layer.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/img_frame_entry.h"
#include "compute/kernel_table.h"
#include "compute/lanczos_resampling.h"
#include "compute/motion_shift_tables.h"
#include "support/opencl_test_context.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/sanitized_build.h"

// A named namespace: the test files of a program are compiled together in batches.
namespace opencl_differential_test {

// Wider than one work group and not a multiple of it; tall enough for the detectors' borders.
constexpr int kImages = 5, kWidth = 70, kHeight = 45;
constexpr int kOut = 20;             // the layer every case compares
constexpr int kInput = 21;           // a layer holding image 0, for kernels that read a layer
constexpr int kSecondInput = 22;     // a second layer input (flat field)
constexpr int kOut2 = 23, kOut3 = 24; // the green and blue outputs of the colour debayer kernels
constexpr size_t kPlane = size_t{kWidth} * kHeight;

// Motion settings of a case: image mask, gate flag, thresholds.
struct MotionSetup {
  const int32_t* mask = nullptr;
  int32_t gate = 0;
  uint16_t threshold = 0;
  uint16_t ceiling = 65535;
  uint16_t aboveMode = 0;
};

const int32_t kSomeExcluded[kImages] = {1, 0, 1, 1, 0};
const int32_t kNoneIncluded[kImages] = {0, 0, 0, 0, 0};

struct KernelCase {
  const char* name;
  int32_t kernel;          // the kernel the case checks
  void (*run)(ComputePass&, const KernelCase&);
  MotionSetup motion;
  int32_t value = 0;       // a case's own number (detect mode, window, iterations, ...)
  float level = 0;         // a case's own float (detect level, kappa, ...)
  bool float_math = false; // may differ by 1 ADU on a few pixels
  bool expect_signal = true;
  int outputs = 1;         // layers compared: kOut, then kOut2 and kOut3
};

void PrintTo(const KernelCase& c, std::ostream* os) { *os << c.name; }

std::vector<uint16_t> MakeImages() {
  std::mt19937 random(6604);
  std::uniform_int_distribution<int> noise(-120, 120);
  std::uniform_int_distribution<int> pick(0, 99);
  std::vector<uint16_t> images(kPlane * kImages);
  const double stars[][3] = {{25, 22, 18000}, {40, 30, 9000}, {52, 24, 65000}, {14, 12, 4000}};
  for (int k = 0; k < kImages; ++k) {
    // A spot moving 2.5 pixels right and 1.5 up per image.
    const double mx = 28 + 2.5 * k, my = 30 - 1.5 * k;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        double v = 1000 + noise(random);
        for (const auto& s : stars) v += s[2] * std::exp(-((x - s[0]) * (x - s[0]) + (y - s[1]) * (y - s[1])) / 3.0);
        v += 6000 * std::exp(-((x - mx) * (x - mx) + (y - my) * (y - my)) / 2.0);
        const int p = pick(random);
        if (p < 2) v = 0;
        if (p == 2) v = 1;
        if (p == 3) v = 65535;
        images[kPlane * k + static_cast<size_t>(y) * kWidth + x] = static_cast<uint16_t>(std::min(v, 65535.0));
      }
    }
  }
  return images;
}

// The detectors' input: stars inside the candidate band (20 pixels from every edge) on a quiet sky,
// a hot pixel, and a star saturated over its 3 x 3 core.
std::vector<uint16_t> DetectionField() {
  std::mt19937 random(17);
  std::uniform_int_distribution<int> noise(-30, 30);
  const double stars[][3] = {{24, 22, 18000}, {38, 21, 9000}, {45, 23, 200000}, {52, 20, 3000}};
  std::vector<uint16_t> field(kPlane);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      double v = 1000 + noise(random);
      for (const auto& s : stars) v += s[2] * std::exp(-((x - s[0]) * (x - s[0]) + (y - s[1]) * (y - s[1])) / 3.0);
      field[static_cast<size_t>(y) * kWidth + x] = static_cast<uint16_t>(std::min(v, 65535.0));
    }
  }
  field[24 * kWidth + 31] = 20000;  // hot pixel
  return field;
}

void SetDetectionInput(ComputePass& pass) { pass.SetLayerPixels(pass.GetGpuContext(), kInput, DetectionField().data()); }

const IMG_FRAME_ENTRY kFrames[kImages] = {
    {nullptr, 0, 60, 0, 0}, {nullptr, 100, 60, 0, 0}, {nullptr, 200, 60, 0, 0},
    {nullptr, 300, 60, 0, 0}, {nullptr, 400, 60, 0, 0}};

// The motion of the cases: fractional shifts from about -5.4 to 5.4 pixels, negative ones included.
void PrepareMotion(ComputePass& pass, const MotionSetup& m) {
  pass.SetImageMask(m.mask);
  pass.SetFrameData(kFrames);
  pass.SetMotionParameters(37, -53, 41, -47);
  pass.SetReferenceTimeMode(REF_TIME_MIDDLE);
  pass.SetMaskEnabled(m.gate);
  pass.SetThresholdAboveMedian(m.threshold);
  pass.SetMedianCeiling(m.ceiling);
  pass.SetAboveMedianMode(m.aboveMode);
}

// The count stack a gated motion stack reads as its mask layer.
void PrepareGate(ComputePass& pass, const KernelCase& c) {
  PrepareMotion(pass, c.motion);
  if (c.motion.gate != 0) {
    pass.SetThresholdAboveMedian(150);
    pass.StackCount(true, true);
    pass.SetThresholdAboveMedian(c.motion.threshold);
  }
}

ComputeLayer* Output(ComputePass& pass) { return pass.FindLayer(pass.GetGpuContext(), kOut, false, nullptr); }

// Output i of a case (0: kOut).
ComputeLayer* NthOutput(ComputePass& pass, int i) {
  static constexpr int kIds[3] = {kOut, kOut2, kOut3};
  return pass.FindLayer(pass.GetGpuContext(), kIds[i], false, nullptr);
}

// Detector outputs keep what was there: both passes start from the same non-zero value, so the
// output varies only where a detector wrote.
void PresetOutput(ComputePass& pass) {
  const std::vector<uint16_t> preset(kPlane, 7);
  pass.SetLayerPixels(pass.GetGpuContext(), kOut, preset.data());
}

ComputeLayer* ImageLayer(ComputePass& pass, int id, int image) {
  const GpuContext* context = pass.GetGpuContext();
  return pass.SetLayerPixels(pass.GetGpuContext(), id, context->GetHostBuffer() + kPlane * image);
}

// The operations of the cases.

void RunMedianZero(ComputePass& p, const KernelCase& c) { p.SetImageMask(c.motion.mask); p.StackMedianZero(kOut); }
void RunMaxZero(ComputePass& p, const KernelCase& c) { p.SetImageMask(c.motion.mask); p.StackMaxZero(kOut); }
void RunAverageZero(ComputePass& p, const KernelCase& c) { p.SetImageMask(c.motion.mask); p.StackAverageZero(kOut); }
void RunSpreadZero(ComputePass& p, const KernelCase&) { p.StackSpreadZero(kOut); }
void RunSpread9Zero(ComputePass& p, const KernelCase&) { p.StackSpread9Zero(kOut); }

void RunCount(ComputePass& p, const KernelCase& c) {
  PrepareMotion(p, c.motion);
  p.StackCount(true, true);
  p.SetLayerPixels(p.GetGpuContext(), kOut, p.FindLayer(p.GetGpuContext(), kLayerCount, false, nullptr)->m_pPixels);
}

void RunCountSpread(ComputePass& p, const KernelCase& c) {
  PrepareMotion(p, c.motion);
  p.StackCountSpread(true, true);
  p.SetLayerPixels(p.GetGpuContext(), kOut, p.FindLayer(p.GetGpuContext(), kLayerCount, false, nullptr)->m_pPixels);
}

void RunMedianMotion(ComputePass& p, const KernelCase& c) { PrepareGate(p, c); p.StackMedianMotion(kOut); }
void RunMaxMotion(ComputePass& p, const KernelCase& c) { PrepareMotion(p, c.motion); p.StackMaxMotion(kOut); }
void RunAverageMotion(ComputePass& p, const KernelCase& c) { PrepareGate(p, c); p.StackAverageMotion(kOut); }

void RunMedianAbove(ComputePass& p, const KernelCase& c) {
  PrepareGate(p, c);
  p.StackMedianAbove(kLayerCount, kOut, true, true);
}

void RunMedianAboveSpread(ComputePass& p, const KernelCase& c) {
  PrepareGate(p, c);
  p.StackMedianAboveSpread(kLayerCount, kOut, true, true);
}

// The count layer: 2 (half the images) or more except in every fifth column.
void RunDetectAbove(ComputePass& p, const KernelCase& c) {
  std::vector<uint16_t> counts(kPlane);
  for (size_t i = 0; i < kPlane; ++i) counts[i] = static_cast<uint16_t>(i % 5 == 0 ? 1 : 2 + i % 3);
  p.SetLayerPixels(p.GetGpuContext(), kLayerCount, counts.data());
  SetDetectionInput(p);
  PresetOutput(p);
  p.SetThresholdAboveMedian(c.motion.threshold);
  p.DetectAboveThreshold(kInput, kOut);
}

// The pass that runs on the device, whose layers some cases read back by hand.
ComputePass* g_devicePass = nullptr;

// Brings a layer's host pixels up to date after a launch that left them on the device.
void ReadDeviceCopy(ComputePass& pass, ComputeLayer* layer) {
  if (&pass != g_devicePass || layer == nullptr) return;
  const GpuContext* context = pass.GetGpuContext();
  ASSERT_EQ(clEnqueueReadBuffer(context->GetClQueue(), layer->m_clBuffer.get(), CL_TRUE, 0, layer->m_nBytes,
                                layer->m_pPixels, 0, nullptr, nullptr),
            CL_SUCCESS);
}

// One launch of the pass's arguments, as the image object makes it.
void LaunchKernel(ComputePass& p, int32_t kernel) {
  p.SetReadBack(true);
  p.SetKernel(kernel);
  p.SetError(COMPUTE_OK);
  p.Run();
  p.ClearArgs();
}

void RunDetectStars(ComputePass& p, const KernelCase& c) {
  SetDetectionInput(p);
  PresetOutput(p);
  p.SetDetectLevel(c.level);
  p.SetDetectMode(c.value);
  p.DetectStars(kInput, kOut, kWidth, kHeight);
}

// The alignment extractor's launch as the image object makes it.
void RunAlignExtractor(ComputePass& p, const KernelCase& c) {
  GpuContext* context = p.GetGpuContext();
  SetDetectionInput(p);
  ComputeLayer* output = p.GetClearedLayer(context, kOut);
  p.AddLayerArg(p.FindLayer(context, kInput, true, nullptr));
  p.AddLayerArg(output);
  p.AddFloatArg(c.level);
  p.AddIntArg(kWidth);
  p.AddIntArg(kHeight);
  LaunchKernel(p, k_detector_align_extractor);
}

void RunDetectSaturated(ComputePass& p, const KernelCase& c) {
  SetDetectionInput(p);
  p.DetectSaturated(p.FindLayer(p.GetGpuContext(), kInput, false, nullptr), kOut, kWidth, kHeight, 30000, c.value);
}

// A normalised Gaussian of the case's width as the filter table.
void SetFilterTable(ComputePass& p, int radius) {
  float table[kDownsampleTableSize] = {};
  const int r = std::min(radius, (kDownsampleTableSize - 1) / 2);
  float sum = 0;
  for (int i = -r; i <= r; ++i) sum += std::exp(-0.1f * static_cast<float>(i * i));
  for (int i = -r; i <= r; ++i) table[r + i] = std::exp(-0.1f * static_cast<float>(i * i)) / sum * 1.3f;
  p.SetDownsampleTable(table);
}

void RunDownsampleRow(ComputePass& p, const KernelCase& c) {
  SetFilterTable(p, c.value);
  p.ComputeLayerDownsampleRow(2, kOut, kWidth, kHeight, 2, c.value);
  ReadDeviceCopy(p, Output(p));
}

void RunDownsampleRow2(ComputePass& p, const KernelCase& c) {
  SetFilterTable(p, c.value);
  p.ComputeLayerDownsampleRow2(ImageLayer(p, kInput, 1), kOut, kWidth, kHeight, 2, c.value);
  ReadDeviceCopy(p, Output(p));
}

void RunDownsampleCol(ComputePass& p, const KernelCase& c) {
  SetFilterTable(p, c.value);
  ImageLayer(p, kInput, 3);
  p.ComputeLayerDownsampleCol(kInput, kOut, kWidth, kHeight, 2, c.value);
}

// Dark (image 1 / 8) and flat (image 2, zeros included) for calibration; value bit 0: dark, bit 1:
// flat.
void RunCalPreSmooth(ComputePass& p, const KernelCase& c) {
  GpuContext* context = p.GetGpuContext();
  std::vector<uint16_t> dark(context->GetHostBuffer() + kPlane, context->GetHostBuffer() + 2 * kPlane);
  for (auto& v : dark) v = static_cast<uint16_t>(v / 8);
  p.SetLayerPixels(context, kLayerCalibrationDark, dark.data());
  ImageLayer(p, kSecondInput, 2);
  p.SetDarkPresent(c.value & 1);
  p.SetFlatPresent((c.value >> 1) & 1);
  p.SetCalScale(0.9f);
  p.SetFlatLevel(c.level);
  p.SetNormScale(1.1f);
  p.SetPedestal(-50.0f);
  p.SetFrameIndex(3);
  p.CalPreSmooth(kSecondInput, kOut);
}

// value: window length; level: the last pass's level (0: not the last pass).
void RunCalSmooth(ComputePass& p, const KernelCase& c) {
  ImageLayer(p, kLayerCalibrated, 0);
  ImageLayer(p, kLayerSmoothInput, 3);
  p.SetSmoothEnable(c.motion.gate == 0 ? 1 : 0);
  p.SetSmoothLimit(c.value / 3);
  p.SetSmoothLevel(c.level);
  p.SetSmoothPass(c.motion.aboveMode);
  p.SetSmoothFinal(c.level != 0 ? 1 : 0);
  p.SetSmoothWindow(c.value);
  p.SetFrameIndex(4);
  p.CalSmooth(kOut);
}

void RunKappaSigmaZero(ComputePass& p, const KernelCase& c) {
  p.SetImageMask(c.motion.mask);
  p.StackKappaSigmaZero(kOut, c.value, c.level);
}

void RunKappaSigmaMedianZero(ComputePass& p, const KernelCase& c) {
  p.SetImageMask(c.motion.mask);
  p.StackKappaSigmaMedianZero(kOut, c.value, c.level);
}

void RunKappaSigmaMotion(ComputePass& p, const KernelCase& c) {
  PrepareGate(p, c);
  p.StackKappaSigmaMotion(kOut, c.value, c.level);
}

void RunKappaSigmaMedianMotion(ComputePass& p, const KernelCase& c) {
  PrepareGate(p, c);
  p.StackKappaSigmaMedianMotion(kOut, c.value, c.level);
}

// Registration of image 0: a shift of (3.3, -2.7) and a rotation of 0.05 rad about the centre,
// with the argument lists the image object passes. A case's value picks the family member
// (0 bilinear .. 4 Lanczos 5); motion.gate: 1 with a distortion grid.
std::vector<float> LanczosTable(int member) {
  std::vector<float> table(kLanczosTableLength);
  FillLanczosTable(table.data(), member >= 2 ? member + 1 : -1, kLanczosTableLength);
  return table;
}

// Host arrays as device buffers for the length of a case.
std::vector<ClMem> g_caseBuffers;

void AddHostArrayArg(ComputePass& p, const void* host, size_t bytes) {
  g_caseBuffers.push_back(p.CreateClBufferFromHost(host, bytes));
  p.AddClBufferArg(const_cast<void*>(host), g_caseBuffers.back().get(), nullptr);
}

void AddArrayArg(ComputePass& p, const float* host, size_t count) { AddHostArrayArg(p, host, count * sizeof(float)); }

// A 4 x 3 correction grid of steps of 24 pixels, and a 6 x 4 grid of source positions of steps of
// 16 (a slight rotation and scale of the output grid).
const std::vector<float>& CorrectionX() {
  static const std::vector<float> v = {0.4f, -1.2f, 0.7f, 1.5f, -0.3f, 0.9f, -1.4f, 0.2f, 1.1f, -0.8f, 0.6f, -0.5f};
  return v;
}
const std::vector<float>& CorrectionY() {
  static const std::vector<float> v = {-0.6f, 0.8f, 1.3f, -1.1f, 0.5f, -0.2f, 0.9f, -1.5f, 0.3f, 1.2f, -0.7f, 0.1f};
  return v;
}
constexpr int kPositionGridW = 6, kPositionGridH = 4, kPositionStep = 16;
std::vector<float> PositionPlane(bool xPlane) {
  std::vector<float> v;
  for (int j = 0; j < kPositionGridH; ++j) {
    for (int i = 0; i < kPositionGridW; ++i) {
      const float x = static_cast<float>(i * kPositionStep), y = static_cast<float>(j * kPositionStep);
      v.push_back(xPlane ? 1.02f * x - 0.04f * y + 2.3f : 0.04f * x + 0.98f * y - 1.7f);
    }
  }
  return v;
}

// The first two arguments of a registration: image 0 as the source layer and the cleared output.
void AddRegistrationLayers(ComputePass& p) {
  GpuContext* context = p.GetGpuContext();
  ImageLayer(p, kInput, 0);
  ComputeLayer* output = p.GetClearedLayer(context, kOut);
  g_caseBuffers.clear();
  p.AddLayerArg(p.FindLayer(context, kInput, false, nullptr));
  p.AddLayerArg(output);
}

void RunRegister(ComputePass& p, const KernelCase& c) {
  const int member = c.value;
  const bool grid = c.motion.gate == 1;
  static std::vector<float> table;
  table = LanczosTable(member);
  AddRegistrationLayers(p);
  if (grid) {
    AddArrayArg(p, CorrectionX().data(), CorrectionX().size());
    AddArrayArg(p, CorrectionY().data(), CorrectionY().size());
    p.AddIntArg(4);
    p.AddIntArg(3);
    p.AddIntArg(24);
  }
  p.AddIntArg(kWidth);
  p.AddIntArg(kHeight);
  p.AddIntArg(kWidth / 2);
  p.AddIntArg(kHeight / 2);
  p.AddFloatArg(3.3f);
  p.AddFloatArg(-2.7f);
  p.AddFloatArg(static_cast<float>(std::cos(0.05)));
  p.AddFloatArg(static_cast<float>(std::sin(0.05)));
  if (member >= 2) {
    AddArrayArg(p, table.data(), table.size());
    p.AddIntArg(kLanczosTableLength);
    p.AddFloatArg(kLanczosDampingThreshold);
  }
  LaunchKernel(p, (grid ? k_align_reg_dc_bilinear : k_align_reg_bilinear) + member);
  g_caseBuffers.clear();
}

// Registration through the position grid; motion.gate: flip.
void RunRegisterThroughGrid(ComputePass& p, const KernelCase& c) {
  const int member = c.value;
  static std::vector<float> table, planeX, planeY;
  table = LanczosTable(member);
  planeX = PositionPlane(true);
  planeY = PositionPlane(false);
  AddRegistrationLayers(p);
  AddArrayArg(p, table.data(), table.size());
  AddArrayArg(p, planeX.data(), planeX.size());
  AddArrayArg(p, planeY.data(), planeY.size());
  p.AddIntArg(kLanczosTableLength);
  p.AddIntArg(kPositionGridW);
  p.AddIntArg(kPositionGridH);
  p.AddIntArg(kPositionStep);
  p.AddIntArg(c.motion.gate);
  p.AddFloatArg(kLanczosDampingThreshold);
  p.AddIntArg(kWidth);
  p.AddIntArg(kHeight);
  LaunchKernel(p, k_align_wcs_bilinear + member);
  g_caseBuffers.clear();
}

// Debayer of image 2 into three cleared layers; value: the pattern kind.
void RunDebayer(ComputePass& p, const KernelCase& c) {
  GpuContext* context = p.GetGpuContext();
  ComputeLayer* raw = ImageLayer(p, kInput, 2);
  ComputeLayer* red = p.GetClearedLayer(context, kOut);
  ComputeLayer* green = p.GetClearedLayer(context, kOut2);
  ComputeLayer* blue = p.GetClearedLayer(context, kOut3);
  p.Debayer(c.kernel, raw, red, green, blue, kWidth, kHeight, c.value);
}

// The significance of image value over image 1 as the median, with a spread that is 0 in every
// seventh pixel; level: the factor.
void RunStreak1(ComputePass& p, const KernelCase& c) {
  GpuContext* context = p.GetGpuContext();
  p.SetLayerPixels(context, kLayerMedian, context->GetHostBuffer() + kPlane);
  std::vector<uint16_t> spread(kPlane);
  for (size_t i = 0; i < kPlane; ++i) spread[i] = static_cast<uint16_t>(i % 7 == 0 ? 0 : 1 + (i * 37) % 400);
  p.SetLayerPixels(context, kLayerSpread9, spread.data());
  p.StreakImage1(kOut, c.value, c.level);
}

// The window sums of a sparse significance image: one pixel in five set, some bright enough to
// saturate a window, so that windows of fewer than three values occur.
void RunStreak2(ComputePass& p, const KernelCase&) {
  std::vector<uint16_t> significance(kPlane);
  for (size_t i = 0; i < kPlane; ++i) {
    const size_t h = (i * 2654435761u) % 1000;
    if (h < 200) significance[i] = static_cast<uint16_t>(h < 20 ? 30000 + h : 1 + h * 7);
  }
  p.SetLayerPixels(p.GetGpuContext(), kInput, significance.data());
  p.StreakImage2(kInput, kOut);
}

// Drizzle of all images through grids of step 5. value bit 0: median (else weighted mean); bit 1:
// scale 2; bit 2: no image included. Images 1 and 3 are flipped (their grids run backwards along
// both axes), image 4 is left out. level: the drop factor.
void RunDrizzle(ComputePass& p, const KernelCase& c) {
  GpuContext* context = p.GetGpuContext();
  const int scale = (c.value & 2) != 0 ? 2 : 1, step = 5;
  const int gw = scale * kWidth / step + 2, gh = scale * kHeight / step + 2;
  static std::vector<float> gridX, gridY;
  static std::vector<int32_t> flip, include;
  gridX.clear();
  gridY.clear();
  flip = {0, 1, 0, 1, 0};
  include = {1, 1, 1, 1, 0};
  if ((c.value & 4) != 0) include.assign(kImages, 0);
  for (int k = 0; k < kImages; ++k) {
    const double angle = 0.004 * k, dx = 0.37 * k - 0.6, dy = 0.4 - 0.29 * k;
    for (int j = 0; j < gh; ++j) {
      for (int i = 0; i < gw; ++i) {
        const double u = static_cast<double>(i * step) / scale, v = static_cast<double>(j * step) / scale;
        double x = u * std::cos(angle) - v * std::sin(angle) + dx, y = u * std::sin(angle) + v * std::cos(angle) + dy;
        if (flip[static_cast<size_t>(k)] != 0) {
          x = kWidth - 1 - x;
          y = kHeight - 1 - y;
        }
        gridX.push_back(static_cast<float>(x));
        gridY.push_back(static_cast<float>(y));
      }
    }
  }
  p.InsertLayer(CreateLayer(context, scale * kWidth, scale * kHeight, nullptr, false), kOut);
  g_caseBuffers.clear();
  p.AddGlobalBufferArg();
  p.AddLayerArg(Output(p));
  p.AddIntArg(scale);
  p.AddIntArg(c.value & 1);
  p.AddFloatArg(c.level);
  AddHostArrayArg(p, flip.data(), flip.size() * sizeof(int32_t));
  AddHostArrayArg(p, include.data(), include.size() * sizeof(int32_t));
  AddArrayArg(p, gridX.data(), gridX.size());
  AddArrayArg(p, gridY.data(), gridY.size());
  p.AddIntArg(gw);
  p.AddIntArg(gh);
  p.AddIntArg(step);
  p.AddIntArg(kWidth);
  p.AddIntArg(kHeight);
  LaunchKernel(p, k_align_wcs_drizzle);
  g_caseBuffers.clear();
}

class OpenCLDifferentialTest : public ::testing::TestWithParam<KernelCase> {
 protected:
  static void SetUpTestSuite() {
    context_ = new GpuContext;
    testsupport::OpenOpenCLTestContext(*context_, kImages, kWidth, kHeight);
    if (context_->IsCpuOnly() || context_->GetHostBuffer() == nullptr) return;
    const std::vector<uint16_t> images = MakeImages();
    std::copy(images.begin(), images.end(), context_->GetHostBuffer());
    context_->RefreshGlobalBuffer();
    cpu_ = new ComputePass;
    gpu_ = new ComputePass;
    for (ComputePass* pass : {cpu_, gpu_}) {
      pass->SetGpuContext(context_);
      pass->SetCpuSliceCount(3);
    }
    cpu_->SetExecutionMode(1);
    gpu_->SetExecutionMode(2);
    g_devicePass = gpu_;
  }

  static void TearDownTestSuite() {
    delete cpu_;
    delete gpu_;
    delete context_;
    cpu_ = gpu_ = g_devicePass = nullptr;
    context_ = nullptr;
  }

  static GpuContext* context_;
  static ComputePass* cpu_;
  static ComputePass* gpu_;
  testsupport::RecordingStatusSink status_;
  testsupport::RecordingMessageBox alerts_;
};

GpuContext* OpenCLDifferentialTest::context_ = nullptr;
ComputePass* OpenCLDifferentialTest::cpu_ = nullptr;
ComputePass* OpenCLDifferentialTest::gpu_ = nullptr;

// One output layer of both passes: equal to the bit, or off by 1 on at most 1 % of the pixels for
// float kernels.
void CompareOutputs(const KernelCase& c, const uint16_t* expected, const uint16_t* got, int width, size_t pixels) {
  int off_by_one = 0, wrong = 0, first_wrong = -1;
  for (size_t i = 0; i < pixels; ++i) {
    const int d = std::abs(static_cast<int>(expected[i]) - static_cast<int>(got[i]));
    if (d == 0) continue;
    if (d == 1 && c.float_math) {
      ++off_by_one;
    } else {
      if (first_wrong < 0) first_wrong = static_cast<int>(i);
      ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "first at x " << first_wrong % width << ", y " << first_wrong / width << ": processor "
                      << (first_wrong >= 0 ? expected[first_wrong] : 0) << ", device "
                      << (first_wrong >= 0 ? got[first_wrong] : 0);
  if (off_by_one > 0) {
    std::printf("%s: %d of %zu pixels differ by 1\n", c.name, off_by_one, pixels);
    ::testing::Test::RecordProperty("off_by_one", off_by_one);
  }
  EXPECT_LE(off_by_one, static_cast<int>(pixels / 100));
  // The comparison says something only when the output holds more than one value.
  const bool varied = std::any_of(expected, expected + pixels, [&](uint16_t v) { return v != expected[0]; });
  EXPECT_EQ(varied, c.expect_signal);
}

// True when the layer holds more than one value.
bool Varied(const ComputeLayer& layer) {
  const size_t pixels = static_cast<size_t>(layer.m_nWidth) * static_cast<size_t>(layer.m_nHeight);
  return std::any_of(layer.m_pPixels, layer.m_pPixels + pixels, [&](uint16_t v) { return v != layer.m_pPixels[0]; });
}

TEST_P(OpenCLDifferentialTest, DeviceMatchesProcessor) {
  const KernelCase& c = GetParam();
  ASSERT_NE(cpu_, nullptr) << "no OpenCL context";
  // Under the sanitizers only the processor side runs, checked for its outputs: the device side runs
  // inside PoCL, which the sanitizers do not instrument, and builds every kernel afresh there. The
  // normal build compares both sides.
  const bool compare = !testsupport::SanitizedBuild();
  for (ComputePass* pass : {cpu_, gpu_}) {
    if (pass == gpu_ && !compare) continue;
    pass->Clear();
    c.run(*pass, c);
    ASSERT_EQ(pass->GetError(), COMPUTE_OK) << (pass == gpu_ ? "device" : "processor");
    ASSERT_NE(Output(*pass), nullptr);
  }
  EXPECT_EQ(status_.Count(), 0u);
  for (int i = 0; i < c.outputs; ++i) {
    SCOPED_TRACE("output " + std::to_string(i + 1));
    ComputeLayer* cpuLayer = NthOutput(*cpu_, i);
    ASSERT_NE(cpuLayer, nullptr);
    if (!compare) {
      EXPECT_EQ(Varied(*cpuLayer), c.expect_signal);
      continue;
    }
    ComputeLayer* gpuLayer = NthOutput(*gpu_, i);
    ASSERT_NE(gpuLayer, nullptr);
    ASSERT_EQ(cpuLayer->m_nBytes, gpuLayer->m_nBytes);
    CompareOutputs(c, cpuLayer->m_pPixels, gpuLayer->m_pPixels, cpuLayer->m_nWidth,
                   static_cast<size_t>(cpuLayer->m_nWidth) * static_cast<size_t>(cpuLayer->m_nHeight));
  }
}

KernelCase Case(const char* name, int32_t kernel, void (*run)(ComputePass&, const KernelCase&), MotionSetup motion = {},
                int32_t value = 0, float level = 0, bool floatMath = false, bool signal = true, int outputs = 1) {
  return KernelCase{name, kernel, run, motion, value, level, floatMath, signal, outputs};
}

const KernelCase kCases[] = {
    Case("count_threshold_0", k_stack_count, RunCount, {nullptr, 0, 0, 65535}),
    Case("count_threshold_150_ceiling", k_stack_count, RunCount, {nullptr, 0, 150, 1100}),
    Case("count_threshold_65535", k_stack_count, RunCount, {nullptr, 0, 65535, 65535}, 0, 0, false, false),
    Case("count_spread_threshold_0", k_stack_count_spread, RunCountSpread, {nullptr, 0, 0}),
    Case("count_spread_threshold_300", k_stack_count_spread, RunCountSpread, {nullptr, 0, 300}),
    Case("count_spread_threshold_65535", k_stack_count_spread, RunCountSpread, {nullptr, 0, 65535}, 0, 0, false,
         false),
    Case("median_zero_all", k_stack_median_zero, RunMedianZero, {nullptr}),
    Case("median_zero_some_excluded", k_stack_median_zero, RunMedianZero, {kSomeExcluded}),
    Case("median_zero_none", k_stack_median_zero, RunMedianZero, {kNoneIncluded}, 0, 0, false, false),
    Case("median_motion_ungated", k_stack_median_motion, RunMedianMotion, {nullptr, 0}),
    Case("median_motion_gate_1_excluded", k_stack_median_motion, RunMedianMotion, {kSomeExcluded, 1}),
    Case("median_motion_gate_2", k_stack_median_motion, RunMedianMotion, {nullptr, 2}),
    Case("median_above_ungated", k_stack_median_abv, RunMedianAbove, {nullptr, 0, 0, 65535, 0}),
    Case("median_above_ceiling", k_stack_median_abv, RunMedianAbove, {nullptr, 1, 0, 1100, 1}),
    Case("median_above_gate_2_excluded", k_stack_median_abv, RunMedianAbove, {kSomeExcluded, 2, 0, 65535, 0}),
    Case("median_above_spread_ungated", k_stack_median_abv_spread, RunMedianAboveSpread, {nullptr, 0}, 0, 0, true),
    Case("median_above_spread_gate_2", k_stack_median_abv_spread, RunMedianAboveSpread, {kSomeExcluded, 2}, 0, 0,
         true),
    Case("max_zero_some_excluded", k_stack_max_zero, RunMaxZero, {kSomeExcluded}),
    Case("max_motion", k_stack_max_motion, RunMaxMotion, {nullptr}),
    Case("average_zero_some_excluded", k_stack_avg_zero, RunAverageZero, {kSomeExcluded}),
    Case("average_motion_ungated", k_stack_avg_motion, RunAverageMotion, {nullptr, 0}),
    Case("average_motion_gate_1", k_stack_avg_motion, RunAverageMotion, {kSomeExcluded, 1}),
    Case("average_motion_gate_2", k_stack_avg_motion, RunAverageMotion, {nullptr, 2}),
    Case("spread_zero", k_stack_spread_zero, RunSpreadZero),
    Case("spread9_zero", k_stack_spread9_zero, RunSpread9Zero),
    Case("detect_above_threshold_0", k_detector_abv, RunDetectAbove, {nullptr, 0, 0}),
    Case("detect_above_threshold_3000", k_detector_abv, RunDetectAbove, {nullptr, 0, 3000}),
    Case("detect_above_threshold_65535", k_detector_abv, RunDetectAbove, {nullptr, 0, 65535}, 0, 0, false, false),
    Case("star_extractor_mode_0", k_detector_star_extractor, RunDetectStars, {}, 0, 1500.5f),
    Case("star_extractor_mode_1", k_detector_star_extractor, RunDetectStars, {}, 1, 1200.0f),
    Case("star_extractor_mode_2", k_detector_star_extractor, RunDetectStars, {}, 2, 0.0f),
    Case("align_extractor", k_detector_align_extractor, RunAlignExtractor, {}, 0, 1300.25f),
    Case("saturated", k_detector_saturated, RunDetectSaturated, {}, 1000, 0, true),
    Case("downsample_row_radius_4", k_downsample_row, RunDownsampleRow, {}, 4, 0, true),
    Case("downsample_row2_radius_60", k_downsample_row2, RunDownsampleRow2, {}, 60, 0, true),
    Case("downsample_col_radius_7", k_downsample_col, RunDownsampleCol, {}, 7, 0, true),
    Case("cal_pre_smooth_dark_flat", k_cal_pre_smooth, RunCalPreSmooth, {}, 3, 1000.0f, true),
    Case("cal_pre_smooth_flat_only", k_cal_pre_smooth, RunCalPreSmooth, {}, 2, 900.0f, true),
    Case("cal_pre_smooth_neither", k_cal_pre_smooth, RunCalPreSmooth, {}, 0, 0.0f, true),
    Case("cal_smooth_median_window_7", k_cal_smooth, RunCalSmooth, {nullptr, 0, 0, 0, 0}, 7, 0.0f, true),
    Case("cal_smooth_mean_last_pass", k_cal_smooth, RunCalSmooth, {nullptr, 0, 0, 0, 1}, 9, 1000.0f, true),
    Case("cal_smooth_image_window_60", k_cal_smooth, RunCalSmooth, {nullptr, 1, 0, 0, 0}, 60, 2000.0f, true),
    Case("ksigma_zero", k_stack_ksigma_regular_zero, RunKappaSigmaZero, {kSomeExcluded}, 5, 1.5f),
    Case("ksigma_zero_one_pass", k_stack_ksigma_regular_zero, RunKappaSigmaZero, {nullptr}, 1, 2.0f),
    Case("ksigma_median_zero", k_stack_ksigma_median_zero, RunKappaSigmaMedianZero, {nullptr}, 5, 1.0f),
    Case("ksigma_motion", k_stack_ksigma_regular_motion, RunKappaSigmaMotion, {kSomeExcluded, 2}, 5, 1.5f, true),
    Case("ksigma_median_motion_gate_2", k_stack_ksigma_median_motion, RunKappaSigmaMedianMotion, {nullptr, 2}, 5, 1.0f,
         true),
    Case("ksigma_median_motion_ungated", k_stack_ksigma_median_motion, RunKappaSigmaMedianMotion,
         {kSomeExcluded, 0}, 4, 2.5f, true),
    Case("register_bilinear", k_align_reg_bilinear, RunRegister, {}, 0, 0, true),
    Case("register_bicubic", k_align_reg_bicubic, RunRegister, {}, 1, 0, true),
    Case("register_lanczos3", k_align_reg_lanczos3, RunRegister, {}, 2, 0, true),
    Case("register_lanczos4", k_align_reg_lanczos4, RunRegister, {}, 3, 0, true),
    Case("register_lanczos5", k_align_reg_lanczos5, RunRegister, {}, 4, 0, true),
    Case("register_dc_bilinear", k_align_reg_dc_bilinear, RunRegister, {nullptr, 1}, 0, 0, true),
    Case("register_dc_bicubic", k_align_reg_dc_bicubic, RunRegister, {nullptr, 1}, 1, 0, true),
    Case("register_dc_lanczos3", k_align_reg_dc_lanczos3, RunRegister, {nullptr, 1}, 2, 0, true),
    Case("register_dc_lanczos4", k_align_reg_dc_lanczos4, RunRegister, {nullptr, 1}, 3, 0, true),
    Case("register_dc_lanczos5", k_align_reg_dc_lanczos5, RunRegister, {nullptr, 1}, 4, 0, true),
    Case("register_grid_bilinear", k_align_wcs_bilinear, RunRegisterThroughGrid, {nullptr, 0}, 0, 0, true),
    Case("register_grid_bicubic_flipped", k_align_wcs_bicubic, RunRegisterThroughGrid, {nullptr, 1}, 1, 0, true),
    Case("register_grid_lanczos3", k_align_wcs_lanczos3, RunRegisterThroughGrid, {nullptr, 0}, 2, 0, true),
    Case("register_grid_lanczos4_flipped", k_align_wcs_lanczos4, RunRegisterThroughGrid, {nullptr, 1}, 3, 0, true),
    Case("register_grid_lanczos5", k_align_wcs_lanczos5, RunRegisterThroughGrid, {nullptr, 0}, 4, 0, true),
    Case("streak1_factor_1_5", k_streak_img1, RunStreak1, {}, 0, 1.5f, true),
    Case("streak1_factor_0_plain_difference", k_streak_img1, RunStreak1, {}, 3, 0.0f),
    Case("streak1_factor_0_001_saturating", k_streak_img1, RunStreak1, {}, 4, 0.001f, true),
    Case("streak2_window_sums", k_streak_img2, RunStreak2),
    Case("drizzle_mean_scale_1", k_align_wcs_drizzle, RunDrizzle, {}, 0, 1.0f),
    Case("drizzle_median_scale_1", k_align_wcs_drizzle, RunDrizzle, {}, 1, 1.0f),
    Case("drizzle_mean_scale_2_factor_0_8", k_align_wcs_drizzle, RunDrizzle, {}, 2, 0.8f),
    Case("drizzle_median_scale_2", k_align_wcs_drizzle, RunDrizzle, {}, 3, 1.0f),
    Case("drizzle_none_included", k_align_wcs_drizzle, RunDrizzle, {}, 4, 1.0f, false, false),
};

// Every debayer kernel with every pattern kind, and kind 0 (no colours: all pixels red).
std::vector<KernelCase> DebayerCases() {
  static const char* const kKernels[] = {"lum_superpixel", "lum_bilinear", "lum_vng",
                                         "rgb_superpixel", "rgb_bilinear", "rgb_vng"};
  static std::vector<std::string> names;
  std::vector<KernelCase> cases;
  names.reserve(6 * 9);
  for (int k = 0; k < 6; ++k) {
    const bool rgb = k >= 3;
    for (int kind = 0; kind <= 8; ++kind) {
      names.push_back(std::string("debayer_") + kKernels[k] + "_kind_" + std::to_string(kind));
      // Without colours only the luminance superpixel and the VNG kernels (all pixels red) write
      // anything but 0.
      const bool signal = kind != 0 || k == 0 || k == 2 || k == 5;
      cases.push_back(Case(names.back().c_str(), k_debayer_lum_superpixel + k, RunDebayer, {}, kind, 0, false, signal,
                           rgb ? 3 : 1));
    }
  }
  return cases;
}
const std::vector<KernelCase> kDebayerCases = DebayerCases();

INSTANTIATE_TEST_SUITE_P(Kernels, OpenCLDifferentialTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KernelCase>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Debayer, OpenCLDifferentialTest, ::testing::ValuesIn(kDebayerCases),
                         [](const ::testing::TestParamInfo<KernelCase>& info) { return std::string(info.param.name); });

}  // namespace opencl_differential_test

namespace opencl_differential_test {

// Every kernel id has an OpenCL source and a case above.
TEST(OpenCLDifferentialCoverage, EveryKernelHasACase) {
  for (int32_t id = 0; id < kKernelCount; ++id) {
    const auto checks = [id](const KernelCase& c) { return c.kernel == id; };
    const bool covered = std::any_of(std::begin(kCases), std::end(kCases), checks) ||
                         std::any_of(kDebayerCases.begin(), kDebayerCases.end(), checks);
    EXPECT_TRUE(covered) << GetKernelName(id);
  }
}

}  // namespace opencl_differential_test

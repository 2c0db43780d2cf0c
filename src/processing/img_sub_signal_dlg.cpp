// The subtract-signal tool's logic.
#include "processing/img_sub_signal_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "core/status_log.h"
#include "image/image_sampling.h"
#include "image/img_data.h"

namespace {

// Stacking codes of the median of all frames and of their 3 x 3 spread.
constexpr int32_t kCodeMedianZero = 102;
constexpr int32_t kCodeSpread9Zero = 111;

std::string PercentText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", value * 100);
  return text;
}

// A value of 0.25 gives 250; the slider handlers divide by the same 1000 to get it back.
int SliderPosition(double value) { return static_cast<int>(std::lround(value * 1000)); }

// A stack of all loaded frames on image 0's compute pass into layer `out`; null when it failed.
const uint16_t* StackAllFrames(CImgData& first, int32_t code, int32_t out) {
  ComputeLayer* layer = first.CombineFramesToLayer(code, nullptr, -1, -1, -1, 0, 0, 0, 0, out);
  // A returned layer is not enough: the pass must also report no error. The caller gets a pointer
  // into the layer, not a copy, and does not free it.
  if (layer == nullptr || first.GetComputePass()->GetError() != COMPUTE_OK) return nullptr;
  return layer->m_pPixels;
}

}  // namespace

// Walks the rect column by column and changes the image in place, while the two stacks are only
// read. All three planes share one index, so they must have the same width and height. The
// generator is a copy, so the caller's state does not advance.
void SubtractStaticSignal(uint16_t* pixels, int width, int height, const uint16_t* medianStack,
                          const uint16_t* spreadMap, const PixelRect& rect, const SubSignalLevels& levels,
                          std::mt19937 generator) {
  // A sigma of 0 gives the median itself (the distribution needs a positive spread).
  std::normal_distribution<double> normal(levels.median, levels.sigma > 0 ? levels.sigma : 1);
  auto draw = [&] { return levels.sigma > 0 ? normal(generator) : levels.median; };
  for (int j = 0; j < rect.width; ++j) {
    const int x = rect.left + j;
    if (x < 0 || x >= width) continue;
    for (int i = 0; i < rect.height; ++i) {
      const int y = rect.top + i;
      if (y < 0 || y >= height) continue;
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      // Drawn for every pixel inside the image, even when the first branch does not use it. A
      // pixel therefore takes one deviate when it is subtracted and two when it is replaced.
      const double deviate = draw();
      const double p = pixels[at];
      double value;
      if (p < levels.high) {
        value = draw();
      } else {
        // With median 500, sigma 10, high 560, low 440 and coefficient 0.25, take a stack value of
        // 880, a spread of 40 and a deviate of 505: the excess is 880 + 10 - 515 = 375. A pixel of
        // 900 drops to 525, near the background, while one of 3000 keeps 2625, so light that is
        // not in the stack survives.
        const double excess = medianStack[at] + levels.coefficient * spreadMap[at] - (deviate + levels.sigma);
        // The floor of 0 means that a stack value below the noise level never brightens the pixel.
        value = p - std::max(0.0, excess);
        // Too much was taken out: with the same levels, a pixel of 570 over a stack value of 900
        // would fall to 175, a dark hole, so it gets plain noise instead.
        if (value < levels.low) value = draw();
      }
      pixels[at] = static_cast<uint16_t>(std::clamp(std::trunc(value), 0.0, 65535.0));
    }
  }
}

void CImgSubSignalDlg::OnInitDialog() {
  LoadSubSignalSettings(&m_settings);
  m_bRevertEnabled = false;
  m_bRedoEnabled = false;
}

int CImgSubSignalDlg::NoiseSliderPosition() const { return SliderPosition(m_settings.fNoise); }

int CImgSubSignalDlg::SubCoefficientSliderPosition() const { return SliderPosition(m_settings.fSubCoefficient); }

std::string CImgSubSignalDlg::NoiseText() const { return PercentText(m_settings.fNoise); }

std::string CImgSubSignalDlg::SubCoefficientText() const { return PercentText(m_settings.fSubCoefficient); }

void CImgSubSignalDlg::OnSliderNoise(int position) { m_settings.fNoise = position / 1000.0; }

void CImgSubSignalDlg::OnSliderSubCoefficient(int position) { m_settings.fSubCoefficient = position / 1000.0; }

void CImgSubSignalDlg::ResetNoise() { m_settings.fNoise = 0.5; }

void CImgSubSignalDlg::ResetSubCoefficient() { m_settings.fSubCoefficient = 0.25; }

void CImgSubSignalDlg::Subtract() {
  // Saved before any check, so the slider values are kept even when nothing can be subtracted.
  SaveSubSignalSettings(m_settings);
  CImgData* first = m_pHost->GetImage(0);
  if (first == nullptr || first->GetPixels() == nullptr || !m_pHost->HasViewer()) return;
  int width = 0, height = 0;
  first->GetSize(&width, &height);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  m_pHost->GetDrawnRegion(&x1, &y1, &x2, &y2);
  const PixelRect rect = RoundedRegion(x1, y1, x2, y2);
  const int current = m_pHost->GetShownImageIndex();
  const int count = m_pHost->GetImageCount();
  const int32_t target = m_settings.nTargetImages;

  // The static sky of the set; without it no image is touched.
  const uint16_t* medianStack = StackAllFrames(*first, kCodeMedianZero, kLayerMedian);
  // Each stack has its own layer because both pointers are read until the last image is done. Both
  // are made before any pixel changes, so the subtraction does not feed back into its own
  // reference.
  const uint16_t* spreadMap = medianStack ? StackAllFrames(*first, kCodeSpread9Zero, kLayerSpread9) : nullptr;
  if (medianStack == nullptr || spreadMap == nullptr) {
    AddStatusString("SubtractSignal: the median and spread of the loaded images could not be computed");
    return;
  }
  // One level of undo covers one image only.
  m_bRevertEnabled = target == kRegionToolCurrentImage;
  // Reached only once both stacks exist, so a failed stack leaves the undo copy and the flags of
  // the previous run alone. It must come before the loop that overwrites the pixels.
  if (m_bRevertEnabled) m_pHost->SaveUndo(current);

  const int cx = static_cast<int>((x1 + x2) / 2), cy = static_cast<int>((y1 + y2) / 2);
  double q1 = 0, q3 = 0, mean = 0, sd = 0, m = 0;
  // Sampled once from the median stack, so the static band is the same for all targets. Only the
  // median and quartiles are used; mean and sd just receive the call's other results.
  SampleBoxStats(medianStack, width, height, cx, cy, kRegionToolBoxRadius, &q1, &m, &q3, &mean, &sd, m_random);
  const double r = q3 - q1;
  SubSignalLevels levels;
  // Quartiles of 485 and 515 about a median of 500 give r = 30 and a band from 440 to 560.
  levels.high = m + 2 * r;
  levels.low = m - 2 * r;
  levels.coefficient = m_settings.fSubCoefficient;

  // Every image starts from the same generator state, so the noise repeats from image to image.
  const std::mt19937 generator(RandomDeviceSeed());
  for (int i = 0; i < count; ++i) {
    CImgData* image = m_pHost->GetImage(i);
    if (!IsRegionToolTarget(*m_pHost, target, i, current) || image == nullptr || image->GetPixels() == nullptr) {
      continue;
    }
    int w = 0, h = 0;
    image->GetSize(&w, &h);
    if (w != width || h != height) continue;  // read against the stacks at image 0's size
    double g = 0, iq1 = 0, iq3 = 0;
    SampleBoxStats(image->GetPixels(), width, height, cx, cy, kRegionToolBoxRadius, &iq1, &g, &iq3, &mean, &sd,
                   m_random);
    // Only median and sigma change from image to image; high, low and coefficient stay as set
    // above. The fill thus follows each frame's own sky level.
    levels.median = g;
    // An interquartile range of 30 with a noise setting of 0.5 gives a sigma of 15.
    levels.sigma = (iq3 - iq1) * m_settings.fNoise;
    SubtractStaticSignal(image->GetPixels(), width, height, medianStack, spreadMap, rect, levels, generator);
  }
  if (first->GetGlobalBuffer()) first->GetGlobalBuffer()->RefreshGlobalBuffer();
  m_pHost->ClearRedo();
  m_bRedoEnabled = false;
  m_pHost->FinishChange();
}

void CImgSubSignalDlg::OnRevertChanges() {
  // The undo step is tried last, and the flags swap only if it succeeded.
  if (!m_pHost->HasViewer() || !m_pHost->Undo()) return;
  m_bRevertEnabled = false;
  m_bRedoEnabled = true;
}

void CImgSubSignalDlg::OnRedoChanges() {
  if (!m_pHost->HasViewer() || !m_pHost->Redo()) return;
  m_bRevertEnabled = true;
  m_bRedoEnabled = false;
}

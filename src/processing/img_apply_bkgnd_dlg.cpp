// The apply-background tool's logic.
#include "processing/img_apply_bkgnd_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "compute/gpu_context.h"
#include "image/image_sampling.h"
#include "image/img_data.h"

namespace {

constexpr int kBoxRadius = 400;

// One 32-bit value of the system's random device; the clock when it cannot be read.
uint32_t RandomDeviceSeed() {
  uint32_t seed = 0;
  std::ifstream in("/dev/urandom", std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(&seed), sizeof seed)) seed = static_cast<uint32_t>(std::time(nullptr));
  return seed;
}

int RoundCorner(double value) { return static_cast<int>(value + 0.5); }

}  // namespace

void FillRegionWithNoise(uint16_t* pixels, int width, int height, double x1, double y1, double x2, double y2,
                         double mean, double sd, std::mt19937 generator) {
  const int left = RoundCorner(x1), right = RoundCorner(x2), top = RoundCorner(y1), bottom = RoundCorner(y2);
  const int w = std::abs(right - left), h = std::abs(bottom - top);
  // A spread of 0 gives the mean itself (the distribution needs a positive spread).
  std::normal_distribution<double> normal(mean, sd > 0 ? sd : 1);
  auto draw = [&] { return sd > 0 ? normal(generator) : mean; };
  const int skip = 100 + std::rand() % 1000;
  double sum = 0;
  for (int k = 0; k < skip; ++k) sum += draw();
  if (sum < 1 || w == 0) return;
  for (int j = 0; j < w; ++j) {
    const int x = left + j;
    for (int i = 0; i < h; ++i) {
      const int y = top + i;
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      const double value = std::clamp(std::trunc(draw()), 0.0, 65535.0);
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          static_cast<uint16_t>(value);
    }
  }
}

void CImgApplyBkgndDlg::OnInitDialog() {
  LoadApplyBkgndSettings(&m_settings);
  m_bRevertEnabled = false;
}

std::string CImgApplyBkgndDlg::NoiseText() const {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", m_settings.fNoiseFraction * 100);
  return text;
}

int CImgApplyBkgndDlg::NoiseSliderPosition() const {
  return static_cast<int>(std::lround(m_settings.fNoiseFraction * 1000));
}

void CImgApplyBkgndDlg::OnSliderNoise(int position) { m_settings.fNoiseFraction = position / 1000.0; }

void CImgApplyBkgndDlg::ResetNoise() { m_settings.fNoiseFraction = 0.5; }

void CImgApplyBkgndDlg::OnApplyBkgnd() {
  SaveApplyBkgndSettings(m_settings);
  ApplyBackground();
}

void CImgApplyBkgndDlg::ApplyBackground() {
  CImgData* first = m_pHost->GetImage(0);
  if (!m_pHost->HasViewer() || first == nullptr) return;
  int width = 0, height = 0;
  first->GetSize(&width, &height);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  m_pHost->GetDrawnRegion(&x1, &y1, &x2, &y2);
  const int count = m_pHost->GetImageCount();
  const int current = m_pHost->GetShownImageIndex();
  const std::mt19937 generator(RandomDeviceSeed());
  // One level of undo covers one image only.
  const int mode = m_settings.nImageMode;
  m_bRevertEnabled = mode == kApplyBkgndCurrentImage;
  if (m_bRevertEnabled) m_pHost->SaveUndo(current);
  const int cx = static_cast<int>((x1 + x2) / 2), cy = static_cast<int>((y1 + y2) / 2);
  auto boxStats = [&](const CImgData& image, double* median, double* spread) {
    double q1 = 0, q3 = 0, mean = 0, sd = 0;
    SampleBoxStats(image.GetPixels(), width, height, cx, cy, kBoxRadius, &q1, median, &q3, &mean, &sd);
    *spread = q3 - q1;
  };
  // The spread is measured once, on the untouched images, so repeated applications do not let the
  // noise grow; an image added later is measured at its first use.
  auto measure = [&](int i) {
    m_spreads.resize(std::max(m_spreads.size(), static_cast<size_t>(i) + 1), std::nan(""));
    double median = 0;
    if (const CImgData* image = m_pHost->GetImage(i); image && image->GetPixels()) {
      boxStats(*image, &median, &m_spreads[static_cast<size_t>(i)]);
    }
  };
  if (m_spreads.empty()) {
    for (int i = 0; i < count; ++i) measure(i);
  }
  for (int i = 0; i < count; ++i) {
    const bool chosen = mode == kApplyBkgndAllImages || (mode == kApplyBkgndSelectedImages && m_pHost->IsImageSelected(i)) ||
                        (mode == kApplyBkgndCurrentImage && i == current);
    CImgData* image = m_pHost->GetImage(i);
    if (!chosen || image == nullptr || image->GetPixels() == nullptr) continue;
    if (static_cast<size_t>(i) >= m_spreads.size() || std::isnan(m_spreads[static_cast<size_t>(i)])) measure(i);
    double median = 0, spread = 0;
    boxStats(*image, &median, &spread);
    FillRegionWithNoise(image->GetPixels(), width, height, x1, y1, x2, y2, median,
                        m_spreads[static_cast<size_t>(i)] * m_settings.fNoiseFraction, generator);
  }
  if (first->GetGlobalBuffer()) first->GetGlobalBuffer()->RefreshGlobalBuffer();
  m_pHost->ClearRedo();
  m_bRedoEnabled = false;
  m_pHost->FinishChange();
}

void CImgApplyBkgndDlg::OnRevert() {
  if (!m_pHost->HasViewer() || !m_pHost->Undo()) return;
  m_bRevertEnabled = false;
  m_bRedoEnabled = true;
}

void CImgApplyBkgndDlg::OnRedo() {
  if (!m_pHost->HasViewer() || !m_pHost->Redo()) return;
  m_bRevertEnabled = true;
  m_bRedoEnabled = false;
}

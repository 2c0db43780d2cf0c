// The apply-background tool's logic.
#include "processing/img_apply_bkgnd_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "compute/gpu_context.h"
#include "image/image_sampling.h"
#include "image/img_data.h"

// Replaces the drawn region with synthetic noise matched to each target image's own background.
// OnApplyBkgnd stores the settings and runs ApplyBackground, which saves the undo copy, samples
// levels round the region's centre and calls FillRegionWithNoise for each target. The median is
// sampled afresh at every application, while the spread comes from m_stats. The generator is
// passed by value, so one seed serves all images and the skip-ahead starts each fill at a randomly
// chosen point of the sequence. Until OnInitDialog loads the stored settings, the defaults apply.
void FillRegionWithNoise(uint16_t* pixels, int width, int height, double x1, double y1, double x2, double y2,
                         double mean, double sd, std::mt19937 generator, const RandomSource& random) {
  const PixelRect rect = RoundedRegion(x1, y1, x2, y2);
  // A spread of 0 gives the mean itself (the distribution needs a positive spread).
  std::normal_distribution<double> normal(mean, sd > 0 ? sd : 1);
  auto draw = [&] { return sd > 0 ? normal(generator) : mean; };
  const int skip = 100 + DrawBelow(random, 1000);
  double sum = 0;
  for (int k = 0; k < skip; ++k) sum += draw();
  // With sd 0 the sum is skip x mean, so a mean of 0 leaves the region as it was.
  if (sum < 1 || rect.width == 0) return;
  for (int j = 0; j < rect.width; ++j) {
    const int x = rect.left + j;
    for (int i = 0; i < rect.height; ++i) {
      const int y = rect.top + i;
      // Tested before drawing, so positions outside the image use up no deviates.
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      // Limited before the conversion, because a double beyond the range of uint16_t has no
      // defined result there: -3.7 becomes 0 and 70000 becomes 65535.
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
  // Rounded, not truncated, so a fraction stored just below a whole position does not lose a step.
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
  const std::mt19937 generator(m_seed());
  // One level of undo covers one image only.
  const int mode = m_settings.nImageMode;
  m_bRevertEnabled = mode == kApplyBkgndCurrentImage;
  // The copy has to be taken before the first fill, or Revert would bring back the noise.
  if (m_bRevertEnabled) m_pHost->SaveUndo(current);
  // Half pixels are dropped: x corners 10 and 21 give a centre of 15.
  const int cx = static_cast<int>((x1 + x2) / 2), cy = static_cast<int>((y1 + y2) / 2);
  // Images smaller than image 0 are passed over: every image is read at image 0's size.
  auto usable = [&](const CImgData* image) {
    if (image == nullptr || image->GetPixels() == nullptr) return false;
    int w = 0, h = 0;
    image->GetSize(&w, &h);
    return w == width && h == height;
  };
  auto levels = [&](const CImgData& image) {
    double q1 = 0, q3 = 0, mean = 0, sd = 0;
    BoxLevels box;
    SampleBoxStats(image.GetPixels(), width, height, cx, cy, kRegionToolBoxRadius, &q1, &box.median, &q3, &mean, &sd,
                   m_random);
    box.spread = q3 - q1;
    return box;
  };
  // The spread is measured on the untouched images and kept, so repeated applications do not let
  // the noise grow; a changed number of images (added or removed since) measures them all again.
  if (m_stats.size() != static_cast<size_t>(count)) {
    // Unusable images keep a zero entry, so an index into m_stats is also the host's image index.
    m_stats.assign(static_cast<size_t>(count), BoxLevels{});
    for (int i = 0; i < count; ++i) {
      if (const CImgData* image = m_pHost->GetImage(i); usable(image)) m_stats[static_cast<size_t>(i)] = levels(*image);
    }
  }
  for (int i = 0; i < count; ++i) {
    CImgData* image = m_pHost->GetImage(i);
    if (!IsRegionToolTarget(*m_pHost, mode, i, current) || !usable(image)) continue;
    const BoxLevels now = levels(*image);
    // A cached spread of 40 at a fraction of 0.5 gives noise with a standard deviation of 20 about
    // the median just sampled.
    FillRegionWithNoise(image->GetPixels(), width, height, x1, y1, x2, y2, now.median,
                        m_stats[static_cast<size_t>(i)].spread * m_settings.fNoiseFraction, generator, m_random);
  }
  if (first->GetGlobalBuffer()) first->GetGlobalBuffer()->RefreshGlobalBuffer();
  m_pHost->ClearRedo();
  m_bRedoEnabled = false;
  m_pHost->FinishChange();
}

void CImgApplyBkgndDlg::OnRevert() {
  // The two flags swap only when the undo took place; a refused one leaves both as they were.
  if (!m_pHost->HasViewer() || !m_pHost->Undo()) return;
  m_bRevertEnabled = false;
  m_bRedoEnabled = true;
}

void CImgApplyBkgndDlg::OnRedo() {
  if (!m_pHost->HasViewer() || !m_pHost->Redo()) return;
  m_bRevertEnabled = true;
  m_bRedoEnabled = false;
}

// The track combination logic: combining the frames round the current track and rendering the
// enlarged, stretched cut-out.
#include "review/track_combine_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/message_box.h"
#include "image/image_sampling.h"
#include "image/img_data.h"
#include "tracking/motion_offset.h"

namespace {

// Combines the frames for the current track and draws an enlarged, stretched cut-out round it.
// Combine runs the kernel, copies the pixels and sets the background level and spread;
// RenderCombinedImage then maps the kept pixels to grey. A change of method or motion mode goes
// through both stages, while sliders and resets repeat only the second after updating the track
// position. Slider moves are saved after a delay that each move restarts; the other changes are
// saved at once.
constexpr double kSaveDelaySeconds = 0.5;
constexpr int kMedianAboveBackgroundKernel = 104;

// Index of a combine method in the stack method list (2 maximum, 3 median, 1 average).
int StackMethodOfCombineMethod(int method) {
  // Any value other than maximum and average counts as median, so an unknown setting still selects
  // a valid method.
  switch (method) {
    case kCombineMethodMaximum:
      return 2;
    case kCombineMethodAverage:
      return 1;
    default:
      return 3;
  }
}

uint32_t OpaqueGrey(int value) {
  const auto v = static_cast<uint32_t>(value);
  // 128 becomes 0xFF808080. The value must be from 0 to 255, or its bits would spill into the
  // neighbouring channels.
  return 0xFF000000u | (v << 16) | (v << 8) | v;
}

}  // namespace

CTrackCombineDlg::CTrackCombineDlg(TrackFollowHost* host, RandomSource random)
    : m_pHost(host), m_random(std::move(random)) {
  ResetSettingsTrackCombine(m_settings);
}

CTrackCombineDlg::~CTrackCombineDlg() {
  // A pending delayed save is written now rather than lost.
  if (m_saveTimer.IsActive()) {
    m_saveTimer.Stop();
    Save();
  }
}

void CTrackCombineDlg::InitControls() {
  // Loaded before the view and the picture are updated, so both start from the stored settings.
  LoadSettingsTrackCombine(m_settings);
  if (m_pView != nullptr) m_pView->ShowSettings(m_settings);
  UpdateCombineImg(true);
}

void CTrackCombineDlg::UpdateCombineImg(bool recombine) {
  if (m_pHost == nullptr || !m_pHost->HasNavigator()) {
    MessageBox("Error", "UpdateCombineImg: pDlgTrackNavigator is null", MessageBoxStyle::kCritical);
    return;
  }
  const std::vector<CImgData*> images = m_pHost->GetImages();
  CImgData* reference = images.empty() ? nullptr : images.front();
  if (reference == nullptr) {
    MessageBox("Error", "UpdateCombineImage: pReferenceImg is null", MessageBoxStyle::kCritical);
    return;
  }
  const IMG_TRACK* track = m_pHost->GetCurrentTrack();
  if (track == nullptr) {
    MessageBox("Error", "UpdateCombineImg: Requested track index not found", MessageBoxStyle::kCritical);
    return;
  }
  // The tracker's own record: where the object stands in stacks of the reference-time mode.
  double x = track->x, y = track->y;
  // Mode 0 takes the recorded position as it is; the other modes subtract the motion offset. With
  // x = 500 and dx = 12.5 the position is 487.5, stored as 487.
  if (const int mode = m_pHost->GetComputePassOption(); mode != 0) {
    double dx = 0, dy = 0;
    ComputeMotionOffset(-1, -1, mode, &dx, &dy, track->xRateStart, track->yRateStart, track->xRateEnd,
                        track->yRateEnd, reference->GetFrameTable(), static_cast<int>(images.size()));
    x -= dx;
    y -= dy;
  }
  // Set before Combine, which passes the position on to the kernel and the background sampling,
  // and also set when only a redraw is wanted.
  m_trackX = static_cast<int>(x);
  m_trackY = static_cast<int>(y);
  if (recombine && !Combine(reference, *track)) {
    // Nothing is drawn rather than a combination of another track or image set.
    m_combined.clear();
    // An empty display makes GetDisplayImage return null with size 0, which tells the view that
    // there is no picture.
    m_display.clear();
    if (m_pView != nullptr) m_pView->DisplayImageChanged();
    return;
  }
  RenderCombinedImage();
}

bool CTrackCombineDlg::Combine(CImgData* reference, const IMG_TRACK& track) {
  int32_t kernel = 0;
  GetStackKernelId(&kernel, m_settings.motionMode == kCombineMotionTracked ? 1 : 0,
                   StackMethodOfCombineMethod(m_settings.method));
  if (m_settings.motionMode == kCombineMotionTracked && m_settings.method == kCombineMethodMedian) {
    // The tracked median has a kernel of its own that replaces the one looked up above.
    kernel = kMedianAboveBackgroundKernel;
  }
  m_lastKernel = kernel;
  ++m_combineCount;
  const uint16_t* pixels = reference->CombineFrames(kernel, nullptr, m_trackX, m_trackY, kHalfSize, track.xRateStart,
                                                    track.yRateStart, track.xRateEnd, track.yRateEnd, kCombineLayer);
  int width = 0, height = 0;
  reference->GetSize(&width, &height);
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  // Copied so that slider moves can redraw from these pixels without another combination, whatever
  // later happens to the returned buffer.
  m_combined.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  m_combinedWidth = width;
  m_combinedHeight = height;
  SampleBackgroundStats(m_combined.data(), width, height, m_samples.data(), kSampleCount, kHalfSize, m_trackX,
                        m_trackY, &m_dLevel, &m_dSpread, m_random);
  // Fixed values replace the measured ones for this kernel. With a gain of 3 the limits become
  // max(0, 1 - 6) = 0 and 1 + 6 = 7.
  if (kernel == kMedianAboveBackgroundKernel) {
    m_dLevel = 1.0;
    m_dSpread = 2.0;
  }
  return true;
}

void CTrackCombineDlg::RenderCombinedImage() {
  if (m_combined.empty()) return;
  const int w = m_combinedWidth, h = m_combinedHeight;
  // Kept to at least 1 because the zoom is a divisor below.
  const int z = std::clamp(m_settings.zoomFactor, 1, 16);
  // Contrast from -1000 to 1000 is turned into 1 down to 0; the neutral contrast 0 gives 0.5.
  m_gain = StretchGain(1.0 - (m_settings.contrast + 1000) / 2000.0);
  m_lo = std::max(0.0, m_dLevel - m_gain * m_dSpread);
  m_hi = std::min(65535.0, m_dLevel + m_gain * m_dSpread);
  // Equal limits, as with a spread of 0, would divide by zero in the scale. They are moved one
  // apart without going below 0: a level of 200 gives 199 and 200, a level of 0 gives 0 and 1.
  if (m_lo == m_hi) {
    if (m_lo == 0) {
      m_hi = 1;
    } else {
      m_lo = m_hi - 1;
    }
  }
  const double scale = 255.0 / (m_hi - m_lo);
  // Added after scaling, so the intensity shifts the result in grey levels whatever the contrast.
  const double add = m_settings.intensity + kIntensityOffset;
  // Starts all black, so display pixels that fall outside the combined image can simply be
  // skipped.
  m_display.assign(static_cast<size_t>(kDisplaySize) * kDisplaySize, OpaqueGrey(0));
  // Puts the track in the middle of the cut-out. If the display covers 100 source pixels of an
  // image 1000 wide, this is m_trackX + 450 - 500, or 50 pixels left of the track.
  const int left = m_trackX + (w - kDisplaySize / z) / 2 - w / 2;
  const int top = m_trackY + (h - kDisplaySize / z) / 2 - h / 2;
  for (int j = 0; j < kDisplaySize; ++j) {
    // Integer division repeats each source row z times: at zoom 4, display rows 0 to 3 all read
    // the same one. Columns work alike.
    const int sy = top + j / z;
    if (sy < 0 || sy >= h) continue;
    for (int i = 0; i < kDisplaySize; ++i) {
      const int sx = left + i / z;
      if (sx < 0 || sx >= w) continue;
      const double v = m_combined[static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)];
      const double shown = std::clamp(scale * (v - m_lo) + add, 0.0, 255.0);
      m_display[static_cast<size_t>(j) * kDisplaySize + static_cast<size_t>(i)] = OpaqueGrey(static_cast<int>(shown));
    }
  }
  if (m_pView != nullptr) m_pView->DisplayImageChanged();
}

const uint32_t* CTrackCombineDlg::GetDisplayImage(int* width, int* height) const {
  *width = m_display.empty() ? 0 : kDisplaySize;
  *height = *width;
  return m_display.empty() ? nullptr : m_display.data();
}

void CTrackCombineDlg::GetDisplayLevels(double* lo, double* hi, double* gain) const {
  *lo = m_lo;
  *hi = m_hi;
  *gain = m_gain;
}

void CTrackCombineDlg::GetTrackPosition(int* x, int* y) const {
  *x = m_trackX;
  *y = m_trackY;
}

void CTrackCombineDlg::ReadSliders(int zoomPosition, int contrastPosition, int intensityPosition) {
  // Positions 0 to 4 give zooms of 1, 2, 4, 8 and 16.
  m_settings.zoomFactor = 1 << std::clamp(zoomPosition, 0, 4);
  // The slider runs from 0 to 2000 with its neutral point at 1000, so position 1250 is stored as
  // 250.
  m_settings.contrast = std::clamp(contrastPosition, 0, 2000) - 1000;
  m_settings.intensity = std::clamp(intensityPosition, 0, 2000) - 1000;
  UpdateCombineImg(false);
  RestartSaveTimer();
}

void CTrackCombineDlg::ResetZoom() {
  m_settings.zoomFactor = 4;
  UpdateCombineImg(false);
  // Saves directly; a slider save still pending is not cancelled and just writes the then current
  // settings again.
  Save();
}

void CTrackCombineDlg::ResetContrast() {
  m_settings.contrast = 0;
  UpdateCombineImg(false);
  Save();
}

void CTrackCombineDlg::ResetIntensity() {
  m_settings.intensity = 0;
  UpdateCombineImg(false);
  Save();
}

void CTrackCombineDlg::SetMethod(int method) {
  m_settings.method = method;
  if (m_pView != nullptr) m_pView->ShowSettings(m_settings);
  // The kept pixels belong to the old method, so a redraw alone would not show the change.
  UpdateCombineImg(true);
  Save();
}

void CTrackCombineDlg::SetMotionMode(int mode) {
  m_settings.motionMode = mode;
  if (m_pView != nullptr) m_pView->ShowSettings(m_settings);
  UpdateCombineImg(true);
  Save();
}

void CTrackCombineDlg::Save() {
  // A file that cannot be written is skipped; the settings stay in effect.
  SaveSettingsTrackCombine(m_settings);
}

void CTrackCombineDlg::RestartSaveTimer() {
  // Restarting on each move means that a drag without a half-second pause writes the file once,
  // after it ends.
  m_saveTimer.Stop();
  // The callback holds this object's pointer, which is why the destructor has to stop a timer that
  // is still active.
  m_saveTimer.Start(kSaveDelaySeconds, false, [this] { Save(); });
}

std::string CTrackCombineDlg::ZoomTitle() const {
  char text[64];
  std::snprintf(text, sizeof(text), "Zoom Factor (%ix)", m_settings.zoomFactor);
  return text;
}

std::string CTrackCombineDlg::ContrastTitle() const {
  char text[64];
  std::snprintf(text, sizeof(text), "Contrast (%i)", m_settings.contrast);
  return text;
}

std::string CTrackCombineDlg::IntensityTitle() const {
  char text[64];
  std::snprintf(text, sizeof(text), "Intensity (%i)", m_settings.intensity);
  return text;
}

// CTrackCombineDlg, the logic of the track combination window: the frames of the loaded set
// combined without shifting or along the navigator's current track (maximum, median or average),
// and a 256 x 256 display image of the square round the track, enlarged by the zoom factor and
// stretched by its own contrast and intensity about the combination's background. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "image/random_source.h"
#include "platform/main_thread.h"
#include "review/settings_track_combine.h"
#include "review/track_combine_view.h"
#include "review/track_follow_host.h"

class CTrackCombineDlg : public CWnd {
 public:
  static constexpr int kDisplaySize = 256;
  static constexpr int kSampleCount = 256;
  static constexpr int kHalfSize = 128;
  static constexpr double kIntensityOffset = -130.0;
  // The compute layer that receives the combination.
  static constexpr int32_t kCombineLayer = 7;

  // The host (not owned) answers for the navigator, the images and the reference-time mode; the
  // random source draws the background samples.
  explicit CTrackCombineDlg(TrackFollowHost* host, RandomSource random = ProcessRandom());
  ~CTrackCombineDlg() override;
  void HandleMessage(int, int64_t, int64_t) override {}

  void SetView(TrackCombineView* view) { m_pView = view; }
  // Reads the settings, shows them in the window and combines once.
  void InitControls();

  // Makes the display image of the navigator's current track again, combining the frames first
  // when `recombine`; without inputs an error is shown and nothing changes.
  void UpdateCombineImg(bool recombine);
  // The display image from the last combination at the current zoom, contrast and intensity;
  // nothing when no combination succeeded.
  void RenderCombinedImage();
  // Width, height and 0xAABBGGRR pixels of the display image; null while there is none.
  const uint32_t* GetDisplayImage(int* width, int* height) const;

  // The three sliders (zoom: log2 of the factor, contrast and intensity: value + 1000): render
  // again and save 0.5 s after the last movement.
  void ReadSliders(int zoomPosition, int contrastPosition, int intensityPosition);
  // Double clicks: zoom factor 4, contrast 0, intensity 0; each renders and saves at once.
  void ResetZoom();
  void ResetContrast();
  void ResetIntensity();
  // Check boxes: store, combine again and save at once.
  void SetMethod(int method);
  void SetMotionMode(int mode);

  const SETTINGS_TRACK_COMBINE& GetSettings() const { return m_settings; }
  double GetBackgroundLevel() const { return m_dLevel; }
  double GetBackgroundSpread() const { return m_dSpread; }
  // The black and white levels and the gain of the last render.
  void GetDisplayLevels(double* lo, double* hi, double* gain) const;
  // The kernel and the track position of the last combination.
  int32_t GetLastKernel() const { return m_lastKernel; }
  void GetTrackPosition(int* x, int* y) const;
  // How many combinations ran (a render alone does not count).
  int GetCombineCount() const { return m_combineCount; }
  bool IsSavePending() const { return m_saveTimer.IsActive(); }

  // Slider titles.
  std::string ZoomTitle() const;
  std::string ContrastTitle() const;
  std::string IntensityTitle() const;

 private:
  bool Combine(CImgData* reference, const IMG_TRACK& track);
  void Save();
  void RestartSaveTimer();

  TrackFollowHost* m_pHost;  // not owned
  RandomSource m_random;
  std::vector<float> m_samples = std::vector<float>(kSampleCount);
  double m_dLevel = 0, m_dSpread = 0;
  SETTINGS_TRACK_COMBINE m_settings{};
  // A copy of the last combination, the size of the reference image it came from.
  std::vector<uint16_t> m_combined;
  int m_combinedWidth = 0, m_combinedHeight = 0;
  std::vector<uint32_t> m_display;
  int m_trackX = 0, m_trackY = 0;
  int32_t m_lastKernel = 0;
  int m_combineCount = 0;
  double m_lo = 0, m_hi = 0, m_gain = 0;
  platform::Timer m_saveTimer;
  TrackCombineView* m_pView = nullptr;  // not owned
};

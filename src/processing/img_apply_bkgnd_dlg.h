// CImgApplyBkgndDlg, the logic of the apply-background tool: the region drawn on the image viewer
// is replaced by synthetic sky (normal noise about the background median round the region, with a
// fraction of its interquartile range as spread) in the current, the selected or every loaded
// image, with one step of revert and redo through the viewer's undo buffer. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/wnd.h"
#include "image/random_source.h"
#include "processing/img_region_tool.h"
#include "processing/settings_img_apply_bkgnd.h"

// Fills columns x1 .. x2 - 1 and rows y1 .. y2 - 1 (corners rounded, pixels outside the image
// skipped) with normal deviates of (mean, sd) drawn from generator, each truncated toward zero and
// clamped to 0 .. 65535. Nothing when the region has no width, or when the sum of a skip-ahead of
// 100 + random() % 1000 deviates stays below 1.
void FillRegionWithNoise(uint16_t* pixels, int width, int height, double x1, double y1, double x2, double y2,
                         double mean, double sd, std::mt19937 generator,
                         const RandomSource& random = ProcessRandom());

class CImgApplyBkgndDlg : public CWnd {
 public:
  // random: the box samples' positions and the skip-ahead count; seed: the seed of each
  // application's noise generator (the system's random device).
  explicit CImgApplyBkgndDlg(ImgRegionToolHost* host, RandomSource random = ProcessRandom(),
                             std::function<uint32_t()> seed = RandomDeviceSeed)
      : m_pHost(host), m_random(std::move(random)), m_seed(std::move(seed)) {}
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  // Loads the settings; Revert starts disabled.
  void OnInitDialog();
  const SETTINGS_IMG_APPLY_BKGND& GetSettings() const { return m_settings; }
  // The fraction as "%.1f%%" of its percentage, and as a slider position of 0 .. 1000.
  std::string NoiseText() const;
  int NoiseSliderPosition() const;
  // A slider position; a double click's reset to 0.5. Neither saves.
  void OnSliderNoise(int position);
  void ResetNoise();
  // 0 current image, 1 selected images, 2 all images (not saved).
  void SetImageMode(int mode) { m_settings.nImageMode = mode; }
  // Saves the settings, then applies.
  void OnApplyBkgnd();
  void OnRevert();
  void OnRedo();
  bool IsRevertEnabled() const { return m_bRevertEnabled; }
  bool IsRedoEnabled() const { return m_bRedoEnabled; }

 private:
  // The box median and interquartile range of one image round the region.
  struct BoxLevels {
    double median = 0;
    double spread = 0;
  };

  void ApplyBackground();

  ImgRegionToolHost* m_pHost;  // not owned
  RandomSource m_random;
  std::function<uint32_t()> m_seed;
  SETTINGS_IMG_APPLY_BKGND m_settings = MakeDefaultApplyBkgndSettings();
  // Per loaded image, the levels round the region when the cache was built, before the first
  // fill; built again when the number of loaded images has changed since.
  std::vector<BoxLevels> m_stats;
  bool m_bRevertEnabled = false;
  bool m_bRedoEnabled = false;
};

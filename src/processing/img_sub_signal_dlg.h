// CImgSubSignalDlg, the logic of the subtract-signal tool: in the region drawn on the image viewer
// the static part of the sky (the median of all loaded frames, plus a share of their spread) is
// taken out of the current, the selected or every loaded image and what is taken out is filled
// with synthetic background noise, so that light present in only some frames (a moving object)
// stays. One step of revert and redo through the viewer's undo buffer. Main thread.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "core/wnd.h"
#include "image/random_source.h"
#include "processing/img_region_tool.h"
#include "processing/settings_img_sub_signal.h"

// The levels of one Subtract: the static band of the median stack round the region (high h and
// low l) and the target image's background median g with the sigma of its synthetic noise.
struct SubSignalLevels {
  double high = 0;
  double low = 0;
  double median = 0;
  double sigma = 0;
  double coefficient = 0;
};

// Replaces the rect's pixels inside the image (row-major, width x height) by the rule of the tool,
// reading the median stack and spread map at the same positions and drawing normal deviates of
// (median, sigma) from generator: a pixel below high becomes a fresh deviate D'; any other loses
// max(0, stack + coefficient x spread - (D + sigma)) for a deviate D, and becomes a fresh deviate
// when that leaves it below low. Values are truncated and limited to 0 .. 65535. Positions
// outside the image are passed over without a draw.
void SubtractStaticSignal(uint16_t* pixels, int width, int height, const uint16_t* medianStack,
                          const uint16_t* spreadMap, const PixelRect& rect, const SubSignalLevels& levels,
                          std::mt19937 generator);

class CImgSubSignalDlg : public CWnd {
 public:
  // random: the positions of the box samples.
  explicit CImgSubSignalDlg(ImgRegionToolHost* host, RandomSource random = ProcessRandom())
      : m_pHost(host), m_random(std::move(random)) {}
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  // Loads the settings; Revert and Redo start disabled.
  void OnInitDialog();
  const SETTINGS_IMG_SUB_SIGNAL& GetSettings() const { return m_settings; }
  // Slider positions 0 .. 1000 hold the value x 1000; texts show it x 100 as "%.2f%%".
  int NoiseSliderPosition() const;
  int SubCoefficientSliderPosition() const;
  std::string NoiseText() const;
  std::string SubCoefficientText() const;
  void OnSliderNoise(int position);
  void OnSliderSubCoefficient(int position);
  // A double click's reset: noise 0.5, coefficient 0.25.
  void ResetNoise();
  void ResetSubCoefficient();
  // 0 current image, 1 selected images, 2 all images (not saved).
  void SetTargetImages(int32_t target) { m_settings.nTargetImages = target; }

  // Saves the settings and subtracts in the targets.
  void Subtract();
  void OnRevertChanges();
  void OnRedoChanges();
  bool IsRevertEnabled() const { return m_bRevertEnabled; }
  bool IsRedoEnabled() const { return m_bRedoEnabled; }

 private:
  ImgRegionToolHost* m_pHost;  // not owned
  RandomSource m_random;
  SETTINGS_IMG_SUB_SIGNAL m_settings = MakeDefaultSubSignalSettings();
  bool m_bRevertEnabled = false;
  bool m_bRedoEnabled = false;
};

// CViewPOSSDlg, the logic of the sky-survey overlay window: downloads a 15 x 15 arc-minute survey
// cut-out around a point of the first image, registers it on that image (scale, rotation, parity,
// one common point) and hands it to the image viewer, which draws it over the image as a
// difference, a transparent layer, a blink or a fade.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "astrometry/survey_overlay.h"
#include "astrometry/view_poss_host.h"
#include "astrometry/view_poss_view.h"
#include "compute/gpu_context.h"
#include "core/wnd.h"
#include "image/img_data.h"
#include "platform/main_thread.h"

// The response files in the application-data folder.
constexpr const char* kSurveyResponseGzFile = "response_poss.fits.gz";
constexpr const char* kSurveyResponseFile = "response_poss.fits";
// The most bytes a compressed cut-out may inflate to (a 15' cut-out is a few megabytes).
constexpr size_t kMaxSurveyImageBytes = size_t{64} << 20;
constexpr const char* kSurveyDownloadBusyText = "Download in progress -- please wait.";
constexpr const char* kNoSurveyHostText = "No survey cut-out host is set (NORVEX_SURVEY_HOST).";

// One registered cut-out, in memory only.
struct POSS_EXTRACTED_IMAGE {
  std::unique_ptr<CImgData> image;
  std::unique_ptr<GpuContext> context;  // the cut-out's own processor-only buffer
  double backgroundMean = 0, backgroundSigma = 0;
  double scaleRatio = 0;  // pixel scale of the first image / that of the cut-out
  double ra = 0, dec = 0;
  double x0 = 0, y0 = 0;  // the requested centre in the first image (FITS pixels)
  double x1 = 0, y1 = 0;  // the requested centre in the cut-out (FITS pixels)
};

// The query path of a cut-out of survey `survey` centred on (ra, dec), degrees.
std::string SurveyQueryPath(const char* survey, double ra, double dec);

class CViewPOSSDlg : public CWnd {
 public:
  // view and host are not owned and outlive this object.
  CViewPOSSDlg(ViewPOSSView* view, ViewPOSSHost* host);
  ~CViewPOSSDlg() override;

  // MSG_LOG_TEXT: lParam 1 registers the downloaded cut-out and ends the download, lParam 2 ends a
  // download that failed; otherwise wParam is a text (freed here) that goes to the status view as a
  // time-stamped line.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Slider positions, the mode "Difference" and the values' texts of a new window.
  void OnInitDialog();
  // The five values into their fields: "%.1f", the scale "%.2f".
  void ShowValues();
  // "[YYYY/MM/DD hh:mm:ss]: " (local time), text and "\r\n" into the status view.
  void LogLine(const std::string& text);

  // Main thread. Starts the download of a cut-out centred on (ra, dec), degrees, chosen at pixel
  // (x, y) of the first image; refused while one runs, and without a host nothing is asked.
  void RequestSurveyImage(int x, int y, double ra, double dec);
  bool IsDownloadInProgress() const { return m_downloading; }
  // Registers response_poss.fits on the first image (main thread).
  void HandleDownloadComplete();

  // The lock over the cut-out that the viewer holds around a whole redraw.
  void LockSurveyImage() { m_lock.lock(); }
  void UnlockSurveyImage() { m_lock.unlock(); }
  // With the lock held: the cut-out and its registration; null pixels when there is none.
  void GetOverlay(SURVEY_OVERLAY* overlay) const;

  // A slider moved to position; a double click resets the value to its registered one; a text
  // field changed to text (clamped, a clamped value is written back).
  void OnSlider(SurveyControl control, double position);
  void ResetValue(SurveyControl control);
  void OnText(SurveyControl control, const std::string& text);

  // Item index of the mode pop-up chosen: mode index + 100; blink and fade modes run the timer.
  void OnModeChanged(int index);
  void StartFade(bool rising);
  void OnAnimationTimer();
  bool IsAnimating() const { return m_timerAnimation.IsActive(); }

  double GetValue(SurveyControl control) const;
  double GetRegisteredScale() const { return m_dRegScale; }
  double GetRegisteredRotation() const { return m_dRegRotation; }
  bool IsMirrored() const { return m_bMirrored; }
  int GetMode() const { return m_nMode; }
  // The current entry (its image is null while no cut-out is registered); lock first when the
  // viewer may be drawing.
  const POSS_EXTRACTED_IMAGE& CurrentEntry() const { return m_entries[static_cast<size_t>(m_nCurrent)]; }

 private:
  // The worker's part: download, then inflate or copy; whether the cut-out is ready to register.
  static bool DownloadSurveyImage(const std::string& host, const std::string& path, WndHandle notify);
  // Frees the image and context of every entry, under the lock.
  void FreeSurveyImages();
  // Releases the current entry's image and context (lock held).
  void EmptyCurrentEntry();
  // Slider position and text of a value.
  void ShowValue(SurveyControl control, const char* format);
  double& Value(SurveyControl control);
  double SliderPosition(SurveyControl control) const;
  void Refresh();

  ViewPOSSView* m_pView = nullptr;
  ViewPOSSHost* m_pHost = nullptr;
  bool m_bFading = false;
  double m_dFadeStep = 1.0;
  double m_dFadeTick = 5;
  double m_dDefaultTransparency = 50;
  double m_dRegShiftX = 0, m_dRegShiftY = 0;
  double m_dRegScale = 1.0;
  double m_dRegRotation = 0;
  double m_dTransparency = 50;
  int32_t m_nMode = kSurveyModeDifference;
  bool m_bMirrored = false;
  double m_dShiftX = 0, m_dShiftY = 0;
  double m_dScale = 1.0;
  double m_dRotation = 0;
  std::array<POSS_EXTRACTED_IMAGE, 3> m_entries;
  mutable std::mutex m_lock;  // guards m_entries against the viewer's redraw
  int32_t m_nCurrent = 0;
  int32_t m_nSurvey = 100;
  int32_t m_nRequestX = 0, m_nRequestY = 0;
  double m_dRequestRA = 0, m_dRequestDec = 0;
  // From the request until the worker's end message is handled (main thread).
  bool m_downloading = false;
  platform::Timer m_timerAnimation;
};

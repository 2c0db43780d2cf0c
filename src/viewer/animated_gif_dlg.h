// CAnimatedGifDlg, the logic of the animated GIF window: keeps the output path, duration and
// quality, validates them, starts the image viewer's recorder, shows its progress each second,
// stops it and offers to open the written file. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "viewer/animated_gif_window.h"
#include "viewer/settings_animated_gif.h"

constexpr int kAnimatedGifMaxDuration = 30;

class CAnimatedGifDlg : public CWnd {
 public:
  // window: not owned, outlives this object.
  explicit CAnimatedGifDlg(AnimatedGifWindow* window) : m_pWindow(window) {}
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  // Reads the settings (defaults for a missing or foreign file) and fills the controls.
  void OnInitDialog();
  void OnBrowse();
  void OnQualityChanged(int index);
  // The Start/Stop button.
  void OnStartStop();
  // The window's one-second timer: progress, and the end of the recording at its duration.
  void OnTimer();
  // Checks the controls in order, each failure shown as an error; on success saves the settings.
  bool ValidateInput();

  bool IsIdle() const { return m_bIdle; }
  const SETTINGS_ANIMATED_GIF& GetSettings() const { return m_settings; }

 private:
  void StartRecording();
  void StopRecording();
  void ResetControls();
  // After a recording ended: the offer to open the file, or the error when nothing was written.
  void ReportSaved(bool written);

  AnimatedGifWindow* m_pWindow;  // not owned
  bool m_bIdle = true;
  SETTINGS_ANIMATED_GIF m_settings = MakeDefaultAnimatedGifSettings();
};

// WndAnimatedGif, the animated GIF window: output file with Browse, duration, quality, Start/Stop,
// and a progress bar that a one-second timer moves while the image viewer is recorded. A companion
// of the image viewer, whose recorder it drives; its logic is CAnimatedGifDlg.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "platform/main_thread.h"
#include "viewer/animated_gif_dlg.h"
#include "viewer/animated_gif_window.h"

class WndAnimatedGif : public MyWindowController, public AnimatedGifWindow {
  Q_OBJECT

 public:
  explicit WndAnimatedGif(std::string windowNibName);
  ~WndAnimatedGif() override;

  CAnimatedGifDlg* getDlgAnimatedGif() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  void onBrowse();
  void onStart();
  void onPopupQuality(int index);
  void onTimerAnimation();
  bool isTimerRunning() const { return m_timer.IsActive(); }

  QLineEdit* txtFilePath() const { return m_txtFilePath; }
  QLineEdit* txtDuration() const { return m_txtDuration; }
  QComboBox* popupQuality() const { return m_popupQuality; }
  QProgressBar* progress() const { return m_progress; }
  QLabel* txtProgress() const { return m_txtProgress; }
  QPushButton* btnStart() const { return m_btnStart; }
  QPushButton* btnBrowse() const { return m_btnBrowse; }

  // AnimatedGifWindow.
  GifRecorder* GetGifRecorder() override;
  std::string GetFilePathText() const override;
  void SetFilePathText(const std::string& text) override;
  std::string GetDurationText() const override;
  void SetDurationText(const std::string& text) override;
  void SetQualityItems(const std::vector<std::string>& items, int selected) override;
  int GetQualityIndex() const override;
  void SetProgress(const std::string& text, double maximum, double value) override;
  void SetRecording(bool recording) override;
  std::optional<std::string> ChooseSavePath() override;
  void OpenFileForViewing(const std::string& path) override;

 protected:
  void windowDidLoad() override;

 private:
  void buildControls();

  std::unique_ptr<CAnimatedGifDlg> m_pDlg;
  platform::Timer m_timer;
  QPointer<QLineEdit> m_txtFilePath, m_txtDuration;
  QPointer<QComboBox> m_popupQuality;
  QPointer<QProgressBar> m_progress;
  QPointer<QLabel> m_txtProgress;
  QPointer<QPushButton> m_btnStart, m_btnBrowse;
  bool m_bFilling = false;  // the pop-up is being filled: no action
};

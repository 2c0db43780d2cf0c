// WndPlotSat, the satellite viewer window (Satellites > "Satellite Viewer"): the plot view, the
// zoom slider with its label, the cursor read-out, the five display options and Clear Plot, over a
// CPlotSatDlg made when the window loads; it opens the plot control as its child and closes it
// with itself, ticks the animation every 0.5 s and saves a run of zoom changes 0.5 s after the last.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "platform/main_thread.h"
#include "satellites/plot_sat_dlg.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class MySlider;
class ViewPlotSat;

class WndPlotSat : public MyWindowController, public PlotSatView {
  Q_OBJECT

 public:
  static constexpr double kSaveDelay = 0.5;
  static constexpr double kAnimationInterval = 0.5;
  static constexpr int kZoomSteps = 10;
  static constexpr const char* kControlWindow = "WndPlotSatControl";

  WndPlotSat(std::string windowNibName, std::unique_ptr<PlotSatViewerHost> host);
  ~WndPlotSat() override;

  CPlotSatDlg* getDlgPlotSat() const { return m_pDlgPlotSat.get(); }
  ViewPlotSat* getViewPlotSat() const { return m_viewPlotSat; }
  // The plot control window, asked of the window registry.
  MyWindowController* getWndPlotSatControl() const;
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPlotSat.get()); }
  void doClose() override;

  // PlotSatView.
  CViewPlotSat* GetViewPlotSat() override;
  void RefreshDisplay() override;
  void RefreshCursorInfo() override;
  void SetOptionChecks(const SETTINGS_PLOT_SAT& settings) override;
  void SetCursorText(const std::string& text) override;
  void AdjustZoom(bool zoomIn) override { adjustZoom(zoomIn); }

  // The zoom slider moved (a double click returns it to 1x).
  void onHScroll(bool doubleClick);
  // One zoom step from the plot view's wheel; nothing at the end of the range.
  void adjustZoom(bool zoomIn);
  bool isSavePending() const { return m_timerSave.IsActive(); }
  void onTimerSave();
  void onTimerAnimate();

  MySlider* sliderZoom() const { return m_sliderZoom; }
  QLabel* myTitleZoom() const { return m_myTitleZoom; }
  QLineEdit* txtCrosshair() const { return m_txtCrosshair; }
  QCheckBox* chkShadow() const { return m_chkShadow; }
  QCheckBox* chkTerminator() const { return m_chkTerminator; }
  QCheckBox* chkHome() const { return m_chkHome; }
  QCheckBox* chkObjectLabels() const { return m_chkObjectLabels; }
  QCheckBox* chkSubsatellite() const { return m_chkSubsatellite; }
  QPushButton* btnClearPlot() const { return m_btnClearPlot; }

 protected:
  void windowDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showWndPlotSatControl(bool show);
  void updateZoomLabel();
  void restartSaveTimer();

  std::unique_ptr<PlotSatViewerHost> m_pHost;
  std::unique_ptr<CPlotSatDlg> m_pDlgPlotSat;
  platform::Timer m_timerSave;
  platform::Timer m_timerAnimate;
  ViewPlotSat* m_viewPlotSat = nullptr;
  MySlider* m_sliderZoom = nullptr;
  QLabel* m_myTitleZoom = nullptr;
  QLineEdit* m_txtCrosshair = nullptr;
  QCheckBox* m_chkShadow = nullptr;
  QCheckBox* m_chkTerminator = nullptr;
  QCheckBox* m_chkHome = nullptr;
  QCheckBox* m_chkObjectLabels = nullptr;
  QCheckBox* m_chkSubsatellite = nullptr;
  QPushButton* m_btnClearPlot = nullptr;
  bool m_bFilling = false;  // the slider is being set by the program
};

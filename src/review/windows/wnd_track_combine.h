// WndTrackCombine, the track combination window: the zoom, contrast and intensity sliders with
// their titles, the method and motion check boxes and the combined picture of the navigator's
// current track; its logic is CTrackCombineDlg.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "review/track_combine_dlg.h"
#include "review/track_combine_view.h"
#include "review/track_follow_host.h"
#include "review/windows/view_track_combine.h"
#include "ui/windows/my_slider.h"

class WndTrackCombine : public MyWindowController, public TrackCombineView {
  Q_OBJECT

 public:
  WndTrackCombine(std::string windowNibName, std::unique_ptr<TrackFollowHost> host);
  ~WndTrackCombine() override;

  CTrackCombineDlg* getDlgTrackCombine() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // TrackCombineView.
  void ShowSettings(const SETTINGS_TRACK_COMBINE& settings) override;
  void DisplayImageChanged() override;

  MySlider* sliderZoom() const { return m_sliderZoom; }
  MySlider* sliderContrast() const { return m_sliderContrast; }
  MySlider* sliderIntensity() const { return m_sliderIntensity; }
  QLabel* myTitleZoomFactor() const { return m_titleZoom; }
  QLabel* myTitleContrast() const { return m_titleContrast; }
  QLabel* myTitleIntensity() const { return m_titleIntensity; }
  QCheckBox* chkMedian() const { return m_chkMedian; }
  QCheckBox* chkAverage() const { return m_chkAverage; }
  QCheckBox* chkMaximum() const { return m_chkMaximum; }
  QCheckBox* chkZero() const { return m_chkZero; }
  QCheckBox* chkTracked() const { return m_chkTracked; }
  ViewTrackCombine* viewTrack() const { return m_viewTrack; }

 protected:
  void windowDidLoad() override;
  // A double click on a slider resets it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void onSlider();
  void showTitles();

  std::unique_ptr<TrackFollowHost> m_pHost;  // outlives m_pDlg
  std::unique_ptr<CTrackCombineDlg> m_pDlg;
  QPointer<MySlider> m_sliderZoom, m_sliderContrast, m_sliderIntensity;
  QPointer<QLabel> m_titleZoom, m_titleContrast, m_titleIntensity;
  QPointer<QCheckBox> m_chkMedian, m_chkAverage, m_chkMaximum, m_chkZero, m_chkTracked;
  QPointer<ViewTrackCombine> m_viewTrack;
  bool m_bFilling = false;  // the logic is setting the controls: their signals are not actions
};

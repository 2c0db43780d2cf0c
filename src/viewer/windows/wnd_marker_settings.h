// WndMarkerSettings, the marker appearance window of the image viewer: shape and colour previews of
// both markers and the segment, the colour panel, visibility boxes, radius and thickness sliders
// (double click restores their defaults) and Load Defaults; its logic is CMarkerSettingsDlg.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/windows/my_window_controller.h"
#include "viewer/marker_settings_dlg.h"
#include "viewer/windows/view_marker_setting.h"

class WndMarkerSettings : public MyWindowController {
  Q_OBJECT

 public:
  // Chooses a colour starting from the current one; nothing when cancelled.
  using ColorChooser = std::function<std::optional<QColor>(const QColor& current, QWidget* parent)>;

  WndMarkerSettings(std::string windowNibName, std::unique_ptr<MarkerHost> host);
  ~WndMarkerSettings() override;

  CMarkerSettingsDlg* getDlgMarkerSettings() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  // Replaces the colour panel (tests); null restores it.
  static void setColorChooser(ColorChooser chooser);

  // marker 0 or 1, shape 0 .. 3.
  ViewMarkerSetting* viewStyle(int marker, int shape) const { return m_styles[marker][shape]; }
  // 0 marker 1, 1 marker 2, 2 the segment.
  ViewMarkerSetting* viewColor(int which) const { return m_colors[which]; }
  QPushButton* btnColor(int which) const { return m_btnColors[which]; }
  // mode 0 always, 1 conditional, 2 never.
  QCheckBox* chkVisibilityMarkers(int mode) const { return m_chkMarkers[mode]; }
  QCheckBox* chkVisibilitySegment(int mode) const { return m_chkSegment[mode]; }
  QSlider* sliderRadius() const { return m_sliderRadius; }
  QSlider* sliderSize() const { return m_sliderSize; }
  QPushButton* btnLoadDefaults() const { return m_btnLoadDefaults; }

  // Sets every control from the record.
  void updateControls();

 protected:
  void windowDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void chooseColor(int which);

  std::unique_ptr<MarkerHost> m_pHost;
  std::unique_ptr<CMarkerSettingsDlg> m_pDlg;
  QPointer<ViewMarkerSetting> m_styles[2][4];
  QPointer<ViewMarkerSetting> m_colors[3];
  QPointer<QPushButton> m_btnColors[3];
  QPointer<QCheckBox> m_chkMarkers[3], m_chkSegment[3];
  QPointer<QSlider> m_sliderRadius, m_sliderSize;
  QPointer<QPushButton> m_btnLoadDefaults;
  bool m_bFilling = false;  // the controls are being set: their signals are not actions
};

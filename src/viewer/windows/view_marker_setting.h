// ViewMarkerSetting, one preview view of the marker appearance window: it owns its
// CMarkerSettingCtrl, draws through it and reports a mouse release.
#pragma once

#include <functional>

#include "ui/windows/view_cairo_surface.h"
#include "viewer/marker_setting_ctrl.h"

class ViewMarkerSetting : public ViewCairoSurface {
  Q_OBJECT

 public:
  explicit ViewMarkerSetting(QWidget* parent = nullptr) : ViewCairoSurface(parent) {}

  CMarkerSettingCtrl& ctrl() { return m_ctrl; }
  void setOnRelease(std::function<void()> onRelease) { m_onRelease = std::move(onRelease); }

 protected:
  void drawSurface() override { m_ctrl.Draw(width(), height()); }
  void mouseReleasedAt(QPointF) override {
    if (m_onRelease) m_onRelease();
  }

 private:
  CMarkerSettingCtrl m_ctrl;
  std::function<void()> m_onRelease;
};

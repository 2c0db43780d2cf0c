// ViewStarColor, the star colour panel of the star-information window: it owns the colour scale
// control and draws it with the panel's font (Menlo 11, else the system font at 11 points) and the
// colours of the appearance.
#pragma once

#include <memory>

#include "ui/windows/view_cairo_surface.h"
#include "viewer/star_color_ctrl.h"

class ViewStarColor : public ViewCairoSurface {
  Q_OBJECT

 public:
  explicit ViewStarColor(QWidget* parent = nullptr);
  ~ViewStarColor() override;

  // Null after doCleanup.
  CStarColorCtrl* getStarColorCtrl() const { return m_pStarColorCtrl.get(); }
  // The window holding the view closes: the control goes.
  void doCleanup() { m_pStarColorCtrl.reset(); }

 protected:
  void drawSurface() override;

 private:
  std::unique_ptr<CStarColorCtrl> m_pStarColorCtrl;
};

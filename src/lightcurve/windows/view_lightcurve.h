// ViewLightcurve, the drawing view of a light-curve plot: it owns the plot control, has it paint
// each pass and writes its picture as PNG.
#pragma once

#include <memory>
#include <string>

#include "lightcurve/lightcurve_ctrl.h"
#include "ui/windows/view_cairo_surface.h"

class ViewLightcurve : public ViewCairoSurface, public LightcurveCtrlView {
  Q_OBJECT

 public:
  explicit ViewLightcurve(QWidget* parent = nullptr);
  ~ViewLightcurve() override;

  CLightcurveCtrl* getLightcurveCtrl() const { return m_pCtrl.get(); }
  // Renders the bounds and writes them as PNG, atomically.
  bool saveToPng(const std::string& path);
  // The plot control goes with the view's window.
  void willClose() { m_pCtrl.reset(); }

  int ViewWidth() const override { return width(); }
  int ViewHeight() const override { return height(); }
  void RedrawView() override { update(); }
  bool SaveViewToPng(const std::string& path) override { return saveToPng(path); }

 protected:
  void drawSurface() override;

 private:
  std::unique_ptr<CLightcurveCtrl> m_pCtrl;
};

// ViewImgSkyCoverage, the sky-coverage chart's view: it owns the chart's drawing object from its
// creation to its close, draws through it and hands it mouse releases.
#pragma once

#include <memory>

#include "ui/img_sky_coverage.h"
#include "ui/sky_coverage_view.h"
#include "ui/windows/view_cairo_surface.h"

class ViewImgSkyCoverage : public ViewCairoSurface, public SkyCoverageView {
  Q_OBJECT

 public:
  explicit ViewImgSkyCoverage(QWidget* parent = nullptr);
  ~ViewImgSkyCoverage() override;

  CImgSkyCoverage* getImgSkyCoverage() const { return m_pImgSkyCoverage.get(); }
  // The window closes: the drawing object goes.
  void willClose();

  // SkyCoverageView.
  double BoundsWidth() const override { return width(); }
  double BoundsHeight() const override { return height(); }
  void SetNeedsDisplay() override { update(); }
  bool MousePosition(double* x, double* y) const override;

 protected:
  void drawSurface() override;
  void mouseReleasedAt(QPointF) override;

 private:
  std::unique_ptr<CImgSkyCoverage> m_pImgSkyCoverage;
};

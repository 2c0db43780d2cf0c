// ViewFrameValues, the frame-values strip's view: it owns the strip's logic from its creation to
// its close and draws through it.
#pragma once

#include <memory>

#include "ui/frame_values_view.h"
#include "ui/my_frame_values_ctrl.h"
#include "ui/windows/view_cairo_surface.h"

class ViewFrameValues : public ViewCairoSurface, public FrameValuesView {
  Q_OBJECT

 public:
  explicit ViewFrameValues(QWidget* parent = nullptr);
  ~ViewFrameValues() override;

  CMyFrameValuesCtrl* getMyFrameValuesCtrl() const { return m_pMyFrameValuesCtrl.get(); }
  // The window closes: the logic goes.
  void willClose();

  // FrameValuesView.
  double BoundsWidth() const override { return width(); }
  double BoundsHeight() const override { return height(); }

 protected:
  void drawSurface() override;

 private:
  std::unique_ptr<CMyFrameValuesCtrl> m_pMyFrameValuesCtrl;
};

// ViewAxisRange, the strip view of the axis-range control: it owns the CAxisRangeCtrl, draws it and
// hands it the mouse.
#pragma once

#include <functional>
#include <memory>

#include "ui/axis_range_ctrl.h"
#include "ui/windows/view_cairo_surface.h"

class ViewAxisRange : public ViewCairoSurface, public AxisRangeView {
  Q_OBJECT

 public:
  explicit ViewAxisRange(QWidget* parent = nullptr);
  ~ViewAxisRange() override;

  CAxisRangeCtrl* getAxisRangeCtrl() const { return m_pAxisRangeCtrl.get(); }

  int ViewWidth() const override { return width(); }
  int ViewHeight() const override { return height(); }
  void SetNeedsDisplay() override { update(); }

 protected:
  void drawSurface() override { m_pAxisRangeCtrl->Draw(); }
  void mouseMovedTo(QPointF p) override { m_pAxisRangeCtrl->OnMouseMove(p.x(), p.y()); }
  void mousePressedAt(QPointF p) override { m_pAxisRangeCtrl->OnMouseDown(p.x(), p.y()); }
  void mouseReleasedAt(QPointF) override { m_pAxisRangeCtrl->OnMouseUp(); }
  void mouseExited() override { m_pAxisRangeCtrl->OnMouseExit(); }

 private:
  std::unique_ptr<CAxisRangeCtrl> m_pAxisRangeCtrl;
};

// Sets both ends of the strip's range and both its handles to low ... high, then redraws it.
void SetAxisRangeSpan(CAxisRangeCtrl* ctrl, double low, double high);
// Attaches the two strips beside a graph to their owner (the vertical one inverted, so that larger
// values lie towards the top), each over 0 ... 1000 with its handles at the ends; moving a handle
// reports the strip's low and high values to its function.
void AttachGraphAxisRanges(ViewAxisRange* horz, ViewAxisRange* vert, void* owner,
                           std::function<void(double low, double high)> onHorz,
                           std::function<void(double low, double high)> onVert);

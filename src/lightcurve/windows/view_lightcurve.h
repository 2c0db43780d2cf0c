// ViewLightcurve, the drawing view of a light-curve plot: it owns the plot control, has it paint
// each pass, hands it the mouse, offers the plot's and the legend's context menus and writes its
// picture as PNG.
#pragma once

#include <QCursor>
#include <QPoint>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "lightcurve/lightcurve_ctrl.h"
#include "ui/windows/view_cairo_surface.h"

class QMenu;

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
  // The legend menu over the shown legend, the default menu over the plot rectangle, else none.
  QMenu* menuForPosition(QPoint pos);
  QMenu* defaultMenu() const { return m_defaultMenu; }
  QMenu* legendMenu() const { return m_legendMenu; }
  // Where the last context menu was asked for (view pixels).
  QPoint menuPoint() const { return m_menuPoint; }

  int ViewWidth() const override { return width(); }
  int ViewHeight() const override { return height(); }
  void RedrawView() override { update(); }
  void SetViewCursor(LcCursor cursor) override;
  bool SaveViewToPng(const std::string& path) override { return saveToPng(path); }
  void UpdateLegendMenu() override;

 protected:
  void drawSurface() override;
  void mouseMovedTo(QPointF p) override;
  void mousePressedAt(QPointF p) override;
  void mouseReleasedAt(QPointF p) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // Up and down arrows move the selected points' magnitudes, right and left their times (Shift a
  // tenth of the step, Alt a hundredth).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::unique_ptr<CLightcurveCtrl> m_pCtrl;
  QPointer<QMenu> m_defaultMenu;
  QPointer<QMenu> m_legendMenu;
  QPoint m_menuPoint;
  bool m_bShiftAtRelease = false;
  std::vector<QCursor> m_cursorImages;  // made at the first use
};

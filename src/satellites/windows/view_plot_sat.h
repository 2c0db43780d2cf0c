// ViewPlotSat, the satellite plot view: each paint shows the rendered background and draws the
// overlay over it without antialiasing; mouse, wheel and context menu drive the plot's panning,
// turning, zoom, hover, selection and read-out.
#pragma once

#include <QMenu>
#include <memory>

#include "satellites/view_plot_sat.h"
#include "ui/windows/view_cairo_surface.h"

class ViewPlotSat : public ViewCairoSurface {
  Q_OBJECT

 public:
  explicit ViewPlotSat(QWidget* parent = nullptr);
  ~ViewPlotSat() override;

  // The plot model; null after willClose.
  CViewPlotSat* getViewPlotSat() const { return m_plot.get(); }
  // Requests a repaint of both layers.
  void refreshDisplay();
  // Renders the background for the view's present size (the buffer grows with a margin).
  void updateImgRefMain();
  // The read-out for the pointer's present place (the viewer's animation tick calls it).
  void refreshCursorInfo();
  // The window closes: the model goes.
  void willClose();
  QMenu* contextMenu() const { return m_menu; }

  // Seconds between wheel zoom steps: trackpads report pixel deltas, wheels only angles.
  static constexpr double kTrackpadInterval = 0.125;
  static constexpr double kWheelInterval = 0.0625;

 protected:
  void drawSurface() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void updatePlotTypeSelection(int kind);

  std::unique_ptr<CViewPlotSat> m_plot;
  std::unique_ptr<ImageSurface> m_background;
  QMenu* m_menu = nullptr;
};

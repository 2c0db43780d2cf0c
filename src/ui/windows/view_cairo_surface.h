// ViewCairoSurface, the base of custom-drawn views: each paint pass draws into a Cairo image
// surface of the view's size (made the current drawing context, so CDC draws there) and shows its
// pixels. The view is flipped (origin top left), tracks the mouse over its bounds and takes the
// first click.
#pragma once

#include <QPointF>
#include <QWidget>
#include <memory>

#include "ui/image_surface.h"

class ViewCairoSurface : public QWidget {
  Q_OBJECT

 public:
  explicit ViewCairoSurface(QWidget* parent = nullptr);
  ~ViewCairoSurface() override;

  // The picture of the last paint pass (null before the first).
  const ImageSurface* surface() const { return m_surface.get(); }
  // Runs a draw pass into the surface now, without showing it; tests and snapshots use it.
  const ImageSurface* renderNow();
  // The mouse position in the view as last seen by a mouse event.
  QPointF lastMousePos() const { return m_lastMouse; }

 protected:
  // Draws the view through CDC on the current drawing context; called inside each pass.
  virtual void drawSurface() {}
  virtual void mouseMovedTo(QPointF) {}
  virtual void mousePressedAt(QPointF) {}
  virtual void mouseReleasedAt(QPointF) {}
  virtual void mouseExited() {}

  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  std::unique_ptr<ImageSurface> m_surface;
  QPointF m_lastMouse;
};

// The mouse position in the view's coordinates, truncated toward zero to integers (x, y).
void GetMousePosInView(const QWidget* view, long out[2]);

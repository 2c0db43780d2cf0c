// Custom-drawn views over Cairo image surfaces.
#include "ui/windows/view_cairo_surface.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

// Renders each paint pass into an off-screen Cairo image and then copies that image to the widget.
// paintEvent calls renderNow, which runs the subclass's drawSurface with the image as its target.
// Mouse handlers store the position before they call a hook, so lastMousePos is already current
// there.
ViewCairoSurface::ViewCairoSurface(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

ViewCairoSurface::~ViewCairoSurface() = default;

const ImageSurface* ViewCairoSurface::renderNow() {
  const int w = width(), h = height();
  // The surface is kept between passes and replaced only when the view's size has changed.
  if (!m_surface || m_surface->Width() != w || m_surface->Height() != h) {
    m_surface = std::make_unique<ImageSurface>(w, h);
  }
  if (!m_surface->IsValid()) return nullptr;
  m_surface->Clear(0, 0, 0, 0);
  m_surface->Draw([this] { drawSurface(); });
  return m_surface.get();
}

void ViewCairoSurface::paintEvent(QPaintEvent*) {
  const ImageSurface* surface = renderNow();
  QPainter painter(this);
  if (!surface) return;
  cairo_surface_t* handle = surface->Handle();
  // QImage wraps the Cairo pixels without copying them, so the surface must outlive it; the stride
  // is passed because rows may be padded.
  const QImage image(cairo_image_surface_get_data(handle), surface->Width(), surface->Height(),
                     cairo_image_surface_get_stride(handle), QImage::Format_ARGB32_Premultiplied);
  painter.drawImage(0, 0, image);
}

void ViewCairoSurface::mouseMoveEvent(QMouseEvent* event) {
  m_lastMouse = event->position();
  mouseMovedTo(m_lastMouse);
}

void ViewCairoSurface::mousePressEvent(QMouseEvent* event) {
  m_lastMouse = event->position();
  if (event->button() == Qt::LeftButton) mousePressedAt(m_lastMouse);
}

void ViewCairoSurface::mouseReleaseEvent(QMouseEvent* event) {
  m_lastMouse = event->position();
  if (event->button() == Qt::LeftButton) mouseReleasedAt(m_lastMouse);
}

void ViewCairoSurface::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  mouseExited();
}

void GetMousePosInView(const QWidget* view, long out[2]) {
  // A null view yields (0, 0).
  const QPointF p = view ? QPointF(view->mapFromGlobal(QCursor::pos())) : QPointF();
  out[0] = static_cast<long>(p.x());
  out[1] = static_cast<long>(p.y());
}

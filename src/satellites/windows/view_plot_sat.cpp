// The satellite plot view.
#include "satellites/windows/view_plot_sat.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>

#include "ui/draw_context.h"

namespace {
// The time of the last wheel zoom step, shared by every plot view (seconds).
double g_lastWheelZoom = 0;
}  // namespace

// The redraw callback captures this view, which is sound because the view owns the model and so
// outlives it. The menu actions test m_plot when they fire, since willClose may have destroyed the
// model by then.
ViewPlotSat::ViewPlotSat(QWidget* parent) : ViewCairoSurface(parent), m_plot(std::make_unique<CViewPlotSat>()) {
  m_plot->SetView([this] { refreshDisplay(); });
  m_menu = new QMenu(this);
  const struct {
    const char* title;
    int kind;
  } kinds[] = {{"World map", PLOT_KIND_WORLD_MAP}, {"RA/Dec", PLOT_KIND_RA_DEC}, {"Alt/Az", PLOT_KIND_ALT_AZ},
               {"Top View", PLOT_KIND_TOP_VIEW},   {"Side View", PLOT_KIND_SIDE_VIEW}};
  for (const auto& k : kinds) {
    // Copied so that the lambda captures a plain value: the kinds table is local and is gone once
    // the constructor returns.
    const int kind = k.kind;
    connect(m_menu->addAction(k.title), &QAction::triggered, this, [this, kind] { updatePlotTypeSelection(kind); });
  }
  m_menu->addSeparator();
  connect(m_menu->addAction("Select"), &QAction::triggered, this, [this] {
    if (m_plot) m_plot->SelectHovered();
  });
  connect(m_menu->addAction("Goto Selection"), &QAction::triggered, this, [this] {
    if (m_plot) m_plot->GotoSelection();
  });
  connect(m_menu->addAction("Reset Selection"), &QAction::triggered, this, [this] {
    if (m_plot) m_plot->ResetSelection();
  });
}

ViewPlotSat::~ViewPlotSat() = default;

void ViewPlotSat::refreshDisplay() { update(); }

// From here on the handlers find m_plot null and do nothing, and a late repaint returns before it
// touches any pixels.
void ViewPlotSat::willClose() {
  m_plot.reset();
  m_background.reset();
}

// The order matters: the buffer grows first, then the view size is set, then the background is
// rendered at that size. Each dimension grows on its own and does not shrink here. With a 1000 x
// 1000 buffer, a 1200 x 800 widget gives 1600 x 1000, so small enlargements afterwards need no new
// buffer.
void ViewPlotSat::updateImgRefMain() {
  if (!m_plot) return;
  const int bw = width(), bh = height();
  int bufferW = 0, bufferH = 0;
  m_plot->GetBufferSize(&bufferW, &bufferH);
  if (bufferW < bw || bufferH < bh) {
    if (bufferW < bw) bufferW = bw + CViewPlotSat::kBufferMargin;
    if (bufferH < bh) bufferH = bh + CViewPlotSat::kBufferMargin;
    m_plot->SetBufferSize(bufferW, bufferH);
  }
  m_plot->SetViewSize(std::min(bw, bufferW), std::min(bh, bufferH));
  m_plot->Render();
}

void ViewPlotSat::drawSurface() {
  cairo_t* cr = CurrentDrawContext();
  if (!m_plot || !cr) return;
  updateImgRefMain();
  int vw = 0, vh = 0;
  const uint8_t* pixels = m_plot->GetPixels(&vw, &vh);
  if (vw > 0 && vh > 0) {
    // The surface is kept between paints and made anew only when the rendered size changes.
    if (!m_background || m_background->Width() != vw || m_background->Height() != vh)
      m_background = std::make_unique<ImageSurface>(vw, vh);
    if (m_background->IsValid()) {
      cairo_surface_t* handle = m_background->Handle();
      // Cairo requires a flush before its pixels are written directly and a mark_dirty afterwards;
      // without them it may draw stale content.
      cairo_surface_flush(handle);
      uint8_t* data = cairo_image_surface_get_data(handle);
      const int stride = cairo_image_surface_get_stride(handle);
      for (int i = 0; i < vh; ++i) {
        // Source rows are packed at vw * 4 bytes, while Cairo chooses its own stride, so the two
        // row starts are worked out separately. The cast comes first so that the product is
        // computed as size_t, not int.
        const uint8_t* src = pixels + static_cast<size_t>(i) * vw * 4;
        auto* dst = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(i) * stride);
        // Packs the bytes red, green, blue into one 32-bit word below an opaque alpha: 0x10, 0x20,
        // 0x30 become 0xFF102030. The source's fourth byte is skipped.
        for (int j = 0; j < vw; ++j, src += 4)
          dst[j] = 0xFF000000u | (uint32_t{src[0]} << 16) | (uint32_t{src[1]} << 8) | src[2];
      }
      cairo_surface_mark_dirty(handle);
      cairo_save(cr);
      cairo_set_source_surface(cr, handle, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
  }
  // The save and restore keep the antialiasing setting from leaking into later drawing on the same
  // context.
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  m_plot->Draw();
  cairo_restore(cr);
}

void ViewPlotSat::mousePressEvent(QMouseEvent* event) {
  ViewCairoSurface::mousePressEvent(event);
  if (m_plot && event->button() == Qt::LeftButton) m_plot->OnMouseDown(event->position().x(), event->position().y());
}

void ViewPlotSat::mouseReleaseEvent(QMouseEvent* event) {
  ViewCairoSurface::mouseReleaseEvent(event);
  refreshDisplay();
}

void ViewPlotSat::mouseMoveEvent(QMouseEvent* event) {
  ViewCairoSurface::mouseMoveEvent(event);
  if (!m_plot) return;
  // A move event carries no button of its own, so the held state has to come from buttons().
  const bool dragged = (event->buttons() & Qt::LeftButton) != 0;
  const QPointF p = event->position();
  if (event->modifiers() & Qt::ShiftModifier)
    m_plot->OnMouseMoveShift(dragged, p.x(), p.y());
  else
    m_plot->OnMouseMove(dragged, p.x(), p.y());
}

void ViewPlotSat::wheelEvent(QWheelEvent* event) {
  // Accepted even when no zoom follows, so the event does not travel on to a parent widget.
  event->accept();
  if (!m_plot || (event->buttons() & Qt::LeftButton)) return;
  const bool trackpad = !event->pixelDelta().isNull();
  const int delta = trackpad ? event->pixelDelta().y() : event->angleDelta().y();
  const double now = event->timestamp() / 1000.0;
  const double interval = trackpad ? kTrackpadInterval : kWheelInterval;
  // At most one step per event, whatever the size of the delta. After a wheel step at 2.000 s, an
  // event at 2.050 s is dropped and one at 2.070 s zooms, as the limit is 0.0625 s. Dropped events
  // leave the stored time alone, so steady scrolling still zooms at intervals. A zero vertical
  // delta, as in sideways scrolling, does nothing.
  if (now - g_lastWheelZoom > interval && delta != 0) {
    m_plot->AdjustZoom(delta >= 0 ? 1 : -1);
    g_lastWheelZoom = now;
  }
}

void ViewPlotSat::contextMenuEvent(QContextMenuEvent* event) { m_menu->popup(event->globalPos()); }

void ViewPlotSat::updatePlotTypeSelection(int kind) {
  if (m_plot) m_plot->SelectPlotKind(kind);
}

// Asks for the pointer's position instead of taking it from an event, so the read-out can be
// renewed while the mouse rests.
void ViewPlotSat::refreshCursorInfo() {
  if (!m_plot) return;
  long p[2] = {0, 0};
  if (window()) GetMousePosInView(this, p);
  m_plot->UpdateCursorInfo(static_cast<int>(p[0]), static_cast<int>(p[1]));
}

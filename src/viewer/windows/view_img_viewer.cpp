// The viewer's picture and its vector overlays.
#include "viewer/windows/view_img_viewer.h"

#include <QContextMenuEvent>
#include <QAction>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cairo.h>

#include <algorithm>

#include "ui/draw_context.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"

// Paints the viewer's picture and overlays, and turns mouse, wheel and menu input into calls on
// the viewer's logic. Painting and capturing share drawView, which leaves the interactive marks
// out of a capture. The logic is fetched through m_source for each event and may be null, in which
// case the input has no effect on it. A double click spans two events: the first sets
// m_bDoubleClick and the release that follows acts on it and clears it. Menu choices leave the
// view as action names passed to the context handler.
ViewImgViewer::ViewImgViewer(QWidget* parent) : ViewCairoSurface(parent) { setMinimumSize(100, 100); }

void ViewImgViewer::drawSurface() { drawView(true); }

void ViewImgViewer::drawView(bool onScreen) {
  cairo_t* cr = CurrentDrawContext();
  if (cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  }
  // The black fill comes before this lookup, so a view without logic shows plain black.
  CImgViewerDlg* dlg = m_source ? m_source() : nullptr;
  if (!dlg) return;
  CImgViewerCtrl* ctrl = dlg->GetViewCtrl();
  ctrl->RenderMain(false);
  ctrl->RenderMagnifier();
  const double w = width(), h = height();
  ctrl->DrawPicture(w, h);
  // Markers, the marker line, the centre mark and the region belong to interaction and stay out of
  // captures. Later calls paint over earlier ones, so the magnifier, drawn last, lies on top of
  // the overlays.
  if (onScreen) {
    ctrl->DrawMarkers(w, h);
    ctrl->DrawMarkerLine(w, h);
    ctrl->DrawCentreMark(w, h);
  }
  ctrl->DrawKnownObjectPaths(w, h);
  ctrl->DrawKnownObjectLabels(w, h);
  if (onScreen) ctrl->DrawRegion(w, h);
  ctrl->DrawObsOverlay(w, h);
  ctrl->DrawMagnifier(w, h);
}

// The view keeps ownership of the returned surface. The next capture draws into the same surface,
// or replaces it if the view was resized, so a caller that needs the frame for longer has to copy
// it first.
const ImageSurface* ViewImgViewer::captureFrameRep() {
  if (!m_cachedRep || m_cachedRep->Width() != width() || m_cachedRep->Height() != height())
    m_cachedRep = std::make_unique<ImageSurface>(width(), height());
  if (!m_cachedRep->IsValid()) return nullptr;
  m_cachedRep->Draw([this] { drawView(false); });
  return m_cachedRep.get();
}

std::unique_ptr<ImageSurface> ViewImgViewer::scaledRep(const ImageSurface* rep, int width, int height) {
  if (!rep || !rep->IsValid() || width <= 0 || height <= 0) return nullptr;
  auto out = std::make_unique<ImageSurface>(width, height);
  out->Draw([&] {
    cairo_t* cr = CurrentDrawContext();
    if (!cr) return;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // Maps the source's pixels onto the output: a 400 x 300 source into 800 x 300 is scaled by 2
    // across and 1 down, so the proportions follow the requested size. The scale has to precede
    // the source, because cairo fixes a pattern to the transformation in force when it is set.
    cairo_scale(cr, static_cast<double>(width) / rep->Width(), static_cast<double>(height) / rep->Height());
    cairo_set_source_surface(cr, rep->Handle(), 0, 0);
    // The filter belongs to the current source pattern, so it can only be chosen once the surface
    // has been set as source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
  });
  return out;
}

CImgViewerCtrl* ViewImgViewer::ctrl() const {
  CImgViewerDlg* dlg = m_source ? m_source() : nullptr;
  return dlg ? dlg->GetViewCtrl() : nullptr;
}

namespace {

// Option-click: Alt, or Ctrl, since many X11 window managers keep Alt-drag for themselves.
bool ViewerOptionKey(Qt::KeyboardModifiers modifiers) {
  return (modifiers & (Qt::AltModifier | Qt::ControlModifier)) != 0;
}

}  // namespace

void ViewImgViewer::mousePressEvent(QMouseEvent* event) {
  ViewCairoSurface::mousePressEvent(event);
  CImgViewerCtrl* c = ctrl();
  if (!c || event->button() != Qt::LeftButton) return;
  const QPointF p = event->position();
  // The pointer position is stored before the click is handled, here as in the move and release
  // handlers, so the control already holds the current point when it acts.
  c->SetMousePoint(p.x(), p.y(), width(), height());
  c->OnMouseDown(p.x(), p.y(), event->modifiers() & Qt::ShiftModifier, ViewerOptionKey(event->modifiers()), width(),
                 height());
}

void ViewImgViewer::mouseMoveEvent(QMouseEvent* event) {
  ViewCairoSurface::mouseMoveEvent(event);
  CImgViewerCtrl* c = ctrl();
  if (!c) return;
  const QPointF p = event->position();
  c->SetMousePoint(p.x(), p.y(), width(), height());
  const bool dragged = (event->buttons() & Qt::LeftButton) != 0;
  // With Shift held and no button down, only the stored mouse point changes; OnMouseMove is
  // reserved for plain moves without Shift.
  if (event->modifiers() & Qt::ShiftModifier) {
    if (dragged) c->OnShiftDrag(p.x(), p.y(), width(), height());
  } else if (dragged) {
    c->OnDrag(p.x(), p.y());
  } else {
    c->OnMouseMove();
  }
}

void ViewImgViewer::mouseDoubleClickEvent(QMouseEvent* event) {
  // The release that follows ends the double click.
  if (event->button() == Qt::LeftButton) m_bDoubleClick = true;
  // Calls the base class's press handler and not this class's own, so the second press of a double
  // click doesn't reach OnMouseDown and starts no tool.
  ViewCairoSurface::mousePressEvent(event);
}

void ViewImgViewer::mouseReleaseEvent(QMouseEvent* event) {
  ViewCairoSurface::mouseReleaseEvent(event);
  CImgViewerCtrl* c = ctrl();
  if (!c || event->button() != Qt::LeftButton) return;
  const QPointF p = event->position();
  c->SetMousePoint(p.x(), p.y(), width(), height());
  if (m_bDoubleClick) {
    m_bDoubleClick = false;
    c->OnDoubleClick(p.x(), p.y(), width(), height());
  } else {
    c->OnButtonUp();
  }
  // Runs after a double click as well as after a plain release, so either way the drag is closed
  // before the repaint.
  c->EndDrag();
  refreshDisplay();
}

void ViewImgViewer::wheelEvent(QWheelEvent* event) {
  // Accepted before any test, so a wheel event that is ignored below doesn't travel on to the
  // parent widget.
  event->accept();
  CImgViewerDlg* dlg = m_source ? m_source() : nullptr;
  // No zooming while the left button is down, which keeps the scale fixed during a drag.
  if (!dlg || (event->buttons() & Qt::LeftButton)) return;
  // The angle comes first; the pixel delta serves only when the vertical angle is zero.
  const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->pixelDelta().y();
  if (delta == 0) return;
  // Qt gives a pixel delta only for devices with precise scrolling (trackpads).
  const bool precise = !event->pixelDelta().isNull();
  // Qt's timestamp is in milliseconds and is passed on in seconds. A refused step ends here and
  // changes nothing.
  if (!CImgViewerCtrl::AcceptWheelStep(event->timestamp() / 1000.0, precise)) return;
  // A set handler replaces the zooming below entirely; it gets only the direction, and this view
  // then updates just the readout.
  if (m_wheelZoom) {
    m_wheelZoom(delta >= 0);
    dlg->UpdatePixelReadout();
    return;
  }
  const int zoom = dlg->GetZoom();
  // Each step doubles or halves within 1 to 1024: 600 goes up to 1024, and 1 halves to 0 and is
  // raised back to 1. At either limit next equals zoom, and the redraw is skipped.
  const int next = delta >= 0 ? std::min(zoom * 2, 1024) : std::max(zoom / 2, 1);
  if (next == zoom) return;
  dlg->SetZoom(next);
  dlg->UpdatePixelReadout();
  dlg->Refresh();
}

// The action string serves both as the menu action's object name and as the name the context
// handler receives, so renaming one here affects both uses.
const std::vector<ViewImgViewer::ContextEntry>& ViewImgViewer::contextEntries() {
  static const std::vector<ContextEntry> entries = {
      {"Create Ruler", "onCreateRuler"},
      {"Create Marker 1", "onCreateMarker1"},
      {"Create Marker 2", "onCreateMarker2"},
      {"Create Observation", "onCreateObservation"},
      {"-", ""},
      {"Create Stack - Ephemeris", "onCreateStackEphemeris"},
      {"Create Stack - Custom", "onCreateStackCustom"},
      {"Create Stack - From Markers", "onCreateStackFromMarkers"},
      {"-", ""},
      {"Create Track - Current Position", "onCreateTrackCurPos"},
      {"Create Track - From Markers", "onCreateTrackFromMarkers"},
      {"Create Track - Satellite ID", "onCreateTrackSatID"},
      {"-", ""},
      {"View POSS image (online)", "onViewPOSSImage"},
      {"View Object Profile", "onViewObjectProfile"},
      {"View Star Information", "onViewStarInformation"},
      {"-", ""},
      {"Add to Active Comp Stars", "onAddToActiveCompStars"},
      {"Create Photometry - From Markers", "onCreatePhotometryFromMarkers"},
      {"Create Photometry - Ephemeris", "onCreatePhotometryEphemeris"},
  };
  return entries;
}

QMenu* ViewImgViewer::contextMenu() {
  if (m_contextMenu) return m_contextMenu;
  m_contextMenu = new QMenu(this);
  for (const ContextEntry& entry : contextEntries()) {
    if (std::string(entry.title) == "-") {
      m_contextMenu->addSeparator();
      continue;
    }
    QAction* action = m_contextMenu->addAction(QString::fromUtf8(entry.title));
    action->setObjectName(QString::fromUtf8(entry.action));
    const std::string name = entry.action;
    // The name is captured by value because the loop variable is gone by the time the action
    // fires. The handler is looked up at that moment, so it can be set or changed after the menu
    // was built.
    connect(action, &QAction::triggered, this, [this, name] {
      if (m_contextHandler) m_contextHandler(name);
    });
  }
  return m_contextMenu;
}

void ViewImgViewer::contextMenuEvent(QContextMenuEvent* event) {
  // popup returns at once, without waiting for a choice; the choice arrives later through the
  // triggered connections.
  contextMenu()->popup(event->globalPos());
  event->accept();
}

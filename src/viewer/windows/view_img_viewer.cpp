// The viewer's picture and its vector overlays.
#include "viewer/windows/view_img_viewer.h"

#include <cairo.h>

#include "ui/draw_context.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"

ViewImgViewer::ViewImgViewer(QWidget* parent) : ViewCairoSurface(parent) { setMinimumSize(100, 100); }

void ViewImgViewer::drawSurface() { drawView(true); }

void ViewImgViewer::drawView(bool onScreen) {
  cairo_t* cr = CurrentDrawContext();
  if (cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  }
  CImgViewerDlg* dlg = m_source ? m_source() : nullptr;
  if (!dlg) return;
  CImgViewerCtrl* ctrl = dlg->GetViewCtrl();
  ctrl->RenderMain(false);
  ctrl->RenderMagnifier();
  const double w = width(), h = height();
  ctrl->DrawPicture(w, h);
  if (onScreen) {
    ctrl->DrawMarkers(w, h);
    ctrl->DrawMarkerLine(w, h);
    ctrl->DrawCentreMark(w, h);
  }
  ctrl->DrawObsOverlay(w, h);
  ctrl->DrawMagnifier(w, h);
}

const ImageSurface* ViewImgViewer::captureFrameRep() {
  if (!m_cachedRep || m_cachedRep->Width() != width() || m_cachedRep->Height() != height())
    m_cachedRep = std::make_unique<ImageSurface>(width(), height());
  if (!m_cachedRep->IsValid()) return nullptr;
  m_cachedRep->Draw([this] { drawView(false); });
  return m_cachedRep.get();
}

bool ViewImgViewer::saveToPng(const std::string& path) {
  const ImageSurface* rep = captureFrameRep();
  return rep != nullptr && rep->WritePng(path);
}

std::unique_ptr<ImageSurface> ViewImgViewer::scaledRep(const ImageSurface* rep, int width, int height) {
  if (!rep || !rep->IsValid() || width <= 0 || height <= 0) return nullptr;
  auto out = std::make_unique<ImageSurface>(width, height);
  out->Draw([&] {
    cairo_t* cr = CurrentDrawContext();
    if (!cr) return;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_scale(cr, static_cast<double>(width) / rep->Width(), static_cast<double>(height) / rep->Height());
    cairo_set_source_surface(cr, rep->Handle(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
  });
  return out;
}

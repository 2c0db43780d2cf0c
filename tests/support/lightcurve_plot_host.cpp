/*
 * Gives plot tests fixed text sizes, an off-screen painting and a light-curve window with chosen
 * settings.
 */
#include "support/lightcurve_plot_host.h"

#include <cairo.h>

#include <algorithm>

#include "ui/draw_context.h"
#include "../ui/surface_probe.h"

namespace testsupport {

// "ab\ncde" measures 18 x 20; empty text still counts as one line, 0 x 10.
void LcFixedMetrics(const CFont&, const std::string& text, double* width, double* height) {
  size_t longest = 0, current = 0, lines = 1;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    longest = std::max(longest, ++current);
  }
  *width = 6.0 * static_cast<double>(longest);
  *height = 10.0 * static_cast<double>(lines);
}

ImageSurface PaintLightcurve(CLightcurveCtrl& ctrl, int width, int height) {
  ImageSurface surface = uitest::WhiteSurface(width, height);
  cairo_t* cr = cairo_create(surface.Handle());
  {
    // The inner scope ends the drawing context before its cairo_t is destroyed.
    ScopedDrawContext current(cr);
    ctrl.OnPaint();
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface.Handle());
  return surface;
}

bool LcPlotHost::OpenWindow(const LC_GRAPH_SETTINGS& graph) {
  // Saved before the window is made, because the window reads its settings from that file.
  if (!SaveGraphSettings(graph)) return false;
  dlg = std::make_unique<CLightcurveDlg>(*this);
  dlg->InitWindow(nullptr);
  return true;
}

}  // namespace testsupport

// The renderer's drawings over the picture in view coordinates: the bitmap itself stretched over
// the view without smoothing, the centre mark or the edited aperture, the known objects' paths and
// labels, the drawn region, the observation overlay and the magnifier.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "image/aperture_settings.h"
#include "image/img_data.h"
#include "photometry/aperture_settings_dlg.h"
#include "ui/cdc_text.h"
#include "ui/draw_context.h"
#include "ui/image_surface.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"

// The surface must be valid and at least width x height, as neither is checked here. Flushing
// before the direct pixel access and marking the surface dirty after it are what cairo requires;
// otherwise it may work with stale contents.
void CopyViewerBitmap(const uint32_t* words, int width, int height, ImageSurface& surface) {
  cairo_surface_t* handle = surface.Handle();
  cairo_surface_flush(handle);
  unsigned char* data = cairo_image_surface_get_data(handle);
  const int stride = cairo_image_surface_get_stride(handle);
  for (int y = 0; y < height; ++y) {
    // The stride is in bytes and may exceed width * 4, so each row is addressed from the byte
    // pointer.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t w = words[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      // Swaps red and blue, keeps green and forces alpha to 0xFF: 0xFF332211 becomes 0xFF112233.
      row[x] = 0xFF000000u | ((w & 0xFFu) << 16) | (w & 0xFF00u) | ((w >> 16) & 0xFFu);
    }
  }
  cairo_surface_mark_dirty(handle);
}

namespace {

// Paints a bitmap of 0xAABBGGRR words into the rectangle of the current context, each bitmap
// pixel a sharp block.
void PaintViewerBitmap(const uint32_t* words, int width, int height, double left, double top, double viewWidth,
                       double viewHeight) {
  // Builds a temporary surface for each call and paints nothing when there is no context, no
  // bitmap or no size.
  cairo_t* cr = CurrentDrawContext();
  if (!cr || !words || width <= 0 || height <= 0) return;
  ImageSurface bitmap(width, height);
  if (!bitmap.IsValid()) return;
  CopyViewerBitmap(words, width, height, bitmap);
  cairo_save(cr);
  cairo_translate(cr, left, top);
  // After this scaling one unit is one bitmap pixel, so the source and the rectangle below are
  // given in bitmap pixels. A 768-pixel bitmap in a view of 1536 points is drawn at 2 points per
  // pixel.
  cairo_scale(cr, viewWidth / width, viewHeight / height);
  cairo_set_source_surface(cr, bitmap.Handle(), 0, 0);
  // The filter belongs to the source pattern, so it can only be set once the surface has become
  // the source. With cairo's default filter, enlarged pixels would blur into each other.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_restore(cr);
}

void StrokeViewerLine(double x1, double y1, double x2, double y2, double red, double green, double blue,
                      double width) {
  cairo_t* cr = CurrentDrawContext();
  if (!cr || (x1 == x2 && y1 == y2)) return;
  cairo_save(cr);
  cairo_set_source_rgba(cr, red, green, blue, 1);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

void CImgViewerCtrl::DrawPicture(double viewWidth, double viewHeight) const {
  PaintViewerBitmap(m_mainBuffer.data(), m_iMainWidth, m_iMainHeight, 0, 0, viewWidth, viewHeight);
}

void CImgViewerCtrl::DrawCentreMark(double viewWidth, double viewHeight) const {
  if (!m_pOwner) return;
  // With the aperture settings window open, the edited aperture replaces the mark and the comet
  // circles below as well.
  if (DrawEditedAperture(viewWidth, viewHeight)) return;
  const int style = m_pOwner->GetOverlaySettings().centreMark;
  const double kx = viewWidth / m_iMainWidth, ky = viewHeight / m_iMainHeight;
  const int zoom = m_pOwner->GetZoom();
  // The middle in bitmap pixels, 384. It serves both axes, which relies on the main bitmap being
  // square.
  const double c = m_iMainWidth / 2;
  // The width of one magnified image pixel in bitmap pixels, for example 4 at zoom 128. Lines at c
  // and c + t enclose the centre pixel; up to zoom 32, t is 0 and the two lines coincide.
  const double t = zoom > 32 ? std::trunc(zoom / 32.0) : 0;
  const double right = m_iMainWidth, bottom = m_iMainHeight;
  // Takes bitmap pixels and scales only the coordinates, so the lines stay one view point wide at
  // any view size.
  auto line = [&](double x1, double y1, double x2, double y2) {
    StrokeViewerLine(x1 * kx, y1 * ky, x2 * kx, y2 * ky, 1, 0, 0, 1);
  };
  if (style == 1) {
    for (double x : {c, c + t}) line(x, 0, x, bottom);
    for (double y : {c, c + t}) line(0, y, right, y);
  } else if (style >= 2 && style <= 7) {
    const int size = 2 * style - 1;  // boxes 3, 5, ... 13
    // size / 2 is an integer division that leaves the pixels on each side of the centre one. Style
    // 3 has size 5, so 2 pixels a side; at zoom 64, B is 4 and t is 2, and the box runs from 380
    // to 390, which is five image pixels of 2 bitmap pixels each.
    const double B = std::trunc(std::max(1.0, zoom / 32.0) * (size / 2));
    const double lo = c - B, hi = c + B + t;
    line(lo, lo, hi, lo);
    line(hi, lo, hi, hi);
    line(hi, hi, lo, hi);
    line(lo, hi, lo, lo);
    // The cross lines stop at the box, which keeps its inside free for the star.
    for (double x : {c, c + t}) {
      line(x, 0, x, lo);
      line(x, hi, x, bottom);
    }
    for (double y : {c, c + t}) {
      line(0, y, lo, y);
      line(hi, y, right, y);
    }
  }
  DrawCometApertures(viewWidth, viewHeight);
}

// Needs an owner, which DrawCentreMark tests before calling. The result tells whether the window
// is open with settings, not whether anything was painted: without a drawing context it is still
// true, so the centre mark stays away.
bool CImgViewerCtrl::DrawEditedAperture(double viewWidth, double viewHeight) const {
  CApertureSettingsDlg* dlg = m_pOwner->GetHost().GetDlgApertureSettings();
  if (dlg == nullptr || dlg->GetSettings() == nullptr) return false;
  cairo_t* cr = CurrentDrawContext();
  if (!cr) return true;
  const APERTURE_SETTINGS& a = *dlg->GetSettings();
  // Index into the settings' arrays: 1 for the comparison stars' aperture, 0 for any other type.
  const int k = dlg->GetApertureType() == kApertureKindCompStars ? 1 : 0;
  const double kx = viewWidth / m_iMainWidth, ky = viewHeight / m_iMainHeight;
  const double s = m_pOwner->GetZoom() / 32.0;
  // Centred on the middle of the view's centre pixel.
  const double cx = (m_iMainWidth / 2 + 0.5 * s) * kx, cy = (m_iMainHeight / 2 + 0.5 * s) * ky;
  const bool circle = a.shape[k] == APERTURE_CIRCLE;
  // Three outlines grow outwards from the aperture by the dead zone and then the sky annulus. A
  // radius of 5 with a dead zone of 2 and an annulus of 3 gives radii of 5, 7 and 10.
  const double grow[3] = {0, a.deadZone[k], a.deadZone[k] + a.skyAnnulus[k]};
  cairo_save(cr);
  cairo_set_source_rgba(cr, 1, 0, 0, 1);
  cairo_set_line_width(cr, 3);
  for (double g : grow) {
    const double rx = a.radius1[k] + g, ry = (circle ? a.radius1[k] : a.radius2[k]) + g;
    // A zero scale would make the matrix singular and put the cairo context into an error state,
    // which would stop all later drawing on it.
    if (rx <= 0 || ry <= 0) continue;
    // Only the path is built in the scaled coordinates. It survives cairo_restore, as the path is
    // not part of the saved state, and is stroked afterwards, so the line stays 3 points wide
    // instead of growing with the radius.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The rotation is set before the scale, so the two radii are measured along the turned axes.
    // The setting is in degrees, cairo wants radians.
    if (!circle) cairo_rotate(cr, a.rotation[k] * M_PI / 180.0);
    cairo_scale(cr, rx * s * kx, ry * s * ky);
    if (a.shape[k] == APERTURE_RECTANGLE) {
      // A square from -1 to 1, so rx and ry act as half the sides, just as they act as radii for
      // the unit circle.
      cairo_rectangle(cr, -1, -1, 2, 2);
    } else {
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    }
    cairo_restore(cr);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  return true;
}

void CImgViewerCtrl::DrawRegion(double viewWidth, double viewHeight) const {
  cairo_t* cr = CurrentDrawContext();
  if (!m_pOwner || !cr || !m_region.shown) return;
  const double s = m_pOwner->GetZoom() / 32.0;
  const double kx = viewWidth / m_iMainWidth, ky = viewHeight / m_iMainHeight;
  int cx = 0, cy = 0;
  m_pOwner->GetCenter(&cx, &cy);
  cairo_save(cr);
  cairo_set_source_rgba(cr, 1, 150.0 / 255.0, 0, 1);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 4; ++i) {
    double x = m_region.cornerX[i], y = m_region.cornerY[i];
    // The corners are stored in image pixels, so each is converted for the current orientation
    // before it is placed.
    m_pOwner->ImageToDisplay(x, y);
    // The display offset from the view centre, moved to the middle of the bitmap. With s = 2, cx =
    // 100 and x = 110 this is (192 + 10) * 2 = 404 bitmap pixels, or 808 points when kx is 2.
    const double vx = ((m_iMainWidth / 2) / s + (x - cx)) * s * kx;
    const double vy = ((m_iMainHeight / 2) / s + (y - cy)) * s * ky;
    if (i == 0) {
      cairo_move_to(cr, vx, vy);
    } else {
      cairo_line_to(cr, vx, vy);
    }
  }
  // Draws the fourth side, from the last corner back to the first.
  cairo_close_path(cr);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void CImgViewerCtrl::DrawCometApertures(double viewWidth, double viewHeight) const {
  VIEWER_COMET_APERTURES apertures;
  cairo_t* cr = CurrentDrawContext();
  if (!m_pOwner || !cr || !m_pOwner->GetHost().GetCometApertures(&apertures)) return;
  const double kx = viewWidth / m_iMainWidth, ky = viewHeight / m_iMainHeight;
  const double s = m_pOwner->GetZoom() / 32.0;
  // Centred on the aperture cursor: the middle of the view's centre pixel.
  const double cx = (m_iMainWidth / 2 + 0.5 * s) * kx, cy = (m_iMainHeight / 2 + 0.5 * s) * ky;
  if (apertures.shown) {
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0, 1, 0, 1);
    cairo_set_line_width(cr, 3);
    for (double r : {apertures.skyRadius, apertures.deadZoneRadius, apertures.comaRadius}) {
      // A circle without a radius is left out, since scaling by zero would put the context into an
      // error state.
      if (r <= 0) continue;
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, r * s * kx, r * s * ky);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      // The unscaled state is back before the stroke, so all the circles get the same line width.
      cairo_restore(cr);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
  // The label has its own switch and may appear without the circles.
  if (apertures.textShown && !apertures.label.empty()) {
    const tagHDC hdc = OverlayTextContext();
    double tw = 0, th = 0;
    MeasureText(apertures.label, hdc.attributes->font, &tw, &th);
    // The text ends 3 points above the coma circle. With cy = 400, a radius of 10, s = 2 and ky =
    // 1 the bottom edge is 377, and a text 13 points high starts at 364.
    const double bottomEdge = cy - apertures.comaRadius * s * ky - 3;
    double rect[4] = {cx - tw / 2, bottomEdge - th, cx + tw / 2 + 1, bottomEdge + 1};
    DrawText(apertures.label.c_str(), -1, rect, 0, hdc);
  }
}

std::string KnownObjectMarkLabel(const KNOWN_OBJECT_MARK& mark, const SETTINGS_KNOWN_OBJECTS& settings) {
  std::string label;
  // The name may fill all 32 bytes without a terminating zero, so its length is bounded by the
  // array.
  if (settings.labelDesignation) label = std::string(mark.name, strnlen(mark.name, sizeof mark.name));
  // The blank depends on what is already there, so a label whose name is switched off does not
  // begin with one.
  auto part = [&label](const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    if (!label.empty()) label += ' ';
    label += text;
  };
  if (settings.labelMagnitude && mark.magnitude < 99) part("(MG=%.1f)", mark.magnitude);
  if (settings.labelDistance) part("(DI=%.3f)", mark.distance);
  if (settings.labelSpeed) part("(SP=%.2f)", mark.speed);
  if (settings.labelPA) part("(PA=%.0f)", mark.positionAngle);
  return label;
}

// The marks are already in main bitmap pixels for the view they were built for, so only the
// stretch to the view is applied here, with no zoom or centre.
void CImgViewerCtrl::DrawKnownObjectPaths(double viewWidth, double viewHeight) const {
  cairo_t* cr = CurrentDrawContext();
  if (!m_pOwner || !cr || m_knownMarks.empty()) return;
  const SETTINGS_KNOWN_OBJECTS settings = m_pOwner->GetHost().GetKnownObjectsSettings();
  const double kx = viewWidth / m_iMainWidth, ky = viewHeight / m_iMainHeight;
  cairo_save(cr);
  cairo_set_source_rgba(cr, 1, 0, 0, 1);
  cairo_set_line_width(cr, 1);
  // The box has a fixed size in view points, whatever the zoom: for x = 100 it spans 97 to 104.
  auto box = [cr](double x, double y) {
    cairo_rectangle(cr, x - 3, y - 3, 7, 7);
    cairo_stroke(cr);
  };
  for (const KNOWN_OBJECT_MARK& mark : m_knownMarks) {
    cairo_move_to(cr, mark.startX * kx, mark.startY * ky);
    cairo_line_to(cr, mark.endX * kx, mark.endY * ky);
    cairo_stroke(cr);
    if (settings.drawEndpoints) {
      box(mark.startX * kx, mark.startY * ky);
      box(mark.endX * kx, mark.endY * ky);
    }
    if (settings.drawCurrentPos) box(mark.predictedX * kx, mark.predictedY * ky);
  }
  cairo_restore(cr);
}

void CImgViewerCtrl::DrawKnownObjectLabels(double viewWidth, double viewHeight) const {
  if (!m_pOwner || m_knownMarks.empty()) return;
  const SETTINGS_KNOWN_OBJECTS settings = m_pOwner->GetHost().GetKnownObjectsSettings();
  if (!settings.labelDesignation && !settings.labelMagnitude && !settings.labelDistance && !settings.labelSpeed &&
      !settings.labelPA)
    return;
  const double kx = viewWidth / m_iMainWidth, ky = viewHeight / m_iMainHeight;
  const tagHDC hdc = OverlayTextContext();
  for (const KNOWN_OBJECT_MARK& mark : m_knownMarks) {
    const std::string label = KnownObjectMarkLabel(mark, settings);
    // With only the magnitude switched on, an object of magnitude 99 or more has no text, and no
    // box should be drawn for it.
    if (label.empty()) continue;
    double tw = 0, th = 0;
    MeasureText(label, hdc.attributes->font, &tw, &th);
    // The offset is added after scaling, so it is in view points and the label keeps its distance
    // when the view is resized.
    const double left = mark.predictedX * kx + settings.labelOffset, top = mark.predictedY * ky - 5;
    double rect[4] = {left, top, left + tw + 1, top + th + 1};
    DrawText(label.c_str(), -1, rect, 0, hdc);
  }
}

// Each call makes its own attributes object, so a change to one context does not reach another.
// Callers measure with the font held in it, so the measured box fits the text drawn.
tagHDC CImgViewerCtrl::OverlayTextContext() {
  tagHDC hdc;
  hdc.attributes = std::make_shared<DCTextAttributes>();
  hdc.attributes->font = DCFontFace{"Menlo", 11};
  hdc.attributes->foreground = DCColor{1, 1, 1, 1};
  hdc.textColor = DCColor{1, 1, 1, 1};
  hdc.bkColor = DCColor{0, 0, 0, 1};
  hdc.frameColor = DCColor{1, 1, 1, 1};
  return hdc;
}

void CImgViewerCtrl::DrawObsOverlay(double viewWidth, double viewHeight) const {
  if (!m_pOwner) return;
  CImgViewerDlg& dlg = *m_pOwner;
  if (dlg.GetStackLayer() == kStackMotionLayer && !dlg.IsShowStack() && !dlg.IsUseExternalImage()) {
    // The main bitmap keeps its earlier picture in this state, so the fill has to cover it before
    // the notice is written.
    FillRect(0, 0, static_cast<long>(viewWidth), static_cast<long>(viewHeight), false, ViewerNoticeContext(false));
    const std::string notice = "This mode requires at least two images to be selected";
    // Must be the same font as in ViewerNoticeContext, or the measured size would not fit the
    // drawn text.
    const DCFontFace label{"Verdana", 14};
    double tw = 0, th = 0;
    MeasureText(notice, label, &tw, &th);
    double rect[4];
    // Centres the text on whole points, cutting fractions off. For a view 768 wide and a text of
    // 400.6, left is 183 and the right edge 183 + 400 + 1 = 584.
    const long left = static_cast<long>((viewWidth - tw) / 2), top = static_cast<long>((viewHeight - th) / 2);
    SetRect(rect, left, top, left + static_cast<long>(tw) + 1, top + static_cast<long>(th) + 1);
    DrawText(notice.c_str(), -1, rect, 0, ViewerNoticeContext(true));
  }
  int blinkCount = -1, blinkIndex = -1;
  dlg.GetBlinkFrameInfo(&blinkCount, &blinkIndex);
  float size = 0;
  std::string name;
  dlg.GetOverlayFont(&size, &name);
  // The overlay has to be prepared before it is fetched and drawn in the next statement. It comes
  // after the notice and so lies on top of the black fill.
  dlg.PrepareObsOverlay();
  dlg.GetObsOverlay()->Draw(static_cast<int>(viewWidth), static_cast<int>(viewHeight), blinkCount, blinkIndex,
                            dlg.GetOverlaySettings(), DCFontFace{name, size});
}

void CImgViewerCtrl::DrawMagnifier(double viewWidth, double viewHeight) const {
  // Level 0 switches the magnifier off, frame included.
  if (!m_pOwner || m_pOwner->GetOverlaySettings().magnifierLevel == 0) return;
  // The bottom-right quarter of the view, framed in white.
  const double left = 0.75 * viewWidth, top = 0.75 * viewHeight;
  // Shows what RenderMagnifier last left in the buffer; nothing is rendered here. In a view of 800
  // x 600 it covers 200 x 150 points from (600, 450).
  PaintViewerBitmap(m_magnifierBuffer.data(), m_iMagnifierWidth, m_iMagnifierHeight, left, top, viewWidth / 4,
                    viewHeight / 4);
  cairo_t* cr = CurrentDrawContext();
  if (!cr) return;
  // The frame is stroked after the bitmap, which would otherwise cover the inner half of the line.
  cairo_save(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, left, top, viewWidth / 4, viewHeight / 4);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// DrawObsOverlay uses both forms in turn: false for the fill behind the notice, true for its text.
tagHDC CImgViewerCtrl::ViewerNoticeContext(bool text) {
  tagHDC hdc;
  hdc.attributes = std::make_shared<DCTextAttributes>();
  hdc.attributes->font = DCFontFace{"Verdana", 14};
  hdc.attributes->foreground = DCColor{1, 0, 0, 1};
  hdc.textColor = DCColor{1, 0, 0, 1};
  if (!text) hdc.bkColor = DCColor{0, 0, 0, 1};  // the notice's text has no box behind it
  hdc.frameColor = DCColor{0, 0, 0, 1};
  return hdc;
}

// The marks the renderer burns into the bitmap after the picture (crosshair and the stars of the
// viewer's star list), the known-object marks of the field, and the markers drawn over the view.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "astrometry/star_extraction_dlg.h"
#include "core/mid_exposure.h"
#include "image/img_data.h"
#include "orbits/uncertainty_plot_dlg.h"
#include "platform/dispatch.h"
#include "platform/machine.h"
#include "reports/download_designation.h"
#include "ui/draw_context.h"
#include "viewer/color_map.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/marker_dlg.h"
#include "viewer/pixel_canvas.h"

namespace {

// The words are laid out as SetBitmapWordSource reads them, with red in the low byte: 0xFFFF0000
// is opaque blue and 0xFF0000C8 a dark red.
constexpr uint32_t kCrosshairColor = 0xFF00FF00u;
constexpr uint32_t kCatalogStarColor = 0xFFFF0000u;
constexpr uint32_t kCheckStarColor = 0xFF0EC9FFu;
constexpr uint32_t kCompStarColor = 0xFFB5E61Du;
constexpr uint32_t kExtractedSourceColor = 0xFF0000C8u;
constexpr uint32_t kStandardStarColor = 0xFF1EE6D2u;
constexpr uint32_t kVariableStarColor = 0xFF00C800u;
// Arm length in image pixels, since it is added before the zoom is applied. At zoom 64 (scale 2)
// each line of the cross is 2 * 6 * 2 = 24 output pixels long.
constexpr double kCrosshairArm = 6;

// Where image points land in an output buffer: the viewer's orientation, zoom and centre.
struct OverlayGeometry {
  // Borrowed, so the geometry must not outlive the dialog. The other fields are copied once, and a
  // later zoom or pan needs a new geometry.
  const CImgViewerDlg* dlg = nullptr;
  double s = 1;
  int cx = 0, cy = 0;
  int width = 0, height = 0;
  double ox = 0, oy = 0;

  // Tests raw image coordinates, so it has to be asked before the orientation is applied. The far
  // edges are excluded, and a NaN coordinate fails the comparisons and counts as outside.
  bool Inside(double x, double y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Image point to output point, not truncated.
  void ToOutput(double x, double y, double* X, double* Y) const {
    // Rewrites the local x and y in place for the viewer's orientation. This comes before the
    // centre is subtracted, because the centre is held in display coordinates. With s = 2, ox =
    // 400, cx = 100 and a display x of 110 the result is (200 + 10) * 2 + 0.5 = 420.5. The added
    // half makes the callers' cast to int round to the nearest pixel for positions that are not
    // negative.
    dlg->ImageToDisplay(x, y);
    *X = (ox / s + (x - cx)) * s + 0.5;
    *Y = (oy / s + (y - cy)) * s + 0.5;
  }
};

OverlayGeometry MakeOverlayGeometry(const CImgViewerDlg& dlg, int ox, int oy) {
  OverlayGeometry g;
  g.dlg = &dlg;
  // Zoom counts in 32nds: 32 is one output pixel per image pixel, 64 doubles and 16 halves.
  g.s = dlg.GetZoom() / 32.0;
  dlg.GetCenter(&g.cx, &g.cy);
  dlg.GetImageSize(&g.width, &g.height);
  g.ox = ox;
  g.oy = oy;
  return g;
}

// The three star options.
struct StarOptions {
  bool catalog = false, photometry = false, comp = false;
};

// The three options are tested independently, so one star can get several marks on the same
// centre, with the later ones painted over the earlier.
void DrawOneViewerStar(PixelCanvas& canvas, const VIEWER_STAR& star, const StarOptions& options, int X, int Y,
                       double zoom) {
  if (options.catalog && (star.flags & kViewerStarAstrometric)) canvas.PutBox(kCatalogStarColor, X, Y, 3);
  // The filtered-out flag suppresses this photometry mark alone; the catalogue box and the
  // comparison square of the same star are still drawn.
  if (options.photometry && (star.flags & kViewerStarPhotometric) && !(star.flags & kViewerStarFilteredOut)) {
    if (star.flags & kViewerStarHasColor) {
      canvas.PutFilledBox(star.color, X, Y, 3);
    } else {
      // Unlike the boxes, the diamond grows with the zoom: the size is 2.5 at zoom 16, 4 at 32 and
      // 7 at 64. The zoom arrives as a double, so the division keeps its fraction.
      canvas.PutDiamond(kCatalogStarColor, X, Y, 1 + 3 * zoom / 32);
    }
  }
  if (options.comp && (star.flags & kViewerStarCompStar)) {
    // The check flag just picks the colour; without the comparison flag tested above it has no
    // effect.
    const uint32_t color = (star.flags & kViewerStarCheckStar) ? kCheckStarColor : kCompStarColor;
    for (int j = 0; j < 7; ++j) {
      // Fills a 7 by 7 square centred on the star, which covers a box of half size 3 drawn before
      // it.
      for (int i = 0; i < 7; ++i) canvas.Put(color, X - 3 + i, Y - 3 + j);
    }
  }
}

// Star-overlay workers: min(w, 8) - 2 with w the processor count, or 3 below four processors.
int ViewerStarWorkerCount() {
  // Four processors give 2 workers, six give 4, and eight or more give 6; any lower count gives 1.
  // The result therefore stays between 1 and 6. DrawCatalogStars relies on at least 1, because
  // with no worker no star would be drawn.
  const int n = platform::ProcessorCount();
  const int w = n >= 4 ? n : 3;
  return std::min(w, 8) - 2;
}

// The first character that is not a blank decides: a letter means no number, while anything else,
// such as a digit or an opening parenthesis, counts as one. An empty or blank field gives false.
bool KnownObjectHasNumber(const OBJ_KNOWN& object) {
  // strnlen stops at the field's size, so a number that fills the array without a terminator is
  // not read past its end.
  const size_t length = strnlen(object.number, sizeof object.number);
  for (size_t k = 0; k < length; ++k) {
    // isalpha is undefined for negative values, which a plain char above 127 can be.
    const unsigned char c = static_cast<unsigned char>(object.number[k]);
    if (c == ' ') continue;
    return !std::isalpha(c);
  }
  return false;
}

// The number wins over the name. A name is cut at the first blank followed by a parenthesis, so
// "Ceres (A801 AA)" becomes "Ceres"; without that pair it is kept whole.
std::string KnownObjectLabel(const OBJ_KNOWN& object) {
  if (KnownObjectHasNumber(object)) {
    return StripBlanksAndParens(std::string(object.number, strnlen(object.number, sizeof object.number)));
  }
  std::string name(object.name, strnlen(object.name, sizeof object.name));
  if (const size_t cut = name.find(" ("); cut != std::string::npos) name.resize(cut);
  return name;
}

// The stroke colour of a 0xAABBGGRR word on the drawing context.
void SetBitmapWordSource(cairo_t* cr, uint32_t word) {
  // The top byte is ignored and the stroke is opaque. For 0xFFB5E61D red is 0x1D / 255, about
  // 0.11, and blue is 0xB5 / 255, about 0.71.
  cairo_set_source_rgba(cr, (word & 0xFFu) / 255.0, ((word >> 8) & 0xFFu) / 255.0, ((word >> 16) & 0xFFu) / 255.0,
                        1);
}

}  // namespace

// The order is the stacking order: where marks overlap, the later pass covers the earlier, so the
// uncertainty points end up on top and the crosshair at the bottom. Each pass checks its own
// switches and data and can return without drawing.
void CImgViewerCtrl::DrawPixelOverlays(uint32_t* output, int outWidth, int outHeight, int outCentreX,
                                       int outCentreY) {
  DrawCrosshair(output, outWidth, outHeight, outCentreX, outCentreY);
  DrawCatalogStars(output, outWidth, outHeight, outCentreX, outCentreY);
  DrawExtractedSources(output, outWidth, outHeight, outCentreX, outCentreY);
  DrawVariableStars(output, outWidth, outHeight, outCentreX, outCentreY);
  DrawStandardStars(output, outWidth, outHeight, outCentreX, outCentreY);
  DrawUncertaintyPoints(output, outWidth, outHeight, outCentreX, outCentreY);
}

void CImgViewerCtrl::DrawUncertaintyPoints(uint32_t* output, int outWidth, int outHeight, int outCentreX,
                                           int outCentreY) {
  if (!m_pOwner || !output) return;
  const CUncertaintyPlotDlg* plot = m_pOwner->GetDlgUncertaintyPlot();
  if (!plot || !plot->IsPlotShown()) return;
  const OverlayGeometry g = MakeOverlayGeometry(*m_pOwner, outCentreX, outCentreY);
  PixelCanvas canvas(output, outWidth, outHeight);
  // Distance and limit are both multiplied by 10, which leaves the place on the colour scale
  // unchanged: a distance of 0.5 against a limit of 2 is looked up as 5 between 0 and 20, a
  // quarter of the way.
  for (const auto& variant : plot->GetPlottedVariants()) {
    double X = 0, Y = 0;
    g.ToOutput(variant->x, variant->y, &X, &Y);
    // The distance against the common limit (kept in the magnitude field).
    const uint32_t color = ColorMapLookup(kFiveColorMap, 5, 10 * variant->distance, 0, 10 * variant->mag);
    // Variants are not tested against the image bounds, unlike extracted sources, so one beyond
    // the image edge is still handed to the canvas.
    canvas.PutBox(color, static_cast<int>(X), static_cast<int>(Y), 3);
  }
}

namespace {

// Two nested boxes (half sizes 4 and 3) round each position.
void DrawDoubleBoxes(const OverlayGeometry& g, PixelCanvas& canvas, uint32_t color,
                     const std::vector<std::array<double, 2>>& positions) {
  for (const std::array<double, 2>& position : positions) {
    double X = 0, Y = 0;
    g.ToOutput(position[0], position[1], &X, &Y);
    // Both boxes use the same truncated centre and a fixed size in output pixels. Half sizes 4 and
    // 3 are neighbours, so together they form a thicker frame than a single box, whatever the
    // zoom.
    canvas.PutBox(color, static_cast<int>(X), static_cast<int>(Y), 4);
    canvas.PutBox(color, static_cast<int>(X), static_cast<int>(Y), 3);
  }
}

}  // namespace

void CImgViewerCtrl::DrawVariableStars(uint32_t* output, int outWidth, int outHeight, int outCentreX,
                                       int outCentreY) {
  if (!m_pOwner || !output) return;
  std::vector<std::array<double, 2>> stars;
  // A false result means there is nothing to mark. The host is asked before the geometry and
  // canvas are set up.
  if (!m_pOwner->GetHost().GetVariableStarPositions(&stars)) return;
  const OverlayGeometry g = MakeOverlayGeometry(*m_pOwner, outCentreX, outCentreY);
  PixelCanvas canvas(output, outWidth, outHeight);
  DrawDoubleBoxes(g, canvas, kVariableStarColor, stars);
}

void CImgViewerCtrl::DrawStandardStars(uint32_t* output, int outWidth, int outHeight, int outCentreX,
                                       int outCentreY) {
  if (!m_pOwner || !output) return;
  std::vector<std::array<double, 2>> stars;
  if (!m_pOwner->GetHost().GetStandardStarPositions(&stars)) return;
  const OverlayGeometry g = MakeOverlayGeometry(*m_pOwner, outCentreX, outCentreY);
  PixelCanvas canvas(output, outWidth, outHeight);
  DrawDoubleBoxes(g, canvas, kStandardStarColor, stars);
}

void CImgViewerCtrl::DrawExtractedSources(uint32_t* output, int outWidth, int outHeight, int outCentreX,
                                          int outCentreY) {
  if (!m_pOwner || !output || !m_pOwner->IsShowExtractedSources()) return;
  // The star list lives in the extraction window, so without that window there is nothing to draw
  // even when the switch is on.
  const CStarExtractionDlg* extraction = m_pOwner->GetDlgStarExtraction();
  if (!extraction) return;
  const OverlayGeometry g = MakeOverlayGeometry(*m_pOwner, outCentreX, outCentreY);
  PixelCanvas canvas(output, outWidth, outHeight);
  for (const EXTRACTED_STAR& star : extraction->GetStars()) {
    // Tested on the image position, since ToOutput mixes in orientation, zoom and centre, and its
    // result can no longer be compared with the image size.
    if (!g.Inside(star.x, star.y)) continue;
    double X = 0, Y = 0;
    g.ToOutput(star.x, star.y, &X, &Y);
    canvas.PutBox(kExtractedSourceColor, static_cast<int>(X), static_cast<int>(Y), 3);
  }
}

void CImgViewerCtrl::DrawCrosshair(uint32_t* output, int outWidth, int outHeight, int outCentreX, int outCentreY) {
  if (!m_pOwner || !output) return;
  const CImgViewerDlg& dlg = *m_pOwner;
  // Both conditions are needed: with the switch on but no image handed over, the crosshair is
  // still drawn.
  if (dlg.IsUseExternalImage() && dlg.GetExternalImage()) return;
  // Filled by the first source that answers. An edit position is used whatever the crosshair
  // switches say. Otherwise both switches must be on and a position must be set.
  double x = 0, y = 0;
  // The position an observation editor edits takes the crosshair's place.
  if (!dlg.GetHost().GetObservationEditPosition(&x, &y) &&
      (!dlg.IsShowCrosshair() || !dlg.IsCentroidCrosshairs() || !dlg.GetCrosshairPosition(&x, &y))) {
    return;
  }
  const OverlayGeometry g = MakeOverlayGeometry(dlg, outCentreX, outCentreY);
  // The centre is converted once and the arms are added afterwards in display axes, which keeps
  // the cross upright in every orientation. OverlayGeometry::ToOutput cannot be used for the ends,
  // because it would apply the orientation a second time.
  dlg.ImageToDisplay(x, y);
  auto toOutput = [&](double dx, double dy, double* X, double* Y) {
    *X = (g.ox / g.s + (dx - g.cx)) * g.s;
    *Y = (g.oy / g.s + (dy - g.cy)) * g.s;
  };
  PixelCanvas canvas(output, outWidth, outHeight);
  double x1, y1, x2, y2;
  // With the point at the display centre, g.oy = 300 and a scale of 2, this line runs from 288 to
  // 312.
  toOutput(x, y - kCrosshairArm, &x1, &y1);
  toOutput(x, y + kCrosshairArm, &x2, &y2);
  canvas.PutLine(kCrosshairColor, x1, y1, x2, y2);
  toOutput(x - kCrosshairArm, y, &x1, &y1);
  toOutput(x + kCrosshairArm, y, &x2, &y2);
  canvas.PutLine(kCrosshairColor, x1, y1, x2, y2);
}

void CImgViewerCtrl::DrawCatalogStars(uint32_t* output, int outWidth, int outHeight, int outCentreX,
                                      int outCentreY) {
  if (!m_pOwner || !output) return;
  const CImgViewerDlg& dlg = *m_pOwner;
  StarOptions options;
  options.catalog = dlg.IsShowCatalogStars();
  options.photometry = dlg.IsShowPhotometryStars();
  options.comp = dlg.IsShowActiveCompStars();
  if (!options.catalog && !options.photometry && !options.comp) return;
  // Everything the workers need is taken here on the main thread: they never ask it for anything
  // while it waits for them.
  const OverlayGeometry g = MakeOverlayGeometry(dlg, outCentreX, outCentreY);
  // Holds a copy of the star and its finished pixel position, so that the workers read neither the
  // dialog nor its star list.
  struct PlacedStar {
    VIEWER_STAR star;
    int X, Y;
  };
  std::vector<PlacedStar> placed;
  for (const VIEWER_STAR& star : dlg.GetCatalogStars()) {
    if (!g.Inside(star.x, star.y)) continue;
    double X = 0, Y = 0;
    g.ToOutput(star.x, star.y, &X, &Y);
    placed.push_back({star, static_cast<int>(X), static_cast<int>(Y)});
  }
  const double zoom = dlg.GetZoom();
  const int workers = ViewerStarWorkerCount();
  // Each worker owns every workers-th row of the bitmap, so marks that overlap land in star order.
  platform::DispatchGroup group;
  for (int k = 0; k < workers; ++k) {
    // placed and options are captured by reference, so they must stay alive and unchanged until
    // Wait returns. k is captured by value because the loop changes it while earlier workers may
    // still be running.
    group.Async([&placed, &options, output, outWidth, outHeight, k, workers, zoom] {
      PixelCanvas canvas(output, outWidth, outHeight, k, workers);
      // Every worker goes through the whole list, because a mark several rows high crosses rows of
      // different workers; the canvas built with k and workers limits what each one writes.
      for (const PlacedStar& p : placed) DrawOneViewerStar(canvas, p.star, options, p.X, p.Y, zoom);
    });
  }
  // Must come before the function ends: the workers use its locals and write into the caller's
  // bitmap.
  group.Wait();
}

// Works out, for each known object, where it was at the first, the shown and the last image, and
// stores the result in output pixels. The marks therefore hold for one zoom, centre, orientation
// and shown frame and have to be rebuilt when any of these changes. The old list is cleared first,
// so an early return leaves no stale marks.
void CImgViewerCtrl::BuildKnownObjectMarks(int outCentreX, int outCentreY) {
  m_knownMarks.clear();
  if (!m_pOwner) return;
  CImgViewerDlg& dlg = *m_pOwner;
  ViewerHost& host = dlg.GetHost();
  CImgData* first = host.GetImage(0);
  const int count = host.GetImageCount();
  CImgData* last = host.GetImage(count - 1);
  std::vector<OBJ_KNOWN> objects;
  if (!first || !last || !host.GetKnownObjects(&objects)) return;
  bool plain = false;
  CImgData* shown = nullptr;
  // Marks are made for a plain frame alone; a stack or an outside image has no single observation
  // time to predict for. The call also brings the display levels up to date.
  if (!dlg.GetDisplayedPixels(false, &plain, &shown) || !plain || !shown) return;
  const MID_EXPOSURE_RULE rule = host.GetMidExposureRule();
  const double e1 = first->GetExposure(), e2 = last->GetExposure();
  double tc = 0, tf = 0, tl = 0, tm = 0;
  // Giving the same time twice yields the mid time of that one image. The fourth call, with the
  // first and last times, yields the mid time of the whole set, which is the moment object.x and
  // object.y belong to.
  MidTimeOfPair(rule, &tc, shown->GetObsTime(), shown->GetObsTime(), e1, e2);
  MidTimeOfPair(rule, &tf, first->GetObsTime(), first->GetObsTime(), e1, e2);
  MidTimeOfPair(rule, &tl, last->GetObsTime(), last->GetObsTime(), e1, e2);
  MidTimeOfPair(rule, &tm, first->GetObsTime(), last->GetObsTime(), e1, e2);
  const OverlayGeometry g = MakeOverlayGeometry(dlg, outCentreX, outCentreY);
  for (const OBJ_KNOWN& object : objects) {
    if (object.flags & (kObjKnownFilteredOut | kObjKnownUserToggled)) continue;
    double sx = 0, sy = 0;
    // The rates are times per pixel, since the time difference is divided by them below. With a
    // difference of -0.02 and a rate of 0.004 the object lies 5 pixels before its mid position
    // along that axis.
    first->MotionToPixelRates(object.speed, object.pa, &sx, &sy);
    // A zero rate would put the object at infinity: no motion along that axis.
    auto along = [](double base, double dt, double rate) { return rate != 0 ? base + dt / rate : base; };
    const double startX = along(object.x, tf - tm, sx), startY = along(object.y, tf - tm, sy);
    const double endX = along(object.x, tl - tm, sx), endY = along(object.y, tl - tm, sy);
    const double predX = along(object.x, tc - tm, sx), predY = along(object.y, tc - tm, sy);
    // One end of the track inside the image is enough. An object whose two ends both lie outside
    // is dropped, even if its path crosses the picture; the predicted point is not tested.
    if (!g.Inside(startX, startY) && !g.Inside(endX, endY)) continue;
    KNOWN_OBJECT_MARK mark{};
    const std::string label = KnownObjectLabel(object);
    // Copies at most one byte less than the array holds. The mark was zeroed above, so a longer
    // label is cut and still ends in a terminator.
    std::strncpy(mark.name, label.c_str(), sizeof mark.name - 1);
    mark.magnitude = object.mag;
    mark.distance = object.distance;
    mark.speed = object.speed;
    mark.positionAngle = object.pa;
    g.ToOutput(predX, predY, &mark.predictedX, &mark.predictedY);
    g.ToOutput(startX, startY, &mark.startX, &mark.startY);
    g.ToOutput(endX, endY, &mark.endX, &mark.endY);
    m_knownMarks.push_back(mark);
  }
}

// Display mode 2 hides the markers, and mode 1 shows a marker just while the selected frames are
// the ones it was set on: a marker set on frames 3 to 3 disappears when frame 4 is selected. With
// other modes a set marker is shown on every frame.
bool CImgViewerCtrl::IsMarkerShown(int which) const {
  if (!m_pOwner) return false;
  const USER_MARKER& marker = m_pOwner->GetMarker(which);
  if (!marker.set) return false;
  const int mode = m_pOwner->GetMarkerSettings().displayMode;
  if (mode == 2) return false;
  if (mode == 1) {
    int start = 0, end = 0;
    m_pOwner->GetFrameIndexes(&start, &end);
    return marker.firstImage == start && marker.lastImage == end;
  }
  return true;
}

// Needs an owner, which the caller has to check. On a false result vx and vy are left unwritten.
bool CImgViewerCtrl::MarkerViewPoint(double x, double y, double viewWidth, double viewHeight, double* vx,
                                     double* vy) const {
  int width = 0, height = 0, cx = 0, cy = 0;
  m_pOwner->GetImageSize(&width, &height);
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  m_pOwner->GetCenter(&cx, &cy);
  m_pOwner->ImageToDisplay(x, y);
  const double s = m_pOwner->GetZoom() / 32.0;
  // The bitmap may be stretched to the view, differently on each axis. With a bitmap 800 wide in a
  // view 400 wide kx is 0.5, so at scale 2 a point 10 display pixels right of the centre lands at
  // (200 + 10) * 2 * 0.5 = 210.
  const double kx = viewWidth / m_iMainWidth, ky = viewHeight / m_iMainHeight;
  *vx = ((m_iMainWidth / 2) / s + (x - cx)) * s * kx;
  *vy = ((m_iMainHeight / 2) / s + (y - cy)) * s * ky;
  return true;
}

void CImgViewerCtrl::DrawMarkers(double viewWidth, double viewHeight) const {
  cairo_t* cr = CurrentDrawContext();
  if (!m_pOwner || !cr) return;
  const SETTINGS_MARKER& settings = m_pOwner->GetMarkerSettings();
  const double s = m_pOwner->GetZoom() / 32.0;
  const double kx = viewWidth / m_iMainWidth, ky = viewHeight / m_iMainHeight;
  const double L = settings.lineWidth + 1, S = settings.size;
  // Marker 2 comes second and so covers marker 1 where they meet.
  for (int which : {1, 2}) {
    if (!IsMarkerShown(which)) continue;
    const USER_MARKER& marker = m_pOwner->GetMarker(which);
    double X = 0, Y = 0;
    if (!MarkerViewPoint(marker.x, marker.y, viewWidth, viewHeight, &X, &Y)) continue;
    const uint32_t color = which == 1 ? settings.color1 : settings.color2;
    const int shape = which == 1 ? settings.shape1 : settings.shape2;
    cairo_save(cr);
    SetBitmapWordSource(cr, color);
    cairo_set_line_width(cr, L);
    // Full width of the shape in bitmap pixels. The size is in image pixels and grows with the
    // zoom, the line width does not: with s = 2, S = 5 and L = 2 it is (10 + 2) * 2 + 1 = 25.
    const double d = (s * S + L) * 2 + 1;
    if (shape == 0) {
      cairo_save(cr);
      cairo_translate(cr, X, Y);
      cairo_scale(cr, d * kx / 2, d * ky / 2);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      // Restoring before the stroke keeps the path, which cairo has already transformed, but drops
      // the scaling. Stroked under it, the pen would be scaled along with the unit circle.
      cairo_restore(cr);
      cairo_stroke(cr);
    } else if (shape == 1) {
      cairo_rectangle(cr, X - d * kx / 2, Y - d * ky / 2, d * kx, d * ky);
      cairo_stroke(cr);
    } else if (shape == 2) {
      // 2 * e + 1 equals d, so the diamond's corners touch the middles of the sides of the square
      // that shape 1 would draw.
      const double e = s * S + L, hx = kx * (2 * e + 1) / 2, hy = ky * (2 * e + 1) / 2;
      cairo_move_to(cr, X, Y - hy);
      cairo_line_to(cr, X + hx, Y);
      cairo_line_to(cr, X, Y + hy);
      cairo_line_to(cr, X - hx, Y);
      cairo_close_path(cr);
      cairo_stroke(cr);
    } else if (shape == 3) {
      // Two ticks, one above and one to the right, leave the marked point itself uncovered. With
      // kx = ky = 1, s = 2, S = 5 and L = 2 the width is 3, the gap 12 and the length 6 + 24 = 30,
      // so the upper tick runs from Y - 12 to Y - 42.
      const double w = (L + 1) * 0.5 * s * ky, w2 = w * kx / ky;
      cairo_set_line_width(cr, w);
      cairo_move_to(cr, X, Y - (S + 1) * s * ky);
      cairo_rel_line_to(cr, 0, -(2 * w + 12 * s * ky));
      cairo_stroke(cr);
      cairo_set_line_width(cr, w2);
      cairo_move_to(cr, X + (S + 1) * s * kx, Y);
      cairo_rel_line_to(cr, 2 * w2 + 12 * s * kx, 0);
      cairo_stroke(cr);
    }
    if (m_bFollowing) {
      // Set again because the shape may have left another width. The rectangle spans kx by ky,
      // which is one bitmap pixel in the view.
      cairo_set_line_width(cr, 1);
      cairo_rectangle(cr, X - kx / 2, Y - ky / 2, kx, ky);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
}

void CImgViewerCtrl::DrawMarkerLine(double viewWidth, double viewHeight) const {
  cairo_t* cr = CurrentDrawContext();
  if (!m_pOwner || !cr) return;
  const USER_MARKER& a = m_pOwner->GetMarker(1);
  const USER_MARKER& b = m_pOwner->GetMarker(2);
  // Just the set flags count here; the marker display mode checked by IsMarkerShown has no say in
  // the line.
  if (!a.set || !b.set) return;
  const SETTINGS_MARKER& settings = m_pOwner->GetMarkerSettings();
  // The marker window's prediction while it is open.
  CMarkerDlg* markerDlg = m_pOwner->GetDlgMarker();
  const double hours = markerDlg ? markerDlg->GetPredictionHours() : 0;
  const bool predicting = hours >= 1e-6;
  const bool sameFrames = a.firstImage == b.firstImage && a.lastImage == b.lastImage;
  // A running prediction overrides the line mode. Without one, mode 2 hides the line and mode 1
  // draws it just when both markers were set on the same frames.
  if (!predicting && (settings.lineMode == 2 || (settings.lineMode == 1 && !sameFrames))) return;
  const double s = m_pOwner->GetZoom() / 32.0;
  const double kx = viewWidth / m_iMainWidth, ky = viewHeight / m_iMainHeight;
  int cx = 0, cy = 0;
  m_pOwner->GetCenter(&cx, &cy);
  // Same mapping as MarkerViewPoint but without the bounds test, so the line can run to a
  // predicted point outside the image.
  auto toView = [&](double x, double y, double* vx, double* vy) {
    m_pOwner->ImageToDisplay(x, y);
    *vx = ((m_iMainWidth / 2) / s + (x - cx)) * s * kx;
    *vy = ((m_iMainHeight / 2) / s + (y - cy)) * s * ky;
  };
  double endX = b.x, endY = b.y;
  // The pointer needs no test of its own: without the marker window hours is 0 and this branch is
  // not taken. The line then ends at the predicted position instead of at marker 2.
  if (hours > 1e-6) markerDlg->PredictPosition(a, b, &endX, &endY, hours);
  double x1, y1, x2, y2;
  toView(a.x, a.y, &x1, &y1);
  toView(endX, endY, &x2, &y2);
  if (x1 == x2 && y1 == y2) return;
  cairo_save(cr);
  SetBitmapWordSource(cr, settings.lineColor);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The observation overlay's entries and its two top panels.
#include "viewer/obs_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "calculators/calc_comet_dlg.h"
#include "core/message_box.h"
#include "core/mid_exposure.h"
#include "core/sky_motion.h"
#include "core/solar_position.h"
#include "core/sun_moon.h"
#include "core/time_utils.h"
#include "image/img_data.h"
#include "ui/cdc_text.h"
#include "ui/draw_context.h"
#include "viewer/viewer_host.h"

namespace {

// Turns observation, object, observer and orientation data into text panels, a compass and a Sun
// arrow, painted mostly in white on black boxes over the image view. SetObjectData and
// AddObservation fill the state; Draw reads it, has the text and layout methods produce strings
// and coordinates, and passes those to the drawing helpers. The compass must be laid out before
// the Sun arrow, since the arrow's box is stacked below the compass box at the left edge. The
// object data feeds the object panel and also decides which sky position the Sun arrow refers to.
// Two free functions at the end format exposure times and compute a dataset's mid time.
constexpr int kTextInset = 7;

// Appends a line when its switch is on.
void AddLine(std::string& text, uint8_t on, const char* label, const char* value) {
  if (on == 0) return;
  // The break goes in front of a line, so the text neither starts nor ends with an empty line,
  // whichever switches are on.
  if (!text.empty()) text += "\r\n";
  text += label;
  text += value;
}

// Length in points of each compass arm, from the centre to the tip.
constexpr double kCompassArrow = 42;

// The measured size of a text in the context's font, truncated to whole points.
void MeasureOverlayText(const std::string& text, const tagHDC& hdc, long* w, long* h) {
  double tw = 0, th = 0;
  MeasureText(text, hdc.attributes->font, &tw, &th);
  *w = static_cast<long>(tw);
  *h = static_cast<long>(th);
}

// A filled, framed box with the text inside the inset.
void DrawOverlayBox(const std::string& text, long left, long top, long right, long bottom, const tagHDC& hdc) {
  FillRect(left, top, right, bottom, true, hdc);
  double rect[4];
  SetRect(rect, left + kTextInset, top + kTextInset, right - kTextInset, bottom - kTextInset);
  DrawText(text.c_str(), -1, rect, 0, hdc);
}

// Where a panel of the text goes: at the top left or right, or at the bottom left.
enum class PanelCorner { kTopLeft, kTopRight, kBottomLeft };

// The box is the text grown by the inset on both sides: a 100 x 30 text gets 114 x 44, and at the
// top right of an 800-point wide view it spans x 686 to 800. An empty text draws nothing, which is
// how the panel methods switch a panel off.
void DrawPanel(const std::string& text, PanelCorner corner, int width, int height, const tagHDC& hdc) {
  if (text.empty()) return;
  long w = 0, h = 0;
  MeasureOverlayText(text, hdc, &w, &h);
  switch (corner) {
    case PanelCorner::kTopLeft:
      DrawOverlayBox(text, 0, 0, w + 2 * kTextInset, h + 2 * kTextInset, hdc);
      break;
    case PanelCorner::kTopRight:
      DrawOverlayBox(text, width - w - 2 * kTextInset, 0, width, h + 2 * kTextInset, hdc);
      break;
    case PanelCorner::kBottomLeft:
      DrawOverlayBox(text, 0, height - h - 2 * kTextInset, w + 2 * kTextInset, height, hdc);
      break;
  }
}

// For values from zero up, halves go up: 41.4 becomes 41 and 41.5 becomes 42.
double RoundedPoint(double v) { return std::trunc(v + 0.5); }

void DrawCompass(const OBS_COMPASS_LAYOUT& c, int width, int height, const SETTINGS_IMG_OVERLAY& settings,
                 const tagHDC& hdc) {
  // Without an orientation the placeholder takes the place the compass would have: bottom middle
  // for position 1, otherwise left middle.
  if (!c.available) {
    const std::string text = "---";
    long tw = 0, th = 0;
    MeasureOverlayText(text, hdc, &tw, &th);
    if (settings.compassPosition == 1) {
      DrawOverlayBox(text, width / 2 - 7 - tw / 2, height - 14 - th, width / 2 + 7 + tw / 2, height, hdc);
    } else {
      DrawOverlayBox(text, 0, height / 2 - 7 - th / 2, tw + 14, height / 2 + 7 + th / 2, hdc);
    }
    return;
  }
  FillRect(c.box[0], c.box[1], c.box[2], c.box[3], true, hdc);
  const DCColor white{1, 1, 1, 1};
  DrawLine(white, c.cx, c.cy, c.nx, c.ny, hdc);
  DrawLine(white, c.cx, c.cy, c.ex, c.ey, hdc);
  const struct {
    const char* label;
    double x, y;
  } labels[] = {{"N", c.nx, c.ny}, {"E", c.ex, c.ey}};
  for (const auto& l : labels) {
    long w = 0, h = 0;
    MeasureOverlayText(l.label, hdc, &w, &h);
    double rect[4];
    // Centres the label on the arrow tip. The 2 extra points make up for truncation: a 9.7-point
    // text measures 9 and its half is 4, so the rectangle would be only 8 wide without them and is
    // 10 with them.
    SetRect(rect, static_cast<long>(l.x - w / 2), static_cast<long>(l.y - h / 2), static_cast<long>(l.x + w / 2 + 2),
            static_cast<long>(l.y + h / 2 + 2));
    DrawText(l.label, -1, rect, 0, hdc);
  }
}

// The Sun arrow: white and 1 point wide, or blue and 2 points wide while PsAng or PsAMV is set.
void DrawSunArrow(const OBS_SUN_ARROW_LAYOUT& a, bool extraArrows, const tagHDC& hdc) {
  FillRect(a.box[0], a.box[1], a.box[2], a.box[3], true, hdc);
  double rect[4];
  SetRect(rect, a.box[0] + kTextInset, a.box[1] + kTextInset, a.box[2] - kTextInset, a.box[3] - kTextInset);
  DrawText(a.text.c_str(), -1, rect, 0, hdc);
  // The box and its text are drawn in either case; an unavailable layout has no arrow points to
  // draw.
  if (!a.available) return;
  cairo_t* cr = CurrentDrawContext();
  if (!cr) return;
  // The save and restore pair keeps the arrow's colour and line width from affecting what is drawn
  // afterwards on the same context.
  cairo_save(cr);
  if (extraArrows) {
    cairo_set_source_rgba(cr, 0, 158 / 255.0, 220 / 255.0, 1);
    cairo_set_line_width(cr, 2);
  } else {
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 1);
  }
  cairo_move_to(cr, a.tailX, a.tailY);
  cairo_line_to(cr, a.tipX, a.tipY);
  // Each barb starts again at the tip, so a single stroke paints the shaft and both barbs.
  for (const auto& barb : a.barbs) {
    cairo_move_to(cr, a.tipX, a.tipY);
    cairo_line_to(cr, barb[0], barb[1]);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

ObsOverlay::ObsOverlay(ViewerHost* host) : m_pHost(host) {}

ObsOverlay::~ObsOverlay() { Reset(); }

// The cached Sun position does not record which time it belongs to, so it has to be dropped here
// for a new first image to get its own. The orientation and the observer data survive a reset.
void ObsOverlay::Reset() {
  m_entries.clear();
  m_bShowObjectInfo = false;
  m_bObjectDataValid = false;
  m_bSunPositionCached = false;
}

namespace {

// The calendar date and hour of a Unix time.
void CalendarOfTime(double t, int* year, int* month, int* day, double* hour) {
  // The day comes back with its fraction, which is split into day and hour: 12.75 gives day 12 and
  // hour 18.
  double jd = 0, fractionalDay = 0;
  UnixTimeToJD(&jd, t);
  JDToCalendarDay(year, month, &fractionalDay, jd);
  *day = static_cast<int>(fractionalDay);
  *hour = (fractionalDay - *day) * 24.0;
}

}  // namespace

void ObsOverlay::SetObjectData(double ra, double dec, double phase, double altitude, double azimuth,
                               double earthDistance, double sunDistance, double pabl, double pabb, double speed,
                               double pa, double /*unused*/, double psAng, double psAMV) {
  // The first image's time dates the Earth-Sun distance, so without that image nothing is stored
  // and earlier object data stays as it was.
  CImgData* first = m_pHost ? m_pHost->GetImage(0) : nullptr;
  if (!first) return;
  int year = 0, month = 0, day = 0;
  double hour = 0, R = 0, theta = 0;
  CalendarOfTime(first->GetObsTime(), &year, &month, &day, &hour);
  SunPositionSPA(year, month, day, &R, &theta, nullptr, hour, nullptr);
  // Law of cosines in the triangle Earth, Sun, object, with R the Earth-Sun distance; c is the
  // cosine of the angle at the Earth. With all three distances 1, c = (1 + 1 - 1) / 2 = 0.5 and
  // the elongation is 60 degrees. earthDistance must not be zero, as it is a divisor.
  const double c = (earthDistance * earthDistance + R * R - sunDistance * sunDistance) / (2 * R * earthDistance);
  // When the three bodies are in line, rounding can push c just past 1 or -1, where acos would
  // return NaN; the ends are therefore set directly. Distances 0.5 from Earth, 1 from the Sun and
  // R = 1.5 give c = 1, elongation 0.
  if (c >= 1) {
    m_dElongation = 0;
  } else if (c <= -1) {
    m_dElongation = 180;
  } else {
    m_dElongation = std::acos(c) * 180.0 / M_PI;
  }
  m_dObjectRA = ra;
  m_dObjectDec = dec;
  m_dPhase = phase;
  m_dAltitude = altitude;
  m_dAzimuth = azimuth;
  m_dEarthDistance = earthDistance;
  m_dSunDistance = sunDistance;
  m_dPABL = pabl;
  m_dPABB = pabb;
  m_dSpeed = speed;
  m_dPA = pa;
  m_dPsAng = psAng;
  m_dPsAMV = psAMV;
  m_bObjectDataValid = true;
  m_pHost->OnObjectDataApplied(altitude, earthDistance, sunDistance);
}

std::string ObsOverlay::ObjectPanelText(const SETTINGS_IMG_OVERLAY& s) const {
  // A placeholder instead of an empty text: Draw boxes this panel whether or not there is data.
  if (!m_bObjectDataValid) return "---";
  std::string text;
  char line[2][64];
  // Appends both buffered lines under one flag. The two buffers are reused for every pair, so they
  // must be filled right before each call; the labels are already part of the formatted lines.
  const auto pair = [&](int bit) {
    if (!IsObjectInfoFlagSet(s, bit)) return;
    for (const char* l : line) AddLine(text, 1, "", l);
  };
  std::snprintf(line[0], sizeof line[0], "Elong: %.1f deg", m_dElongation);
  std::snprintf(line[1], sizeof line[1], "Phase: %.1f deg", m_dPhase);
  pair(kObjectInfoElongPhase);
  std::snprintf(line[0], sizeof line[0], "  Alt: %.1f deg", m_dAltitude);
  std::snprintf(line[1], sizeof line[1], "   Az: %.1f deg", m_dAzimuth);
  pair(kObjectInfoAltAz);
  std::snprintf(line[0], sizeof line[0], "Earth: %.3f AU", m_dEarthDistance);
  std::snprintf(line[1], sizeof line[1], "  Sun: %.3f AU", m_dSunDistance);
  pair(kObjectInfoDistance);
  std::snprintf(line[0], sizeof line[0], " PABL: %.1f deg", m_dPABL);
  std::snprintf(line[1], sizeof line[1], " PABB: %.1f deg", m_dPABB);
  pair(kObjectInfoPABLPABB);
  std::snprintf(line[0], sizeof line[0], "Speed: %.2f\"/min", m_dSpeed);
  std::snprintf(line[1], sizeof line[1], "   PA: %.1f deg", m_dPA);
  pair(kObjectInfoSpeedPA);
  // Both values at zero count as not supplied, and the pair is left out even with its flag on.
  // Draw uses the same test to choose the arrow's style.
  if (m_dPsAng != 0 || m_dPsAMV != 0) {
    std::snprintf(line[0], sizeof line[0], "PsAng: %.1f deg", m_dPsAng);
    std::snprintf(line[1], sizeof line[1], "PsAMV: %.1f deg", m_dPsAMV);
    pair(kObjectInfoPsAng);
  }
  // The comet calculator's result while its window is open and shows it; no switch of its own.
  const CCalcCometDlg* calc = m_pHost ? m_pHost->GetDlgCalcComet() : nullptr;
  std::string afrho;
  if (calc != nullptr && calc->GetOverlayText(&afrho)) {
    AddLine(text, 1, "", afrho.c_str());
    AddLine(text, 1, "", "  (at 10,000 km)");
  }
  return text;
}

// Computed once for the first image's time and then served from the cache, since every Draw with
// the arrow on asks for it. On false the outputs are untouched.
bool ObsOverlay::SunPosition(double* ra, double* dec) const {
  CImgData* first = m_pHost ? m_pHost->GetImage(0) : nullptr;
  if (!first) return false;
  if (!m_bSunPositionCached) {
    int year = 0, month = 0, day = 0;
    double hour = 0;
    CalendarOfTime(first->GetObsTime(), &year, &month, &day, &hour);
    SunRADec(year, month, day, nullptr, &m_dSunRA, &m_dSunDec, hour);
    m_bSunPositionCached = true;
  }
  *ra = m_dSunRA;
  *dec = m_dSunDec;
  return true;
}

OBS_SUN_ARROW_LAYOUT ObsOverlay::LayoutSunArrow(int /*width*/, int height, long b, const DCFontFace& font) const {
  OBS_SUN_ARROW_LAYOUT a;
  double sunRa = 0, sunDec = 0;
  const OBS_OVERLAY_ORIENTATION& o = m_orientation;
  CImgData* first = m_pHost ? m_pHost->GetImage(0) : nullptr;
  double tw = 0, th = 0;
  if (!o.available || !first || !SunPosition(&sunRa, &sunDec)) {
    a.text = "---";
    MeasureText(a.text, font, &tw, &th);
    const long w = static_cast<long>(tw), h = static_cast<long>(th);
    if (b == -1) {
      a.box[1] = height / 2 - (7 + h / 2);
      a.box[3] = height / 2 + 7 + h / 2;
    } else {
      a.box[1] = b + 5;
      a.box[3] = b + 19 + h;
    }
    a.box[2] = w + 14;
    return a;
  }
  a.available = true;
  // The arrow refers to the object once its data is set, otherwise to the image centre. With
  // neither, the target of the previous layout remains in use.
  if (m_bObjectDataValid) {
    m_dTargetRA = m_dObjectRA;
    m_dTargetDec = m_dObjectDec;
  } else if (first->HasWCS()) {
    first->GetCenterRaDec(&m_dTargetRA, &m_dTargetDec);
  }
  // The direction at the target pointing away from the Sun: the opposite of the Sun's direction.
  double pa = 0;
  PositionAngle(&pa, sunRa, sunDec, m_dTargetRA, m_dTargetDec);
  pa = std::fmod(pa + 180.0, 360.0);
  char text[32];
  std::snprintf(text, sizeof text, "Sol: %i deg", static_cast<int>(std::trunc(pa + 0.5)));
  a.text = text;
  MeasureText(a.text, font, &tw, &th);
  // At least 50 points each way, so that the arrow has room below the one-line text.
  const long cw = std::max(static_cast<long>(tw), 50L), ch = std::max(static_cast<long>(th), 50L);
  // A b of -1 centres the box on half the height. Otherwise it starts 5 points under the compass
  // box: b = 448 with ch = 50 gives 453 to 517, the same 64 points of height as the centred box.
  if (b == -1) {
    a.box[1] = height / 2 - (7 + ch / 2);
    a.box[3] = height / 2 + 7 + ch / 2;
  } else {
    a.box[1] = b + 5;
    a.box[3] = b + 19 + ch;
  }
  a.box[2] = cw + 14;
  // Converts the position angle into a screen angle, clockwise from up. A mirrored image reverses
  // the sense in which position angles run. Adding 720 keeps fmod's argument positive: north at 10
  // degrees and pa = 70 give 660, hence 300, or 80 when mirrored.
  const double degrees = std::fmod(o.northAngle * 180.0 / M_PI + (o.mirrored ? pa : -pa) + 720.0, 360.0);
  a.angle = degrees;
  const double theta = degrees * M_PI / 180.0;
  // The arrow gets the space under the text. A 14-point text in a 64-point box puts yT 28 below
  // the box's top, the centre 43 below it, and r at (64 - 28) / 2 - 2 = 16.
  const double yT = a.box[1] + static_cast<long>(th) + 14;
  const double cx = (a.box[0] + a.box[2]) / 2;
  const double cy = static_cast<int>((yT + a.box[3]) / 2 - 3);
  const double r = (a.box[3] - yT) / 2 - 2;
  a.tipX = cx + r * std::sin(theta);
  a.tipY = cy - r * std::cos(theta);
  // The view's flips mirror the tip about the arrow's centre, while a.angle keeps the unflipped
  // value. The tail is derived afterwards, as the point opposite the final tip.
  if (o.flipHorizontal) a.tipX = 2 * cx - a.tipX;
  if (o.flipVertical) a.tipY = 2 * cy - a.tipY;
  a.tailX = 2 * cx - a.tipX;
  a.tailY = 2 * cy - a.tipY;
  const double c = std::cos(theta), sn = std::sin(theta);
  // Barb ends relative to the tip, 6 points sideways and 5 back, rotated by theta. For an arrow
  // pointing up (theta 0) they are (6, 5) and (-6, 5), with y growing downward. The flips change
  // the signs to match the mirrored tip.
  const double offsets[2][2] = {{6 * c - 5 * sn, 6 * sn + 5 * c}, {-6 * c - 5 * sn, -6 * sn + 5 * c}};
  for (int k = 0; k < 2; ++k) {
    a.barbs[k][0] = a.tipX + (o.flipHorizontal ? -offsets[k][0] : offsets[k][0]);
    a.barbs[k][1] = a.tipY + (o.flipVertical ? -offsets[k][1] : offsets[k][1]);
  }
  return a;
}

// Takes ownership and ignores null. The order of adding matters, because blinking picks entries by
// position.
void ObsOverlay::AddObservation(std::unique_ptr<OBS_OVERLAY_ENTRY> entry) {
  if (entry) m_entries.push_back(std::move(entry));
}

const OBS_OVERLAY_ENTRY* ObsOverlay::GetObservation(int index) const {
  if (index < 0 || index >= GetObservationCount()) return nullptr;
  return m_entries[static_cast<size_t>(index)].get();
}

// The pair -1, -1 means no blinking and yields the latest entry. While blinking, an entry is shown
// only if there are as many entries as blink frames, so that frame i belongs to entry i; 3 entries
// with 4 frames show none.
const OBS_OVERLAY_ENTRY* ObsOverlay::ShownObservation(int blinkCount, int blinkIndex) const {
  if (blinkCount == -1 && blinkIndex == -1) return m_entries.empty() ? nullptr : m_entries.back().get();
  if (blinkCount < 0 || blinkIndex < 0 || GetObservationCount() != blinkCount) return nullptr;
  return GetObservation(blinkIndex);
}

std::string ObsOverlay::TrackPanelText(const SETTINGS_IMG_OVERLAY& s) const {
  std::string text;
  if (!m_bShowObjectInfo || s.overlayTrack == 0) return text;
  AddLine(text, s.trackPermID, "PermID: ", m_objectInfo.permID);
  AddLine(text, s.trackProvID, "ProvID: ", m_objectInfo.provID);
  AddLine(text, s.trackTrkSub, "TrkSub: ", m_objectInfo.trkSub);
  AddLine(text, s.trackSpeed, " Speed: ", m_objectInfo.motion);
  AddLine(text, s.trackPA, "    PA: ", m_objectInfo.positionAngle);
  return text;
}

std::string ObsOverlay::ObservationPanelText(const SETTINGS_IMG_OVERLAY& s, int blinkCount, int blinkIndex) const {
  std::string text;
  if (!m_bShowObjectInfo || s.overlayObservation == 0) return text;
  const OBS_OVERLAY_ENTRY* entry = ShownObservation(blinkCount, blinkIndex);
  if (entry == nullptr) return text;
  AddLine(text, s.observationDate, "Date: ", entry->date);
  AddLine(text, s.observationRA, "  RA: ", entry->ra);
  AddLine(text, s.observationDec, " Dec: ", entry->dec);
  // An observation without a magnitude has no magnitude line.
  AddLine(text, entry->magnitude[0] != '\0' ? s.observationMagnitude : 0, " Mag: ", entry->magnitude);
  AddLine(text, s.observationExposure, " Exp: ", entry->exposure);
  return text;
}

std::string ObsOverlay::ObserverPanelText(const SETTINGS_IMG_OVERLAY& s) const {
  std::string text;
  const OBS_OVERLAY_OBSERVER& o = m_observer;
  // The dashes stay when the plate scale is zero or nearly so, as the field size depends on it.
  char fov[64] = "-----";
  if (o.arcsecPerPixel > 1e-5) std::snprintf(fov, sizeof fov, "%.1f x %.1f arcmin", o.fieldWidth, o.fieldHeight);
  AddLine(text, s.observerObserver, "Obs: ", o.observer);
  AddLine(text, s.observerMeasurer, "Msr: ", o.measurer);
  AddLine(text, s.observerStationCode, "Stn: ", o.stationCode);
  AddLine(text, s.observerTelescope, "Tel: ", o.telescope);
  AddLine(text, s.observerPlateScale, "PSc: ", o.plateScale);
  AddLine(text, s.observerFOVCurrent, "FOV: ", fov);
  AddLine(text, s.observerFOVCamera, "Cam: ", o.camera);
  AddLine(text, s.observerImgOrientation, "Img: ", o.orientation);
  return text;
}

OBS_COMPASS_LAYOUT ObsOverlay::LayoutCompass(int width, int height, const SETTINGS_IMG_OVERLAY& settings,
                                             const DCFontFace& font) const {
  OBS_COMPASS_LAYOUT c;
  const OBS_OVERLAY_ORIENTATION& o = m_orientation;
  if (!o.available) return c;
  c.available = true;
  const bool bottomMiddle = settings.compassPosition == 1;
  c.cx = width / 2;
  c.cy = height / 2;
  const double a = o.northAngle;
  // East is a quarter turn counter-clockwise from north, so with north up it points left; in a
  // mirrored image it points right.
  const double e = o.mirrored ? a + M_PI / 2 : a - M_PI / 2;
  c.nx = c.cx + kCompassArrow * std::sin(a);
  c.ny = c.cy - kCompassArrow * std::cos(a);
  c.ex = c.cx + kCompassArrow * std::sin(e);
  c.ey = c.cy - kCompassArrow * std::cos(e);
  // Flips mirror the tips about the centre and must come before the figure is moved, while the
  // centre and tips still belong together.
  if (o.flipHorizontal) {
    c.nx = 2 * c.cx - c.nx;
    c.ex = 2 * c.cx - c.ex;
  }
  if (o.flipVertical) {
    c.ny = 2 * c.cy - c.ny;
    c.ey = 2 * c.cy - c.ey;
  }
  double nw = 0, nh = 0, ew = 0, eh = 0;
  MeasureText("N", font, &nw, &nh);
  MeasureText("E", font, &ew, &eh);
  const long Nw = static_cast<long>(nw), Nh = static_cast<long>(nh), Ew = static_cast<long>(ew),
             Eh = static_cast<long>(eh);
  for (double* v : {&c.nx, &c.ny, &c.ex, &c.ey}) *v = RoundedPoint(*v);
  // The figure's horizontal middle goes to x = 50 (left middle) or the view's middle.
  const double minX = std::min({c.cx, c.nx, c.ex}), maxX = std::max({c.cx, c.nx, c.ex});
  const double dx = (bottomMiddle ? width / 2 : 50) - (minX + maxX) / 2;
  // The lowest label or tip touches the line L.
  const double L = bottomMiddle ? height - 6 : height / 2 + 44;
  // The smaller shift lets the lower of the two labels end on L. When both arms point up, that
  // shift would carry the centre below L, so the next line stops the centre at L.
  double dy = std::min(L - (c.ny + Nh / 2), L - (c.ey + Eh / 2));
  if (c.cy + dy > L) dy = L - c.cy;
  for (double* x : {&c.cx, &c.nx, &c.ex}) *x += dx;
  for (double* y : {&c.cy, &c.ny, &c.ey}) *y += dy;
  const long top = std::min(static_cast<long>(std::min(c.ny - Nh / 2, c.ey - Eh / 2)), static_cast<long>(c.cy));
  const long left = static_cast<long>(std::min({c.nx - Nw / 2, c.ex - Ew / 2, c.cx}));
  const long right = static_cast<long>(std::max({c.nx + Nw / 2, c.ex + Ew / 2, c.cx}));
  // This box reaches down to the view's edge. boxBottom is not set here, because the Sun arrow is
  // stacked only under a compass at the left.
  if (bottomMiddle) {
    c.box[0] = left - 5;
    c.box[1] = top - 5;
    c.box[2] = right + 5;
    c.box[3] = height;
    return c;
  }
  // mx brings the box's left edge to 0, and my centres the box on half the height. With height 800
  // and top 360, my = (400 - 360 - 45) / 2 = -2, so the box runs from 353 to 448.
  const long mx = 5 - left, my = (height / 2 - top - 45) / 2;
  c.box[0] = left - 5 + mx;
  c.box[1] = top - 5 + my;
  c.box[2] = right + 5 + mx;
  c.box[3] = height / 2 + 50 + my;
  // The figure takes the same shift as its box, or the arrows would leave it.
  for (double* x : {&c.cx, &c.nx, &c.ex}) *x += mx;
  for (double* y : {&c.cy, &c.ny, &c.ey}) *y += my;
  c.boxBottom = c.box[3];
  return c;
}

void ObsOverlay::Draw(int width, int height, int blinkCount, int blinkIndex, const SETTINGS_IMG_OVERLAY& settings,
                      const DCFontFace& font) const {
  tagHDC hdc;
  hdc.attributes = std::make_shared<DCTextAttributes>();
  hdc.attributes->font = font;
  hdc.attributes->foreground = DCColor{1, 1, 1, 1};
  hdc.textColor = DCColor{1, 1, 1, 1};
  hdc.bkColor = DCColor{0, 0, 0, 1};
  hdc.frameColor = DCColor{1, 1, 1, 1};
  if (settings.overlayObserver) DrawPanel(ObserverPanelText(settings), PanelCorner::kBottomLeft, width, height, hdc);
  // Stays -1 when the compass is off, which LayoutSunArrow reads as no box above it.
  long compassBottom = -1;
  if (settings.overlayCompass) {
    const OBS_COMPASS_LAYOUT compass = LayoutCompass(width, height, settings, font);
    DrawCompass(compass, width, height, settings, hdc);
    compassBottom = compass.boxBottom;
  }
  if (settings.sunVector) DrawSunArrow(LayoutSunArrow(width, height, compassBottom, font), m_dPsAng != 0 || m_dPsAMV != 0, hdc);
  if (IsObjectInfoFlagSet(settings, kObjectInfoPanel)) {
    const std::string text = ObjectPanelText(settings);
    long w = 0, h = 0;
    MeasureOverlayText(text, hdc, &w, &h);
    DrawOverlayBox(text, width - w - 14, height / 2 - (7 + h / 2), width, height / 2 + (7 + h / 2), hdc);
  }
  DrawPanel(TrackPanelText(settings), PanelCorner::kTopLeft, width, height, hdc);
  DrawPanel(ObservationPanelText(settings, blinkCount, blinkIndex), PanelCorner::kTopRight, width, height, hdc);
}

// The total picks the unit, while the single exposure stays in seconds: 3 exposures of 30 s give
// "1.500m (3x30s)". The limits belong to the larger unit, so 60 s reads 1.000m and 3600 s reads
// 1.000h.
std::string FormatTotalExposure(int count, double total, double exposure) {
  char text[64];
  if (total < 60) {
    std::snprintf(text, sizeof text, "%.3fs (%ix%.3gs)", total, count, exposure);
  } else if (total < 3600) {
    std::snprintf(text, sizeof text, "%.3fm (%ix%.3gs)", total / 60, count, exposure);
  } else {
    std::snprintf(text, sizeof text, "%.3fh (%ix%.3gs)", total / 3600, count, exposure);
  }
  return text;
}

bool BuildDatasetMidTimeList(const CImgData* first, const CImgData* last, const MID_EXPOSURE_RULE& rule,
                             std::vector<double>& list) {
  // Emptied before the checks, so a failed call leaves no old values behind; success leaves
  // exactly one Julian date.
  list.clear();
  if (first == nullptr && last == nullptr) {
    MessageBox("Error", "There must be at least one image loaded.", MessageBoxStyle::kCritical);
    return false;
  }
  if (first == nullptr || last == nullptr) {
    MessageBox("Error", "Reference image is NULL.", MessageBoxStyle::kCritical);
    return false;
  }
  double t = 0, jd = 0;
  MidTimeOfPair(rule, &t, first->GetObsTime(), last->GetObsTime(), first->GetExposure(), last->GetExposure());
  UnixTimeToJD(&jd, t);
  list.push_back(jd);
  return true;
}

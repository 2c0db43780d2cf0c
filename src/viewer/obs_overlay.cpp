// The observation overlay's entries and its two top panels.
#include "viewer/obs_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "ui/cdc_text.h"

namespace {

constexpr int kTextInset = 7;

// Appends a line when its switch is on.
void AddLine(std::string& text, uint8_t on, const char* label, const char* value) {
  if (on == 0) return;
  if (!text.empty()) text += "\r\n";
  text += label;
  text += value;
}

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

double RoundedPoint(double v) { return std::trunc(v + 0.5); }

void DrawCompass(const OBS_COMPASS_LAYOUT& c, int width, int height, const SETTINGS_IMG_OVERLAY& settings,
                 const tagHDC& hdc) {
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
    SetRect(rect, static_cast<long>(l.x - w / 2), static_cast<long>(l.y - h / 2), static_cast<long>(l.x + w / 2 + 2),
            static_cast<long>(l.y + h / 2 + 2));
    DrawText(l.label, -1, rect, 0, hdc);
  }
}

}  // namespace

ObsOverlay::ObsOverlay() = default;

ObsOverlay::~ObsOverlay() { Reset(); }

void ObsOverlay::Reset() {
  m_entries.clear();
  m_bShowObjectInfo = false;
}

void ObsOverlay::AddObservation(std::unique_ptr<OBS_OVERLAY_ENTRY> entry) {
  if (entry) m_entries.push_back(std::move(entry));
}

const OBS_OVERLAY_ENTRY* ObsOverlay::GetObservation(int index) const {
  if (index < 0 || index >= GetObservationCount()) return nullptr;
  return m_entries[static_cast<size_t>(index)].get();
}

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
  const double e = o.mirrored ? a + M_PI / 2 : a - M_PI / 2;
  c.nx = c.cx + kCompassArrow * std::sin(a);
  c.ny = c.cy - kCompassArrow * std::cos(a);
  c.ex = c.cx + kCompassArrow * std::sin(e);
  c.ey = c.cy - kCompassArrow * std::cos(e);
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
  double dy = std::min(L - (c.ny + Nh / 2), L - (c.ey + Eh / 2));
  if (c.cy + dy > L) dy = L - c.cy;
  for (double* x : {&c.cx, &c.nx, &c.ex}) *x += dx;
  for (double* y : {&c.cy, &c.ny, &c.ey}) *y += dy;
  const long top = std::min(static_cast<long>(std::min(c.ny - Nh / 2, c.ey - Eh / 2)), static_cast<long>(c.cy));
  const long left = static_cast<long>(std::min({c.nx - Nw / 2, c.ex - Ew / 2, c.cx}));
  const long right = static_cast<long>(std::max({c.nx + Nw / 2, c.ex + Ew / 2, c.cx}));
  if (bottomMiddle) {
    c.box[0] = left - 5;
    c.box[1] = top - 5;
    c.box[2] = right + 5;
    c.box[3] = height;
    return c;
  }
  const long mx = 5 - left, my = (height / 2 - top - 45) / 2;
  c.box[0] = left - 5 + mx;
  c.box[1] = top - 5 + my;
  c.box[2] = right + 5 + mx;
  c.box[3] = height / 2 + 50 + my;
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
  if (settings.overlayCompass) DrawCompass(LayoutCompass(width, height, settings, font), width, height, settings, hdc);
  DrawPanel(TrackPanelText(settings), PanelCorner::kTopLeft, width, height, hdc);
  DrawPanel(ObservationPanelText(settings, blinkCount, blinkIndex), PanelCorner::kTopRight, width, height, hdc);
}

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

// The observation overlay's entries and its two top panels.
#include "viewer/obs_overlay.h"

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

// A framed panel holding the text, its corner given by the side it touches.
void DrawPanel(const std::string& text, bool right, int width, tagHDC hdc) {
  if (text.empty()) return;
  double tw = 0, th = 0;
  MeasureText(text, hdc.attributes->font, &tw, &th);
  const long w = static_cast<long>(tw), h = static_cast<long>(th);
  const long left = right ? width - w - 2 * kTextInset : 0;
  const long boxRight = right ? width : w + 2 * kTextInset;
  FillRect(left, 0, boxRight, h + 2 * kTextInset, true, hdc);
  double rect[4];
  SetRect(rect, left + kTextInset, kTextInset, boxRight - kTextInset, h + kTextInset);
  DrawText(text.c_str(), -1, rect, 0, hdc);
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

void ObsOverlay::Draw(int width, int /*height*/, int blinkCount, int blinkIndex, const SETTINGS_IMG_OVERLAY& settings,
                      const DCFontFace& font) const {
  tagHDC hdc;
  hdc.attributes = std::make_shared<DCTextAttributes>();
  hdc.attributes->font = font;
  hdc.attributes->foreground = DCColor{1, 1, 1, 1};
  hdc.textColor = DCColor{1, 1, 1, 1};
  hdc.bkColor = DCColor{0, 0, 0, 1};
  hdc.frameColor = DCColor{1, 1, 1, 1};
  DrawPanel(TrackPanelText(settings), false, width, hdc);
  DrawPanel(ObservationPanelText(settings, blinkCount, blinkIndex), true, width, hdc);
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

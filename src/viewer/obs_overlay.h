// ObsOverlay, the image viewer's observation overlay: the identification of the object shown and
// the observations listed over the picture, and the drawing of the track panel (top left) and the
// observation panel (top right) as framed text boxes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "ui/cdc_objects.h"
#include "viewer/settings_img_overlay.h"

// One observation shown in the overlay; zero-filled before use.
struct OBS_OVERLAY_ENTRY {
  char date[30];
  char ra[30];
  char dec[30];
  char magnitude[20];
  char exposure[42];
  double x, y;  // pixel position of the observation
};

// Texts of the track panel; a text without a value holds "-----".
struct OBS_OVERLAY_OBJECT_INFO {
  char permID[100];
  char provID[100];
  char trkSub[100];
  char motion[100];
  char positionAngle[100];
};

class ObsOverlay {
 public:
  ObsOverlay();
  ~ObsOverlay();
  ObsOverlay(const ObsOverlay&) = delete;
  ObsOverlay& operator=(const ObsOverlay&) = delete;

  // Drops the entries and hides the track and observation panels; the identification texts stay.
  void Reset();
  void ClearObservations() { m_entries.clear(); }
  // Appends an entry; the overlay owns it from then on.
  void AddObservation(std::unique_ptr<OBS_OVERLAY_ENTRY> entry);
  // The entry at index, or null outside 0 .. count - 1.
  const OBS_OVERLAY_ENTRY* GetObservation(int index) const;
  int GetObservationCount() const { return static_cast<int>(m_entries.size()); }
  void SetShowObjectInfo(bool show) { m_bShowObjectInfo = show; }
  bool IsShowObjectInfo() const { return m_bShowObjectInfo; }
  OBS_OVERLAY_OBJECT_INFO& GetObjectInfo() { return m_objectInfo; }

  // The entry the observation panel shows: the last one when blinkCount and blinkIndex are both
  // -1; while a blink list is shown, the entry of the shown stack, but only when the overlay
  // holds exactly one entry per stack. Null when none.
  const OBS_OVERLAY_ENTRY* ShownObservation(int blinkCount, int blinkIndex) const;
  // The text of the track panel and of the observation panel (lines joined by "\r\n", only those
  // whose setting is on); empty when the panel is not drawn.
  std::string TrackPanelText(const SETTINGS_IMG_OVERLAY& settings) const;
  std::string ObservationPanelText(const SETTINGS_IMG_OVERLAY& settings, int blinkCount, int blinkIndex) const;
  // Draws the panels the settings ask for on the current drawing context, whose view is width x
  // height points, in the overlay font.
  void Draw(int width, int height, int blinkCount, int blinkIndex, const SETTINGS_IMG_OVERLAY& settings,
            const DCFontFace& font) const;

 private:
  bool m_bShowObjectInfo = false;
  std::vector<std::unique_ptr<OBS_OVERLAY_ENTRY>> m_entries;
  OBS_OVERLAY_OBJECT_INFO m_objectInfo{};
};

// The exposure text of an observation from `count` frames of `exposure` seconds each, `total`
// seconds in all: "%.3fs (%ix%.3gs)" below a minute, else minutes ("m") below an hour, else hours.
std::string FormatTotalExposure(int count, double total, double exposure);

// ObsOverlay, the image viewer's observation overlay: the observer block, the orientation of north
// on the screen, the identification of the object shown and the observations listed over the
// picture, and their drawing: the observer panel (bottom left), the north/east compass, the track
// panel (top left) and the observation panel (top right) as framed text boxes.
#pragma once

#include <cstddef>
#include <cstdint>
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

// How north lies on the screen.
struct OBS_OVERLAY_ORIENTATION {
  uint8_t flipHorizontal;  // the display is mirrored left-right
  uint8_t flipVertical;    // mirrored top-bottom
  uint8_t mirrored;        // the plate solution has the mirrored parity
  uint8_t available;       // the first image has a plate solution; else placeholders
  double northAngle;       // radians, screen direction of north clockwise from up, display rotation included
  double rotation;         // degrees, the plate solution's rotation
};

// Texts of the observer panel (NUL-terminated) and the plate scale and current field.
struct OBS_OVERLAY_OBSERVER {
  char observer[200];
  char measurer[200];
  char stationCode[200];
  char telescope[200];
  char plateScale[200];
  char camera[200];
  char orientation[200];
  double arcsecPerPixel;  // 0 without a plate solution
  double fieldWidth, fieldHeight;  // arcminutes of the current view
};

// The compass as drawn: centre and tips in view points, its box, and where the Sun box goes.
struct OBS_COMPASS_LAYOUT {
  bool available = false;  // false: the placeholder box only
  double cx = 0, cy = 0, nx = 0, ny = 0, ex = 0, ey = 0;
  long box[4] = {0, 0, 0, 0};  // left, top, right, bottom
  long boxBottom = -1;         // bottom of a left-middle box, else -1
};

// The Sun arrow as drawn: its box, the text and the arrow's tail and tip in view points.
struct OBS_SUN_ARROW_LAYOUT {
  bool available = false;  // false: the placeholder box only
  std::string text;
  long box[4] = {0, 0, 0, 0};
  double tailX = 0, tailY = 0, tipX = 0, tipY = 0;
  double barbs[2][2] = {{0, 0}, {0, 0}};  // ends of the two barbs, from the tip
  double angle = 0;                       // screen angle of the arrow, degrees clockwise from up
};

class ViewerHost;

class ObsOverlay {
 public:
  // The host answers for the first loaded image (time, plate solution); null: none.
  explicit ObsOverlay(ViewerHost* host = nullptr);
  ~ObsOverlay();
  ObsOverlay(const ObsOverlay&) = delete;
  ObsOverlay& operator=(const ObsOverlay&) = delete;

  // Drops the entries, the object data and the cached Sun position and hides the track and
  // observation panels; the identification, orientation and observer texts stay.
  void Reset();
  // The object's data of one ephemeris line (degrees, AU, arcseconds per minute); the elongation
  // follows from the distances and the Earth-Sun distance at the first image's time. Nothing
  // without a loaded image. `unused` is accepted and ignored.
  void SetObjectData(double ra, double dec, double phase, double altitude, double azimuth, double earthDistance,
                     double sunDistance, double pabl, double pabb, double speed, double pa, double unused,
                     double psAng, double psAMV);
  bool IsObjectDataValid() const { return m_bObjectDataValid; }
  // The object data as set (degrees, AU); zeros before any.
  double GetObjectAltitude() const { return m_dAltitude; }
  double GetObjectEarthDistance() const { return m_dEarthDistance; }
  double GetObjectSunDistance() const { return m_dSunDistance; }
  double GetElongation() const { return m_dElongation; }
  // The object panel's text: "---" without object data; with it, the lines the settings ask for and
  // the comet calculator's two Afrho lines while its window shows them.
  std::string ObjectPanelText(const SETTINGS_IMG_OVERLAY& settings) const;
  // The Sun arrow of a width x height view below a compass box ending at compassBottom (-1: none).
  OBS_SUN_ARROW_LAYOUT LayoutSunArrow(int width, int height, long compassBottom, const DCFontFace& font) const;
  void ClearObservations() { m_entries.clear(); }
  // Appends an entry; the overlay owns it from then on.
  void AddObservation(std::unique_ptr<OBS_OVERLAY_ENTRY> entry);
  // The entry at index, or null outside 0 .. count - 1.
  const OBS_OVERLAY_ENTRY* GetObservation(int index) const;
  int GetObservationCount() const { return static_cast<int>(m_entries.size()); }
  void SetShowObjectInfo(bool show) { m_bShowObjectInfo = show; }
  bool IsShowObjectInfo() const { return m_bShowObjectInfo; }
  OBS_OVERLAY_OBJECT_INFO& GetObjectInfo() { return m_objectInfo; }
  OBS_OVERLAY_ORIENTATION& GetOrientation() { return m_orientation; }
  OBS_OVERLAY_OBSERVER& GetObserverInfo() { return m_observer; }

  // The entry the observation panel shows: the last one when blinkCount and blinkIndex are both
  // -1; while a blink list is shown, the entry of the shown stack, but only when the overlay
  // holds exactly one entry per stack. Null when none.
  const OBS_OVERLAY_ENTRY* ShownObservation(int blinkCount, int blinkIndex) const;
  // The text of the track panel and of the observation panel (lines joined by "\r\n", only those
  // whose setting is on); empty when the panel is not drawn.
  std::string TrackPanelText(const SETTINGS_IMG_OVERLAY& settings) const;
  std::string ObservationPanelText(const SETTINGS_IMG_OVERLAY& settings, int blinkCount, int blinkIndex) const;
  // The observer panel's text (lines of the settings' observer flags).
  std::string ObserverPanelText(const SETTINGS_IMG_OVERLAY& settings) const;
  // Where the compass of a width x height view goes, with the labels measured in the font.
  OBS_COMPASS_LAYOUT LayoutCompass(int width, int height, const SETTINGS_IMG_OVERLAY& settings,
                                   const DCFontFace& font) const;
  // Draws the panels the settings ask for on the current drawing context, whose view is width x
  // height points, in the overlay font.
  void Draw(int width, int height, int blinkCount, int blinkIndex, const SETTINGS_IMG_OVERLAY& settings,
            const DCFontFace& font) const;

 private:
  // The Sun's position at the first image's time, computed once per reset.
  bool SunPosition(double* ra, double* dec) const;

  ViewerHost* m_pHost = nullptr;  // not owned
  bool m_bShowObjectInfo = false;
  double m_dElongation = 0, m_dPhase = 0, m_dPsAng = 0, m_dPsAMV = 0, m_dAltitude = 0, m_dAzimuth = 0;
  double m_dEarthDistance = 0, m_dSunDistance = 0, m_dPABL = 0, m_dPABB = 0, m_dSpeed = 0, m_dPA = 0;
  double m_dObjectRA = 0, m_dObjectDec = 0;
  bool m_bObjectDataValid = false;
  mutable double m_dSunRA = 0, m_dSunDec = 0, m_dTargetRA = 0, m_dTargetDec = 0;
  mutable bool m_bSunPositionCached = false;
  std::vector<std::unique_ptr<OBS_OVERLAY_ENTRY>> m_entries;
  OBS_OVERLAY_OBJECT_INFO m_objectInfo{};
  OBS_OVERLAY_ORIENTATION m_orientation{};
  OBS_OVERLAY_OBSERVER m_observer{};
};

// The exposure text of an observation from `count` frames of `exposure` seconds each, `total`
// seconds in all: "%.3fs (%ix%.3gs)" below a minute, else minutes ("m") below an hour, else hours.
std::string FormatTotalExposure(int count, double total, double exposure);

struct MID_EXPOSURE_RULE;
class CImgData;

// The dataset time of an ephemeris request for the dataset time only: list := the Julian date of
// the mid time of the first and the last loaded image. Without a first image the user is told
// "There must be at least one image loaded.", without a last one "Reference image is NULL.";
// both return false with the list empty.
bool BuildDatasetMidTimeList(const CImgData* first, const CImgData* last, const MID_EXPOSURE_RULE& rule,
                             std::vector<double>& list);

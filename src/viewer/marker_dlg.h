// CMarkerDlg, the logic of the marker window: the measurement texts of the image viewer's two
// markers (positions, sky positions, dates, midpoint, distance, elapsed time, motion), the linear
// prediction beyond marker 2 with its slider, hours and date fields, and the three observations
// along a trail. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "core/mid_exposure.h"
#include "core/wnd.h"
#include "viewer/marker_host.h"
#include "viewer/user_marker.h"

class CImgViewerDlg;

// The window's side: it shows the texts again after the logic changed them.
class MarkerWindow {
 public:
  virtual ~MarkerWindow() = default;
  virtual void MarkerTextsChanged() = 0;
};

// The slider runs 0 .. kMarkerSliderMax for 0 .. kMarkerPredictionRange hours.
constexpr int kMarkerSliderMax = 1000;
constexpr double kMarkerPredictionRange = 48.0;

// Two markers lie on the same image or stack when both are set with equal image ranges.
bool MarkersOnSameRange(const USER_MARKER& a, const USER_MARKER& b);
// The time offsets of the two markers: -E/2 and +E/2 (E the mean of marker 1's exposures) when on
// the same image or stack, else 0 and 0.
void MarkerTimeOffsets(const USER_MARKER& a, const USER_MARKER& b, double* o1, double* o2);
// The marker's mid time (UTC seconds) with its offset.
double MarkerTime(const MID_EXPOSURE_RULE& rule, const USER_MARKER& m, double offset);
// The predicted pixel position `hours` after marker 2, continuing from marker 1 through marker 2;
// false with (0, 0) unless both are set. An axis without motion, or a zero elapsed time, keeps
// marker 2's value.
bool PredictMarkerPosition(const MID_EXPOSURE_RULE& rule, const USER_MARKER& a, const USER_MARKER& b, double* x,
                           double* y, double hours);

enum class MarkerText : int { kMarker1, kMarker2, kMidpoint, kDistance, kElapsed, kMotion, kPrediction, kCount };

class CMarkerDlg : public CWnd {
 public:
  // Neither is owned; the host outlives this object.
  CMarkerDlg(MarkerHost* host, MarkerWindow* window);
  void HandleMessage(int, int64_t, int64_t) override {}

  // Recomputes the six measurement texts and resets the prediction to 0 hours.
  void Refresh();
  double GetPredictionHours() const { return m_dPredictionHours; }
  bool PredictPosition(const USER_MARKER& a, const USER_MARKER& b, double* x, double* y, double hours) const;
  // Stores the hours, writes them into the hours text when asked, the date texts when asked, and
  // always the prediction text.
  void SetPredictionHours(bool updateHoursText, bool updateDate, double hours);
  void CreateThreeObservations();

  // Window actions.
  void OnSlider(int value);
  // A double click sets the slider to the middle (24 hours) first.
  void OnSliderDoubleClick() { OnSlider(kMarkerSliderMax / 2); }
  void OnHoursTyped(const std::string& text);
  // Any of the three date fields typed: only while marker 2 is set.
  void OnDateTyped(const std::string& year, const std::string& month, const std::string& day);
  void GotoMarker(int which);
  void GotoMidpoint();
  // That marker follows the mouse until the next click places it; it becomes the edited marker.
  void EditMarker(int which);
  void ResetMarker(int which);
  void ShowSettings();

  const std::string& GetText(MarkerText which) const { return m_texts[static_cast<int>(which)]; }
  const std::string& GetHoursText() const { return m_hoursText; }
  const std::string& GetYearText() const { return m_yearText; }
  const std::string& GetMonthText() const { return m_monthText; }
  const std::string& GetDayText() const { return m_dayText; }
  int GetSliderValue() const { return m_iSlider; }
  // The marker an observation edit of a marker writes to; null until a marker is edited here.
  USER_MARKER* GetEditedMarker() const { return m_pEditedMarker; }

 private:
  // Both markers with their times (offsets applied).
  struct MarkerPairTimes {
    const USER_MARKER* a = nullptr;
    const USER_MARKER* b = nullptr;
    double t1 = 0, t2 = 0;
  };
  // True with the pair when both markers are set; otherwise the text becomes "<not defined>".
  bool BothMarkers(MarkerText which, MarkerPairTimes* pair);
  CImgViewerDlg* Viewer() const;
  bool HasImage() const;
  MID_EXPOSURE_RULE Rule() const;
  // The RA and DE lines of pixel (x, y), or the two "[ no wcs ]" lines.
  std::string SkyLines(double x, double y) const;
  void UpdateMarkerText(int which);
  void UpdateMidpoint();
  void UpdateDistance();
  void UpdateElapsed();
  void UpdateMotion();
  void UpdatePredictionText();
  void UpdateDateTexts();
  void Changed();

  USER_MARKER* m_pEditedMarker = nullptr;  // not owned: one of the viewer's markers
  double m_dPredictionRange = kMarkerPredictionRange;
  double m_dPredictionHours = 0;
  MarkerHost* m_pHost;      // not owned
  MarkerWindow* m_pWindow;  // not owned
  std::string m_texts[static_cast<int>(MarkerText::kCount)];
  std::string m_hoursText, m_yearText, m_monthText, m_dayText;
  int m_iSlider = 0;
};

// The logic of the session planner: the ephemeris rows of one target from a Horizons reply, the
// orbit service's planner answer, satellite positions or a bare time list; the altitude filter,
// the observing-window fields that other tools read, FastFollow, copying and the IOD report.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "image/line_ephemeris.h"
#include "orbits/planner_satellite_positions.h"
#include "orbits/session_planner_host.h"
#include "orbits/settings_session_planner.h"

enum class PlannerField { kStart, kStop, kHourOffset, kMinMoonAlt, kMaxMoonAlt, kMinSunAlt, kMaxSunAlt, kMinTgtAlt, kMaxTgtAlt };

// The window's controls as the logic sees them; main thread only.
class SessionPlannerView {
 public:
  virtual ~SessionPlannerView() = default;
  virtual std::string GetFieldText(PlannerField field) const = 0;
  virtual void SetFieldText(PlannerField field, const std::string& text) = 0;
  // The check boxes and the filter fields' enabled state from the settings.
  virtual void ShowSettingsState(const SETTINGS_SESSION_PLANNER& settings) = 0;
  // Reloads the table from ShownRows() and gives the magnitude column its title.
  virtual void ReloadTable() = 0;
  virtual void SetCoordinateText(const std::string& text) = 0;
  virtual std::string GetCoordinateText() const = 0;
  virtual void PutOnPasteboard(const std::string& text) = 0;
  virtual void BringToFront() = 0;
};

// Source kinds of LoadEphemeris.
constexpr int kPlannerSourceHorizons = 1;
constexpr int kPlannerSourceOrbitFit = 2;
// Request kind of the orbit service's answer for the planner.
constexpr uint32_t kEphemerisKindPlanner = 101;

class CSessionPlannerDlg : public CWnd {
 public:
  // Neither is owned; host may be null (then no IOD report and default reply options).
  CSessionPlannerDlg(SessionPlannerView* view, SessionPlannerHost* host);
  ~CSessionPlannerDlg() override;
  // The open session planner's logic, else null (main thread).
  static CSessionPlannerDlg* Active();

  // MSG_EPHEMERIS_READY loads the orbit service's result file; other codes are ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Reads the settings and fills the fields.
  void Init();
  // Replaces the rows from the file (kind 1 Horizons reply, kind 2 orbit service answer) or, with
  // an empty path, from the satellite positions; sorted by time, shown, window to the front.
  void LoadEphemeris(const std::string& path, int kind, const PlannerSatPositions* positions);
  // Takes over and checks the fields; on success saves the settings and gives start and stop in
  // UTC and the step in minutes. False after an error box.
  bool GetWindowTexts(std::string* start, std::string* stop, int* stepMinutes);
  bool GetTimeRange(int64_t* start, int64_t* stop, int* stepMinutes);
  void GetRowJDs(std::vector<double>* jds) const;
  void GetRowTimes(std::vector<double>* times) const;
  void SetTimeList(const std::vector<double>& jds);
  // The session for the light-curve plot: start and end in UNIX seconds and the step in minutes,
  // after the fields are checked and saved; false, with nothing set, when they are not valid.
  bool GetSessionSpan(double* start, double* end, int* stepMinutes);
  // The marked times (JD) become the planner's list.
  void SetMarkedTimes(const std::vector<double>& jds) { SetTimeList(jds); }
  void ResetTimesToNow();
  void SetShowSeconds(bool flag) { m_showSeconds = m_showSeconds || flag; }
  bool IsTimeListMode() const { return m_timeListMode; }

  // Window actions.
  void OnChkUTC();
  void OnStep(int index);
  void OnEnableFilter();
  void OnRefreshFilter();
  // Start (or stop) field: "now" (deltaSeconds ignored) or the field's time moved by deltaSeconds.
  void ApplyDateToField(PlannerField field, bool now, int64_t deltaSeconds);
  void CopyCoordinates();
  // The selection as shown-row numbers, once it has settled.
  void OnSelectionSettled(const std::vector<int>& nums);
  void GenerateIODReport(const std::vector<int>& nums);

  const SETTINGS_SESSION_PLANNER& Settings() const { return m_settings; }
  const std::vector<LINE_EPHEMERIS>& Rows() const { return m_rows; }
  // The rows the filter keeps, in list order; a shown row's number is its index here.
  const std::vector<const LINE_EPHEMERIS*>& ShownRows() const { return m_shown; }
  const std::string& MagTitle() const { return m_magTitle; }
  std::string FormatTime(double time) const;
  bool IsRowFilteredOut(const LINE_EPHEMERIS& row) const;
  // For tests: the current time of "now" and the FastFollow target.
  void SetClock(std::time_t (*clock)()) { m_clock = clock; }

 private:
  bool TakeOverFields(int64_t* start, int64_t* stop);
  bool TakeOverAltitudes();
  void Refresh();
  void LoadSatellitePositions(const PlannerSatPositions& positions, std::vector<LINE_EPHEMERIS>& rows);
  void FastFollow(const LINE_EPHEMERIS* candidate);

  SessionPlannerView* m_pView;
  SessionPlannerHost* m_pHost;
  SETTINGS_SESSION_PLANNER m_settings;
  std::vector<LINE_EPHEMERIS> m_rows;
  std::vector<const LINE_EPHEMERIS*> m_shown;
  std::string m_magTitle = "Mag";
  bool m_timeListMode = false;
  bool m_showSeconds = false;
  std::time_t (*m_clock)() = nullptr;
};

// Reads the orbit service's planner answer (version, kind 101, 1 to 9999 blocks, largest block 1 to
// 104857600 bytes, then the blocks) into rows without a plate solution. False, with rows
// untouched, when a check fails, a block is longer than the declared largest or than the rest of
// the file, or a block does not unpack.
bool ReadPlannerEphemerisFile(const std::string& path, std::vector<LINE_EPHEMERIS>* rows);

// The mean direction of the points on the unit sphere (degrees); RA in [0, 360).
void MeanRADec(const std::vector<std::pair<double, double>>& points, double* ra, double* dec);

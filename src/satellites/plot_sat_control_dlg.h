// CPlotSatControlDlg, the logic of the satellite plot control: the reference time of the viewer's
// queries (now, or a start time in UTC or local time at an offset, typed or stepped), the length of
// track drawn, the plot type, the animation speed or following the clock, and the time slider
// with its offset label. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "satellites/plot_sat_viewer_host.h"
#include "satellites/settings_plot_sat_control.h"

// The time parameters the viewer's queries read.
struct PlotSatTimeParams {
  std::string referenceText;  // UTC, "YYYY-MM-DD HH:MM:SS"
  int orbitLength = 0;        // minutes
  int stepMinutes = 0;        // of the stored step index; 0 for an index outside 0..2
  bool now = false;
};

// What the control's check boxes show and which controls take input.
struct PlotSatControlState {
  int orbitLength = 0;  // the one orbit-length box that is on
  bool now = false;     // chkNow on, chkManual off
  bool utc = false;
  bool utcEnabled = false, offsetEnabled = false, startEnabled = false;  // start field and its buttons
  int animationMode = 0;  // the one speed box that is on
  bool speedsEnabled = false;
  bool animateNow = false;
};
PlotSatControlState ControlStateOf(const SETTINGS_PLOT_SAT_CONTROL& settings);

// The slider's offset from the reference time, x seconds: "+%0.2f hours" above 3600, "+%0.2f
// minutes" above 60, else "+%0.2f seconds"; below zero the same with "-" by the magnitude.
std::string PlotSatTimeOffsetText(double x);

// The plot type pop-up's titles, for types 100 to 104.
const std::vector<std::string>& PlotSatTypeTitles();

class PlotSatControlView {
 public:
  virtual ~PlotSatControlView() = default;
  virtual void SetTimeFields(bool utc, const std::string& start, const std::string& offset) = 0;
  virtual std::string GetStartField() const = 0;
  virtual void SetStartField(const std::string& text) = 0;
  virtual std::string GetOffsetField() const = 0;
  virtual void ShowControlState(const PlotSatControlState& state) = 0;
  virtual void SetPlotTypeItems(const std::vector<std::string>& titles, int selected) = 0;
  virtual void SelectPlotTypeItem(int index) = 0;
  // The time slider, 0 to 1,000.
  virtual int GetSliderValue() const = 0;
  virtual void SetSliderValue(int value) = 0;
  virtual void SetTimeOffsetText(const std::string& text) = 0;
};

class CPlotSatControlDlg : public CWnd {
 public:
  static constexpr int kSliderMax = 1000;

  CPlotSatControlDlg(PlotSatControlView* view, PlotSatViewerHost* host);
  ~CPlotSatControlDlg() override;
  void HandleMessage(int, int64_t, int64_t) override {}

  void Initialize();
  void LoadSettings();
  void SaveSettings();
  void ShowTimeSettings();
  void FillPlotTypes();
  void UpdateControls();
  const SETTINGS_PLOT_SAT_CONTROL& Settings() const { return m_settings; }

  void ToggleUTC();
  void SetNowMode(bool now);
  // Not saved until the next save (at the latest when a query reads the time parameters).
  void SetOrbitLength(int minutes);
  // The start field: now (plus the offset in local time), or its own text read as UTC plus seconds.
  void StepStartTime(bool toNow, int64_t seconds);
  // Validates the start field (a message on refusal), saves and gives the query parameters.
  bool GetTimeParams(PlotSatTimeParams* params);

  int GetPlotType() const { return m_settings.plotType; }
  // Nothing while the viewer is closed; the space views set their turn.
  void SetPlotType(int type);
  // The plot's own choice of type: selects it in the pop-up, then SetPlotType.
  void SelectPlotType(int type);

  void SetAnimationMode(int mode);
  void ToggleAnimateNow();
  void ApplyAnimationSettings();
  double GetAnimationSpeed() const;
  bool IsAnimateNow() const { return m_settings.animateNow != 0; }
  void StopAnimateNow();

  void OnSliderMoved();
  void ApplySliderPosition();
  void SetSliderFraction(double fraction);
  void UpdateTimeOffsetLabel(double fraction);
  void SetSpan(double seconds) { m_span = seconds; }
  double Span() const { return m_span; }

  void ShowTLEPropagator();
  void ShowSatelliteLookup();
  void ShowOrbitHeatmap();

  // For tests: the present time (UTC seconds) of the defaults and of the Now button.
  void SetClock(std::function<double()> clock) { m_clock = std::move(clock); }

 private:
  bool ValidateStartTime();
  bool CheckStartTimeParses();
  int64_t NowSeconds() const;

  PlotSatControlView* m_pView;
  PlotSatViewerHost* m_pHost;
  double m_span = 0;
  SETTINGS_PLOT_SAT_CONTROL m_settings{};
  std::function<double()> m_clock;
};

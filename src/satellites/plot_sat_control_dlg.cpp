// The satellite plot control's logic.
#include "satellites/plot_sat_control_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "core/message_box.h"
#include "orbits/planner_dates.h"
#include "satellites/plot_sat_dlg.h"

namespace {

// Keeps the plot control's settings in m_settings and passes them between the view, the settings
// store and the satellite viewer. User actions change the settings first, then refresh the
// controls, and in many cases save and redraw the plot. Start time and offset are read from the
// view's fields only when a step or a plot needs them. The view may be null; methods that look up
// the viewer need a host, and the viewer itself may be absent.
constexpr int kStartTextLimit = 127;

void ShowControlError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

std::string FormatSigned(char sign, double value, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%c%0.2f %s", sign, value, unit);
  return text;
}

}  // namespace

// Now mode disables UTC, offset and start together. The offset is enabled only for a typed local
// start time, as neither now nor UTC needs it there.
PlotSatControlState ControlStateOf(const SETTINGS_PLOT_SAT_CONTROL& settings) {
  PlotSatControlState state;
  state.orbitLength = settings.orbitLength;
  state.now = settings.now != 0;
  state.utc = settings.utc != 0;
  state.utcEnabled = !state.now;
  state.offsetEnabled = !state.now && !state.utc;
  state.startEnabled = !state.now;
  state.animationMode = settings.animationMode;
  state.animateNow = settings.animateNow != 0;
  state.speedsEnabled = !state.animateNow;
  return state;
}

// The sign is split off so the unit is chosen by size alone. The limits are strict: 3600 gives
// "+60.00 minutes", while -5400 gives "-1.50 hours".
std::string PlotSatTimeOffsetText(double x) {
  const char sign = x >= 0 ? '+' : '-';
  const double magnitude = std::fabs(x);
  if (magnitude > 3600.0) return FormatSigned(sign, magnitude / 3600.0, "hours");
  if (magnitude > 60.0) return FormatSigned(sign, magnitude / 60.0, "minutes");
  return FormatSigned(sign, magnitude, "seconds");
}

// The order matters: an item's index is its plot type minus PLOT_KIND_WORLD_MAP, both when filling
// the list and when selecting from it.
const std::vector<std::string>& PlotSatTypeTitles() {
  static const std::vector<std::string> titles = {"World Map", "Sky - RA/Dec", "Sky - Alt/Az", "Space - Top View",
                                                  "Space - Side View"};
  return titles;
}

CPlotSatControlDlg::CPlotSatControlDlg(PlotSatControlView* view, PlotSatViewerHost* host)
    : m_pView(view), m_pHost(host), m_clock([] { return static_cast<double>(std::time(nullptr)); }) {
  SetPlotSatControlDefaults(&m_settings, NowSeconds());
}

CPlotSatControlDlg::~CPlotSatControlDlg() = default;

// Floor keeps times before 1970 from being rounded up towards zero by the cast.
int64_t CPlotSatControlDlg::NowSeconds() const { return static_cast<int64_t>(std::floor(m_clock())); }

// Settings are loaded first because both following calls fill the view from them.
void CPlotSatControlDlg::Initialize() {
  LoadSettings();
  ShowTimeSettings();
  FillPlotTypes();
}

void CPlotSatControlDlg::LoadSettings() { LoadPlotSatControlSettings(&m_settings, NowSeconds()); }

void CPlotSatControlDlg::SaveSettings() { SavePlotSatControlSettings(m_settings); }

void CPlotSatControlDlg::ShowTimeSettings() {
  if (m_pView) m_pView->SetTimeFields(m_settings.utc != 0, m_settings.startText, std::to_string(m_settings.utcOffset));
  UpdateControls();
}

void CPlotSatControlDlg::FillPlotTypes() {
  if (m_pView) m_pView->SetPlotTypeItems(PlotSatTypeTitles(), m_settings.plotType - PLOT_KIND_WORLD_MAP);
}

void CPlotSatControlDlg::UpdateControls() {
  if (m_pView) m_pView->ShowControlState(ControlStateOf(m_settings));
}

void CPlotSatControlDlg::ToggleUTC() {
  m_settings.utc = m_settings.utc ? 0 : 1;
  UpdateControls();
  SaveSettings();
}

void CPlotSatControlDlg::SetNowMode(bool now) {
  m_settings.now = now ? 1 : 0;
  UpdateControls();
  SaveSettings();
}

// Changes the value in memory only; the next SaveSettings writes it.
void CPlotSatControlDlg::SetOrbitLength(int minutes) {
  m_settings.orbitLength = minutes;
  UpdateControls();
}

// Writes only the view's start field; m_settings.startText follows when ValidateStartTime reads
// that field. With toNow the seconds argument is ignored.
void CPlotSatControlDlg::StepStartTime(bool toNow, int64_t seconds) {
  if (m_pView == nullptr) return;
  m_settings.utcOffset = LeadingInt(m_pView->GetOffsetField());
  int64_t t = 0;
  if (toNow) {
    t = NowSeconds();
    // Without UTC the field holds local time: with an offset of 2, 12:00 UTC is shown as 14:00.
    if (m_settings.utc == 0) t += static_cast<int64_t>(m_settings.utcOffset) * 3600;
  } else {
    // An unreadable field counts from 1970-01-01 00:00:00.
    ParseDateTimeText(m_pView->GetStartField(), &t);
    t += seconds;
  }
  m_pView->SetStartField(FormatPlannerDateTime(t));
}

// Copies the fields into the settings before judging them, so a refused text is stored in memory
// too. Without a view the stored start text is checked again.
bool CPlotSatControlDlg::ValidateStartTime() {
  const std::string field = m_pView ? m_pView->GetStartField() : std::string(m_settings.startText);
  if (m_pView) m_settings.utcOffset = LeadingInt(m_pView->GetOffsetField());
  const std::string text = field.substr(0, kStartTextLimit);
  // Cleared first so a shorter text leaves no tail of the previous one.
  std::memset(m_settings.startText, 0, sizeof m_settings.startText);
  std::memcpy(m_settings.startText, text.data(), text.size());
  if (!IsValidDateTimeText(text)) {
    ShowControlError("Invalid start date.\r\nMust be in YYYY-MM-DD HH:MM:SS");
    return false;
  }
  return true;
}

// Parses the stored text, so ValidateStartTime has to run before it.
bool CPlotSatControlDlg::CheckStartTimeParses() {
  int64_t t = 0;
  if (!ParseDateTimeText(m_settings.startText, &t)) {
    ShowControlError("Start date does not appear to be valid");
    return false;
  }
  return true;
}

// Saves only after both checks pass, and leaves params untouched when one fails. The start text
// must pass in now mode as well. referenceText is always UTC: a local start is converted with the
// offset in hours.
bool CPlotSatControlDlg::GetTimeParams(PlotSatTimeParams* params) {
  if (!ValidateStartTime() || !CheckStartTimeParses()) return false;
  SaveSettings();
  params->referenceText =
      m_settings.utc != 0 ? std::string(m_settings.startText) : LocalTextToUTCText(m_settings.startText, m_settings.utcOffset);
  params->orbitLength = m_settings.orbitLength;
  params->stepMinutes = StepIndexToMinutes(m_settings.stepIndex);
  params->now = m_settings.now != 0;
  return true;
}

void CPlotSatControlDlg::SetPlotType(int type) {
  CPlotSatDlg* viewer = m_pHost->GetDlgPlotSat();
  // Without an open viewer the new type is neither stored nor saved.
  if (viewer == nullptr) return;
  m_settings.plotType = type;
  if (type == PLOT_KIND_SIDE_VIEW) viewer->SetSideView();
  if (type == PLOT_KIND_TOP_VIEW) viewer->SetTopView();
  viewer->RefreshPlot();
  SaveSettings();
}

void CPlotSatControlDlg::SelectPlotType(int type) {
  if (m_pView) m_pView->SelectPlotTypeItem(type - PLOT_KIND_WORLD_MAP);
  SetPlotType(type);
}

void CPlotSatControlDlg::SetAnimationMode(int mode) {
  // The viewer folds the offset at the old speed before the mode changes.
  if (CPlotSatDlg* viewer = m_pHost->GetDlgPlotSat()) viewer->FoldAnimationOffset();
  m_settings.animationMode = mode;
  ApplyAnimationSettings();
}

void CPlotSatControlDlg::ToggleAnimateNow() {
  // Brings the viewer to the slider's current position before the flag changes.
  ApplySliderPosition();
  m_settings.animateNow = m_settings.animateNow ? 0 : 1;
  ApplyAnimationSettings();
}

// Without an open viewer the changed setting stays in memory, with no control update and no save.
void CPlotSatControlDlg::ApplyAnimationSettings() {
  CPlotSatDlg* viewer = m_pHost->GetDlgPlotSat();
  if (viewer == nullptr) return;
  UpdateControls();
  SaveSettings();
  viewer->RefreshPlot();
}

double CPlotSatControlDlg::GetAnimationSpeed() const { return PlotSatAnimationSpeed(m_settings.animationMode); }

void CPlotSatControlDlg::StopAnimateNow() {
  if (m_settings.animateNow == 0) return;
  m_settings.animateNow = 0;
  UpdateControls();
}

// Moving the slider by hand ends the now animation. The viewer's animation is reset before the new
// position is applied, so the fraction is set on a viewer already reset.
void CPlotSatControlDlg::OnSliderMoved() {
  if (CPlotSatDlg* viewer = m_pHost->GetDlgPlotSat()) viewer->ResetAnimation();
  StopAnimateNow();
  ApplySliderPosition();
}

void CPlotSatControlDlg::ApplySliderPosition() {
  CPlotSatDlg* viewer = m_pHost->GetDlgPlotSat();
  if (viewer == nullptr || m_pView == nullptr) return;
  // Dividing by a double keeps the fraction; whole-number division would drop it.
  const double fraction = m_pView->GetSliderValue() / static_cast<double>(kSliderMax);
  UpdateTimeOffsetLabel(fraction);
  viewer->SetTimeFraction(fraction);
}

void CPlotSatControlDlg::SetSliderFraction(double fraction) {
  // The cast drops the part below one slider step, while the label uses the exact fraction.
  if (m_pView) m_pView->SetSliderValue(static_cast<int>(kSliderMax * fraction));
  UpdateTimeOffsetLabel(fraction);
}

// The slider starts one hour before the reference time. With m_span at 10800 s, fraction 0 gives
// -3600 and "-60.00 minutes", and 0.5 gives 1800 and "+30.00 minutes".
void CPlotSatControlDlg::UpdateTimeOffsetLabel(double fraction) {
  if (m_pView) m_pView->SetTimeOffsetText(PlotSatTimeOffsetText(fraction * m_span - 3600.0));
}

void CPlotSatControlDlg::ShowTLEPropagator() { m_pHost->ShowWndTLEPropagator(); }

void CPlotSatControlDlg::ShowSatelliteLookup() { m_pHost->ShowWndPlotSatLookup(); }

void CPlotSatControlDlg::ShowOrbitHeatmap() { m_pHost->ShowWndPlotSatHeatmap(); }

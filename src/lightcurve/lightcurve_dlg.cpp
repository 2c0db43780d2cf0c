// The light-curve window's logic.
#include "lightcurve/lightcurve_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/format_text.h"
#include "core/message_box.h"
#include "lightcurve/curve_extents.h"
#include "lightcurve/lc_graph_settings_dlg.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/period_units.h"
#include "lightcurve/periodogram_dlg.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/photometry_entry.h"

namespace {

constexpr const char* kPhasedNeedsPeriod =
    "Phased plot can only be shown once a period is determined.\r\nGo to Period->Find Period";
constexpr const char* kSplitNeedsPeriod =
    "'Split Halves' plot can only be shown once a period is determined.\r\nGo to Period->Find Period";

void LightcurveError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// The axis caption of a band code: Sloan codes are shown with a prime.
std::string BandCaption(const std::string& band) {
  // Codes missing from this table come back unchanged, so a band without an entry still gets a
  // caption: "SG" gives "g'", while "V" stays "V".
  static const char* const kSloan[][2] = {{"SG", "g'"}, {"SU", "u'"}, {"SI", "i'"}, {"SR", "r'"}, {"SZ", "z'"}};
  for (const auto& pair : kSloan) {
    if (band == pair[0]) return pair[1];
  }
  return band;
}

// The cleaning values of the data settings, as the point builder reads them.
void CopyDataSettings(const LC_DATA_SETTINGS& data, PHOTOMETRY_PARAM& param) {
  // m_param holds a second copy of these values. A change to m_data has to pass through here
  // before the next rebuild, or the points are still built with the old cleaning.
  param.excludeOutliers = data.excludeOutliers;
  param.combineSamples = data.combineSamples;
  param.outlierFactor = data.outlierFactor;
  param.samplesToCombine = data.samplesToCombine;
  param.maxTimeDiffMinutes = data.maxTimeDiffMinutes;
}

}  // namespace

// The result multiplies a time in days: with unit 2, 0.5 day is 0.5 * 24 = 12 hours; with unit 4,
// 14 days are 14 / 7 = 2 weeks.
double GetTimeUnitFactor(int32_t unit) {
  switch (unit) {
    case 0:
      return 86400.0;
    case 1:
      return 1440.0;
    case 2:
      return 24.0;
    case 3:
      return 1.0;
    case 4:
      return 1.0 / 7.0;
    case 5:
      return 1.0 / 365.2422;
    default:
      return 1.0;
  }
}

CLightcurveDlg::CLightcurveDlg(LightcurveHost& host) : m_host(host), m_legend(LoadLcLegendSettings()) {
  CopyDataSettings(m_data, m_param);
}

CLightcurveDlg::~CLightcurveDlg() = default;

// A null view is accepted: m_ctrl is then null too, which Refresh and the menu handlers test
// before use, and the settings are still loaded. No points are built here, so the first curve
// needs a Refresh.
void CLightcurveDlg::InitWindow(LightcurveWindowView* view) {
  m_view = view;
  m_ctrl = view != nullptr ? view->GetLightcurveCtrl() : nullptr;
  LoadGraphSettings(m_graph);
  RedrawPeriodogram();
  m_data = LoadLcDataSettings();
  m_magnitude = LoadLcMagnitudeSettings();
  if (m_ctrl != nullptr) {
    m_ctrl->SetCenterZero(m_magnitude.centerZero != 0);
    m_ctrl->SetInvertMag(m_magnitude.inverted != 0);
    m_ctrl->SetShowErrors(m_magnitude.showErrors != 0);
    m_ctrl->SetJdLabels(m_magnitude.jdLabels != 0);
  }
  // Has to follow the load of m_data, because the constructor could copy only the initial values.
  CopyDataSettings(m_data, m_param);
  m_iPlotStyle = LoadLcPlotStyle(m_iPlotStyle);
  if (m_view != nullptr) {
    m_view->SetVertRangeInverted(m_magnitude.inverted == 0);
    m_view->SetAxisRangeSpan(true, 0, 1000);
    m_view->SetAxisRangeSpan(false, 0, 1000);
  }
  if (m_ctrl != nullptr) {
    m_ctrl->SetStyle(static_cast<uint32_t>(m_iPlotStyle), false);
    m_ctrl->SetTitleText("Raw Plot");
  }
  UpdateMenuChecks();
}

LcPointList* CLightcurveDlg::GetPoints() { return m_ctrl != nullptr ? &m_ctrl->GetPoints() : nullptr; }

// The period test is written as !(period > 0) so that a NaN is refused along with zero and
// negative values.
LightcurvePeriodSearch* CLightcurveDlg::PeriodWithSolution() {
  LightcurvePeriodSearch* search = m_host.GetPeriodSearch();
  // A search that found no turning point leaves no period: nothing can be phased with it.
  if (search == nullptr || !search->HasSolution() || !(search->GetPeriod() > 0.0)) return nullptr;
  return search;
}

// The order matters: points are rebuilt first, extents are found in the new list, SetUpPlot turns
// them into axis ranges, UpdateLabels takes JDo from them, and drawing comes last. Without the
// photometry window nothing happens, not even a redraw.
void CLightcurveDlg::Refresh(bool rebuild, bool resetHorz, bool resetVert) {
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  if (photometry == nullptr || m_ctrl == nullptr) return;
  if (rebuild) {
    m_ctrl->ClearPoints();
    photometry->BuildLightcurvePoints(&m_ctrl->GetPoints(), m_ctrl, m_param);
  }
  // Clearing the list leaves the extent pointers in m_param referring to points that are gone, so
  // nothing may read them between the rebuild and this call.
  const double mid = ComputeCurveExtents(m_ctrl->GetPoints(), m_param);
  double t0 = 0, t1 = 0, yLow = 0, yHigh = 0;
  // Without extents the time and magnitude limits stay 0. Only leastTime is tested, so the other
  // extents must be set whenever it is.
  if (m_param.leastTime != nullptr) {
    t0 = m_param.leastTime->time;
    t1 = m_param.greatestTime->time;
    // Magnitudes from 14.0 to 14.4 give a span of 0.4 and a half of 0.2. If mid is 14.2, the axis
    // runs from 14.2 - 0.22 = 13.98 to 14.42.
    const double span = std::fabs(m_param.greatestMagnitude->magnitude - m_param.leastMagnitude->magnitude);
    // A nearly flat curve still spans about +-0.06 mag.
    const double half = span < 0.12 ? 0.05454545 : span / 2.0;
    yLow = mid - 1.1 * half;
    yHigh = mid + 1.1 * half;
  }
  SetUpPlot(resetHorz, resetVert, t0, t1, yLow, yHigh);
  // Passes false because the redraw below also covers the labels; true would draw the plot twice.
  UpdateLabels(false);
  m_ctrl->ReleaseResources();
  m_ctrl->Redraw();
}

// Called from Refresh, which has already ruled out a null m_ctrl, so the control is used here
// without a test. The view may still be null.
void CLightcurveDlg::SetUpPlot(bool resetHorz, bool resetVert, double t0, double t1, double yLow, double yHigh) {
  m_ctrl->SetPlotType(m_iPlotType);
  double x0 = 0, x1 = 1;
  const char* title = "Raw Plot";
  if (m_iPlotType == 0) {
    x0 = t0;
    x1 = t1;
    // A curve of a day or more gets whole-day limits: 2459000.7 to 2459003.2 becomes 2459000 to
    // 2459004. A shorter one keeps its exact times, since rounding would squeeze it into a small
    // part of the axis.
    if (t1 - t0 >= 1.0) {
      x0 = std::trunc(t0);
      x1 = std::trunc(t1 + 1.0);
    }
    // The zero also matters outside drawing: WriteCSV reads the control's period to decide whether
    // phases can be written.
    m_ctrl->SetPeriod(0);
    m_ctrl->SetModelCurve(nullptr);
  } else {
    if (m_iPlotType == 2) {
      m_ctrl->SetSplitHalves(m_bSplitHalves);
      // Type 2 serves both split plots. With halves the axis covers phase 0 to 0.5, otherwise a
      // whole cycle.
      x1 = m_bSplitHalves ? 0.5 : 1.0;
      title = m_bSplitHalves ? "Split Halves" : "Split Phase";
    } else {
      title = "Phased Plot";
    }
    m_ctrl->SetEpoch(t0);
    // The type can be phased while no period exists, for example after SetPlotType. The else
    // branch then clears period, shifts and model curve, so that nothing from an earlier search
    // stays in the control.
    if (LightcurvePeriodSearch* search = PeriodWithSolution()) {
      m_ctrl->SetPeriod(search->GetPeriod());
      m_ctrl->SetPhaseShift(search->GetPhaseShift());
      m_ctrl->SetPhaseShiftTime(search->GetPhaseShiftTime());
      m_ctrl->SetModelCurve(search->GetModelCurve());
      search->ComputeModelValues(&m_ctrl->GetPoints(), t0, search->GetPhaseShiftTime());
    } else {
      m_ctrl->SetModelCurve(nullptr);
      m_ctrl->SetPeriod(0);
      m_ctrl->SetPhaseShift(0);
      m_ctrl->SetPhaseShiftTime(0);
    }
  }
  // Without the reset flag the control keeps its range, and with it the user's zoom. When the
  // range is set, the view's span gets the same limits so that the two agree.
  if (resetHorz) {
    m_ctrl->SetXMin(x0);
    m_ctrl->SetXMax(x1);
    if (m_view != nullptr) m_view->SetAxisRangeSpan(true, x0, x1);
  }
  if (resetVert) {
    m_ctrl->SetYMin(yLow);
    m_ctrl->SetYMax(yHigh);
    if (m_view != nullptr) m_view->SetAxisRangeSpan(false, yLow, yHigh);
  }
  m_ctrl->SetTitleText(title);
}

void CLightcurveDlg::UpdateLabels(bool redraw) {
  if (m_ctrl == nullptr) return;
  LightcurvePeriodSearch* search = PeriodWithSolution();
  const bool phased = m_iPlotType == 1 || m_iPlotType == 2;
  // JDo is the time of the earliest point, moved by the phase shift on a phased plot: 2459000.5
  // with a shift of 0.1 day gives 2459000.6. With no points it starts from 0.
  double jdo = m_param.leastTime != nullptr ? m_param.leastTime->time : 0.0;
  if (phased && search != nullptr) jdo += search->GetPhaseShiftTime();
  double alpha = m_param.leastTime != nullptr ? m_param.leastTime->phaseAngle : 0.0;
  // With a period, alpha comes from the point nearest to JDo, on a raw plot too. Otherwise, or
  // when no point is found, the earliest point's phase angle stands.
  if (search != nullptr) {
    if (const LC_POINT* nearest = m_ctrl->FindNearestPoint(jdo)) alpha = nearest->phaseAngle;
  }
  const std::string jdoText = FormatText(m_param.useLtc != 0 ? "JDo(LTC): %.6f" : "JDo: %.6f", jdo);
  const std::string alphaText = FormatText("alpha(JDo): %.1f", alpha);
  std::string yTitle = "Magnitude";
  // The band is named only when the points are of a single band and the reference is valid; "SR"
  // then gives "Magnitude (r')".
  if (!m_param.band.empty() && m_param.singleBand != 0 && m_param.referenceValid != 0) {
    yTitle += " (" + BandCaption(m_param.band) + ")";
  }
  m_ctrl->SetYAxisTitle(yTitle);
  if (!phased) {
    const int32_t unit = m_magnitude.timeUnit;
    if (const char* caption = GetTimeUnitCaption(unit)) m_ctrl->SetXAxisTitle(caption);
    // Offset and scale let the labels count from JDo in the chosen unit: 0.25 day after JDo, times
    // 24, is 6 hours.
    m_ctrl->SetXLabelOffset(-jdo);
    m_ctrl->SetXLabelScale(GetTimeUnitFactor(unit));
    m_ctrl->SetNotesText(FormatText("%s         %s", jdoText.c_str(), alphaText.c_str()));
    // Order 0 replaces the fit order that an earlier phased plot may have left in the control.
    m_ctrl->SetFitOrder(0);
  } else {
    m_ctrl->SetXAxisTitle("Phase");
    m_ctrl->SetXLabelOffset(0);
    m_ctrl->SetXLabelScale(1.0);
    if (search != nullptr) {
      m_ctrl->SetNotesText(FormatText("%s         %s\r\n%s         %s", search->FormatPeriodText().c_str(),
                                      search->FormatAmplitudeText().c_str(), jdoText.c_str(), alphaText.c_str()));
      m_ctrl->SetFitOrder(search->GetFitOrderUsed());
    } else {
      m_ctrl->SetNotesText(FormatText("%s         %s", jdoText.c_str(), alphaText.c_str()));
      m_ctrl->SetFitOrder(0);
    }
  }
  if (redraw) {
    m_ctrl->ReleaseResources();
    m_ctrl->Redraw();
  }
}

// Sets each mark anew from the current state, so it can follow any change. A style or time unit
// outside its range leaves that group without a mark.
void CLightcurveDlg::UpdateMenuChecks() {
  if (m_view == nullptr) return;
  for (int i = 0; i < 3; ++i) m_view->SetMenuChecked(lcaction::kStyle[i], m_iPlotStyle == i);
  for (int i = 0; i < 6; ++i) m_view->SetMenuChecked(lcaction::kTimeUnit[i], m_magnitude.timeUnit == i);
  m_view->SetMenuChecked(lcaction::kJd, m_magnitude.jdLabels != 0);
  m_view->SetMenuChecked(lcaction::kRaw, m_iPlotType == 0);
  m_view->SetMenuChecked(lcaction::kPhased, m_iPlotType == 1);
  m_view->SetMenuChecked(lcaction::kSplitHalves, m_iPlotType == 2 && m_bSplitHalves);
  m_view->SetMenuChecked(lcaction::kSplitPhase, m_iPlotType == 2 && !m_bSplitHalves);
  m_view->SetMenuChecked(lcaction::kLtc, m_param.useLtc != 0);
  m_view->SetMenuChecked(lcaction::kHg, m_param.reduced != 0);
  m_view->SetMenuChecked(lcaction::kCenterZero, m_magnitude.centerZero != 0);
  m_view->SetMenuChecked(lcaction::kErrors, m_magnitude.showErrors != 0);
  m_view->SetMenuChecked(lcaction::kInverted, m_magnitude.inverted != 0);
}

bool CLightcurveDlg::HasObjectData() {
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  return photometry != nullptr && photometry->AllSetsHaveLtc(m_param);
}

void CLightcurveDlg::ApplyHG() {
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  if (photometry == nullptr) return;
  // Has to come before the refresh, which has the photometry window build the points again from
  // its data.
  photometry->RecomputeReducedMagnitudes(m_param);
  FullRefresh();
}

PHOTOMETRY_SETTINGS* CLightcurveDlg::GetPhotometrySettings() {
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  return photometry != nullptr ? &photometry->Sets().GetSettings() : nullptr;
}

void CLightcurveDlg::SavePhotometry() {
  if (CPhotometryDlg* photometry = m_host.GetDlgPhotometry()) photometry->Sets().SaveCurrentFile();
}

LC_CIRCUMSTANCES CLightcurveDlg::GetCircumstances() {
  LC_CIRCUMSTANCES c;
  size_t count = 0;
  if (m_ctrl != nullptr) {
    for (const LC_POINT& p : m_ctrl->GetPoints()) {
      // The means are taken over entries, not points: a point combined from three entries counts
      // three times.
      for (const PHOTOMETRY_ENTRY* e : p.entries) {
        // The first entry seeds both limits, so the initial values of the struct cannot win the
        // comparison. Angles 3, 5 and 4 give a range of 3 to 5.
        if (count == 0) c.minPhase = c.maxPhase = e->phaseAngle;
        c.minPhase = std::min(c.minPhase, e->phaseAngle);
        c.maxPhase = std::max(c.maxPhase, e->phaseAngle);
        c.meanPabl += e->pabl;
        c.meanPabb += e->pabb;
        ++count;
      }
    }
  }
  // With no entries the division is skipped and the struct keeps its initial values.
  if (count > 0) {
    c.meanPabl /= static_cast<double>(count);
    c.meanPabb /= static_cast<double>(count);
  }
  if (LightcurvePeriodSearch* search = m_host.GetPeriodSearch()) {
    // The search works in days, so a period of 0.25 becomes 6 hours. The figures are copied even
    // when PeriodWithSolution would return null.
    c.periodHours = 24.0 * search->GetPeriod();
    c.uncertaintyHours = 24.0 * search->GetPeriodUncertainty();
    c.stepHours = 24.0 * search->GetStepSize();
    c.amplitude = search->GetAmplitude();
    c.rmse = search->GetRmse();
  }
  return c;
}

void CLightcurveDlg::SelectPoints(const std::vector<PHOTOMETRY_ENTRY*>& entries) {
  if (m_ctrl != nullptr) m_ctrl->SelectPointsWithEntries(entries);
}

void CLightcurveDlg::MarkTime(double unixTime) {
  if (m_ctrl != nullptr) m_ctrl->SelectNearestMarker(unixTime);
}

void CLightcurveDlg::ShowPhasedIfRaw() {
  // Split plots are phased already and stay as they are.
  if (m_iPlotType != 0) return;
  m_iPlotType = 1;
  UpdateMenuChecks();
}

// Unlike SetTimeUnit, this does not pass the unit on to the period search, which is where the
// choice came from.
void CLightcurveDlg::ApplyTimeUnit(int32_t unit) {
  m_magnitude.timeUnit = unit;
  if (CLCGraphSettingsDlg* graph = m_host.GetDlgLCGraphSettings()) graph->SetTimeUnit(unit);
  UpdateMenuChecks();
  UpdateLabels(true);
  SaveMagnitude();
}

void CLightcurveDlg::OnDataSettingsChanged(const LC_DATA_SETTINGS& settings) {
  m_data = settings;
  // The refresh builds the points from m_param, so the new values must be copied there first.
  CopyDataSettings(m_data, m_param);
  UpdateMenuChecks();
  FullRefresh();
}

void CLightcurveDlg::OnGraphSettingsChanged(const LC_GRAPH_SETTINGS& settings, bool reset) {
  m_graph = settings;
  // Forces an end to the fixed-size title, so that reading it as a string stops inside the array
  // even when the text fills it.
  m_graph.szTitle[sizeof m_graph.szTitle - 1] = '\0';
  RedrawPeriodogram();
  if (m_host.GetDlgPhotometry() != nullptr) {
    // The points do not depend on the graph settings, so they are kept. Refresh does nothing
    // without the photometry window, hence the direct redraw in the other branch.
    Refresh(false, reset, reset);
  } else if (m_ctrl != nullptr) {
    m_ctrl->ReleaseResources();
    m_ctrl->Redraw();
  }
}

void CLightcurveDlg::RedrawPeriodogram() {
  if (CPeriodogramDlg* periodogram = m_host.GetDlgPeriodogram()) periodogram->Redraw();
}

void CLightcurveDlg::SetLegendSettings(const SETTINGS_LIGHTCURVE_LEGEND& settings) {
  m_legend = settings;
  if (m_ctrl != nullptr) {
    m_ctrl->ReleaseResources();
    m_ctrl->Redraw();
  }
}

void CLightcurveDlg::OnSaveCSV() {
  if (m_view == nullptr) return;
  const std::optional<std::string> path = m_view->ChooseSaveFile("csv", "CSV files");
  // Cancelling the file dialog ends here, and the question below is asked only after WriteCSV has
  // succeeded.
  if (!path || !WriteCSV(*path)) return;
  if (MessageBox("Info", "CSV file saved OK.\r\nWould you like to open it?", MessageBoxStyle::kYesNo) ==
      MB_RESULT_YES) {
    m_view->OpenInTextEditor(*path);
  }
}

bool CLightcurveDlg::WriteCSV(const std::string& path) {
  if (m_ctrl == nullptr) return false;
  const bool phased = m_iPlotType == 1 || m_iPlotType == 2;
  // Phases of a period of 0 are no numbers: such a file is refused like the plot.
  if (phased && !(m_ctrl->GetPeriod() > 0.0)) {
    LightcurveError(m_iPlotType == 1 ? kPhasedNeedsPeriod : kSplitNeedsPeriod);
    return false;
  }
  // Binary mode keeps the \r\n written below as it is; text mode on Windows would turn it into
  // \r\r\n.
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  LcPointList& points = m_ctrl->GetPoints();
  // Sorts the control's own list, not a copy, so the plotted points take the new order too. Points
  // with equal times keep their relative order.
  std::stable_sort(points.begin(), points.end(), [](const LC_POINT& a, const LC_POINT& b) { return a.time < b.time; });
  // The extents pointed into the list as it was.
  ComputeCurveExtents(points, m_param);
  std::fputs(phased ? "Phase,Mag,MagErr,Curve\r\n" : "JD,Mag,MagErr\r\n", file);
  for (const LC_POINT& p : points) {
    if (phased) {
      std::fprintf(file, "%f,%f,%f,%f\r\n", m_ctrl->GetPhase(p.time), p.magnitude, p.magError, p.aux);
    } else {
      // %f rounds to six decimals, and a step of 0.000001 day is 0.0864 seconds.
      std::fprintf(file, "%f,%f,%f\r\n", p.time, p.magnitude, p.magError);
    }
  }
  // Buffered output may reach the disk only on closing, so a failure here has to count as a failed
  // write.
  return std::fclose(file) == 0;
}

void CLightcurveDlg::OnSavePlot() {
  if (m_view == nullptr || m_ctrl == nullptr) return;
  const std::optional<std::string> path = m_view->ChooseSaveFile("png", "PNG images");
  if (path) m_ctrl->SaveToPng(*path);
}

void CLightcurveDlg::OnObsCircumstances() { m_host.ShowWindowByName("WndCircumstances"); }
void CLightcurveDlg::OnExit() { m_host.CloseLightcurve(); }
void CLightcurveDlg::OnFindPeriod() {
  m_host.ShowWindowByName("WndPeriodSearch");
  // Asked for after the window is shown, since the host has no search to return while it is
  // closed.
  if (LightcurvePeriodSearch* search = m_host.GetPeriodSearch()) search->SelectTimeUnit(m_magnitude.timeUnit);
}
void CLightcurveDlg::OnManageDualPeriods() { m_host.ShowWindowByName("WndPeriodManager"); }

void CLightcurveDlg::SaveMagnitude() { SaveLcMagnitudeSettings(m_magnitude); }

void CLightcurveDlg::SetStyle(int32_t style) {
  m_iPlotStyle = style;
  if (m_ctrl != nullptr) m_ctrl->SetStyle(static_cast<uint32_t>(style), true);
  UpdateMenuChecks();
  SaveLcPlotStyle(style);
}

void CLightcurveDlg::SetTimeUnit(int32_t unit) {
  m_magnitude.timeUnit = unit;
  if (CLCGraphSettingsDlg* graph = m_host.GetDlgLCGraphSettings()) graph->SetTimeUnit(unit);
  UpdateMenuChecks();
  // The unit was chosen in this window's menu, so an open period search has to be told;
  // ApplyTimeUnit covers the opposite direction.
  if (LightcurvePeriodSearch* search = m_host.GetPeriodSearch()) search->SelectTimeUnit(unit);
  UpdateLabels(true);
  SaveMagnitude();
}

void CLightcurveDlg::OnToggleJD() {
  // Any nonzero value counts as on, and the toggle stores plain 0 or 1: a loaded 5 becomes 0, then
  // 1.
  m_magnitude.jdLabels = m_magnitude.jdLabels != 0 ? 0 : 1;
  UpdateMenuChecks();
  if (m_ctrl != nullptr) m_ctrl->SetJdLabels(m_magnitude.jdLabels != 0);
  UpdateLabels(true);
  SaveMagnitude();
}

void CLightcurveDlg::OnToggleCenterZero() {
  m_magnitude.centerZero = m_magnitude.centerZero != 0 ? 0 : 1;
  UpdateMenuChecks();
  if (m_ctrl != nullptr) m_ctrl->SetCenterZero(m_magnitude.centerZero != 0);
  FullRefresh();
  SaveMagnitude();
}

void CLightcurveDlg::OnToggleInverted() {
  m_magnitude.inverted = m_magnitude.inverted != 0 ? 0 : 1;
  // The view gets the opposite of the flag, as in InitWindow; the two calls have to stay alike.
  if (m_view != nullptr) m_view->SetVertRangeInverted(m_magnitude.inverted == 0);
  UpdateMenuChecks();
  if (m_ctrl != nullptr) m_ctrl->SetInvertMag(m_magnitude.inverted != 0);
  FullRefresh();
  SaveMagnitude();
}

void CLightcurveDlg::OnToggleErrors() {
  m_magnitude.showErrors = m_magnitude.showErrors != 0 ? 0 : 1;
  UpdateMenuChecks();
  if (m_ctrl != nullptr) m_ctrl->SetShowErrors(m_magnitude.showErrors != 0);
  // Both reset flags are false, so showing or hiding the error bars keeps the current zoom.
  Refresh(true, false, false);
  SaveMagnitude();
}

void CLightcurveDlg::OnToggleLtc() {
  m_param.useLtc = m_param.useLtc != 0 ? 0 : 1;
  // Only switching on needs object data. On failure the flag goes back to 0 before the menu and
  // the plot read it.
  if (m_param.useLtc != 0 && !HasObjectData()) {
    LightcurveError(
        "Lighttime correction requires object data.\r\nRight-click on the photometry set(s) and choose \"Apply Object "
        "Data\".");
    m_param.useLtc = 0;
  }
  UpdateMenuChecks();
  FullRefresh();
}

void CLightcurveDlg::OnToggleHG() {
  m_param.reduced = m_param.reduced != 0 ? 0 : 1;
  if (m_param.reduced != 0) {
    if (HasObjectData()) {
      // The reduced magnitudes must be computed before points are built with the flag on.
      ApplyHG();
    } else {
      LightcurveError(
          "(H-G) correction requires object data.\r\nRight-click on photometry set(s) and choose \"Apply Object "
          "Data\".");
      m_param.reduced = 0;
    }
  }
  UpdateMenuChecks();
  FullRefresh();
}

void CLightcurveDlg::OnDisplayRawPlot() {
  m_iPlotType = 0;
  UpdateMenuChecks();
  FullRefresh();
}

void CLightcurveDlg::OnDisplayPhasedPlot() {
  // Checked before any state changes, so a refusal leaves the current plot and its check mark in
  // place.
  if (PeriodWithSolution() == nullptr) {
    LightcurveError(kPhasedNeedsPeriod);
    return;
  }
  m_iPlotType = 1;
  UpdateMenuChecks();
  FullRefresh();
}

void CLightcurveDlg::ShowSplitPlot(bool halves) {
  if (PeriodWithSolution() == nullptr) {
    LightcurveError(kSplitNeedsPeriod);
    return;
  }
  m_iPlotType = 2;
  m_bSplitHalves = halves;
  UpdateMenuChecks();
  FullRefresh();
}

// Changes only the control's range, not the view's span or the points. The range holds until a
// refresh that resets the horizontal axis.
void CLightcurveDlg::OnHorzRangeChanged(double low, double high) {
  if (m_ctrl == nullptr) return;
  m_ctrl->SetXMin(low);
  m_ctrl->SetXMax(high);
  m_ctrl->ReleaseResources();
  m_ctrl->Redraw();
}

void CLightcurveDlg::OnVertRangeChanged(double low, double high) {
  if (m_ctrl == nullptr) return;
  m_ctrl->SetYMin(low);
  m_ctrl->SetYMax(high);
  m_ctrl->ReleaseResources();
  m_ctrl->Redraw();
}

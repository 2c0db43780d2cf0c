// The periodogram window's logic.
#include "lightcurve/periodogram_dlg.h"

#include <optional>
#include <span>

#include "core/atomic_file_writer.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "lightcurve/curve_extents.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/period_units.h"
#include "lightcurve/photometry_param.h"
#include "lightcurve/settings_periodogram.h"

CPeriodogramDlg::CPeriodogramDlg(PeriodogramHost& host, LightcurveWindowView& view) : m_host(host), m_view(view) {}

void CPeriodogramDlg::OnInitDialog() {
  // Kept in the member as well, so the scale menu has a value to show when there is no control.
  m_bLogScale = LoadSettingsPeriodogram().bLogScale != 0;
  if (CLightcurveCtrl* ctrl = Ctrl()) {
    ctrl->SetStyle(0, false);
    ctrl->SetNotesText("");
    ctrl->SetYAxisTitle("RMSE (x0.01 mag)");
    ctrl->SetXAxisTitle("Period (s)");
    ctrl->SetYLabelFormat("%.3f");
    ctrl->SetPeriodogramMode(true);
    ctrl->SetTitleText("Period Spectrum");
    ctrl->SetLogX(m_bLogScale);
  }
  // Must follow SetLogX, because the menu state is read back from the control.
  ShowScaleMenu();
}

// Returns a reference in both cases, so callers need no null check; without a control WriteCsv
// works on m_noPoints.
LcPointList& CPeriodogramDlg::GetPoints() {
  CLightcurveCtrl* ctrl = Ctrl();
  return ctrl != nullptr ? ctrl->GetPoints() : m_noPoints;
}

void CPeriodogramDlg::SetTimeUnit(int32_t unit) {
  // Only the six units have a name and a conversion; the CSV would otherwise read all zeros.
  const char* caption = GetTimeUnitCaption(unit);
  // A rejected unit leaves the previous unit, axis title and label scale together as they were.
  if (caption == nullptr) return;
  // Stored even without a control, since the CSV export converts with it.
  m_iTimeUnit = unit;
  if (CLightcurveCtrl* ctrl = Ctrl()) {
    ctrl->SetXAxisTitle(caption);
    // Only the labels are rescaled here; the points keep their periods in days, which CsvText
    // relies on.
    ctrl->SetXLabelScale(GetTimeUnitFactor(unit));
  }
}

void CPeriodogramDlg::Refresh() {
  CLightcurveCtrl* ctrl = Ctrl();
  if (ctrl == nullptr) return;
  PHOTOMETRY_PARAM extents;
  ComputeCurveExtents(ctrl->GetPoints(), extents);
  // Without extents there is nothing to dereference below, and the axis limits stay as they are.
  if (extents.leastTime == nullptr) return;
  // In this window a point's time is a trial period in days and its magnitude is the RMSE at that
  // period.
  const double xLow = extents.leastTime->time, xHigh = extents.greatestTime->time;
  const double yLow = extents.leastMagnitude->magnitude, yHigh = extents.greatestMagnitude->magnitude;
  ctrl->SetXMin(xLow);
  ctrl->SetXMax(xHigh);
  ctrl->SetYMin(yLow);
  ctrl->SetYMax(yHigh);
  // The view gets the same limits as the control, so the values it sends back to the range
  // handlers are in the points' own units.
  m_view.SetAxisRangeSpan(true, xLow, xHigh);
  m_view.SetAxisRangeSpan(false, yLow, yHigh);
  // Done after the new limits are set and before drawing, the same order as in Redraw.
  ctrl->ReleaseResources();
  ctrl->Redraw();
}

void CPeriodogramDlg::Redraw() {
  if (CLightcurveCtrl* ctrl = Ctrl()) {
    ctrl->ReleaseResources();
    ctrl->Redraw();
  }
}

// low and high go to the control unconverted, so they must be in days whatever unit the labels
// show.
void CPeriodogramDlg::OnHorzRangeChanged(double low, double high) {
  if (CLightcurveCtrl* ctrl = Ctrl()) {
    ctrl->SetXMin(low);
    ctrl->SetXMax(high);
  }
  Redraw();
}

void CPeriodogramDlg::OnVertRangeChanged(double low, double high) {
  if (CLightcurveCtrl* ctrl = Ctrl()) {
    ctrl->SetYMin(low);
    ctrl->SetYMax(high);
  }
  Redraw();
}

// The control is switched before the menu is refreshed, as ShowScaleMenu prefers the control's
// state over the member. The choice is saved at once, so the next OnInitDialog picks it up.
void CPeriodogramDlg::SetLogScale(bool on) {
  m_bLogScale = on;
  if (CLightcurveCtrl* ctrl = Ctrl()) ctrl->SetLogX(on);
  SETTINGS_PERIODOGRAM settings;
  settings.bLogScale = on ? 1 : 0;
  SaveSettingsPeriodogram(settings);
  ShowScaleMenu();
  Redraw();
}

void CPeriodogramDlg::ShowScaleMenu() {
  CLightcurveCtrl* ctrl = Ctrl();
  // The control's own state wins; the member only stands in while there is no control.
  const bool log = ctrl != nullptr ? ctrl->GetLogX() : m_bLogScale;
  m_view.SetMenuChecked(pgaction::kScaleLinear, !log);
  m_view.SetMenuChecked(pgaction::kScaleLog, log);
}

std::string CPeriodogramDlg::CsvText(const LcPointList& points, int32_t unit) {
  std::string text = FormatText("Period(%s),RMSE\r\n", GetTimeUnitName(unit));
  for (const LC_POINT& p : points) text += FormatText("%f,%f\r\n", PeriodFromDays(unit, p.time), p.magnitude);
  return text;
}

bool CPeriodogramDlg::WriteCsv(const std::string& path, std::string* error) {
  const std::string text = CsvText(GetPoints(), m_iTimeUnit);
  // The span only views the text's bytes, so the string has to live until the write returns.
  return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

void CPeriodogramDlg::OnSaveCsv() {
  const std::optional<std::string> path = m_view.ChooseSaveFile("csv", "CSV files");
  // No path means no file was chosen, so it ends quietly without an error message.
  if (!path) return;
  std::string error;
  if (!WriteCsv(*path, &error)) {
    MessageBox("Error", FormatText("The CSV file could not be written:\r\n%s", error.c_str()).c_str(),
               MessageBoxStyle::kCritical);
    return;
  }
  if (MessageBox("Info", "CSV file saved OK\r\nWould you like to open it?", MessageBoxStyle::kYesNo) == MB_RESULT_YES) {
    m_view.OpenInTextEditor(*path);
  }
}

void CPeriodogramDlg::OnSavePng() {
  CLightcurveCtrl* ctrl = Ctrl();
  // Checked before the file chooser opens, so no name is asked for when there is no control to
  // draw the image.
  if (ctrl == nullptr) return;
  const std::optional<std::string> path = m_view.ChooseSaveFile("png", "PNG images");
  if (path) ctrl->SaveToPng(*path);
}

// The exposure-time calculator.
#include "calculators/calc_exp_time_dlg.h"

#include <algorithm>
#include <climits>

#include "calculators/calc_arcsec_dlg.h"
#include "calculators/calc_settings.h"
#include "core/format_text.h"

// Plans a series of exposures from the object's motion in pixels and turns the plan into text for
// the output field. PlanExposures works on the settings record alone, so OnRefresh fills the
// record from the fields before calling it. Without a plan the output shows the no-result text and
// the file keeps its earlier values.
std::optional<EXPOSURE_PLAN> PlanExposures(const SETTINGS_CALC_EXPTIME2& settings) {
  if (!(settings.plateScale > 0.0) || !(settings.speed > 0.0) || !(settings.maxStreak > 0.0)) return std::nullopt;
  EXPOSURE_PLAN plan;
  // Arcseconds per minute over arcseconds per pixel, then per second: 0.5 / 1.65 / 60 is about
  // 0.00505 pixels per second, so a 4-pixel streak allows 792 s.
  const double v = settings.speed / settings.plateScale / 60.0;
  plan.pixelsPerSecond = v;
  plan.maxExposure = settings.maxStreak / v;
  plan.minTotal = settings.minMovement / v;
  // Shrink the wanted travel H from 400 pixels until the series has fewer than 101 exposures.
  double span = 0.0;
  int count = 0;
  for (double h = 400.0;;) {
    const double t = std::max(60.0 * plan.maxExposure, h / v);
    // Beyond two hours the span is held at 7200 s unless the minimum movement needs longer. The
    // defaults want 79200 s and get 7200.
    span = t <= 7200.0 ? t : std::max(7200.0, plan.minTotal);
    if (span / 60.0 > plan.maxExposure) {
      const double n = span / plan.maxExposure + 0.5;
      // Tested before the cast, since converting a double that does not fit an int is undefined;
      // the negated form also catches a value that is not a number.
      if (!(n < static_cast<double>(INT_MAX))) return std::nullopt;
      count = static_cast<int>(n);
    } else {
      // Sixty exposures fill the span without reaching the longest allowed one: 7200 s gives 60 of
      // 120 s, below 792.
      count = 60;
    }
    h -= 25.0;
    // The last travel tried is 100 pixels, so a very short exposure limit can still leave 101 or
    // more. At 1 pixel per second with a 2 s limit, the loop stops at 200 pixels with 100
    // exposures.
    if (h < 100.0 || count < 101) break;
  }
  plan.count = count;
  plan.exposure = std::min(plan.maxExposure, span / 60.0);
  plan.total = count * plan.exposure;
  return plan;
}

std::string ExposurePlanText(const EXPOSURE_PLAN& p) {
  const double travel = p.pixelsPerSecond * p.total;
  const char* format =
      "Maximum single exposure:\r\n = %.1f seconds\r\nMinimum total exposure:\r\n = %.1f seconds\r\n"
      "Recommended exposures:\r\n = %i x %.1f sec exposures\r\n(object will travel %.1f pixels\r\nin %.2f %s)";
  if (p.total < 60.0) return FormatText(format, p.maxExposure, p.minTotal, p.count, p.exposure, travel, p.total, "seconds");
  if (p.total < 3600.0) {
    return FormatText(format, p.maxExposure, p.minTotal, p.count, p.exposure, travel, p.total / 60.0, "minutes");
  }
  return FormatText(format, p.maxExposure, p.minTotal, p.count, p.exposure, travel, p.total / 3600.0, "hours");
}

CCalcExpTimeDlg::CCalcExpTimeDlg(CalcView* view, CalcExpTimeHost* host)
    : CCalcDlg(view), m_pSettings(std::make_unique<SETTINGS_CALC_EXPTIME2>()), m_pHost(host) {}

void CCalcExpTimeDlg::InitDialog() {
  LoadSettings();
  ShowDouble(kPlateScale, "%.3f", m_pSettings->plateScale);
  ShowDouble(kSpeed, "%.3f", m_pSettings->speed);
  ShowDouble(kMaxStreak, "%.1f", m_pSettings->maxStreak);
  ShowDouble(kMinMovement, "%.1f", m_pSettings->minMovement);
}

bool CCalcExpTimeDlg::LoadSettings() {
  *m_pSettings = SETTINGS_CALC_EXPTIME2();
  return LoadCalcRecord(kCalcExpTimeFile, kCalcExpTimeVersion, *m_pSettings);
}

void CCalcExpTimeDlg::SaveSettings() { SaveCalcRecord(kCalcExpTimeFile, kCalcExpTimeVersion, *m_pSettings); }

void CCalcExpTimeDlg::OnRefresh() {
  m_pSettings->plateScale = Double(kPlateScale);
  m_pSettings->speed = Double(kSpeed);
  m_pSettings->maxStreak = Double(kMaxStreak);
  m_pSettings->minMovement = Double(kMinMovement);
  const std::optional<EXPOSURE_PLAN> plan = PlanExposures(*m_pSettings);
  if (!plan) {
    Show(kOutput, kCalcNoResult);
    return;
  }
  Show(kOutput, ExposurePlanText(*plan));
  SaveSettings();
}

void CCalcExpTimeDlg::OnPlateScale() {
  if (m_pHost) m_pHost->ShowPlateScaleWindow();
}

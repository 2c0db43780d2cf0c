// CCalcExpTimeDlg, the exposure-time calculator: from the plate scale, the object's speed, the
// largest acceptable streak and the smallest total movement, the longest single exposure and a
// recommended series of exposures.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "calculators/calc_dlg.h"
#include "calculators/calc_exp_time_host.h"

constexpr const char* kCalcExpTimeFile = "settings_calc_exptime2.dat";
constexpr uint32_t kCalcExpTimeVersion = 0x1FFFF;

struct SETTINGS_CALC_EXPTIME2 {
  double plateScale = 1.65;  // arcseconds per pixel
  double speed = 0.5;        // arcseconds per minute
  double maxStreak = 4.0;    // pixels
  double minMovement = 5.0;  // pixels
  uint8_t reserved[56] = {};
};
static_assert(sizeof(SETTINGS_CALC_EXPTIME2) == 88);
static_assert(offsetof(SETTINGS_CALC_EXPTIME2, minMovement) == 24);
static_assert(offsetof(SETTINGS_CALC_EXPTIME2, reserved) == 32);

// A recommended series: count exposures of `exposure` seconds.
struct EXPOSURE_PLAN {
  double pixelsPerSecond = 0;  // the object's motion
  double maxExposure = 0;      // longest single exposure that keeps the streak, seconds
  double minTotal = 0;         // shortest span over which the object moves far enough, seconds
  int count = 0;
  double exposure = 0;         // recommended single exposure, seconds
  double total = 0;            // count x exposure, seconds
};

// The plan for the settings; none when the plate scale, speed or streak is zero or less (or not a
// number) or the count would not fit an int.
std::optional<EXPOSURE_PLAN> PlanExposures(const SETTINGS_CALC_EXPTIME2& settings);
// The output text of a plan, in seconds, minutes or hours by its total.
std::string ExposurePlanText(const EXPOSURE_PLAN& plan);

class CCalcExpTimeDlg : public CCalcDlg {
 public:
  enum Field : int { kPlateScale, kSpeed, kMaxStreak, kMinMovement, kOutput };

  // host (not owned, may be null) opens the plate-scale calculator.
  CCalcExpTimeDlg(CalcView* view, CalcExpTimeHost* host);

  void InitDialog();
  bool LoadSettings();
  void SaveSettings();
  // Reads the four fields, shows the plan and saves; "---" and nothing saved without a plan.
  void OnRefresh();
  void OnPlateScale();
  // Cancel and OK close the window without saving.
  void OnCancel() { CloseWnd(); }
  void OnOK() { CloseWnd(); }
  const SETTINGS_CALC_EXPTIME2& GetSettings() const { return *m_pSettings; }

 private:
  std::unique_ptr<SETTINGS_CALC_EXPTIME2> m_pSettings;
  CalcExpTimeHost* m_pHost = nullptr;
};

// AppCoreLightcurveHost: the light-curve window's host over the controller.
#pragma once

#include "lightcurve/lightcurve_host.h"

// Carries no fields: its getters look the windows up through g_pAppCore at call time and yield
// null without a core, so callers test the pointer and look it up again rather than keep it.
class AppCoreLightcurveHost : public LightcurveHost {
 public:
  CPhotometryDlg* GetDlgPhotometry() override;
  LightcurvePeriodSearch* GetPeriodSearch() override;
  CLCGraphSettingsDlg* GetDlgLCGraphSettings() override;
  CPeriodogramDlg* GetDlgPeriodogram() override;
  CPhotoMeasurementsDlg* GetDlgPhotoMeasurements() override;
  CSessionPlannerDlg* GetDlgSessionPlanner() override;
  void ShowObservationInViewer(const OBSERVATION_ENTRY& observation, const OBSERVATION_ENTRY* reference) override;
  void ShowWindowByName(const char* name) override;
  void CloseLightcurve() override;
};

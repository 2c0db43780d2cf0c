// The photometry export and metadata forms' host over the controller.
#pragma once

#include "controller/orbits/obs_codes_host.h"
#include "lightcurve/lightcurve_forms_host.h"

class AppCoreLightcurveFormsHost : public LightcurveFormsHost {
 public:
  CPhotometryDlg* GetDlgPhotometry() override;
  CPhotometryDlg* ShowPhotometry() override;
  ObsCodesWindowHost* GetObsCodesWindowHost() override { return &m_obsCodes; }
  void ShowApplyTransformsWith(const std::string& path) override;

 private:
  AppCoreObsCodesHost m_obsCodes;
};

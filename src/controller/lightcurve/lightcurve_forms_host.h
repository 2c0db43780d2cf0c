// The photometry export and metadata forms' host over the controller.
#pragma once

#include <memory>

#include "controller/app_core/shared_hosts.h"
#include "orbits/obs_code_lookup.h"
#include "lightcurve/lightcurve_forms_host.h"

// Declares the forms' host, which owns the observatory-codes window host from construction to
// destruction. GetObsCodesWindowHost lends a plain pointer that callers must not delete or keep
// beyond this object's life.
class AppCoreLightcurveFormsHost : public LightcurveFormsHost {
 public:
  CPhotometryDlg* GetDlgPhotometry() override;
  CPhotometryDlg* ShowPhotometry() override;
  ObsCodesWindowHost* GetObsCodesWindowHost() override { return m_obsCodes.get(); }
  void ShowApplyTransformsWith(const std::string& path) override;

 private:
  std::unique_ptr<ObsCodesWindowHost> m_obsCodes = MakeObsCodesWindowHost();
};

// What the report writers and the observation list ask of the controller: the active observatory
// profile, its time-stamp rule and the report parameters, and a re-read of those parameters once
// they are saved. The controller implements it; tests give their own.
#pragma once

#include "core/mid_exposure.h"
#include "core/observatory_info.h"
#include "reports/report_parameters_host.h"

class ReportHost : public ReportParametersHost {
 public:
  // The controller's copy of the active profile, or null; *defined := whether a profile was found.
  // Main thread.
  virtual const OBSERVATORY_INFO* GetObservatory(bool* defined) = 0;
  // What image time stamps mark, with the active profile's offset.
  virtual MID_EXPOSURE_RULE GetMidExposureRule() = 0;
  // Re-reads the report parameters of the active profile after they were saved.
  virtual void ReloadReportParameters() = 0;
};

// AppCoreReportHost: the reports' host over the controller — its copy of the active observatory
// profile, the time-stamp rule and the report parameters.
#pragma once

#include "reports/report_host.h"

class CAppCore;

class AppCoreReportHost : public ReportHost {
 public:
  explicit AppCoreReportHost(CAppCore& core) : m_core(core) {}

  const OBSERVATORY_INFO* GetObservatory(bool* defined) override;
  MID_EXPOSURE_RULE GetMidExposureRule() override;
  void CopyReportParameters(OBS_PERSONS_INVOLVED& out) override;
  void ReloadReportParameters() override;
  bool IsUnattended() override;
  void ShowReportParameters() override;

 private:
  CAppCore& m_core;
};

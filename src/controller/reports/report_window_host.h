// AppCoreReportWindowHost: the report windows' host over the controller.
#pragma once

#include "reports/report_window_host.h"

class AppCoreReportWindowHost : public ReportWindowHost {
 public:
  void OpenReportSubmission(int format) override;
  void CopyReportParameters(OBS_PERSONS_INVOLVED& out) override;
  bool IsUnattended() override;
  void ShowReportParameters() override;
};

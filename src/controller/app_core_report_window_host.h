// AppCoreReportWindowHost: the report windows' host over the controller.
#pragma once

#include "reports/report_window_host.h"

class AppCoreReportWindowHost : public ReportWindowHost {
 public:
  void OpenReportSubmission(int format) override;
};

// ReportWindowHost: what the report windows ask of the controller — the submission window, and
// the report parameters for their question before a save.
#pragma once

#include "reports/report_parameters_host.h"

class ReportWindowHost : public ReportParametersHost {
 public:
  // Opens the submission window for a report of that format (REPORT_FORMAT_*).
  virtual void OpenReportSubmission(int format) = 0;
};

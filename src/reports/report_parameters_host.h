// ReportParametersHost: what the report-parameters question asks of the controller — the stored
// parameters, whether a user is there to answer, and the window where they are entered.
#pragma once

#include "reports/obs_persons_involved.h"

class ReportParametersHost {
 public:
  virtual ~ReportParametersHost() = default;
  virtual void CopyReportParameters(OBS_PERSONS_INVOLVED& out) = 0;
  // Whether the program runs without a user to answer questions.
  virtual bool IsUnattended() = 0;
  // Opens Settings > Report Parameters.
  virtual void ShowReportParameters() = 0;
};

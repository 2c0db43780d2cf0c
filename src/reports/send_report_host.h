// SendReportHost: what the submission window asks of the controller — the report windows' text,
// the MPC 1992 header rewrite, the report parameters (their question before a send) and the
// observation list's auto-reset.
#pragma once

#include <optional>
#include <string>

#include "reports/report_parameters_host.h"

class SendReportHost : public ReportParametersHost {
 public:
  // The text of the report window of that format; no value while that window is not open.
  virtual std::optional<std::string> GetReportText(int format) = 0;
  // Sets one header line of the MPC 1992 report window (key "ACK " or "AC2 ").
  virtual void SetMpcReportHeaderLine(const std::string& key, const std::string& value) = 0;
  // Lets the ADES observation list empty itself when its auto-reset switch is on.
  virtual void ResetObsListIfAutoReset() = 0;
};

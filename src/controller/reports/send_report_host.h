// AppCoreSendReportHost: the submission window's host over the controller.
#pragma once

#include "reports/send_report_host.h"

// Keeps no report text of its own: reads and header changes go straight to the report windows, so
// a text fetched before a header change is out of date.
class AppCoreSendReportHost : public SendReportHost {
 public:
  std::optional<std::string> GetReportText(int format) override;
  void SetMpcReportHeaderLine(const std::string& key, const std::string& value) override;
  void CopyReportParameters(OBS_PERSONS_INVOLVED& out) override;
  void ResetObsListIfAutoReset() override;
  bool IsUnattended() override;
  void ShowReportParameters() override;
};

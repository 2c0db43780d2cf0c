// The report-parameters question before an interactive report.
#include "reports/report_parameters_prompt.h"

#include <cstring>

#include "core/message_box.h"
#include "reports/report_host.h"

bool HasPlaceholderReportParameters(const OBS_PERSONS_INVOLVED& record) {
  OBS_PERSONS_INVOLVED copy = record;
  copy.TerminateTexts();
  for (const char* text : {copy.measurers, copy.observers, copy.submitter}) {
    if (std::strstr(text, kPlaceholderPersonName) != nullptr) return true;
  }
  return std::strcmp(copy.email_alcdef, kPlaceholderEmail) == 0;
}

bool ConfirmReportParameters(ReportHost& host) {
  if (host.IsUnattended()) return true;
  OBS_PERSONS_INVOLVED record;
  host.CopyReportParameters(record);
  if (!HasPlaceholderReportParameters(record)) return true;
  const int answer = MessageBox("Report Parameters",
                                "The report parameters still name \"A. N. Observer\" and \"observer@example.com\".\n"
                                "Open Settings > Report Parameters to enter your own before the report?",
                                MessageBoxStyle::kYesNo);
  if (answer != MB_RESULT_YES) return true;
  host.ShowReportParameters();
  return false;
}

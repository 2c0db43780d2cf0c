// The report-parameters question before an interactive report.
#include "reports/report_parameters_prompt.h"

#include <cstring>

#include "core/message_box.h"
#include "reports/report_parameters_host.h"

// Keeps an interactive report from going out under the placeholder people without the user's
// consent. The stored record is tested first; only when it is in order is a finished text
// searched, as that may have been made earlier. The two questions read their answers in opposite
// ways: Yes to the first stops the report, while only Yes to the second lets it go on.
bool HasPlaceholderReportParameters(const OBS_PERSONS_INVOLVED& record) {
  // The texts are terminated on a copy, since record is const and strstr and strcmp need a closing
  // NUL.
  OBS_PERSONS_INVOLVED copy = record;
  copy.TerminateTexts();
  for (const char* text : {copy.measurers, copy.observers, copy.submitter}) {
    if (std::strstr(text, kPlaceholderPersonName) != nullptr) return true;
  }
  // The address must match as a whole, whereas a name counts anywhere in its text, such as one of
  // several observers.
  return std::strcmp(copy.email_alcdef, kPlaceholderEmail) == 0;
}

bool ConfirmReportParameters(ReportParametersHost& host) {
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

bool ConfirmReportTextPeople(ReportParametersHost& host, const std::string& text) {
  if (host.IsUnattended()) return true;
  if (!ConfirmReportParameters(host)) return false;
  OBS_PERSONS_INVOLVED record;
  host.CopyReportParameters(record);
  if (HasPlaceholderReportParameters(record)) return true;  // the user chose to keep them
  if (text.find(kPlaceholderPersonName) == std::string::npos && text.find(kPlaceholderEmail) == std::string::npos) {
    return true;
  }
  return MessageBox("Report Parameters",
                    "This report still names \"A. N. Observer\" or \"observer@example.com\": it was made before "
                    "your report parameters were entered. Generate it again from the observation list to use them.\n"
                    "Go on with the report as it stands?",
                    MessageBoxStyle::kYesNo) == MB_RESULT_YES;
}

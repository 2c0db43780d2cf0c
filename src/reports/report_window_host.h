// ReportWindowHost: what the report windows ask of the controller — the submission window.
#pragma once

class ReportWindowHost {
 public:
  virtual ~ReportWindowHost() = default;
  // Opens the submission window for a report of that format (REPORT_FORMAT_*).
  virtual void OpenReportSubmission(int /*format*/) {}
};

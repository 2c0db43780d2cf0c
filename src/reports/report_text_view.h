// ReportTextView: what a report window's logic asks of its window — the editable text, which is
// the one source of the report once loaded, the clipboard, the save panel and the submission window.
#pragma once

#include <optional>
#include <string>

class ReportTextView {
 public:
  virtual ~ReportTextView() = default;
  virtual std::string GetReportViewText() const = 0;
  virtual void SetReportViewText(const std::string& text) = 0;
  virtual void PutTextOnClipboard(const std::string& text) = 0;
  // The path the save panel gives (type "txt", title "Text Files"); no value when cancelled.
  virtual std::optional<std::string> ChooseReportSavePath() = 0;
  // Opens the submission window for a report of that format (100 MPC 1992, 200 ADES).
  virtual void OpenReportSubmission(int format) = 0;
};

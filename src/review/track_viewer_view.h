// TrackViewerView: what the track viewer's logic asks of its window — the table, the menu checks,
// the resume button, the frame label and the output pane. Main thread.
#pragma once

#include <string>

class TrackViewerView {
 public:
  virtual ~TrackViewerView() = default;
  // The rows changed: the table shows the logic's items again.
  virtual void ReloadTable() = 0;
  // The check marks changed: the menu bar asks the logic for each entry.
  virtual void UpdateMenuChecks() = 0;
  virtual void SetResumeButton(const std::string& title, bool enabled) = 0;
  virtual void SetFrameLabel(const std::string& text) = 0;
  // The whole text of the output pane.
  virtual void SetOutputText(const std::string& text) = 0;
};

// CTransformResultsDlg, the logic of the transform-results window: shows "transform_results.txt"
// of the application-data folder as the engine last wrote it and saves a copy, offering to open it.
#pragma once

#include <optional>
#include <string>

#include "core/wnd.h"

// The window's text view, save panel and text editor as the logic sees them.
class TransformResultsView {
 public:
  virtual ~TransformResultsView() = default;
  // The text as UTF-8, line ends as given.
  virtual std::string GetOutputText() const = 0;
  virtual void SetOutputText(const std::string& text) = 0;
  // The save panel for a text file; nothing when cancelled.
  virtual std::optional<std::string> ChooseSavePath() = 0;
  virtual void OpenFileInTextEdit(const std::string& path) = 0;
};

class CTransformResultsDlg : public CWnd {
 public:
  // Not owned; outlives this object.
  explicit CTransformResultsDlg(TransformResultsView* view);

  void HandleMessage(int, int64_t, int64_t) override {}

  // Shows the results file up to its first zero byte; a missing or unreadable file leaves the view
  // as it is, one that is not UTF-8 shows nothing.
  void LoadResults();
  // "File" > "Save".
  void SaveAsText();
  // Writes the shown text to the path and offers to open it; an error message when it cannot be
  // written.
  bool SaveText(const std::string& path);

 private:
  TransformResultsView* m_pView;
};

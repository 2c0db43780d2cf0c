// What the dataset navigator's logic asks of its window: the root text, the table, the check marks
// of the minimum confidence, the action buttons and their row, and the one-shot timer that brings the
// track viewer to the front.
#pragma once

#include <string>

class DatasetNavigatorView {
 public:
  virtual ~DatasetNavigatorView() = default;
  virtual std::string GetRootText() = 0;
  // The rows anew from the logic's items; the table keeps no sort order of its own.
  virtual void ReloadTable() = 0;
  // Clears the table's selection and selects that row alone (which reports the selection).
  virtual void SelectOnlyRow(int row) = 0;
  // Clears the table's selection without reporting it.
  virtual void ClearTableSelection() = 0;
  virtual void UpdateMinConfidenceChecks(int level) = 0;
  virtual void SetActionButtonsEnabled(bool enabled) = 0;
  virtual void SetButtonRowVisible(bool visible) = 0;
  virtual void SetRefreshTimer(int ms) = 0;
};

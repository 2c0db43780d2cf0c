// What the line fixer settings logic asks of its window. Called on the main thread only.
#pragma once

#include <string>

enum class LineFixerField { kNumPasses, kWindowSize, kADUOffset };

// The check boxes of the window.
struct LINE_FIXER_CHECKS {
  bool horizontal = false;
  bool vertical = false;
  bool compareMax = false;
  bool compareMin = false;
  bool firstOrder = false;
  bool makeUnique = false;
};

class LineFixerView {
 public:
  virtual ~LineFixerView() = default;
  virtual void ShowChecks(const LINE_FIXER_CHECKS& checks) = 0;
  virtual std::string GetFieldText(LineFixerField field) const = 0;
  virtual void SetFieldText(LineFixerField field, const std::string& text) = 0;
  virtual void SetRefreshRevertEnabled(bool enabled) = 0;
};

// What the pseudo-flat settings logic asks of its window. Called on the main thread only.
#pragma once

#include <string>

enum class PseudoFlatField { kWindowWidth, kNumPasses, kOrderStatistic, kNewBkgndLevel };

class SettingsPseudoFlatView {
 public:
  virtual ~SettingsPseudoFlatView() = default;
  virtual std::string GetFieldText(PseudoFlatField field) const = 0;
  virtual void SetFieldText(PseudoFlatField field, const std::string& text) = 0;
  // The two background check boxes and whether the level field takes input.
  virtual void ShowChecks(bool maintainBkgnd, bool setNewBkgnd, bool levelEnabled) = 0;
};

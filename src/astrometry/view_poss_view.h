// ViewPOSSView: the controls of the sky-survey overlay window as its logic drives them.
#pragma once

#include <string>

// The five values with a slider and a text field each.
enum class SurveyControl { kShiftX, kShiftY, kRotation, kScale, kTransparency };
constexpr int kSurveyControlCount = 5;

class ViewPOSSView {
 public:
  virtual ~ViewPOSSView() = default;
  virtual void SetSliderPosition(SurveyControl control, double position) = 0;
  virtual void SetFieldText(SurveyControl control, const std::string& text) = 0;
  // Selects item `index` of the mode pop-up.
  virtual void SetModeIndex(int index) = 0;
  // Appends text to the status view.
  virtual void AddStatusText(const std::string& text) = 0;
};

// What the X/Y graph's logic asks of its window: the title, the four range sliders, the threshold
// fields and check boxes, and the drawing view. The Qt window controller implements it; main thread.
#pragma once

#include <string>

enum class PlotSlider { kMinY, kMaxY, kMinX, kMaxX };
enum class PlotField { kThreshold, kMinSamples, kMinPctSatisfyThreshold };
enum class PlotCheck { kAbove, kBelow, kUpToDown, kRightToLeft, kDownToUp, kLeftToRight };

class PlotGraphWindow {
 public:
  virtual ~PlotGraphWindow() = default;
  virtual void SetWindowTitle(const std::string& title) = 0;
  virtual double SliderValue(PlotSlider slider) const = 0;
  // Programmatic changes do not send the slider's action.
  virtual void SetSliderValue(PlotSlider slider, double value) = 0;
  virtual void SetSliderLimits(PlotSlider slider, double minimum, double maximum) = 0;
  virtual std::string FieldText(PlotField field) const = 0;
  virtual void SetFieldText(PlotField field, const std::string& text) = 0;
  virtual void SetCheckState(PlotCheck check, bool on) = 0;
  // The drawing view: whether it exists, its size in pixels, and a redisplay request.
  virtual bool HasView() const = 0;
  virtual int ViewWidth() const = 0;
  virtual int ViewHeight() const = 0;
  virtual void SetNeedsDisplay() = 0;
  // The mouse position in the view's coordinates; false when it cannot be had.
  virtual bool MousePosition(double* x, double* y) const = 0;
};

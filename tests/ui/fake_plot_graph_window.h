// A stand-in for the X/Y graph's window: controls as plain values and a view of a set size.
#pragma once

#include <map>
#include <string>

#include "ui/plot_graph_window.h"

namespace uitest {

// Controls that were never set read as 0 or as an empty text, and reading does not create them.
// Tests read the maps directly to see what was written.
class FakePlotGraphWindow : public PlotGraphWindow {
 public:
  struct Slider {
    double value = 0, minimum = 0, maximum = 0;
  };

  void SetWindowTitle(const std::string& t) override { title = t; }
  double SliderValue(PlotSlider s) const override { return sliders.count(s) ? sliders.at(s).value : 0; }
  void SetSliderValue(PlotSlider s, double v) override { sliders[s].value = v; }
  // Only the limits are stored and the value is not clamped: a value of 5 stays 5 under limits of
  // 0 to 3.
  void SetSliderLimits(PlotSlider s, double lo, double hi) override {
    sliders[s].minimum = lo;
    sliders[s].maximum = hi;
  }
  std::string FieldText(PlotField f) const override { return fields.count(f) ? fields.at(f) : ""; }
  void SetFieldText(PlotField f, const std::string& text) override { fields[f] = text; }
  void SetCheckState(PlotCheck c, bool on) override { checks[c] = on; }
  bool HasView() const override { return true; }
  int ViewWidth() const override { return width; }
  int ViewHeight() const override { return height; }
  void SetNeedsDisplay() override { ++redraws; }
  // The position is whatever the test put into mouseX and mouseY, and it is reported even when it
  // lies outside the view.
  bool MousePosition(double* x, double* y) const override {
    *x = mouseX;
    *y = mouseY;
    return true;
  }

  std::string title;
  std::map<PlotSlider, Slider> sliders;
  std::map<PlotField, std::string> fields;
  std::map<PlotCheck, bool> checks;
  int width = 400, height = 300;
  double mouseX = 0, mouseY = 0;
  int redraws = 0;
};

}  // namespace uitest

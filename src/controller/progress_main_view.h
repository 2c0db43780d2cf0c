// What the main progress window's logic asks of its window: the status line, the bar, the two
// buttons and the two labels. Called on the main thread only.
#pragma once

#include <string>

class ProgressMainView {
 public:
  virtual ~ProgressMainView() = default;
  virtual void SetStatusLine(const std::string& text) = 0;
  virtual std::string StatusLine() const = 0;
  // The bar's range; its value is kept inside it.
  virtual void SetBarRange(int minimum, int maximum) = 0;
  virtual void SetBarValue(int value) = 0;
  virtual int BarValue() const = 0;
  virtual int BarMaximum() const = 0;
  virtual void SetCancelEnabled(bool enabled) = 0;
  virtual void SetPauseEnabled(bool enabled) = 0;
  virtual void SetObservatoryLabel(const std::string& text) = 0;
  virtual void SetGpuLabel(const std::string&) {}
};

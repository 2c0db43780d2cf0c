// A main progress window's stand-in that keeps every status line and can act on each one while
// the run that sent it waits (a test's Cancel at a chosen image).
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controller/progress_main_view.h"

namespace testsupport {

class StatusHistoryView : public ProgressMainView {
 public:
  void SetStatusLine(const std::string& text) override {
    history.push_back(text);
    if (onStatusLine) onStatusLine(text);
  }
  std::string StatusLine() const override { return history.empty() ? "" : history.back(); }
  void SetBarRange(int, int maximum) override { max = maximum; }
  void SetBarValue(int v) override { value = v; }
  int BarValue() const override { return value; }
  int BarMaximum() const override { return max; }
  void SetCancelEnabled(bool enabled) override { cancel = enabled; }
  void SetPauseEnabled(bool enabled) override { pause = enabled; }
  void SetObservatoryLabel(const std::string&) override {}

  bool Saw(const std::string& text) const { return std::find(history.begin(), history.end(), text) != history.end(); }

  std::vector<std::string> history;
  // Called on the main thread with each status line, while its sender waits for it.
  std::function<void(const std::string&)> onStatusLine;
  int max = 0, value = 0;
  bool cancel = false, pause = false;
};

}  // namespace testsupport

// What the blink list's logic asks of its window: the table, the follow box, the pause button and
// the blink timer. The Qt window implements it. Main thread.
#pragma once

#include <string>

class BlinkStacksView {
 public:
  virtual ~BlinkStacksView() = default;
  // The stack list changed: the table shows it again.
  virtual void ReloadTable() = 0;
  virtual void SetFollowCheck(bool on) = 0;
  virtual void SetPauseTitle(const std::string& title) = 0;
  // Starts the repeating timer (replacing a running one) whose ticks call CBlinkStacksDlg::OnTimer.
  virtual void StartTimer(int milliseconds) = 0;
  virtual void StopTimer() = 0;
};

// FastTrackerResultsView: what the Z.A.Z.O. results ask of their window — the table, the track
// text, the menu check marks and the animation timer. Main thread.
#pragma once

#include <string>

class FastTrackerResultsView {
 public:
  virtual ~FastTrackerResultsView() = default;
  // The rows changed: show them again.
  virtual void ReloadTable() = 0;
  virtual void SetTrackText(const std::string& text) = 0;
  // Selects that row alone and scrolls to it; the selection change comes back as a user's would.
  virtual void SelectRow(int row) = 0;
  virtual void UpdateMenuCheckboxes() = 0;
  // A repeating timer that calls OnAnimationTick every `milliseconds`; the logic stops a running
  // one first. Stopping without a timer is harmless.
  virtual void StartTimerAnimation(int milliseconds) = 0;
  virtual void StopTimerAnimation() = 0;
};

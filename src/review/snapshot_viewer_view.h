// SnapshotViewerView: what the snapshot viewer's logic asks of its window — the blink timer, the
// zoom check boxes and a redraw of the picture. Main thread.
#pragma once

class SnapshotViewerView {
 public:
  virtual ~SnapshotViewerView() = default;
  // A repeating timer of ms milliseconds that calls the logic's OnTimer; replaces a running one.
  virtual void StartTimer(int ms) = 0;
  virtual void StopTimer() = 0;
  virtual void SetZoomChecks(bool zoom2, bool zoom4) = 0;
  // The shown picture changed: the view draws again.
  virtual void Refresh() = 0;
};

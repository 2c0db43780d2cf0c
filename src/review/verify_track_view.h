// VerifyTrackView: what the verify-track logic asks of its window. Main thread.
#pragma once

class VerifyTrackView {
 public:
  virtual ~VerifyTrackView() = default;
  // The track texts, lists, titles or busy state changed: show them again.
  virtual void UpdateControls() = 0;
};

// What the frame-values strip's logic asks of its view: the size of its bounds. The Qt view
// implements it; main thread.
#pragma once

class FrameValuesView {
 public:
  virtual ~FrameValuesView() = default;
  virtual double BoundsWidth() const = 0;
  virtual double BoundsHeight() const = 0;
};

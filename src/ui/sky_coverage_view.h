// What the sky-coverage drawing object asks of its view: its size, a redisplay and the mouse
// position. The Qt view implements it; main thread.
#pragma once

class SkyCoverageView {
 public:
  virtual ~SkyCoverageView() = default;
  virtual double BoundsWidth() const = 0;
  virtual double BoundsHeight() const = 0;
  virtual void SetNeedsDisplay() = 0;
  // The mouse position in the view's coordinates; false when it cannot be had.
  virtual bool MousePosition(double* x, double* y) const = 0;
};

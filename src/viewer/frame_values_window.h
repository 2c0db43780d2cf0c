// FrameValuesWindow: what the frame-values logic asks of its window — the grid control of its view
// and a redraw of that view.
#pragma once

class CMyFrameValuesCtrl;

class FrameValuesWindow {
 public:
  virtual ~FrameValuesWindow() = default;
  // The grid control of the window's view; null once the view has closed.
  virtual CMyFrameValuesCtrl* GetFrameValuesCtrl() = 0;
  // Marks the view for redisplay.
  virtual void SetNeedsDisplay() = 0;
};

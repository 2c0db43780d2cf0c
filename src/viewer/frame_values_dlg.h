// CFrameValuesDlg, the logic of the frame-values window: the raw values of the shown image around
// the pixel at the viewer's centre, as a grid of numbers. Main thread.
#pragma once

#include <cstdint>

#include "core/wnd.h"
#include "viewer/frame_values_window.h"

class CFrameValuesDlg : public CWnd {
 public:
  // The window outlives this object (it owns it).
  explicit CFrameValuesDlg(FrameValuesWindow* window) : m_pWindow(window) {}

  void HandleMessage(int, int64_t, int64_t) override {}

  // With pixels (width x height), the grid takes the values of the block around (x, y), 0 outside
  // the image; in every case the grid is redrawn.
  void Update(int x, int y, const uint16_t* pixels, int width, int height);
  void Redraw();

 private:
  FrameValuesWindow* m_pWindow;  // not owned
};

// What the comet Afrho calculator asks of the program: a redraw of the image viewer, whose
// information overlay shows the calculator's result.
#pragma once

class CalcCometHost {
 public:
  virtual ~CalcCometHost() = default;
  // Redraws the image viewer when it is open.
  virtual void RefreshImgViewer() = 0;
};

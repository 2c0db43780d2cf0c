// A stand-in for the image statistics report's logic: records every row it is sent, in arrival
// order, and counts the done messages. Main thread, like every window logic.
#pragma once

#include <cstdint>
#include <vector>

#include "astrometry/img_stat.h"
#include "core/wnd.h"

namespace testsupport {

class RecordingImgStatsReceiver : public CWnd {
 public:
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  std::vector<IMG_STAT> rows;
  std::vector<int64_t> maxStars;  // wParam of each row
  int doneCount = 0;
  size_t rowsAtDone = 0;  // rows held when the last done message arrived
};

}  // namespace testsupport

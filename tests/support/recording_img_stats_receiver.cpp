// The recording stand-in for the image statistics report.
#include "support/recording_img_stats_receiver.h"

#include "core/message_payload.h"

namespace testsupport {

void RecordingImgStatsReceiver::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_IMG_STATS_ROW) {
    auto row = TakeMessageObject<IMG_STAT>(lParam);
    // Replaces the sender's row number with the arrival number, 1 for the first row. rows and
    // maxStars grow together, so one index serves both.
    row->row = static_cast<int32_t>(rows.size() + 1);
    rows.push_back(*row);
    maxStars.push_back(wParam);
  } else if (code == MSG_IMG_STATS_DONE) {
    ++doneCount;
    rowsAtDone = rows.size();
  }
}

}  // namespace testsupport

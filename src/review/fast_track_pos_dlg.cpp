// The Z.A.Z.O. track positions: one row per hit of the selected results track.
#include "review/fast_track_pos_dlg.h"

#include <algorithm>

#include "core/date_texts.h"
#include "review/fast_tracker_results_dlg.h"
#include "tracking/fast_image_list_host.h"
#include "tracking/fast_track_positions.h"

// Turns the hits of the results window's selected track into table rows, and turns the rows a user
// picks back into shown hits and selected images. Both directions ask the host for the selected
// track afresh, so row i means hit i only while that selection is the one the table was built
// from.
void CFastTrackPosDlg::Refresh() {
  CFastTrackerResultsDlg* results = m_pHost != nullptr ? m_pHost->GetResults() : nullptr;
  const FAST_TRACK* track = results != nullptr ? results->GetSelectedTrack() : nullptr;
  if (track == nullptr) return;
  const MID_EXPOSURE_RULE rule = m_pHost->GetMidExposureRule();
  FastImageListHost images(m_pHost->GetImages(), rule);
  m_rows.clear();
  // The hit arrays have a fixed size, so a count outside their range must not drive the loop.
  const int hits = std::clamp(track->hitCount, 0, kFastTrackMaxHits);
  for (int i = 0; i < hits; ++i) {
    FAST_TRACK_POS_ROW row;
    const int index = track->hitImage[i];
    row.img = index + 1;
    row.x = track->hitX[i];
    row.y = track->hitY[i];
    double time = 0, exposure = 0;
    // Without a usable time the date stays empty, but the row is still added: row numbers must
    // stay equal to hit indexes for OnSelectionChanged.
    if (GetImageTimeAndExposure(index, &time, &exposure, images)) {
      char date[kDateTextSize] = {};
      FormatMPCDate(rule, date, time, time, exposure, exposure);
      row.dateObs = date;
    }
    m_rows.push_back(std::move(row));
  }
  if (m_pView) m_pView->ReloadTable();
}

void CFastTrackPosDlg::OnSelectionChanged(const std::vector<int>& rows) {
  CFastTrackerResultsDlg* results = m_pHost != nullptr ? m_pHost->GetResults() : nullptr;
  const FAST_TRACK* track = results != nullptr ? results->GetSelectedTrack() : nullptr;
  if (track == nullptr || rows.empty()) return;
  bool first = true;
  for (int row : rows) {
    if (row < 0 || row >= std::min(track->hitCount, kFastTrackMaxHits)) continue;
    if (first) {
      results->ShowHit(*track, row, true);
      first = false;
    } else {
      m_pHost->AddImageToSelection(track->hitImage[row]);
    }
  }
}

// CTrackAstrometryDlg, the logic of the track astrometry window: for the navigator's current track,
// one row per loaded image with the position predicted from the track's motion, the MPC date, the
// sky position through the reference image's plate solution and the times since the previous and
// the first image. Selecting rows shows that image, or a stack of the selected images along the
// motion, in the image viewer; AddStack hands such a stack to the blink list. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "review/track_follow_host.h"

// One row of the positions table.
struct TRACK_ASTROMETRY_ROW {
  int img = 0;  // image index from 0; the table shows img + 1
  int x = 0, y = 0;
  std::string mpcDate, ra, dec, deltaT, totalT;
};

// What the logic tells its window.
class TrackAstrometryView {
 public:
  virtual ~TrackAstrometryView() = default;
  // The rows changed: the table shows them again (without a selection).
  virtual void ReloadTable() = 0;
  // The table's selected rows, ascending.
  virtual std::vector<int> SelectedRows() = 0;
};

class CTrackAstrometryDlg : public CWnd {
 public:
  // The viewer's stack source while this window owns the viewer's stacks.
  static constexpr int kStackSource = 1;

  explicit CTrackAstrometryDlg(TrackFollowHost* host);
  ~CTrackAstrometryDlg() override;
  void HandleMessage(int, int64_t, int64_t) override {}

  void SetView(TrackAstrometryView* view) { m_pView = view; }

  // Fills the table for the navigator's current track; without inputs an error is shown and the
  // table stays empty.
  void RefreshPositions();
  void ClearPositions();
  const std::vector<TRACK_ASTROMETRY_ROW>& GetRows() const { return m_rows; }
  int GetCurrentRow() const { return m_currentRow; }
  // The rates stored at the last refresh: start x, start y, end x, end y.
  const double* GetStoredRates() const { return m_rates; }

  // The table's selection changed: one row shows its image centred on the track, several rows a
  // stack of those images along the motion; nothing without a selection.
  void OnSelectionChanged();
  // The viewer's stack method changed while it shows this window's stacks.
  void ReshowSelection();
  void ShowRow();
  void ShowRowsStack(const std::vector<int>& rows);
  // The selected rows' stack, of the viewer's stack layer and method, to the blink list.
  void AddStack();
  // The arrow keys of the table walk the navigator's tracks.
  void SelectPreviousTrack();
  void SelectNextTrack();

 private:
  std::vector<int> Selection() const;
  // 1 for each valid image index among the rows; the number of them in *count.
  std::vector<int32_t> MaskOf(const std::vector<int>& rows, int imageCount, int* count) const;
  // Where the object of the stored motion stands in a stack of rows r1..rn: row r1's position
  // moved to the middle of the span.
  void StackTarget(const std::vector<int>& rows, CImgData* reference, int imageCount, int* x, int* y) const;

  TrackFollowHost* m_pHost;  // not owned
  double m_rates[4] = {0, 0, 0, 0};
  int m_currentRow = 0;
  std::vector<TRACK_ASTROMETRY_ROW> m_rows;
  TrackAstrometryView* m_pView = nullptr;  // not owned
};

// The texts of one row for image `index` of the set: position from the track's current motion
// (TrackPositionAtImage), MPC date of the image's time stamp and exposure under the rule, sky
// position of the pixel's centre through the reference image's plate solution ("---" without one),
// minutes since the previous image and since the first.
TRACK_ASTROMETRY_ROW MakeTrackAstrometryRow(const IMG_TRACK& track, const std::vector<CImgData*>& images, int index,
                                            const MID_EXPOSURE_RULE& rule);

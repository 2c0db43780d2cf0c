// CFastTrackPosDlg: the logic of the Z.A.Z.O. track positions window, which lists the hits of the
// track selected in the results (image number, pixel position, MPC date of the image's mid-time)
// and shows the hits of the rows the user selects. Main thread.
#pragma once

#include <string>
#include <vector>

#include "core/wnd.h"
#include "review/fast_track_pos_host.h"

// One row: a hit of the track.
struct FAST_TRACK_POS_ROW {
  int img = 0;  // image number from 1
  double x = 0, y = 0;
  std::string dateObs;
};

// What the logic asks of its window.
class FastTrackPosView {
 public:
  virtual ~FastTrackPosView() = default;
  virtual void ReloadTable() = 0;
};

class CFastTrackPosDlg : public CWnd {
 public:
  // host may be null (nothing outside is available); it must outlive the logic.
  explicit CFastTrackPosDlg(FastTrackPosHost* host) : m_pHost(host) {}

  void SetView(FastTrackPosView* view) { m_pView = view; }
  // Ignores every message.
  void HandleMessage(int, int64_t, int64_t) override {}

  // The rows of the results' selected track; without a selected track nothing changes.
  void Refresh();
  const std::vector<FAST_TRACK_POS_ROW>& GetRows() const { return m_rows; }
  // The user selected rows (indexes ascending): the first row's hit is shown, with the animation
  // stopped; the further rows add their hit's image to the image list's selection.
  void OnSelectionChanged(const std::vector<int>& rows);

 private:
  FastTrackPosHost* m_pHost;
  FastTrackPosView* m_pView = nullptr;
  std::vector<FAST_TRACK_POS_ROW> m_rows;
};

// CIdentifyDuplicatesDlg, the logic of the duplicate finder: its two tolerances (kept in
// "obs_duplicate_conf.dat"), the pairs of the last search over the observation list, their table
// rows, and the deletion of the second observation of selected pairs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/mid_exposure.h"
#include "core/wnd.h"
#include "reports/obs_duplicate_conf.h"
#include "reports/obs_duplicate_pair.h"

class IdentifyDuplicatesHost;
class IdentifyDuplicatesView;

// One table row: first observation A, second B. The columns read back by the deletion are Trk_B,
// Date_B, RA_B and DEC_B.
struct MyObsDuplicate {
  int Item = 0;
  std::string Trk_A, Trk_B, Date_A, Date_B, DeltaTime, RA_A, DEC_A, RA_B, DEC_B, Distance;
};

class CIdentifyDuplicatesDlg : public CWnd {
 public:
  // Default tolerances (0 s, 1 arcsecond); LoadConf reads the file over them.
  explicit CIdentifyDuplicatesDlg(IdentifyDuplicatesHost& host);
  ~CIdentifyDuplicatesDlg() override;

  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  void LoadConf() { LoadObsDuplicateConf(m_conf); }
  double GetMaxTimeDifference() const { return m_conf.maxTimeDifference; }
  double GetMaxDistance() const { return m_conf.maxDistance; }
  // The tolerances as the window's fields show them ("%.3f").
  std::string MaxTimeDifferenceText() const;
  std::string MaxDistanceText() const;

  // Replaces the pairs with those of a search and rebuilds one row per pair in their order; the
  // dates are formatted under the profile's time rule.
  void SetPairs(std::vector<OBS_DUPLICATE_PAIR> pairs, const MID_EXPOSURE_RULE& rule);
  const std::vector<OBS_DUPLICATE_PAIR>& GetPairs() const { return m_pairs; }
  const std::vector<MyObsDuplicate>& GetRows() const { return m_rows; }

  // Refresh: with the observation list open, reads both field texts as numbers (anything else
  // reads as 0), writes the tolerance file and searches the list again.
  void Refresh(std::string_view maxTimeText, std::string_view maxDistanceText);
  // Deletes the second observation of each selected row from the list (the first entry of its
  // track within 1 arcsecond of its position at its MPC date), drops those rows and refreshes the
  // list's table.
  // Nothing happens without the observation list or a selected row.
  void DeleteSelected(std::vector<int> rows);

  void SetView(IdentifyDuplicatesView* view) { m_pView = view; }

 private:
  void NotifyView();

  IdentifyDuplicatesHost& m_host;
  IdentifyDuplicatesView* m_pView = nullptr;
  OBS_DUPLICATE_CONF m_conf;
  std::vector<OBS_DUPLICATE_PAIR> m_pairs;
  std::vector<MyObsDuplicate> m_rows;
};

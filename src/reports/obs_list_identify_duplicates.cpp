// The observation list's duplicate search: the pairs go to the duplicate finder's window.
#include "reports/identify_duplicates_dlg.h"
#include "reports/obs_duplicate_pair.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/obs_list_host.h"
#include "reports/report_host.h"

namespace {

// Pairs up the list's entries using the time and distance limits set in the duplicate finder, then
// hands the finder those pairs and the mid-exposure rule.
constexpr const char* kIdentifyDuplicatesWindow = "WndIdentifyDuplicates";

}  // namespace

void CObsListADESDlg::IdentifyDuplicates(bool show) {
  if (m_pListHost == nullptr) return;
  // Must precede the lookup, which gives null while the window is closed; with show false, a
  // closed window ends the call.
  if (show) m_pListHost->ShowWindowByName(kIdentifyDuplicatesWindow);
  CIdentifyDuplicatesDlg* dlg = m_pListHost->GetDlgIdentifyDuplicates();
  if (dlg == nullptr) return;
  const MID_EXPOSURE_RULE rule = m_reportHost ? m_reportHost->GetMidExposureRule() : MID_EXPOSURE_RULE{};
  dlg->SetPairs(FindDuplicatePairs(m_entries, dlg->GetMaxTimeDifference(), dlg->GetMaxDistance()), rule);
}

// The duplicate finder's logic.
#include "reports/identify_duplicates_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/date_texts.h"
#include "core/text_values.h"
#include "reports/identify_duplicates_host.h"
#include "reports/identify_duplicates_view.h"
#include "reports/obs_list_ades_dlg.h"

namespace {

// Holds the results of a duplicate search as text rows and acts on the rows the user picks.
// SetPairs turns each pair into formatted columns, after which the view is told to reload. Refresh
// stores new tolerances before it has the observation list search again, and DeleteSelected hands
// the text columns of a row back to the list to name the entry to delete. The rows own their text,
// so they stay usable after the pairs are cleared.
std::string IdentifyDuplicatesFormat(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The result is more than display text: for observation B, DeleteSelected passes it to the list as
// part of the key, so a change of format here also changes what the deletion looks for.
std::string IdentifyDuplicatesDate(const MID_EXPOSURE_RULE& rule, const OBSERVATION_ENTRY& e) {
  char date[kDateTextSize] = "";
  FormatMPCDate(rule, date, e.timeFirst, e.timeLast, e.exposureFirst, e.exposureLast);
  return date;
}

}  // namespace

CIdentifyDuplicatesDlg::CIdentifyDuplicatesDlg(IdentifyDuplicatesHost& host) : m_host(host) {}

CIdentifyDuplicatesDlg::~CIdentifyDuplicatesDlg() = default;

void CIdentifyDuplicatesDlg::HandleMessage(int, int64_t, int64_t) {}

std::string CIdentifyDuplicatesDlg::MaxTimeDifferenceText() const {
  return IdentifyDuplicatesFormat("%.3f", m_conf.maxTimeDifference);
}

std::string CIdentifyDuplicatesDlg::MaxDistanceText() const {
  return IdentifyDuplicatesFormat("%.3f", m_conf.maxDistance);
}

void CIdentifyDuplicatesDlg::SetPairs(std::vector<OBS_DUPLICATE_PAIR> pairs, const MID_EXPOSURE_RULE& rule) {
  m_pairs = std::move(pairs);
  m_rows.clear();
  for (const OBS_DUPLICATE_PAIR& pair : m_pairs) {
    // Both pointers are followed without a test, so a pair must refer to live entries when it
    // arrives.
    const OBSERVATION_ENTRY& a = *pair.first;
    const OBSERVATION_ENTRY& b = *pair.second;
    MyObsDuplicate row;
    row.Item = static_cast<int>(m_rows.size());
    row.Trk_A = a.trkSub;
    row.Trk_B = b.trkSub;
    row.Date_A = IdentifyDuplicatesDate(rule, a);
    row.Date_B = IdentifyDuplicatesDate(rule, b);
    row.DeltaTime = IdentifyDuplicatesFormat("%.2f", pair.timeDifference);
    row.RA_A = a.raText;
    row.DEC_A = a.decText;
    row.RA_B = b.raText;
    row.DEC_B = b.decText;
    row.Distance = IdentifyDuplicatesFormat("%.3f", pair.distance);
    m_rows.push_back(std::move(row));
  }
  NotifyView();
}

void CIdentifyDuplicatesDlg::Refresh(std::string_view maxTimeText, std::string_view maxDistanceText) {
  // Looked up first, so that with the list closed the tolerances are neither changed nor saved.
  CObsListADESDlg* list = m_host.GetDlgObsListADES();
  if (list == nullptr) return;
  m_conf.maxTimeDifference = TextDoubleValue(maxTimeText);
  m_conf.maxDistance = TextDoubleValue(maxDistanceText);
  SaveObsDuplicateConf(m_conf);  // a tolerance that cannot be kept still applies to this search
  list->IdentifyDuplicates(false);
}

void CIdentifyDuplicatesDlg::DeleteSelected(std::vector<int> rows) {
  CObsListADESDlg* list = m_host.GetDlgObsListADES();
  if (list == nullptr) return;
  // Sorted and without repeats, because a row given twice would be deleted twice and the erasing
  // below relies on ascending order.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::erase_if(rows, [&](int row) { return row < 0 || row >= static_cast<int>(m_rows.size()); });
  if (rows.empty()) return;
  for (int row : rows) {
    const MyObsDuplicate& r = m_rows[static_cast<size_t>(row)];
    list->DeleteMatchingDatedObservation(r.Trk_B.c_str(), r.Date_B.c_str(), r.RA_B.c_str(), r.DEC_B.c_str());
  }
  // Erased from the back so that the remaining indices stay right: for rows 1 and 3, erasing 1
  // first would move row 3 to index 2.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) m_rows.erase(m_rows.begin() + *it);
  // The deleted entries are gone: the pairs' references are dropped with them until the next search.
  m_pairs.clear();
  NotifyView();
  list->RefreshTable();
}

void CIdentifyDuplicatesDlg::NotifyView() {
  if (m_pView) m_pView->ReloadDuplicatesTable();
}

// The list's confirmed-link actions: entries matched by the observations of confirmed link results
// take their links' designations (Apply Confirmed Links) or are the ones kept (Remove Unconfirmed).
#include <cmath>
#include <cstring>
#include <string_view>

#include "core/message_box.h"
#include "core/mid_exposure.h"
#include "reports/obs_file_line.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/obs_list_host.h"
#include "reports/report_host.h"
#include "reports/report_text_utils.h"

namespace {

// Both actions gather the observations of the confirmed link results and look up each listed entry
// among them by whole-second mid-exposure time and position. Applying passes designations between
// a matched entry and its link result; removing erases the entries without a match. Either way the
// list is then marked unsaved and the table refreshed.
template <size_t N>
std::string_view LinkFieldText(const char (&field)[N]) {
  // strnlen keeps the view inside the array even when the text fills all N bytes and has no NUL.
  return std::string_view(field, strnlen(field, N));
}

// The entry takes a link's designations, or hands its own to a link that has none yet.
void ShareLinkDesignations(OBSERVATION_ENTRY& entry, LINK_RESULT_DESIGNATIONS& link) {
  // List order decides which designations win. With a link not yet held, a first entry with trkSub
  // "A1" seeds it, and a second entry with "B7" then becomes "A1" too.
  if (link.held) {
    SetFieldText(entry.permID, LinkFieldText(link.permID));
    SetFieldText(entry.provID, LinkFieldText(link.provID));
    SetFieldText(entry.trkSub, LinkFieldText(link.trkSub));
    return;
  }
  SetFieldText(link.permID, LinkFieldText(entry.permID));
  SetFieldText(link.provID, LinkFieldText(entry.provID));
  SetFieldText(link.trkSub, LinkFieldText(entry.trkSub));
  link.held = true;
}

}  // namespace

void CObsListADESDlg::ApplyConfirmedLinks() { UseConfirmedLinks(true); }

void CObsListADESDlg::RemoveUnconfirmed() { UseConfirmedLinks(false); }

void CObsListADESDlg::UseConfirmedLinks(bool apply) {
  ObsFileLineList confirmed;
  // Returning here also protects the list: without collected observations no entry would find a
  // match, and removal would erase them all.
  if (m_pListHost == nullptr || !m_pListHost->CollectConfirmedObservations(&confirmed)) {
    MessageBox("Error",
               "No link results available.\r\nYou may generate links by going to Tools->Identify Linkages.",
               MessageBoxStyle::kCritical);
    return;
  }
  const MID_EXPOSURE_RULE rule = m_reportHost ? m_reportHost->GetMidExposureRule() : MID_EXPOSURE_RULE{};
  const auto matchOf = [&](const OBSERVATION_ENTRY& entry) {
    double t = 0;
    MidTimeOfPair(rule, &t, entry.timeFirst, entry.timeLast, entry.exposureFirst, entry.exposureLast);
    return FindObservationNear(confirmed, static_cast<int64_t>(std::floor(t)), entry.ra, entry.dec);
  };
  if (apply) {
    for (const ObservationPtr& entry : m_entries) {
      const OBS_FILE_LINE* match = matchOf(*entry);
      // The owner leads from the matched record back to its link result; an entry without a match
      // or a result keeps its designations.
      LINK_RESULT_DESIGNATIONS* link = match ? m_pListHost->LinkResultDesignations(match->owner) : nullptr;
      if (link) ShareLinkDesignations(*entry, *link);
    }
  } else {
    std::erase_if(m_entries, [&](const ObservationPtr& entry) { return matchOf(*entry) == nullptr; });
  }
  m_bUnsaved = true;
  RefreshTable();
}

// The observation list's table actions: selection, marks and the context menu.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>

#include "core/app_data_paths.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/format_text.h"
#include "reports/existing_observations_dlg.h"
#include "image/img_data.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/obs_list_host.h"
#include "reports/obs_list_view.h"
#include "reports/obs_track_order.h"
#include "reports/reference_observation.h"
#include "reports/report_text_utils.h"
#include "reports/selected_observations.h"

// EditMarkedDesignation copies raw bytes from the entries' designation fields into label buffers,
// which needs both sizes to be equal.
static_assert(kLabelTextSize == static_cast<size_t>(kObsTextSize));

namespace {

// A residual check fits the observations of the last 50 years before the newest.
constexpr double kCheckResidualsTruncateYears = 50;

// The designation whose published observations are fetched: the provID, or without one the
// trkSub on the confirmation page and the permID elsewhere.
std::string PublishedDesignation(const OBSERVATION_ENTRY& entry, bool neocp) {
  // A provID wins in both cases; the neocp flag matters just when it is empty.
  const char* text = entry.provID[0] != '\0' ? entry.provID : neocp ? entry.trkSub : entry.permID;
  // strnlen bounds the read, so a field filled to its last byte without a terminator is not
  // overrun.
  return std::string(text, strnlen(text, kObsTextSize));
}

}  // namespace

// Turns the row selection into marks on the entries, which the actions then find by walking
// m_entries. Old marks are cleared first, even when the result is false, so a mark left by an
// earlier action cannot slip into the next one.
bool CObsListADESDlg::MarkSelectedRows() {
  ClearMarks();
  bool any = false;
  for (const int row : m_selectedRows) {
    // Row numbers may be out of range for the current table and a row may carry no entry; both are
    // passed over.
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || m_rows[row].entry == nullptr) continue;
    m_rows[row].entry->selected = 1;
    any = true;
  }
  return any;
}

// The order is that of m_selectedRows, not of m_entries, so this entry can differ from the first
// marked one that LinkMarked and EditMarkedDesignation use.
OBSERVATION_ENTRY* CObsListADESDlg::GetFirstSelectedEntry() const {
  for (const int row : m_selectedRows) {
    if (row >= 0 && row < static_cast<int>(m_rows.size()) && m_rows[row].entry != nullptr) return m_rows[row].entry;
  }
  return nullptr;
}

void CObsListADESDlg::OnSelectionChanged() {
  OBSERVATION_ENTRY* entry = GetFirstSelectedEntry();
  if (entry == nullptr) return;
  // front() is valid because an entry was found, so the selection is not empty. It may still be a
  // row without an entry that precedes the entry shown.
  m_restoreRow = m_selectedRows.front();
  if (m_pListHost) m_pListHost->ShowEntryInViewer(*entry, FindReferenceObservation(m_entries, *entry));
}

// The entries are passed in list order, whatever the order of selection, as pointers still owned
// by m_entries. With nothing selected the host gets an empty list.
void CObsListADESDlg::CopyMarkedToPhotometry(bool newSet) {
  MarkSelectedRows();
  if (m_pListHost == nullptr) return;
  std::vector<const OBSERVATION_ENTRY*> marked;
  for (const ObservationPtr& entry : m_entries) {
    if (entry->selected != 0) marked.push_back(entry.get());
  }
  m_pListHost->CopyToPhotometry(marked, newSet);
}

void CObsListADESDlg::PerformAction(int kind) {
  switch (kind) {
    case kObsActionDelete:
      DeleteMarked();
      break;
    case kObsActionPerformLink:
      LinkMarked();
      break;
    case kObsActionEditDesignation:
      EditMarkedDesignation();
      break;
    case kObsActionFindInNavigator:
      FindInTrackNavigator();
      break;
    case kObsActionModify:
      ModifySelectedObservation();
      break;
    case kObsActionPhotometryNewSet:
    case kObsActionPhotometryAddToSet:
      CopyMarkedToPhotometry(kind == kObsActionPhotometryNewSet);
      break;
    // The remaining kinds work on a file of the selected observations and carry their kind along
    // to ShowActionResult.
    default:
      WriteSelectedForExistingObservations(kind);
      break;
  }
}

void CObsListADESDlg::ModifySelectedObservation() {
  const OBSERVATION_ENTRY* entry = GetFirstSelectedEntry();
  if (entry == nullptr || m_pListHost == nullptr) return;
  // The first image stands for the whole set: the action needs real image data, and a track file
  // alone does not provide it.
  const CImgData* first = m_pListHost->GetImage(0);
  if (first == nullptr || first->IsTrackFileOnly()) {
    MessageBox("Error", "FITS images must be loaded in order to modify an observation", MessageBoxStyle::kCritical);
    return;
  }
  if (!m_pListHost->IsWindowOpen("WndImgViewer")) {
    MessageBox("Error", "Image viewer not available; cannot proceed", MessageBoxStyle::kCritical);
    return;
  }
  m_pListHost->StartModifyObservation(entry->x, entry->y);
}

// Writes the marked entries to a file and then either reports at once or starts a download. The
// window's part follows in ShowActionResult, which reads the file back through m_selectedPath.
void CObsListADESDlg::WriteSelectedForExistingObservations(int kind) {
  if (m_pListHost == nullptr || !m_pListHost->HasExistingObservations()) return;
  std::string path;
  if (!GetAppDataFilePath(kSelectedObservationsFile, path)) return;
  // Kept in a member because ShowActionResult appends this file after this method has returned
  // from its checks and writing.
  m_selectedPath = path;
  if (!MarkSelectedRows()) {
    MessageBox("Error", "No items selected", MessageBoxStyle::kCritical);
    return;
  }
  const OBSERVATION_ENTRY* first = nullptr;
  if (!WriteSelectedObservations(m_reportHost, path, nullptr, m_entries, &first, kind) || first == nullptr) return;
  // These three kinds work on the selected observations alone, so the message that ends a download
  // is sent directly, with 1 for success.
  if (kind == kObsActionCheckResiduals || kind == kObsActionView || kind == kObsActionCheckLink) {
    SendMessage(MSG_OBS_DOWNLOADED, 1, kind);
    return;
  }
  const bool neocp = kind == kObsActionViewPublishedNEOCP || kind == kObsActionCheckResidualsNEOCP;
  m_pListHost->BeginObservationDownload(PublishedDesignation(*first, neocp), kind, neocp, true, this);
}

// The kind decides three things separately: whether published observations are included, whether
// the window opens for viewing, and whether an orbit is computed. For
// kObsActionCheckResidualsNEOCP the answers are yes, no and yes; for kObsActionViewPublished they
// are yes, yes and no.
void CObsListADESDlg::ShowActionResult(bool success, int kind) {
  const auto any = [kind](std::initializer_list<int> kinds) { return std::ranges::find(kinds, kind) != kinds.end(); };
  const bool published = any({kObsActionCheckResidualsPublished, kObsActionViewPublished,
                              kObsActionViewPublishedNEOCP, kObsActionCheckResidualsNEOCP});
  const bool view = any({kObsActionView, kObsActionViewPublished, kObsActionViewPublishedNEOCP});
  CExistingObservationsDlg* existing = m_pListHost->ShowExistingObservations(view);
  if (existing == nullptr) return;
  // Cleared before success is tested, so after a failed download the window does not go on showing
  // the previous object's text.
  existing->ClearText();
  if (!success) {
    if (published) {
      MessageBox("Error", "Unable to download observations for the selected object(s)", MessageBoxStyle::kCritical);
    }
    return;
  }
  // Published observations go in first and the selected ones are appended after them, so both are
  // in the text when the orbit is computed.
  if (published) existing->ShowDownloadedObservations(kind);
  existing->AppendFile(m_selectedPath);
  if (any({kObsActionCheckResiduals, kObsActionCheckResidualsPublished, kObsActionCheckLink,
           kObsActionCheckResidualsNEOCP})) {
    // Must precede ComputeOrbit, or the older observations would still take part in the fit.
    existing->TruncateOlderThan(kCheckResidualsTruncateYears);
    existing->ComputeOrbit(kExistingObsResultWindowKind);
  }
}

// Marks and selects the entries of tracks that have a single time. With track A at times 10 and
// 10, B at 10 and 20, and C at 30, the entries of A and C are selected and those of B are not.
// Both outcomes are written to the entries, so no earlier marks need clearing.
void CObsListADESDlg::IdentifySingleObservations() {
  std::vector<OBSERVATION_ENTRY*> order;
  for (const ObservationPtr& entry : m_entries) order.push_back(entry.get());
  // Sorting pointers leaves m_entries in its own order. Equal trkSub values must end up side by
  // side, because the loop below recognises a track as one unbroken run.
  std::stable_sort(order.begin(), order.end(), [](const OBSERVATION_ENTRY* a, const OBSERVATION_ENTRY* b) {
    const int byTrack = std::strncmp(a->trkSub, b->trkSub, kObsTextSize);
    return byTrack != 0 ? byTrack < 0 : a->timeFirst < b->timeFirst;
  });
  // A track whose entries all share one time is a single observation repeated, not a track.
  for (size_t start = 0; start < order.size();) {
    size_t end = start + 1;
    bool oneTime = true;
    while (end < order.size() && std::strncmp(order[end]->trkSub, order[start]->trkSub, kObsTextSize) == 0) {
      // Comparing with the first entry of the run is enough: if none differs from it, all the
      // times are equal.
      if (order[end]->timeFirst != order[start]->timeFirst) oneTime = false;
      ++end;
    }
    for (size_t i = start; i < end; ++i) order[i]->selected = oneTime ? 1 : 0;
    start = end;
  }
  // The selection is rebuilt in ascending row order from the marks, so rows chosen before are
  // replaced.
  std::vector<int> rows;
  for (size_t r = 0; r < m_rows.size(); ++r) {
    if (m_rows[r].entry != nullptr && m_rows[r].entry->selected != 0) rows.push_back(static_cast<int>(r));
  }
  m_selectedRows = rows;
  if (m_pView) m_pView->SelectObsRows(rows);
}

void CObsListADESDlg::DeleteMarked() {
  if (!MarkSelectedRows()) return;
  // The table rows still hold plain pointers to the erased entries, so nothing may use m_rows
  // between here and RefreshTable.
  std::erase_if(m_entries, [](const ObservationPtr& e) { return e->selected != 0; });
  m_bUnsaved = true;
  m_selectedRows.clear();
  // The remembered row number belonged to the old table and could now point at a different
  // observation.
  m_restoreRow = -1;
  RefreshTable();
}

// The first marked entry in list order gives its three designation fields to the other marked
// ones, whichever row was clicked first. Its empty fields are copied too, so they wipe the values
// of the others.
void CObsListADESDlg::LinkMarked() {
  if (!MarkSelectedRows()) return;
  const OBSERVATION_ENTRY* first = nullptr;
  for (const ObservationPtr& entry : m_entries) {
    if (entry->selected == 0) continue;
    if (first == nullptr) {
      first = entry.get();
      continue;
    }
    std::memcpy(entry->permID, first->permID, sizeof entry->permID);
    std::memcpy(entry->provID, first->provID, sizeof entry->provID);
    std::memcpy(entry->trkSub, first->trkSub, sizeof entry->trkSub);
  }
  m_bUnsaved = true;
  RefreshTable();
}

// The dialog starts with the designation of the first marked entry, and its result goes to all the
// entries renamed, even if their old designations differed. Nothing is changed until both the
// dialog and the possible question about whole tracks have been answered.
void CObsListADESDlg::EditMarkedDesignation() {
  if (!MarkSelectedRows() || m_pListHost == nullptr) return;
  const OBSERVATION_ENTRY* first = nullptr;
  for (const ObservationPtr& entry : m_entries) {
    if (entry->selected != 0) {
      first = entry.get();
      break;
    }
  }
  if (first == nullptr) return;
  char permID[kLabelTextSize] = {}, provID[kLabelTextSize] = {}, trkSub[kLabelTextSize] = {};
  // One byte less than the buffer is copied, so its last byte stays 0 and the text is terminated
  // even when the field is full.
  std::memcpy(permID, first->permID, kLabelTextSize - 1);
  std::memcpy(provID, first->provID, kLabelTextSize - 1);
  std::memcpy(trkSub, first->trkSub, kLabelTextSize - 1);
  if (!m_pListHost->RunLabelADESDialog(permID, provID, trkSub, false)) return;
  // The tracks the selection touches, taken before any entry is renamed.
  std::set<std::string> tracks;
  for (const ObservationPtr& entry : m_entries) {
    if (entry->selected != 0) tracks.insert(ObservationTrackKey(*entry));
  }
  // With 3 of a track's 8 observations selected, marked is 3 and ofTracks 8, so the user is asked;
  // with all 8 selected the question is skipped. For a selection across several tracks both counts
  // are sums over them.
  size_t marked = 0, ofTracks = 0;
  for (const ObservationPtr& entry : m_entries) {
    if (tracks.count(ObservationTrackKey(*entry)) == 0) continue;
    ++ofTracks;
    if (entry->selected != 0) ++marked;
  }
  // Renaming part of a track splits it: the user chooses between the whole track and the selection.
  bool wholeTracks = false;
  if (marked < ofTracks) {
    MessageBoxRequest request;
    request.caption = "Edit Designation";
    request.text = FormatText(
        "The selection holds %d of the %d observations of its track.\r\nRename the whole track, or only the "
        "selected observations? Renamed alone, they become a track of their own and the targets are numbered "
        "again.",
        static_cast<int>(marked), static_cast<int>(ofTracks));
    request.kind = AlertKind::kInformational;
    request.buttons = {"Rename Whole Track", "Selected Only", "Cancel"};
    // The answer is the button's position: 0 renames whole tracks, 1 the selection, and other
    // values leave the entries untouched.
    const int answer = RunAlertRequest(request);
    if (answer != 0 && answer != 1) return;
    wholeTracks = answer == 0;
  }
  for (const ObservationPtr& entry : m_entries) {
    // The key is taken before this entry's fields are overwritten, so it still matches the set of
    // old tracks.
    const bool renamed = entry->selected != 0 || (wholeTracks && tracks.count(ObservationTrackKey(*entry)) != 0);
    if (!renamed) continue;
    SetFieldText(entry->permID, permID);
    SetFieldText(entry->provID, provID);
    SetFieldText(entry->trkSub, trkSub);
  }
  m_bUnsaved = true;
  RefreshTable();
}

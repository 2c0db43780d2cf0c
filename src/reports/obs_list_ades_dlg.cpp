// The observation list: adding, ordering, numbering, resetting and its own files.
#include "reports/obs_list_ades_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/app_data_paths.h"
#include "core/date_texts.h"
#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/sexagesimal.h"
#include "core/user_notices.h"
#include "core/window_controller_link.h"
#include "reports/ades_report.h"
#include "reports/mpc1992_report.h"
#include "reports/iod_report_file.h"
#include "reports/obs_entry_from_file_line.h"
#include "reports/obs_file_reader.h"
#include "reports/obs_list_view.h"
#include "reports/obs_track_order.h"
#include "reports/report_header_texts.h"
#include "reports/observations_file.h"
#include "reports/report_host.h"
#include "reports/report_sources.h"
#include "reports/report_text_utils.h"
#include "satellites/settings_report_iod.h"

namespace {

// About 0.000278 degree, the largest difference allowed in RA and, separately, in Dec when
// DeleteFirstMatching compares a position.
constexpr double kOneArcsecond = 1.0 / 3600.0;
constexpr double kAutoSaveSeconds = 10.0;

// The size test comes first because text.size() - tail.size() is unsigned and would wrap for a
// text shorter than the tail. The comparison is case-sensitive.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string ObsListMagnitudeText(const OBSERVATION_ENTRY& entry) {
  if (HasNoMagnitude(entry)) return "none";
  char text[32];
  // The width of 5 pads short values on the left, so 9.5 becomes " 9.50" and lines up with
  // "12.30".
  std::snprintf(text, sizeof text, "%5.2f", entry.mag);
  return text;
}

CObsListADESDlg::CObsListADESDlg() : m_exit([](int status) { std::exit(status); }) {
  ReadObsListSettings(m_settings);
}

// The timer's callback captures this, so it is stopped before the members it uses are destroyed.
CObsListADESDlg::~CObsListADESDlg() { m_autoSaveTimer.Stop(); }

void CObsListADESDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  switch (code) {
    case MSG_OBS_ADD_ENTRY:
      OnAddEntry(wParam, lParam);
      break;
    case MSG_OBS_LIST_REFRESH:
      RefreshTable();
      break;
    case MSG_OBS_LIST_ADES_SAVE:
      HandleMsgObsListADESSave(static_cast<int>(lParam));
      break;
    case MSG_OBS_LIST_ADES_GEN_REPORT:
      HandleMsgObsListADESGenReport();
      break;
    case MSG_OBS_LIST_RESET:
      // A reset by message never asks: unsaved entries are dropped at once.
      Reset(false);
      break;
    case MSG_OBS_DOWNLOADED:
      OnObservationsDownloaded(wParam != 0, static_cast<int>(lParam));
      break;
    case MSG_QUALITY_NEXT:
      OnQualityNext();
      break;
    default:
      break;
  }
}

// wParam carries a pointer to the sender's entry, which is copied before the call returns. lParam
// is a pair of flags: bit 1 marks the entry as known, bit 0 also puts a copy in the staging list,
// so 3 does both. The table is not rebuilt here; that takes a separate refresh.
void CObsListADESDlg::OnAddEntry(int64_t wParam, int64_t lParam) {
  const auto* entry = reinterpret_cast<const OBSERVATION_ENTRY*>(static_cast<intptr_t>(wParam));
  if (entry == nullptr) return;
  const bool known = (lParam & 2) != 0;
  AddEntry(*entry, known);
  if ((lParam & 1) != 0) {
    // The staging list gets a copy of its own, so changing or deleting the entry in one list
    // leaves the other alone.
    ObservationPtr copy(NewObservationCopy(*entry));
    copy->known = known ? 1 : 0;
    m_staging.push_back(std::move(copy));
  }
}

// The returned pointer is to the object the list owns, and it stays good while further entries are
// added, until this entry is removed. The rows do not show the entry before the next RefreshTable.
OBSERVATION_ENTRY* CObsListADESDlg::AddEntry(const OBSERVATION_ENTRY& entry, bool known) {
  ObservationPtr copy(NewObservationCopy(entry));
  copy->known = known ? 1 : 0;
  m_entries.push_back(std::move(copy));
  m_bUnsaved = true;
  return m_entries.back().get();
}

void CObsListADESDlg::RefreshTable() {
  // AutoSave reads this flag to tell a list the user has emptied from one that held nothing since
  // the last save.
  if (!m_entries.empty()) m_bHeldEntriesSinceAutoSave = true;
  m_rows.clear();
  // Ordering must come before the numbering below, which only compares each entry with the one
  // before it.
  OrderObservationsByTrack(m_entries);
  const MID_EXPOSURE_RULE rule = m_reportHost ? m_reportHost->GetMidExposureRule() : MID_EXPOSURE_RULE{};
  int target = 0;
  std::string previousKey;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    OBSERVATION_ENTRY* entry = m_entries[i].get();
    const std::string key = ObservationTrackKey(*entry);
    // The number grows when the track key changes: keys A, A, B give targets 1, 1, 2.
    if (i == 0 || key != previousKey) ++target;
    previousKey = key;
    OBS_LIST_ROW row;
    // The row borrows the entry. Deleting an entry leaves the old rows in place, so RefreshTable
    // has to run before they are used again.
    row.entry = entry;
    row.index = static_cast<int>(i);
    row.target = target;
    char date[kDateTextSize] = "";
    FormatMPCDate(rule, date, entry->timeFirst, entry->timeLast, entry->exposureFirst,
                  entry->exposureLast);
    row.mpcDate = date;
    row.magnitude = ObsListMagnitudeText(*entry);
    m_rows.push_back(std::move(row));
  }
  const int rowCount = static_cast<int>(m_rows.size());
  // A requested row counts for one refresh only. With 4 rows, a request for 2 gives 2 and a
  // request for 5 gives -1; without a request the last row is taken, which is -1 for an empty
  // list.
  if (m_restoreRow >= 0) {
    m_focusRow = m_restoreRow < rowCount ? m_restoreRow : -1;
  } else {
    m_focusRow = rowCount - 1;
  }
  m_restoreRow = -1;
  NotifyView();
}

void CObsListADESDlg::NotifyView() {
  if (m_pView) m_pView->ReloadObsTable();
}

// An empty list is never asked about, even with ask set, but the rows and the selection are still
// cleared and the view is told.
bool CObsListADESDlg::Reset(bool ask) {
  if (!m_entries.empty() && ask) {
    if (HasUnsavedObservations()) {
      if (!OfferToSaveObservations("Resetting empties the list.")) return false;
    } else if (MessageBox("Warning", "Reset the current list of observations?", MessageBoxStyle::kYesNo) !=
               MB_RESULT_YES) {
      return false;
    }
  }
  ClearObservationList(m_entries);
  // m_bHeldEntriesSinceAutoSave is deliberately not touched along with this flag: while it is set,
  // the next automatic save writes the emptied list.
  m_bUnsaved = false;
  m_rows.clear();
  m_focusRow = -1;
  m_selectedRows.clear();
  NotifyView();
  return true;
}

bool CObsListADESDlg::OfferToSaveObservations(const std::string& consequence) {
  if (!HasUnsavedObservations()) return true;
  const int count = static_cast<int>(m_entries.size());
  MessageBoxRequest request;
  request.caption = "Observations not saved";
  request.text = FormatText(count == 1 ? "The observation list holds %i observation not saved to an .obs file."
                                       : "The observation list holds %i observations not saved to an .obs file.",
                            count) +
                 " " + consequence + "\r\nSave them first?";
  request.style = MessageBoxStyle::kWarning;
  request.kind = AlertKind::kWarning;
  request.buttons = {"Save", "Discard", "Cancel"};
  // The result is the index of the button in request.buttons; anything other than Save or Discard
  // counts as Cancel.
  switch (RunAlertRequest(request)) {
    case 0: {
      // Without a view, with no path chosen or after a failed write the result is false, so the
      // caller keeps the list.
      const std::optional<std::string> path = m_pView ? m_pView->ChooseObsSavePath() : std::nullopt;
      return path && SaveToObsFile(*path);
    }
    case 1:
      return true;
    default:
      return false;
  }
}

void CObsListADESDlg::ResetIfAutoReset() {
  if (m_settings.auto_reset != 0) Reset(false);
}

bool CObsListADESDlg::DeleteMatchingObservation(const char* trkSub, const char*, const char* raText,
                                                const char* decText) {
  // The date argument is left unnamed because it plays no part; the null predicate accepts any
  // entry that matches by track and position.
  return DeleteFirstMatching(trkSub, raText, decText, nullptr);
}

bool CObsListADESDlg::DeleteMatchingDatedObservation(const char* trkSub, const char* dateText, const char* raText,
                                                     const char* decText) {
  const MID_EXPOSURE_RULE rule = m_reportHost ? m_reportHost->GetMidExposureRule() : MID_EXPOSURE_RULE{};
  return DeleteFirstMatching(trkSub, raText, decText, [&](const OBSERVATION_ENTRY& e) {
    char date[kDateTextSize] = "";
    // Formatted with the same rule and fields as the table's date column, so a date taken from a
    // row compares equal character by character.
    FormatMPCDate(rule, date, e.timeFirst, e.timeLast, e.exposureFirst, e.exposureLast);
    return std::strcmp(date, dateText) == 0;
  });
}

bool CObsListADESDlg::DeleteFirstMatching(const char* trkSub, const char* raText, const char* decText,
                                          const std::function<bool(const OBSERVATION_ENTRY&)>& accept) {
  double ra = 0, dec = 0;
  ParseRADecText(&ra, &dec, raText, decText);
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    const OBSERVATION_ENTRY& e = **it;
    // The track name must match exactly. With a Dec of 10.0000, an entry at 10.0002 is within the
    // limit and one at 10.0003 is not. An empty accept is tested first, since calling an empty
    // std::function throws.
    if (std::strcmp(e.trkSub, trkSub) == 0 && std::fabs(e.ra - ra) <= kOneArcsecond &&
        std::fabs(e.dec - dec) <= kOneArcsecond && (!accept || accept(e))) {
      // Erasing invalidates the iterator and the reference e, so the loop must end here.
      m_entries.erase(it);
      m_bUnsaved = true;
      return true;
    }
  }
  return false;
}

int CObsListADESDlg::DeleteTrackObservations(const char* trkSub) {
  const auto before = m_entries.size();
  std::erase_if(m_entries, [&](const ObservationPtr& e) { return std::strcmp(e->trkSub, trkSub) == 0; });
  // A track name that matches nothing leaves the unsaved state as it was.
  if (m_entries.size() != before) m_bUnsaved = true;
  return static_cast<int>(before - m_entries.size());
}

void CObsListADESDlg::ClearMarks() {
  for (auto& entry : m_entries) entry->selected = 0;
}

int CObsListADESDlg::SelectFirstMarked() {
  // The fallback when no entry is marked: the last row, or -1 for an empty list. In that case the
  // selection is left unchanged.
  m_focusRow = static_cast<int>(m_entries.size()) - 1;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i]->selected != 0) {
      m_focusRow = static_cast<int>(i);
      // The marked entry's row becomes the selection, in the table too.
      m_selectedRows = {m_focusRow};
      if (m_pView) m_pView->SelectObsRows(m_selectedRows);
      break;
    }
  }
  return m_focusRow;
}

bool CObsListADESDlg::SaveToObsFile(std::string path) {
  if (!EndsWith(path, ".obs")) path += ".obs";
  ShowWindow(true);
  if (!WriteObservationsObs(m_entries, path)) {
    MessageBox("Error", "Unable to open file for writing", MessageBoxStyle::kCritical);
    return false;
  }
  // Reached only after a successful write; a failed one keeps the entries counted as unsaved, so
  // the user is still asked before they are dropped.
  m_bUnsaved = false;
  return true;
}

bool CObsListADESDlg::SaveToCsvFile(std::string path, bool* openIt) {
  // Set at the start so that the caller gets a defined answer on the failure return too.
  if (openIt) *openIt = false;
  if (!EndsWith(path, ".csv")) path += ".csv";
  if (!ExportCsv(path)) return false;
  const int answer = MessageBox("Info", "CSV file saved OK\r\nWould you like to open it?", MessageBoxStyle::kYesNo);
  if (openIt) *openIt = answer == MB_RESULT_YES;
  return true;
}

// Appends to whatever the list already holds; emptying it first is up to the caller. A path that
// does not exist goes to the ReadObservationsObs branch, as only an existing file of another
// format is read as text.
bool CObsListADESDlg::ReadIntoList(const std::string& path) {
  REPORT_CATALOG_SETTINGS catalog;
  GetReportCatalogSettings(false, catalog);
  if (FileExists(path) && !IsObservationsObsFile(path)) {
    if (!ReadObservationTextFile(path, catalog.defaultCodes)) return false;
  } else if (!ReadObservationsObs(path, m_entries, false, catalog.defaultCodes)) {
    return false;
  }
  // An earlier quality analysis does not cover the entries just read.
  m_bQualityDone = false;
  RefreshTable();
  return true;
}

bool CObsListADESDlg::ReadObservationTextFile(const std::string& path, const OBS_DEFAULT_CODES& codes) {
  ObsFileLineList lines;
  // An unreadable file and one without observations end alike, before anything is added to the
  // list.
  if (!ReadObservationFile(path, lines) || lines.empty()) {
    MessageBox("Error", "No observations found in the file", MessageBoxStyle::kCritical);
    return false;
  }
  for (const auto& line : lines) {
    OBSERVATION_ENTRY entry;
    ObservationFromFileLine(*line, codes, entry);
    m_entries.push_back(ObservationPtr(NewObservationCopy(entry)));
  }
  return true;
}

bool CObsListADESDlg::LoadFromObsFile(const std::string& path) {
  Reset(true);  // declining keeps the entries; the file's entries follow them
  ShowWindow(true);
  return ReadIntoList(path);
}

// Unlike LoadFromObsFile, a declined reset ends the load here, so the saved entries are never
// appended to the current ones.
bool CObsListADESDlg::LoadFromAutoSave() {
  if (!Reset(true)) return false;
  ShowWindow(true);
  return ReadIntoList(AutoSavePath());
}

std::string CObsListADESDlg::AutoSavePath() { return GetAppDataDir() + "/auto_save/observations.obs"; }

void CObsListADESDlg::AutoSave() {
  if (IsUnattended()) return;
  // An empty list leaves the file alone unless it held entries since the last save: then the user
  // emptied it, and the deleted observations must not come back with the next load.
  if (m_entries.empty() && !m_bHeldEntriesSinceAutoSave) return;
  // Take a list of three entries that is then emptied: its save leaves the flag true, the next run
  // writes the empty list and sets it false, and the runs after that return early.
  m_bHeldEntriesSinceAutoSave = !m_entries.empty();
  CreateDir(GetAppDataDir() + "/auto_save");
  WriteObservationsObs(m_entries, AutoSavePath());
}

void CObsListADESDlg::StartAutoSaveTimer() {
  m_autoSaveTimer.Start(kAutoSaveSeconds, true, [this] { AutoSave(); });
}

void CObsListADESDlg::ToggleKeepOpen() {
  // Any nonzero value counts as on and turns to 0; the settings are written at once.
  m_settings.keep_open = m_settings.keep_open != 0 ? 0 : 1;
  WriteObsListSettings(m_settings);
}

void CObsListADESDlg::ToggleAutoReset() {
  m_settings.auto_reset = m_settings.auto_reset != 0 ? 0 : 1;
  WriteObsListSettings(m_settings);
}

bool CObsListADESDlg::GenerateADESReport() { return WriteADESReport(m_reportHost, m_entries); }

bool CObsListADESDlg::GenerateMPC1992Report() {
  std::string path;
  GetAppDataFilePath("observations_mpc1992.txt", path);
  return WriteMPC1992Report(m_reportHost, m_entries, REPORT_SELECT_ALL, path, false, true);
}

bool CObsListADESDlg::GenerateIODReport() {
  return WriteIODReportFile(m_reportHost, REPORT_SELECT_ALL, m_entries, GetIODReportFilePath(), true);
}

void AddObsFromSnapshot(CObsListADESDlg& list, const std::string& path, int which,
                        const char* permID, const char* provID, const char* trkSub, bool known) {
  if (which < 1 || which > 3) {
    MessageBox("Error", "AddObsFromSnapshot: 'selected_obs' must be one of 1, 2, or 3", MessageBoxStyle::kCritical);
    return;
  }
  // Maps 1, 2 and 3 to 'A', 'B' and 'C'; the range check above keeps other letters out.
  const char letter = static_cast<char>('A' + which - 1);
  ObservationList snapshot;
  REPORT_CATALOG_SETTINGS catalog;
  GetReportCatalogSettings(false, catalog);
  ReadObservationsObs(path, snapshot, false, catalog.defaultCodes);
  for (auto& record : snapshot) {
    // Must be tested before the fields are set, because trkSub is overwritten below. Only the
    // first character counts, so "B12" is taken for 2.
    if (record->trkSub[0] != letter) continue;
    SetFieldText(record->permID, permID);
    SetFieldText(record->provID, provID);
    SetFieldText(record->trkSub, trkSub);
    // AddEntry copies the record, so the snapshot can be freed when the function returns.
    list.AddEntry(*record, known);
  }
  // One refresh after the loop orders and numbers all the added entries together.
  list.RefreshTable();
}

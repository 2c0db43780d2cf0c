// CObsListADESDlg, the logic of the observation list: the observations waiting to be reported,
// ordered by track, with their files, reports, exports and the outputs of unattended runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "platform/main_thread.h"
#include "reports/observation_entry.h"
#include "reports/observations_file.h"
#include "reports/settings_obs_list_ades.h"

class ObsListHost;
class ObsListView;
class ReportHost;

// Context-menu actions of the list's table (PerformAction).
constexpr int kObsActionCheckResiduals = 0;
constexpr int kObsActionCheckResidualsPublished = 1;
constexpr int kObsActionView = 2;
constexpr int kObsActionViewPublished = 3;
constexpr int kObsActionDelete = 4;
constexpr int kObsActionCheckLink = 5;
constexpr int kObsActionPerformLink = 6;
constexpr int kObsActionEditDesignation = 7;
constexpr int kObsActionFindInNavigator = 8;
constexpr int kObsActionQualityTrack = 9;  // one track of the quality analysis (download tag)
constexpr int kObsActionModify = 10;
constexpr int kObsActionPhotometryNewSet = 12;
constexpr int kObsActionPhotometryAddToSet = 13;
constexpr int kObsActionViewPublishedNEOCP = 14;
constexpr int kObsActionCheckResidualsNEOCP = 15;

// Where the quality analysis stands: tracks are runs of equal trkSub in list order.
struct OBS_LIST_QUALITY_STATE {
  int trackIndex = 0;
  int trackCount = 0;
  const OBSERVATION_ENTRY* next = nullptr;   // first entry of the next track; null: the first
  const OBSERVATION_ENTRY* first = nullptr;  // first and last entries of the track under analysis
  const OBSERVATION_ENTRY* last = nullptr;
  bool finished = false;
  std::string trackId;  // trkSub of the track under analysis, handed to the orbit fit
};

// One row of the list's table.
struct OBS_LIST_ROW {
  OBSERVATION_ENTRY* entry = nullptr;  // not owned
  int index = 0;                       // position in the list, from 0
  int target = 0;                      // target number, from 1
  std::string mpcDate;                 // FormatMPCDate of the entry
  std::string magnitude;               // "%5.2f" of its magnitude, "none" without one
};

class CObsListADESDlg : public CWnd {
 public:
  // Reads the settings file. Runs on the main thread, as every operation does.
  CObsListADESDlg();
  ~CObsListADESDlg() override;

  // 32804 add (wParam: the sender's entry, copied), 32805 refresh, 32806 save track lParam,
  // 32807 write the dataset report files, 32808 empty the list; other codes are ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Appends a copy of entry with its known flag set to `known`; returns the copy.
  OBSERVATION_ENTRY* AddEntry(const OBSERVATION_ENTRY& entry, bool known);
  // Orders the list by track and rebuilds the rows with their target numbers.
  void RefreshTable();
  ObservationList& GetEntries() { return m_entries; }
  ObservationList& GetStaging() { return m_staging; }
  const std::vector<OBS_LIST_ROW>& GetRows() const { return m_rows; }
  // The row the table selects (restoreRow) or scrolls to (the last) after a refresh; -1 for none.
  int GetFocusRow() const { return m_focusRow; }
  void SetRestoreRow(int row) { m_restoreRow = row; }

  // Empties the list (not the staging list); with ask only after the user agreed: the Save /
  // Discard / Cancel question while it holds observations not saved, else "Yes" to the reset
  // question. False when the user declined.
  bool Reset(bool ask);
  // Observations added or changed since the list was last saved to an .obs file or emptied; reports
  // and the automatic save do not count as saves.
  bool HasUnsavedObservations() const { return m_bUnsaved && !m_entries.empty(); }
  // Before something drops the list (`consequence` says what): without unsaved observations true
  // at once; else the question "Save" (the File menu's save; true once saved), "Discard" (true) or
  // "Cancel" (false).
  bool OfferToSaveObservations(const std::string& consequence);
  // Empties the list without asking when the auto-reset switch is on.
  void ResetIfAutoReset();
  // Removes the first entry of the track whose position lies within one arcsecond of the texts in
  // RA and in Dec; the date is not compared. False when none matched.
  bool DeleteMatchingObservation(const char* trkSub, const char* dateText, const char* raText,
                                 const char* decText);
  // As DeleteMatchingObservation, but the entry's MPC date (under the profile's time rule) must
  // also equal dateText, so that another observation of the track near the same place is kept.
  bool DeleteMatchingDatedObservation(const char* trkSub, const char* dateText, const char* raText,
                                      const char* decText);
  // Removes every entry of the track; returns how many.
  int DeleteTrackObservations(const char* trkSub);
  const std::string& GetSelectedObsPath() const { return m_selectedPath; }
  void ClearMarks();
  // Focuses the row of the first marked entry, or the last row when none is marked; returns it.
  int SelectFirstMarked();

  bool IsQualityDone() const { return m_bQualityDone; }
  void SetQualityDone(bool done) { m_bQualityDone = done; }

  // File menu. Paths come from the window's file panels; a missing extension is appended.
  bool SaveToObsFile(std::string path);
  // Writes the CSV export; on success asks whether to open the file (*openIt := the answer).
  bool SaveToCsvFile(std::string path, bool* openIt);
  // Reads an observations file, or an MPC 80-column or ADES PSV observation file, after the reset
  // question.
  bool LoadFromObsFile(const std::string& path);
  bool LoadFromAutoSave();
  // The automatic save, every 10 seconds while the window exists: writes the list to
  // auto_save/observations.obs unless the run is unattended or the list is empty and held nothing
  // since the last save (a list emptied by the user is saved once as empty).
  void AutoSave();
  void StartAutoSaveTimer();
  static std::string AutoSavePath();

  // Settings menu: flip a switch and write the settings file.
  const SETTINGS_OBS_LIST_ADES& GetSettings() const { return m_settings; }
  void ToggleKeepOpen();
  void ToggleAutoReset();

  // Report menu.
  bool GenerateADESReport();
  bool GenerateMPC1992Report();
  // Every entry as an IOD report in "observations_iod_format.txt", shown in the IOD report window.
  bool GenerateIODReport();

  // Exports and dataset outputs.
  bool ExportCsv(const std::string& path);
  // Writes the entries, grouped by designation field, into one ".txt" file per object in the
  // folder; asks first whether existing files are overwritten or appended to. Both go through a
  // temporary file renamed into place; false (after an error box) when a file could not be written.
  bool ExportToRepository(const std::string& folder);
  void HandleMsgObsListADESSave(int track);
  void HandleMsgObsListADESGenReport();
  // Where the reports, exports and the table's times get the observatory profile, its time rule and
  // the report parameters (not owned; null: none, and reports are refused).
  void SetReportHost(ReportHost* host) { m_reportHost = host; }
  ReportHost* GetReportHost() const { return m_reportHost; }
  // How a failed dataset output ends the program (std::exit by default; tests record it).
  void SetExitHandler(std::function<void(int status)> exit) { m_exit = std::move(exit); }

  // The window's table (not owned; null detaches it): told whenever the rows change.
  void SetView(ObsListView* view) { m_pView = view; }
  // What the window's actions ask of the controller (not owned; null: nothing is there).
  void SetListHost(ObsListHost* host) { m_pListHost = host; }
  ObsListHost* GetListHost() const { return m_pListHost; }

  // The table's selected rows, in table order, as the window reports them.
  void SetSelectedRows(std::vector<int> rows) { m_selectedRows = std::move(rows); }
  const std::vector<int>& GetSelectedRows() const { return m_selectedRows; }
  // Clears every mark, then marks the entry of every selected row; false when none is selected.
  bool MarkSelectedRows();
  // "Copy to Photometry" of the selected rows, into a new set or the current one.
  void CopyMarkedToPhotometry(bool newSet);
  // The entry of the first selected row, or null.
  OBSERVATION_ENTRY* GetFirstSelectedEntry() const;
  // The selection settled: the first selected row's entry is shown in the image viewer.
  void OnSelectionChanged();
  // One action of the table's context menu (kObsAction*).
  void PerformAction(int kind);
  // Selects the rows of every track whose entries all share one first time.
  void IdentifySingleObservations();
  // "Identify Duplicates": with show the duplicate finder's window opens (anew) first; when it is
  // open, the list is searched with its tolerances and its table takes the pairs found.
  void IdentifyDuplicates(bool show);
  // "Find in Track Navigator": the navigator selects the track nearest to where the first
  // selected entry was at image 0's time. Refused with a message without loaded images, on a
  // track-file placeholder or with the navigator closed.
  void FindInTrackNavigator();
  // "Modify Observation": opens the viewer's position editor at the first selected entry, which
  // takes the edited position's measurement when the user confirms it.
  void ModifySelectedObservation();

  // Observations menu, with the link results window's confirmed links: each entry matched by a
  // confirmed observation (5 s, 10 arcsec) takes its link's designations, or gives them to a link
  // that has none yet; Remove Unconfirmed drops every entry without a match.
  void ApplyConfirmedLinks();
  void RemoveUnconfirmed();

  // Quality analysis: after the orbit-program check and "Yes", fits an orbit to every track in turn
  // (published observations downloaded, then the local fit) and appends each track's residual rows
  // to "qa_resids.txt"; the downloads and fits report back by MSG_OBS_DOWNLOADED and
  // MSG_QUALITY_NEXT.
  void StartQualityAnalysis();
  // MSG_OBS_DOWNLOADED (wParam success, lParam the action kind).
  void OnObservationsDownloaded(bool success, int kind);
  // MSG_QUALITY_NEXT: the local fit of the current track has ended.
  void OnQualityNext();
  // Mean of the mid times of the current track's first and last entries, whole seconds; 0 when no
  // track is under analysis.
  int64_t GetQualityTrackMidTime() const;
  const OBS_LIST_QUALITY_STATE& GetQualityState() const { return m_quality; }

 private:
  void OnAddEntry(int64_t wParam, int64_t lParam);
  // Reads an observations file, or an MPC 80-column or ADES PSV observation file, into the list.
  bool ReadIntoList(const std::string& path);
  bool ReadObservationTextFile(const std::string& path, const OBS_DEFAULT_CODES& codes);
  // The output folder when a dataset output may be written now; false otherwise.
  bool DatasetOutputDir(std::string* dir, bool* review) const;
  // Tells the auto-run log what failed and where, then ends the program with status 1.
  void FailDatasetOutput(const char* function, const std::string& what, const std::string& path);
  void NotifyView();
  // Removes the first entry of the track within one arcsecond of the texts that also passes
  // `accept` (null: any); false when none matched.
  bool DeleteFirstMatching(const char* trkSub, const char* raText, const char* decText,
                           const std::function<bool(const OBSERVATION_ENTRY&)>& accept);
  void DeleteMarked();
  void LinkMarked();
  // The first marked entry's designations edited in the label window go to every marked entry;
  // when the marks cover part of a track, the user chooses the whole track, the selection alone
  // (which then becomes a track of its own) or neither.
  void EditMarkedDesignation();
  // Writes the selected rows to the selected-observations file; kinds that need published
  // observations download them, the others go on at once (MSG_OBS_DOWNLOADED either way).
  void WriteSelectedForExistingObservations(int kind);
  // The end of a download of an action kind: the existing-observations window (shown for the
  // views, hidden otherwise) gets the published and the selected observations; the residual
  // checks then fit an orbit over them.
  void ShowActionResult(bool success, int kind);
  // Quality analysis steps: take and start the next track (false when a track could not be started;
  // with no track left the analysis completes), go on after a track, analyse the entries
  // [begin, end) of one track, write its residual rows.
  bool AnalyzeNextQualityTrack();
  void ContinueQualityAnalysis();
  // The analysis has gone through every track: the rows take their colours, the quality window opens.
  void CompleteQualityAnalysis();
  bool AnalyzeQuality(size_t begin, size_t end);
  void WriteQualityResiduals();
  void FinishQualityAnalysis();
  // The index of an entry still in the list, or the list's size when it is gone.
  size_t IndexOfEntry(const OBSERVATION_ENTRY* entry) const;
  // Both confirmed-link actions: apply or remove by the matches.
  void UseConfirmedLinks(bool apply);

  ObservationList m_entries;
  ObservationList m_staging;
  SETTINGS_OBS_LIST_ADES m_settings{};
  std::vector<OBS_LIST_ROW> m_rows;
  bool m_bQualityDone = false;
  bool m_bHeldEntriesSinceAutoSave = false;
  bool m_bUnsaved = false;  // see HasUnsavedObservations
  int m_restoreRow = -1;
  int m_focusRow = -1;
  std::string m_selectedPath;
  platform::Timer m_autoSaveTimer;
  std::function<void(int status)> m_exit;
  ReportHost* m_reportHost = nullptr;
  ObsListView* m_pView = nullptr;
  ObsListHost* m_pListHost = nullptr;
  std::vector<int> m_selectedRows;
  OBS_LIST_QUALITY_STATE m_quality;
};

// The list's magnitude cell: "%5.2f" of the entry's magnitude, "none" for an entry without one
// (HasNoMagnitude), whose magnitude the reports leave out.
std::string ObsListMagnitudeText(const OBSERVATION_ENTRY& entry);

// Where an entry's object was at image 0's time: its pixel position moved back by h seconds
// (h: the entry's time from image 0's) along its motion (seconds per pixel); an axis with zero
// motion stays.
void ObservationPositionAt(const OBSERVATION_ENTRY& entry, double h, double* x, double* y);

// Adds the records of a track folder's "observations.obs" whose trkSub starts with "A", "B" or "C"
// (for which 1, 2 or 3) to the list under the given names, then refreshes its table.
void AddObsFromSnapshot(CObsListADESDlg& list, const std::string& path, int which,
                        const char* permID, const char* provID, const char* trkSub, bool known);

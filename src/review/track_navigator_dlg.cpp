// The track navigator's table, selection, messages and post-run step chain.
#include "review/track_navigator_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/status_log.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "orbits/obj_known_job.h"
#include "review/track_current_motion.h"
#include "review/track_nav_cells.h"
#include "review/tracklet_counter.h"

namespace {

// Object source key of comets, whose predicted magnitude the table does not show.
constexpr int32_t kCometSourceKey = 200;

// Reads a fixed-width field that may lack a closing zero: a field of 8 bytes, all used, gives 8
// characters and nothing beyond them.
std::string NavigatorFixedText(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

// The host of a navigator made without one: no reference image, so its track list stays empty,
// and every outside step is unavailable.
class NoNavigatorHost : public TrackNavigatorHost {
 public:
  TrackList& GetTrackList() override { return m_tracks; }
  std::vector<CImgData*> GetImages() override { return {}; }
  bool LoadTrackerSettings(SETTINGS_TRACKER& settings) override { return LoadSettingsTracker(settings); }
  // False makes ComputeConfidence report that nothing started, so the post-run chain goes on
  // without grading.
  bool StartConfidence(CWnd* /*navigator*/) override { return false; }
  ConfidencePruneLimits GetConfidencePruneLimits() override { return {}; }
  void ShowTrackInViewer(const IMG_TRACK& /*track*/) override {}
  void SetViewerCrosshair(bool /*on*/) override {}
  TrackFluxMeasure GetFluxMeasure() override { return {}; }
  // No plug-in step waits on a navigator without a program.
  void ResumeWaitingPlugins() override {}
  void FailWaitingPlugins() override {}
  bool PrepareObservationWindows(std::string* error) override {
    *error = "Observation creation is not available";
    return false;
  }
  void CreateTrackObservations(const IMG_TRACK& /*track*/, const OBS_IDENT& /*ident*/) override {}
  void AddTrackToADESReport(const IMG_TRACK& /*track*/) override {}
  void SendProgress(int /*kind*/, int64_t /*value*/, const std::string& /*title*/) override {}
  bool IsProgressAborted() override { return false; }
  void RefreshObservationList() override {}

 private:
  TrackList m_tracks;
};

// It lives for the whole process, as observation workers may outlive their navigator.
TrackNavigatorHost& FallbackNavigatorHost() {
  // Built on first use and shared by every navigator made without a host, so they also share its
  // track list.
  static NoNavigatorHost host;
  return host;
}

}  // namespace

// m_pHost is never null after this. The confidence host member is built from *m_pHost, so m_pHost
// has to stay declared before it.
CTrackNavigatorDlg::CTrackNavigatorDlg(TrackNavigatorHost* host) : m_pHost(host ? host : &FallbackNavigatorHost()) {
  InitSettingsTrackNavigator(m_settings);
}

CTrackNavigatorDlg::~CTrackNavigatorDlg() {
  // The destructor does not wait for the observation worker; it only asks it to stop.
  m_pObsState->cancel = true;  // the observation worker holds its own share of the state
  if (m_confidence.IsRunning()) {
    // The run's workers finish on their own shared state; their done messages find no navigator.
    m_confidence.Cancel();
    m_pHost->ShowConfidenceProgress(false, nullptr);
  }
  // The queued jobs use this object through their captured pointer, so they must end while all
  // members still exist.
  m_jobs.Wait();
}

void CTrackNavigatorDlg::OnLoad() {
  LoadSettingsTrackNavigator(m_settings);
  // A list that was just loaded equals its file and counts as saved; the result of any other run
  // counts as unsaved until it is written.
  m_bTracksSaved = m_pHost != nullptr && m_pHost->GetRunType() == kRunTypeLoadTracks;
  RefreshTrackTable();
}

CImgData* CTrackNavigatorDlg::ReferenceImage() const { return m_pHost->GetReferenceImage(); }

TrackList* CTrackNavigatorDlg::ReferenceTracks() const {
  CImgData* image = ReferenceImage();
  // Callers test this one pointer: null means there is no reference image, even if the host's list
  // holds tracks.
  return image ? &m_pHost->GetTrackList() : nullptr;
}

int CTrackNavigatorDlg::CountUnsavedTracks() const {
  if (m_bTracksSaved || m_pHost == nullptr) return 0;
  // Filtered tracks count too, as they would be lost as well.
  return static_cast<int>(m_pHost->GetTrackList().size());
}

bool CTrackNavigatorDlg::IsBusy() const {
  // The flags that background jobs lower are atomic, so this can be asked at any time without a
  // lock. m_bConfidenceRunning is set from outside through SetConfidenceRunning, while
  // m_confidence is the navigator's own run, so both have to be asked.
  return m_bOptimizing || m_bMatching || m_pObsState->busy || m_bConfidenceRunning || m_confidence.IsRunning();
}

bool CTrackNavigatorDlg::ComputeConfidence() {
  if (m_pHost->HasConfidenceProgress()) return m_confidence.Start();
  return m_pHost->StartConfidence(this);
}

void CTrackNavigatorDlg::ShowNotice(const std::string& text) {
  // In an unattended run nobody would be there to close an alert, so the text goes to the log.
  if (m_pHost->IsUnattended()) {
    WriteAutoRunLog(text);
  } else {
    MessageBox("Info", text.c_str(), MessageBoxStyle::kInfo);
  }
}

std::string CTrackNavigatorDlg::NextTrackletName() { return ProcessTrackletCounter().Next(); }

// Queues the step instead of calling it, so the current handler returns first and messages already
// waiting are handled between two steps.
void CTrackNavigatorDlg::PostStep(int step) { PostMessage(MSG_TRACK_NAV_STEP, step, 0); }

// ---- table

void CTrackNavigatorDlg::RefreshTrackTable() {
  // A worker may be writing the tracks, so the table stays as it is. A job that wants its results
  // shown has to lower its busy flag before it asks for a refresh.
  if (IsBusy()) return;
  m_rows.clear();
  m_selectedRows.clear();
  TrackList* tracks = ReferenceTracks();
  if (tracks == nullptr) return;
  // Display numbers count hidden tracks as well. If the second of three tracks is filtered, the
  // two rows belong to tracks 1 and 3, while their own num values are 0 and 1.
  int number = 1;
  for (auto& track : *tracks) {
    track->displayNumber = number++;
    if (track->filtered == 0) AddTrackItem(*track);
  }
  UpdateTitle();
  // Applies the last chosen order to the new rows. With kNone it returns early, leaving the rows
  // in list order and the view untold, hence the reload below.
  SortRows(m_sortColumn, m_bSortAscending);
  if (m_pView != nullptr) m_pView->ReloadTable();
}

void CTrackNavigatorDlg::AddTrackItem(IMG_TRACK& track) {
  TRACK_NAV_ROW row;
  // Read before the row is appended, so the first row gets 0.
  row.num = static_cast<int>(m_rows.size());
  row.track = &track;
  ::ComputeTrackMotion(ReferenceImage(), track, &row.calcSpeed, &row.calcPA);
  // Written back so that the track carries the same motion as its row.
  track.speed = row.calcSpeed;
  track.pa = row.calcPA;
  if (track.knownObject != nullptr) {
    const OBJ_KNOWN& object = *track.knownObject;
    row.objSpeed = track.knownSpeed;
    row.objPA = track.knownPA;
    row.objNumber = NavigatorFixedText(object.number, sizeof object.number);
    row.objName = NavigatorFixedText(object.name, sizeof object.name);
    row.objDist = track.knownDistance;
    // A comet's magnitude, or a value above 100, becomes 0: 18.2 is kept, 150 is not.
    row.objMag = object.source_key != kCometSourceKey && track.knownValue <= 100 ? track.knownValue : 0;
  } else {
    row.objNumber = "---";
    row.objName = "---";
  }
  row.x = track.x;
  row.y = track.y;
  row.quality = track.quality;
  row.confidence = track.confidence;
  row.gradeNote = track.gradeNote;
  // Outside distance mode value56 may not hold a distance, so it is not copied and -1 stands for
  // none.
  row.distance = m_bDistanceMode ? track.value56 : -1;
  m_rows.push_back(std::move(row));
}

void CTrackNavigatorDlg::UpdateTitle() {
  TrackList* tracks = ReferenceTracks();
  if (tracks == nullptr) return;
  // The first number is the track's place in the whole list, not its row. With 10 tracks of which
  // 3 are filtered, the title is "10 Tracks (7 displayed, 3 filtered)", or "Track 4/10 (7
  // displayed, 3 filtered)" with the fourth track selected.
  const int size = static_cast<int>(tracks->size());
  const int filtered = static_cast<int>(
      std::count_if(tracks->begin(), tracks->end(), [](const auto& t) { return t->filtered != 0; }));
  char text[160];
  const IMG_TRACK* selected = GetSelectedTrack();
  if (selected != nullptr) {
    std::snprintf(text, sizeof text, "Track %i/%i (%i displayed, %i filtered)", selected->displayNumber, size,
                  size - filtered, filtered);
  } else {
    std::snprintf(text, sizeof text, "%i Tracks (%i displayed, %i filtered)", size, size - filtered, filtered);
  }
  m_title = text;
}

void CTrackNavigatorDlg::SortRows(TrackNavColumn column, bool ascending) {
  // Kept even for kNone, because RefreshTrackTable sorts by these two values each time it rebuilds
  // the rows.
  m_sortColumn = column;
  m_bSortAscending = ascending;
  if (column == TrackNavColumn::kNone) return;
  const bool plainPA = m_settings.plainPASort != 0;
  // The stable sort leaves equal rows in their previous order, so sorting by name and then by
  // confidence keeps the names ordered within each confidence.
  std::stable_sort(m_rows.begin(), m_rows.end(), [&](const TRACK_NAV_ROW& a, const TRACK_NAV_ROW& b) {
    const int order = CompareTrackNavRows(a, b, column, plainPA);
    // Descending order tests for greater rather than negating the ascending result; negation would
    // make equal rows each come before the other, which std::stable_sort does not allow.
    return ascending ? order < 0 : order > 0;
  });
  // The selection holds row positions, which now belong to other tracks. m_pRememberedTrack points
  // at the record itself and stays valid.
  m_selectedRows.clear();
  if (m_pView != nullptr) m_pView->ReloadTable();
}

// ---- selection

IMG_TRACK* CTrackNavigatorDlg::GetSelectedTrack() const {
  if (m_selectedRows.empty()) return nullptr;
  // The set is ordered, so with several rows selected the topmost one counts.
  const int row = *m_selectedRows.begin();
  return row < static_cast<int>(m_rows.size()) ? m_rows[row].track : nullptr;
}

IMG_TRACK* CTrackNavigatorDlg::GetCurrentTrack() const {
  // Falls back to the first row, so actions such as VerifyTrack have a track even when nothing is
  // selected.
  if (IMG_TRACK* selected = GetSelectedTrack()) return selected;
  return m_rows.empty() ? nullptr : m_rows.front().track;
}

void CTrackNavigatorDlg::ShowAndScroll(int row) {
  ShowTrack(true, row);
  ScrollToRow(true, row);
}

void CTrackNavigatorDlg::SelectNextTrack() {
  const int n = static_cast<int>(m_rows.size());
  if (n == 0) return;
  const int s = m_selectedRows.empty() ? 0 : *m_selectedRows.begin();
  // Wraps at the end: with three rows, row 2 is followed by row 0. An empty selection counts as
  // row 0, so the first step goes to row 1.
  ShowAndScroll(s + 1 >= n ? 0 : s + 1);
}

void CTrackNavigatorDlg::SelectPreviousTrack() {
  const int n = static_cast<int>(m_rows.size());
  if (n == 0) return;
  const int s = m_selectedRows.empty() ? 0 : *m_selectedRows.begin();
  // Wraps at the start: from row 0, or with nothing selected, it goes to the last row.
  ShowAndScroll(s == 0 ? n - 1 : s - 1);
}

void CTrackNavigatorDlg::SelectLastTrack() {
  if (!m_rows.empty()) ShowAndScroll(static_cast<int>(m_rows.size()) - 1);
}

void CTrackNavigatorDlg::ScrollToRow(bool /*scroll*/, int row) {
  // Lets callers pass row 0 without testing for an empty table, as FinishFind does.
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
  m_selectedRows = {row};
  if (m_pView != nullptr) m_pView->ShowSelection(m_selectedRows);
}

void CTrackNavigatorDlg::ShowTrack(bool select, int row) {
  if (IsBusy()) return;
  if (select && row >= 0 && row < static_cast<int>(m_rows.size())) {
    // Raised before the view is told, so that a selection notification it sends back is recognised
    // in OnSelectionChanged and not taken for a click.
    m_bProgrammaticSelection = true;
    m_selectedRows = {row};
  }
  // Comes after the new selection is stored, because the title names the selected track.
  UpdateTitle();
  if (select && m_pView != nullptr) {
    // The view shows the selection without reporting it back as the user's.
    m_pView->ShowSelection(m_selectedRows);
    m_bProgrammaticSelection = false;
  }
  // With only a track file there is no image to show the track in.
  if (m_pHost->IsTrackFileOnly()) return;
  const IMG_TRACK* track = GetSelectedTrack();
  if (track == nullptr) return;
  m_pHost->ShowTrackInViewer(*track);
}

void CTrackNavigatorDlg::OnSelectionChanged(const std::set<int>& rows) {
  if (IsBusy()) return;
  m_pHost->SetViewerCrosshair(false);
  // Uses up the one notification caused by ShowTrack; the selection is already stored, so there is
  // nothing more to take over.
  if (m_bProgrammaticSelection) {
    m_bProgrammaticSelection = false;
    return;
  }
  m_selectedRows.clear();
  for (int row : rows) {
    // Indexes outside the current rows are dropped, as the view may report them for a table that
    // has since become shorter.
    if (row >= 0 && row < static_cast<int>(m_rows.size())) m_selectedRows.insert(row);
  }
  m_pRememberedTrack = GetSelectedTrack();
  // Passing false keeps a selection of several rows intact; only the title and the viewer follow
  // the topmost one.
  if (!m_selectedRows.empty()) ShowTrack(false, *m_selectedRows.begin());
}

// ---- messages and the post-run chain

void CTrackNavigatorDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  switch (code) {
    case MSG_MPCORB_LOADED:
      OnMpcorbLoaded(wParam, lParam);
      break;
    case MSG_TRACKS_UPDATED:  // the end of a track optimisation
      if (ReferenceImage() == nullptr) break;
      RefreshTrackTable();
      // Tells the auto-run that the optimisation has ended, after the table already shows the
      // refined motion.
      if (m_pHost->IsCmdLineAutoRun()) m_pHost->PostAutoRunStepDone(4, 1);
      break;
    case MSG_OBS_DOWNLOADED:
      if (wParam == 0) {
        MessageBox("Error", "Download failed", MessageBoxStyle::kCritical);
      } else {
        m_pHost->ShowDownloadedObservations(lParam);
      }
      break;
    case MSG_REFRESH_LIST:
      OnRefreshList();
      break;
    case MSG_STEP_DONE:
      // Here the step number picks the job to start: 5 the confidence run, 4 the optimisation.
      // Other numbers are ignored.
      if (wParam == 5) {
        if (!ComputeConfidence()) AddStatusString("Confidence computation is not available");
      } else if (wParam == 4) {
        OptimizeTracks();
      }
      break;
    case MSG_EXPORT_RESULT:
      if (wParam != 0) {
        MessageBox("Info", "Export OK", MessageBoxStyle::kInfo);
      } else {
        MessageBox("Error", "Export failed\r\nMake sure the CSV file is not currently open by another process", MessageBoxStyle::kCritical);
      }
      break;
    case MSG_CONFIDENCE_SLOT_DONE:
      m_confidence.OnWorkerDone(lParam);
      break;
    case MSG_TRACK_NAV_STEP:
      OnPostRunStep(static_cast<int>(wParam));
      break;
    default:
      break;
  }
}

void CTrackNavigatorDlg::OnRefreshList() {
  // The table is rebuilt first, so whoever goes on next finds the matches in the rows.
  RefreshTrackTable();
  // Only one waiting party is told, a plug-in run before a command-line auto-run. In any other
  // case the chain's next step is posted; if the match was started outside a chain, OnPostRunStep
  // ignores it.
  if (m_pHost->IsPluginRun()) {
    m_pHost->ResumeWaitingPlugins();
  } else if (m_pHost->IsCmdLineAutoRun()) {
    m_pHost->PostAutoRunStepDone(7, 0);
  } else {
    PostStep(kNavStepCmdLineReview);
  }
}

void CTrackNavigatorDlg::StartPostRunSteps() {
  m_bPostRunChain = false;
  // A command-line review has nobody watching either, but its grading and matching run here.
  if ((m_pHost->IsUnattended() && !m_pHost->IsCmdLineReviewActive()) || m_pHost->IsTrackFileOnly()) return;
  // Set before the first step is posted, since OnPostRunStep drops steps while it is false.
  m_bPostRunChain = true;
  PostStep(kNavStepConfidence);
}

void CTrackNavigatorDlg::OnPostRunStep(int step) {
  if (!m_bPostRunChain) return;
  SETTINGS_TRACKER tracker;
  switch (step) {
    case kNavStepConfidence: {
      m_pHost->LoadTrackerSettings(tracker);
      // A command-line review always grades. Otherwise grading needs the setting and a run that
      // was not a track-file load.
      const bool wanted = m_pHost->IsCmdLineReviewActive() ||
                          (m_pHost->GetRunType() != kRunTypeLoadTracks && tracker.autoComputeConfidence != 0);
      if (wanted && ComputeConfidence()) return;  // grading posts step 200 when it ends
      if (wanted) AddStatusString("Confidence computation is not available");
      PostStep(kNavStepKnownObjects);
      return;
    }
    case kNavStepKnownObjects:
      m_pHost->LoadTrackerSettings(tracker);
      if (!m_pHost->IsCmdLineReviewActive() && tracker.autoKnownObjects == 0) {
        // With matching switched off the chain goes straight to the automatic save, step 400,
        // skipping the review step.
        PostStep(kNavStepAutoSave);
      } else if (!LoadKnownObjects()) {
        m_bPostRunChain = false;
        if (m_pHost->IsCmdLineReviewActive()) m_pHost->StopCmdLineReview("Known objects could not be matched");
      }
      return;
    case kNavStepCmdLineReview:
      if (m_pHost->IsCmdLineReviewActive()) {
        // From here the review decides what follows; the chain posts no save step for it.
        m_pHost->ContinueCmdLineReview();
      } else {
        PostStep(kNavStepAutoSave);
      }
      return;
    case kNavStepAutoSave:
      m_pHost->LoadTrackerSettings(tracker);
      // Tracks that were loaded from a file are not saved again.
      if (tracker.autoSave != 0 && m_pHost->GetRunType() != kRunTypeLoadTracks) AutoSaveTracks();
      // Step 500 has no case of its own; it lands in the default branch, which ends the chain.
      PostStep(kNavStepEnd);
      return;
    default:
      m_bPostRunChain = false;
      return;
  }
}

void CTrackNavigatorDlg::EndKnownObjectsUnmatched() {
  if (m_pHost->IsPluginRun()) {
    // The plug-in's known-object step reports the failure; its script decides whether to go on.
    m_pHost->FailWaitingPlugins();
  } else if (m_pHost->IsCmdLineAutoRun()) {
    // The same step report as after a finished match, so the auto-run goes on with unmatched
    // tracks instead of waiting.
    m_pHost->PostAutoRunStepDone(7, 0);
  } else if (m_pHost->IsCmdLineReviewActive()) {
    m_pHost->StopCmdLineReview("Known objects could not be matched");
  }
}

void CTrackNavigatorDlg::OnMpcorbLoaded(int64_t wParam, int64_t kind) {
  switch (kind) {
    case 0:
      ShowNotice("Unable to read known object file.\r\nVerify correct path in Settings->Known Objects");
      EndKnownObjectsUnmatched();
      break;
    case 1:
      ShowNotice("Load process aborted by user");
      EndKnownObjectsUnmatched();
      break;
    case 2:
      // The second request for the same work: LoadKnownObjects made the first, and this one
      // follows once the object file is loaded.
      if (!m_pHost->BeginKnownObjects(this)) {
        m_bPostRunChain = false;
        EndKnownObjectsUnmatched();
      }
      break;
    case kMpcorbPositionsComputed: {
      // For this kind wParam carries the address of the finished job. Its results are converted
      // into a local list before matching starts, and OnKnownObjectsComputed keeps its own copy
      // for the worker.
      const auto* job = reinterpret_cast<const OBJ_KNOWN_JOB*>(wParam);
      ElementList computed;
      KNOWN_MATCH_TIME time;
      if (job != nullptr) {
        ResultsToObjKnownList(job->results, &computed);
        time = MatchTimeOfJob(*job);
      }
      // A null job gives an empty list, which still goes through matching so that the refresh
      // message ends the step.
      OnKnownObjectsComputed(computed, time);
      break;
    }
    default:
      break;
  }
}

// CTrackNavigatorDlg: the logic of the track navigator, the review list of a synthetic-tracker run.
// It shows the reference image's unfiltered tracks as rows, walks and selects them, runs the
// post-run step chain (confidence, known objects, command-line review, automatic save), matches
// known objects, finds, deletes, masks and filters tracks, and writes track files and CSV lists.
// All methods run on the main thread unless said otherwise.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "orbits/obj_known.h"
#include "platform/dispatch.h"
#include "review/confidence_computation.h"
#include "review/navigator_confidence_host.h"
#include "review/track_known_match.h"
#include "review/track_navigator_view.h"
#include "review/track_navigator_host.h"
#include "tracking/settings_track_navigator.h"

// The automatic save's path: "<directory>/tracks_YYYYMMDD_hhmmss.trk" of the UTC time.
std::string AutoSaveTrackFileName(const std::string& directory, double utcSeconds);

// Steps of the post-run chain (wParam of MSG_TRACK_NAV_STEP).
constexpr int kNavStepConfidence = 100;
constexpr int kNavStepKnownObjects = 200;
constexpr int kNavStepCmdLineReview = 300;
constexpr int kNavStepAutoSave = 400;
constexpr int kNavStepEnd = 500;

// Run type of a track-file load.
constexpr int kRunTypeLoadTracks = 10;

constexpr const char* kNavBusyText = "Processing in progress -- please wait or cancel the operation";
constexpr const char* kNavNoWcsText = "WCS coordinates must be present in the header of the first image";
constexpr const char* kNavNeedsFitsText = "This action requires access to the FITS images";

// One table row. Num is the 0-based row count at creation; the table shows Num + 1.
struct TRACK_NAV_ROW {
  int num = 0;
  IMG_TRACK* track = nullptr;  // owned by the host's track list
  double calcSpeed = 0, calcPA = 0;
  double objSpeed = 0, objPA = 0, objMag = 0;
  std::string objNumber, objName;  // "---" when unmatched
  double objDist = 0;
  int x = 0, y = 0;
  double quality = 0;
  int confidence = 0;
  uint8_t gradeNote = kGradeNoteNone;  // the track's reason for its confidence
  double distance = -1;  // find distance in distance mode, else -1
};

// The table's columns, each of which sorts the rows.
enum class TrackNavColumn {
  kNone,
  kNum,
  kSpeed,
  kPA,
  kObjSpeed,
  kObjPA,
  kObjMag,
  kObjNum,
  kObjName,
  kObjDist,
  kX,
  kY,
  kQuality,
  kConfidence,
  kDistance
};

class CTrackNavigatorDlg : public CWnd {
 private:
  // State of the observation worker, shared with it so that it outlives a closed navigator.
  struct OBS_JOB_STATE {
    std::atomic<bool> busy{false};
    std::atomic<bool> cancel{false};
  };

 public:
  // host may be null (nothing outside is available); it must outlive the navigator and any
  // observation run the navigator started.
  explicit CTrackNavigatorDlg(TrackNavigatorHost* host);
  // Waits for a running matching job, which writes the reference image's tracks.
  ~CTrackNavigatorDlg() override;

  // Window-loaded step: read the settings file into the navigator's copy, refresh.
  void OnLoad();
  // The window's table (not owned; null while there is none): told when the rows or the
  // navigator's own selection change.
  void SetView(TrackNavigatorView* view) { m_pView = view; }
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Table.
  void RefreshTrackTable();
  const std::vector<TRACK_NAV_ROW>& GetRows() const { return m_rows; }
  const std::string& GetTitle() const { return m_title; }
  void SortRows(TrackNavColumn column, bool ascending);
  bool IsDistanceMode() const { return m_bDistanceMode; }

  // Selection (row indexes of the current order).
  IMG_TRACK* GetSelectedTrack() const;
  IMG_TRACK* GetCurrentTrack() const;
  const std::set<int>& GetSelectedRows() const { return m_selectedRows; }
  void SelectNextTrack();
  void SelectPreviousTrack();
  void SelectLastTrack();
  void ShowTrack(bool select, int row);
  void ScrollToRow(bool scroll, int row);
  // The table's selection notification: rows the user selected.
  void OnSelectionChanged(const std::set<int>& rows);
  IMG_TRACK* GetRememberedTrack() const { return m_pRememberedTrack; }

  // Post-run chain.
  void StartPostRunSteps();
  void OnPostRunStep(int step);
  bool IsChainRunning() const { return m_bPostRunChain; }

  // Known objects.
  bool LoadKnownObjects();
  // Copies the computed objects with a position and starts matching on a worker; `time` says when
  // their places stand.
  void OnKnownObjectsComputed(const ElementList& computed, const KNOWN_MATCH_TIME& time);
  const ElementList& GetKnownObjects() const { return m_knownObjects; }

  // Finds: each track's distance, distance mode on, sorted by distance, row 0 shown.
  void FindByRADec();
  void FindByXY();
  void FindByEphemeris();
  IMG_TRACK* FindNearestTrack(bool storeAndSort, double x, double y, double maxDist);

  // Editing the list.
  void DeleteSelectedTracks();
  void MarkSelectedTracks();
  void ApplyAutoMask();
  void ViewAltAzStats();
  void ToggleAltAzFilter();
  // Detection and false-alarm evaluation (track_navigator_evaluation.cpp): the share of the
  // injected test targets found per confidence, and every track counted as a false alarm.
  void EvaluateInjection();
  void EvaluatePfa();
  bool IsAltAzFilterOn() const { return m_bAltAzFilter; }
  // Without catalogue stars the catalogue set in Settings is loaded first and the track verified
  // once it has loaded; with none set: "Please load star catalog first".
  void VerifyTrack();
  // The controller's star catalogue finished loading: the steps that waited for it go on, and a load
  // asked for from the navigator's menu is answered here.
  void OnStarCatalogLoaded(bool ok);
  // The table's double click: remembers the selected track and verifies it, unless the star
  // catalogue is still loading.
  void OnDoubleClick();
  // Evaluates the saved track filter over every track (none active: all visible), then refreshes.
  void ApplyTrackFilter();
  void DownloadObservations();
  void BringToFront() { ShowWindow(true); }
  void LoadStarCatalog();
  // Refines the motion and position of every listed track on a worker (RefineTrack; a track whose
  // refinement does not hold stays as found) under the busy state; MSG_TRACKS_UPDATED ends it.
  // False, with nothing started, in track-file-only mode, while busy or without rows.
  bool OptimizeTracks();
  // How many tracks the last optimisation refined, and how many it tried.
  int GetOptimizedCount() const { return m_optimizedCount.load(); }
  int GetOptimizeTriedCount() const { return m_optimizeTried.load(); }

  // Observations of the selected rows' tracks (track_navigator_observations.cpp): measured on a
  // worker with the generic progress window; closing the navigator cancels the run. Without
  // catalogue stars nothing is made (no observation without its magnitude); while the catalogue set
  // in Settings loads, the observations are made once it has loaded.
  void CreateObservations();
  bool IsCreatingObservations() const { return m_pObsState->busy; }
  // The busy flag of the observation run, shared with the worker: it stays readable after the
  // navigator closed and turns false once the worker is done with the host.
  std::shared_ptr<const std::atomic<bool>> GetObservationBusyFlag() const { return {m_pObsState, &m_pObsState->busy}; }
  // The known object's number and name texts (the name only in the form of a provisional
  // designation) and the next tracklet name.
  static TrackNavigatorHost::OBS_IDENT MakeObservationIdent(const IMG_TRACK& track);

  // Files (track_navigator_files.cpp).
  bool SaveTracks(const std::string& path, const std::string& pathKnown, const std::string& pathUnknown, int count);
  // Menu "Save Tracks..." with a chosen path: all tracks, "Save OK" on success.
  void SaveTracksFromMenu(const std::string& path);
  void AutoSaveTracks();
  bool ExportCSV(const std::string& path, const std::string& pathKnown, const std::string& pathUnknown, int count,
                 bool fromMenu);
  // Menu "Export to CSV" with a chosen path: in the background when the flux columns are on.
  void ExportCSVFromMenu(const std::string& path);
  bool IsCsvExportRunning() const { return m_bCsvExportRunning; }
  // The tracks that closing the navigator would lose: all of them while they were made by a run
  // or edited and not written to a track file since; none when they stand as loaded or saved.
  int CountUnsavedTracks() const;
  void SetSettings(const SETTINGS_TRACK_NAVIGATOR& settings) { m_settings = settings; }
  const SETTINGS_TRACK_NAVIGATOR& GetSettings() const { return m_settings; }

  // Busy state: observation creation, matching, optimisation or a confidence run.
  bool IsBusy() const;
  void SetConfidenceRunning(bool running) { m_bConfidenceRunning = running; }
  // Menu "Compute Confidence" and the chain's grading step: the navigator's own run when the host
  // has its progress window, else the host's grading; false when none started.
  bool ComputeConfidence();
  bool IsConfidenceRunning() const { return m_confidence.IsRunning(); }
  void SetCreatingObservations(bool creating) { m_pObsState->busy = creating; }
  // Notice to the auto-run log when unattended, else an information alert.
  void ShowNotice(const std::string& text);

  // Tracklet names of the process, "TR%04i" from one counter.
  static std::string NextTrackletName();

 private:
  friend class NavigatorConfidenceHost;
  CImgData* ReferenceImage() const;
  TrackList* ReferenceTracks() const;
  void AddTrackItem(IMG_TRACK& track);
  void UpdateTitle();
  void PostStep(int step);
  void OnRefreshList();
  void OnMpcorbLoaded(int64_t wParam, int64_t kind);
  // A known-object load that ends without matching still ends the waiting unattended or plug-in
  // run's step, as a finished matching would.
  void EndKnownObjectsUnmatched();
  void MatchKnownObjects();
  // Sets distance mode, refreshes, sorts by distance and shows row 0.
  void FinishFind();
  void ShowAndScroll(int row);
  // Deletes the tracks for which doomed holds; refused (false, with the busy alert) while a
  // background job walks the list.
  bool DeleteTracksWhere(const std::function<bool(const IMG_TRACK&)>& doomed);

  TrackNavigatorHost* m_pHost;
  TrackNavigatorView* m_pView = nullptr;
  SETTINGS_TRACK_NAVIGATOR m_settings{};
  ElementList m_knownObjects;
  KNOWN_MATCH_TIME m_knownObjectsTime;  // when the places of m_knownObjects stand
  std::vector<TRACK_NAV_ROW> m_rows;
  std::set<int> m_selectedRows;
  std::string m_title;
  TrackNavColumn m_sortColumn = TrackNavColumn::kNone;
  bool m_bSortAscending = true;
  IMG_TRACK* m_pRememberedTrack = nullptr;  // not owned
  bool m_bAltAzFilter = false;
  bool m_bPostRunChain = false;
  bool m_bDistanceMode = false;
  bool m_bProgrammaticSelection = false;
  bool m_bTracksSaved = false;  // the track list stands as a track file holds it
  // Waiting for the star catalogue: verify, create observations, answer the menu's load.
  bool m_bVerifyAfterCatalogLoad = false;
  bool m_bCreateAfterCatalogLoad = false;
  bool m_bReportCatalogLoad = false;
  std::atomic<bool> m_bOptimizing{false};
  std::atomic<int> m_optimizedCount{0};
  std::atomic<int> m_optimizeTried{0};
  std::atomic<bool> m_bMatching{false};
  std::shared_ptr<OBS_JOB_STATE> m_pObsState = std::make_shared<OBS_JOB_STATE>();
  std::atomic<bool> m_bConfidenceRunning{false};
  std::atomic<bool> m_bCsvExportRunning{false};
  std::string m_csvExportPath;
  NavigatorConfidenceHost m_confidenceHost{*this, *m_pHost};
  ConfidenceComputation m_confidence{m_confidenceHost, this};
  // Background jobs; declared last so that the destructor waits for them before members go.
  platform::DispatchGroup m_jobs;
};

// CFastTrackerResultsDlg: the logic of the Z.A.Z.O. results window. It shows the controller's
// FAST-track list as rows, grades and prunes the tracks, matches them with the known objects of the
// field, finds the track nearest a position, animates the hits of the selected track in the viewer
// and takes tracks made by hand or by the IOD report. All methods run on the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "orbits/obj_known.h"
#include "platform/dispatch.h"
#include "review/fast_tracker_results_host.h"
#include "review/fast_tracker_results_view.h"
#include "review/fast_tracker_row.h"
#include "review/settings_fast_tracker_results.h"

constexpr const char* kFastResultsBusyText = "Processing in progress -- please wait or cancel the operation";

// The custom context of a track from the IOD report: the site and the first and last observation.
struct FAST_CUSTOM_CONTEXT {
  double latitude = 0, longitude = 0;  // degrees
  double height = 0;                   // metres
  double t1 = 0, ra1 = 0, dec1 = 0;    // UNIX seconds, degrees
  double t2 = 0, ra2 = 0, dec2 = 0;
};

// A track from two measured sky positions (UNIX seconds, degrees): two hits, one when both times
// are equal, speed and PA from the first to the second (speed 1 below 1e-8 s), made by hand.
FAST_TRACK MakeFastTrackFromObservations(double t1, double ra1, double dec1, double t2, double ra2, double dec2);

class CFastTrackerResultsDlg : public CWnd {
 public:
  // host may be null (nothing outside is available); it must outlive the logic.
  explicit CFastTrackerResultsDlg(FastTrackerResultsHost* host);
  // Waits for a running known-object match.
  ~CFastTrackerResultsDlg() override;

  // The window (not owned; null while there is none).
  void SetView(FastTrackerResultsView* view) { m_pView = view; }
  // Window-loaded step: read the settings, prune when unattended, fill the list, set the check marks.
  void OnLoad();
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Settings; each change writes the settings file.
  const SETTINGS_FAST_TRACKER_RESULTS& GetSettings() const { return m_settings; }
  void SetAnimationInterval(int milliseconds);
  void ToggleColorizeConfidence();
  void ToggleEnableAnimation();
  void ToggleDoubleClickToAnimate();
  void ToggleAnimateAllHits();
  void ToggleFollowObject();

  // The table.
  void RefreshList();
  const std::vector<FAST_TRACKER_ROW>& GetRows() const { return m_rows; }
  const std::string& GetTrackText() const { return m_trackText; }
  // The selected rows, ascending.
  const std::vector<int>& GetSelectedRows() const { return m_selectedRows; }
  void SortRows(FastTrackerColumn column, bool ascending);

  // Known asteroids and comets; true when a match was started.
  bool MatchKnownObjects();
  bool IsKnownObjectMatchBusy() const { return m_bKnownBusy; }
  bool IsSatelliteMatchBusy() const { return m_bSatBusy; }
  // Whether a match that works on the FAST-track list is running; the list must not be freed then.
  bool IsMatchRunning() const { return m_bKnownBusy || m_bSatBusy; }
  const ElementList& GetKnownObjects() const { return m_knownObjects; }

  // Finds through the dialogs, and with given values (image numbers from 1).
  void FindTrackByXY();
  void FindTrackByRADec();
  void FindTrackByEphemeris();
  void FindNearestPixel(int imageNumber, double x, double y);
  bool FindNearestSky(int imageNumber, double ra, double dec);

  // Selection (row indexes of the current order) and animation.
  void OnSelectionChanged(const std::vector<int>& rows);
  void OnDoubleClick(int row);
  void StartAnimation();
  void StopAnimation();
  void OnAnimationTick();
  bool IsAnimating() const { return m_bAnimating; }
  int GetAnimationIndex() const { return m_iAnimationIndex; }
  // Shows hit `index` of the track: the viewer follows it when that is on, and its image becomes
  // the only selected image.
  void ShowHit(const FAST_TRACK& track, int index, bool stopAnimation);
  // The record of the first selected row, or null.
  FAST_TRACK* GetSelectedTrack() const;

  // A track from the viewer's two markers (UNIX times, image positions).
  void AddManualTrack(double t1, double x1, double y1, double t2, double x2, double y2);
  // Replaces the list by the track from the IOD report, with its site and observations.
  void MatchCustomTrack(const FAST_TRACK& track, double latitude, double longitude, double height, double t1,
                        double ra1, double dec1, double t2, double ra2, double dec2);
  bool IsCustom() const { return m_bCustom; }
  // From the custom context while it is set; false otherwise.
  bool GetCustomPosition(double* ra, double* dec) const;
  bool GetCustomSite(double* latitude, double* longitude, double* height) const;
  // UNIX mid-exposure time of image n/2; 0 and a status line without an observatory profile.
  double ComputeDateObsMidpointOfDataset();

  void ShowNotice(const std::string& text);

  // Satellites, exports and follow-up (fast_tracker_results_exports.cpp).
  // The satellite match of the list; refused while one runs. Ends with MSG_REFRESH_LIST 1; false
  // when it did not start (refused, or no satellite services).
  bool StartMatchArtSats();
  // CSV lists and track files of the first count tracks (-1 all): all, known and unknown, each
  // path empty when not written; false without a first image or when a file cannot be written.
  bool ExportTracksCSV(const std::string& pathAll, const std::string& pathKnown, const std::string& pathUnknown,
                       int count);
  bool SaveTrackFiles(const std::string& pathAll, const std::string& pathKnown, const std::string& pathUnknown,
                      int count);
  // The menu's forms: one path, every track, the outcome told.
  void ExportTracksCSVFromMenu(const std::string& path);
  void SaveTrackFilesFromMenu(const std::string& path);
  // The selection actions; each marks the tracks of the selected rows first.
  void CreateObservations();
  void AddToTLEPropagator();
  void ShowTopMatches();
  void ShowArtSatMatchSettings();

 private:
  // A known-object match works on copies of the tracks taken when it starts; its results go into
  // the records on the main thread, and only into records the list still holds, as the same tracks.
  struct KnownMatchInput {
    FAST_TRACK* track;
    FAST_TRACK snapshot;  // without references
    double ra, dec, speed, pa;
    bool placed;  // the position converted
  };
  struct KnownMatchResult {
    const OBJ_KNOWN* object = nullptr;  // into m_knownObjects
    double separation = 0;               // arcseconds
  };
  struct KnownMatchJob {
    std::vector<KnownMatchInput> inputs;
    std::vector<KnownMatchResult> results;
    KNOWN_OBJECT_MATCH_LIMITS limits;
  };

  void SaveSettings();
  void MarkSelectedTracks();
  void OnSatMatchDone(int64_t job);
  void AfterSettingChange();
  void FlipSetting(uint8_t* flag);
  void Prune();
  CImgData* FirstImage() const;
  CImgData* ImageAt(int index) const;
  bool FirstImageUsable() const;
  KNOWN_OBJECT_MATCH_LIMITS EffectiveLimits();
  void OnMpcorbLoaded(int64_t wParam, int64_t kind);
  void OnKnownObjectsComputed(const ElementList& computed, double secondsAfterFirst);
  void ApplyKnownMatch();
  void OnMatchEnded();
  // The track's position in image `index`: its hit there, else extrapolated from hit 1.
  void TrackPositionInImage(const FAST_TRACK& track, int index, double* x, double* y) const;
  void FinishFind();
  void AddRow(FAST_TRACK* track);
  void SetTrackTextFor(int row);
  // Appends the track to the list with its row, then selects and shows that row.
  void AppendAndSelect(std::unique_ptr<FAST_TRACK> track);
  void BeginAnimation();
  double MidTimeOfImage(const CImgData& image) const;

  FAST_CUSTOM_CONTEXT m_custom;
  bool m_bCustom = false;
  std::atomic<bool> m_bSatBusy{false};
  ElementList m_knownObjects;
  std::atomic<bool> m_bKnownBusy{false};
  SETTINGS_FAST_TRACKER_RESULTS m_settings;
  bool m_bAnimating = false;
  bool m_bTrackLoaded = false;
  int m_iAnimationIndex = 0;
  FAST_TRACK m_selectedTrack;  // copy of the track selected last
  FastTrackerResultsHost* m_pHost;
  FastTrackerResultsView* m_pView = nullptr;

  std::vector<FAST_TRACKER_ROW> m_rows;
  std::vector<int> m_selectedRows;
  std::string m_trackText;
  std::unique_ptr<KnownMatchJob> m_pKnownJob;  // the running or finished match, until applied
  platform::DispatchGroup m_jobs;
};

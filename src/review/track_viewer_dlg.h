// CTrackViewerDlg, the logic of the track viewer: the tracks of one processed dataset in a table,
// the animation of the chosen track's stack images through the dataset track view, the track's
// observations as text, and the actions on it (observations into the ADES list, digest2 score,
// orbit, fast follow-up, full stack). The dataset navigator opens it and hands it the dataset.
// Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "platform/main_thread.h"
#include "review/dataset_track.h"
#include "review/digest2_run.h"
#include "review/img_dataset_track.h"
#include "review/my_item_track_viewer.h"
#include "review/settings_track_viewer.h"
#include "review/track_viewer_host.h"
#include "review/track_viewer_view.h"

// The menu bar's entries: submenu, label and action; a label "-" is a separator.
struct TrackViewerMenuEntry {
  std::string submenu;
  std::string label;
  std::string action;
};
const std::vector<TrackViewerMenuEntry>& TrackViewerMenu();

class CTrackViewerDlg : public CWnd {
 public:
  static constexpr size_t kTextBufferSize = 16384;
  static constexpr const char* kNoObservationsText = "Unable to load observations for this track.";
  static constexpr const char* kTrackObsFile = "out_track_obs.txt";
  static constexpr const char* kDigest2OutFile = "out_digest2.txt";
  static constexpr const char* kCombinedObsFile = "out_track_combined_obs.txt";

  // host is not owned and outlives this object.
  explicit CTrackViewerDlg(TrackViewerHost* host);
  ~CTrackViewerDlg() override;
  void HandleMessage(int, int64_t, int64_t) override {}

  // Set-up by the window (neither owned): its view and the image area's drawing object.
  void SetView(TrackViewerView* view) { m_pView = view; }
  void SetImgDatasetTrack(CImgDatasetTrack* img);
  // The dataset navigator that opened the window (not owned); null when it closes.
  void SetNavigatorHost(TrackViewerNavigatorHost* navigator) { m_pNavigator = navigator; }

  void ReadSettings();
  const SETTINGS_TRACK_VIEWER& Settings() const { return m_settings; }

  // The dataset: its output folder, Z.A.Z.O. marker, target name and track list (the navigator's,
  // not owned). Fills the table and shows the first row's track; with no rows the view shows the
  // notice. A null list forgets the dataset, empties the table and clears the view.
  void SetDataset(const std::string& folder, bool fastTracker, const std::string& targetName,
                  std::vector<DATASET_TRACK>* tracks);
  // Fills the table again from the current list (the navigator's minimum confidence changed).
  void RefreshTable();
  // Forgets the list and empties the table at once: the navigator is about to free the records.
  void ForgetDataset();
  const std::vector<MyItemTrackViewer>& GetItems() const { return m_items; }
  // Sorts the rows by a column identifier and reloads the table.
  void SortItems(const std::string& column);

  // The selected rows (ascending); the first one's track is shown.
  void OnSelectionChanged(const std::vector<int>& rows);
  const std::vector<int>& GetSelectedRows() const { return m_selectedRows; }
  void ShowSelectedTrack();
  // Shows track N of the current dataset: stack images, observation text, frame and timer.
  void ShowTrack(const DATASET_TRACK& track);

  // Menu entries by action name.
  void PerformMenuAction(const std::string& action);
  bool IsMenuChecked(const std::string& action) const;
  void UpdateMenuChecks();

  void SetAnimation(int ms);
  void PauseOrResume(bool pause);
  void OnResumeButton() { PauseOrResume(m_iAnimating != 0); }
  void OnPrevFrame();
  void OnNextFrame();
  void ShowFullStack(bool on, bool stored);
  void SetZoom(int zoom);
  void SetCombineMode(int mode);
  void ToggleShowKnown();
  void ToggleShowUnknown();
  bool IsAnimating() const { return m_iAnimating != 0; }
  bool IsTimerActive() const { return m_timer.IsActive(); }
  int GetTimerIntervalMs() const { return m_iTimerMs; }

  // The context menu's actions on the first selected row's track.
  void FastFollow();
  void AddObservations();
  void ViewDigest2();
  void ViewOrbit();
  // Writes the track's kept observations as 80-column lines to "out_track_obs.txt"; false when no
  // row is selected, no dataset is current or the writer refused.
  bool WriteTrackObsFile();
  // digest2's time limit (tests shorten it).
  void SetDigest2TimeLimit(double seconds) { m_dDigest2Limit = seconds; }

  // "Frame %i/%i" with the frame and the part count; called by the image area's drawing.
  void SetFrameText(int frame);
  const std::string& GetFrameText() const { return m_frameText; }
  // The output pane.
  void ClearOutput();
  void AppendOutput(const std::string& text);
  const std::string& GetOutputText() const { return m_output; }
  // "Ready." with a local-time stamp, as the window opens.
  void AddReadyLine();

  const std::string& GetDatasetFolder() const { return m_folder; }
  bool IsFastDataset() const { return m_bFast; }

 private:
  void FillTable();
  bool HasCurrentDataset() const;
  // The track of the first selected row, else (withFallback) of the first row; null when none.
  DATASET_TRACK* ChosenTrack(bool withFallback) const;
  void LoadStackImagesFast(const std::string& folder);
  void LoadStackImagesSynthetic(const std::string& folder);
  void LoadTrackObservations(const DATASET_TRACK& track);
  void SaveSettings();
  void StartTimer(int ms);
  void StopTimer();
  void ShowResume(const std::string& title, bool enabled);
  void RedrawImage();

  TrackViewerHost* m_pHost;  // not owned
  TrackViewerNavigatorHost* m_pNavigator = nullptr;  // not owned
  TrackViewerView* m_pView = nullptr;  // not owned
  CImgDatasetTrack* m_pImg = nullptr;  // owned by the window's view
  bool m_bFast = false;
  std::string m_text;  // the observation text, at most kTextBufferSize - 1 bytes
  int m_iAnimating = 1;
  SETTINGS_TRACK_VIEWER m_settings = DefaultTrackViewerSettings();
  int m_iKeptInterval = 0;
  std::vector<DATASET_TRACK>* m_pTracks = nullptr;  // the navigator's
  std::string m_folder;
  std::string m_targetName;
  std::vector<MyItemTrackViewer> m_items;
  std::vector<int> m_selectedRows;
  platform::Timer m_timer;
  int m_iTimerMs = 0;
  std::string m_frameText;
  std::string m_output;
  double m_dDigest2Limit = kDigest2TimeLimitSeconds;
};

// What an unattended run asks of the controller: the image list and the loaded images, the runs
// and loads it starts, the tracker's results, the windows whose logic its steps fill, and the end
// of the process. The controller implements it and hands it to the run's logic; tests give their
// own.
#pragma once

#include <cstdint>
#include <string>

#include "core/observatory_info.h"
#include "tracking/fast_track.h"
#include "tracking/img_track.h"

class CImageManagerDlg;
class CImgData;
class CObsListADESDlg;
class CTrackNavigatorDlg;
class CVerifyTrackDlg;
class ReportHost;
class TrackNavigatorHost;
class VerifyTrackHost;
struct TRACKER_METADATA;
struct TrackerRunOptions;

class AutoRunHost {
 public:
  virtual ~AutoRunHost() = default;

  // The image list and the loaded images (main thread unless said otherwise).
  virtual CImageManagerDlg* GetImageManager() = 0;
  virtual int GetImageManagerCount() = 0;
  virtual bool GetImageFilename(int index, std::string& out) = 0;
  // The first loaded image, or null; any thread.
  virtual CImgData* GetReferenceImage() = 0;
  // The controller's plug-in run options while a plug-in step waits for this logic's operation,
  // else null; any thread.
  virtual const TrackerRunOptions* GetPluginRunOptions() = 0;
  // The synthetic tracker's tracks of the reference image, best first; read while there is one.
  virtual TrackList& GetTrackList() = 0;
  // Resets the program for a new dataset (MSG_RESET), then empties the image list.
  virtual void ResetForDataset() = 0;
  virtual void ClearImageList() = 0;
  // Frees the loaded images unless a run is still processing or saving them.
  virtual void FreeImagesWhenIdle() = 0;

  // Runs and loads; each returns at once and its end brings the run's next step.
  // The synthetic tracker with the configuration made from the settings; null or the refusal.
  virtual const char* StartTrackerRun() = 0;
  // The Z.A.Z.O. search with the Z.A.Z.O. settings written from the auto-run's; null or the refusal.
  virtual const char* StartFastTrackerRun() = 0;
  // The first count (-1 all) Z.A.Z.O. tracks into the track files of all, matched and unmatched
  // tracks; false with error set.
  virtual bool SaveFastTrackFiles(const std::string& all, const std::string& matched, const std::string& unmatched,
                                  int count, std::string* error) = 0;
  // The same tracks as CSV lists of all, matched and unmatched tracks; false when a file cannot be
  // written.
  virtual bool SaveFastTrackCsvFiles(const std::string& all, const std::string& matched,
                                     const std::string& unmatched, int count) = 0;
  // The median-combine run that loads the images for the zero-motion stack; null or the refusal.
  virtual const char* StartMedianCombine() = 0;
  // The star catalogue for the field; false when the load could not start.
  virtual bool LoadStarCatalog() = 0;
  // Loads the star catalogue for the field of a frame file (its plate solution and size) aside,
  // to learn before any search whether it covers the field and loads; false with the reason.
  virtual bool CheckStarCatalog(const std::string& framePath, std::string* reason) = 0;

  // Settings and results the steps read.
  virtual bool AllowsFewImages() = 0;
  virtual const TRACKER_METADATA* GetTrackerMetadata() = 0;
  virtual int GetFastTrackCount() = 0;
  // The Z.A.Z.O. tracks in list order; read while the step that walks them runs.
  virtual FastTrackList& GetFastTracks() = 0;
  // The Z.A.Z.O. results window (opened when missing) matches the Z.A.Z.O. tracks with artificial
  // satellites; its end posts step 7 with 0. False when the match could not start.
  virtual bool StartFastSatelliteMatch() = 0;
  // A copy of the active observatory profile; *defined := whether there is one. Any thread.
  virtual OBSERVATORY_INFO GetObservatoryCopy(bool* defined) = 0;
  // Whether the program runs with visible windows.
  virtual bool IsInteractive() = 0;
  // Marks the command-line run as active for the rest of the program.
  virtual void SetAutoRunActive(bool active) = 0;

  // Window logic the observation and track-list steps use (main thread). Each opens its window
  // when it is missing; null when the window cannot be opened. The list comes with its report host
  // set.
  virtual CObsListADESDlg* OpenObservationList() = 0;
  virtual CVerifyTrackDlg* OpenVerifyTrack() = 0;
  // The open track navigator window's logic, or null.
  virtual CTrackNavigatorDlg* GetOpenTrackNavigator() = 0;
  // The host for a navigator of the run's own; it outlives the run's logic.
  virtual TrackNavigatorHost* GetTrackNavigatorHost() = 0;
  // The report host for an observation list of the run's own; it outlives the run's logic.
  virtual ReportHost* GetReportHost() = 0;
  // The host for a verify-track logic of the run's own; it outlives the run's logic.
  virtual VerifyTrackHost* GetVerifyTrackHost() = 0;
  // MSG_VERIFY_TRACK of the given kind to the controller; any thread (a worker waits).
  virtual void SendVerifyTrack(int64_t kind) = 0;

  // The generic progress window: MSG_PROGRESS_GENERIC of the given kind to the controller, waiting
  // for it (Send) or not (Post); any thread. Whether its user asked to abort (main thread).
  virtual void SendProgress(int64_t kind, int64_t value) = 0;
  virtual void PostProgress(int64_t kind, int64_t value) = 0;
  virtual bool IsProgressAborted() = 0;

  // Ends the command-line run's process with status.
  virtual void EndCommandLineRun(int status) = 0;
  // Opens the existing-observations window, loads the target-observation file into it and starts
  // its orbit fit with a result window; the result window's load and the ephemeris generation move
  // the run's target-observation state on, and the run learns of a stage that ended without doing
  // so (CAutoRunDlg::OnTargetOrbitStageEnded). False when the window or the fit could not start.
  virtual bool StartTargetOrbitFit(const std::string& path) = 0;
  // Starts the Express pre-processing from its step 0 (its window hidden); it continues the run
  // with MSG_STEP_DONE when it ends. False when it could not start.
  virtual bool StartExpress() { return false; }
};

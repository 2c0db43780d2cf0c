// AppCoreTrackNavigatorHost: the track navigator's host over the controller — the reference image
// (image 0) and the controller's tracks, the loaded images and the run state, the element store's
// known objects for the field, the auto-run's step messages, the verify-track window and the find
// dialogs, the viewer that follows the selection, the observations made from tracks and the
// confidence grading. Outside steps whose windows or records this build lacks stay unavailable.
#pragma once

#include "review/track_navigator_host.h"

class AppCoreTrackNavigatorHost : public TrackNavigatorHost {
 public:
  CImgData* GetReferenceImage() override;
  TrackList& GetTrackList() override;
  std::vector<double> GetImageTimes() override;
  int GetImageCount() override;
  std::vector<CImgData*> GetImages() override;
  bool GetFirstImagePath(std::string* path) override;
  std::vector<std::string> GetImagePaths() override;
  uint32_t GetLastImageChecksum() override;
  int GetRunType() override;
  bool IsCmdLineAutoRun() override;
  // The command-line track review: its state, its last step and its end after a refusal.
  bool IsCmdLineReviewActive() override;
  void ContinueCmdLineReview() override;
  void StopCmdLineReview(const std::string& reason) override;
  void PostAutoRunStepDone(int kind, int result) override;
  std::shared_ptr<const TRACKER_METADATA> GetTrackerMetadata() override;
  // The controller's confidence progress window.
  bool HasConfidenceProgress() override;
  void ShowConfidenceProgress(bool show, const std::shared_ptr<std::atomic<bool>>& cancel) override;
  void UpdateConfidenceProgress(int started, int total) override;
  // Known objects: the tolerances of the orbital-elements settings (false without its file), the
  // auto-run's override, and the load of the element store (when it has not been loaded) or the
  // computation of the objects in the field of image 0 at the set's mid-time.
  bool LoadMatchSettings(KNOWN_OBJECT_MATCH_LIMITS* limits) override;
  bool GetAutoRunMatchOverride(OBJ_MATCH_OVERRIDE* override) override;
  bool BeginKnownObjects(CWnd* receiver) override;
  bool IsTrackFileOnly() override;
  // File > "Load Star Catalog": the controller's checked load over the first image, in the background.
  void LoadStarCatalog() override;
  bool IsLoadingStarCatalog() override;
  bool HasStarCatalog() override;
  bool IsStarCatalogSet() override;
  // Verification: the verify-track window (kept when open) with the track and its part stacks;
  // without catalogue stars an error alert. Track-file-only: the window with the track.
  bool VerifyTrack(IMG_TRACK* track) override;
  void HideVerifyTrackWindow() override;
  // The find dialogs, run modally; false on Cancel.
  bool AskSkyPosition(double* ra, double* dec) override;
  bool AskPixelPosition(double* x, double* y) override;
  // The ephemeris position of image-list entry 0.
  bool GetEphemerisPosition(double* x, double* y) override;
  void ShowNamedWindow(const std::string& name, bool show) override;
  // The filter of "track_filter_conf.dat" when the file reads, it is active and its current
  // index names a filter; empty otherwise.
  TrackHiddenTest LoadActiveTrackFilter() override;
  bool ShowObservationList() override;
  bool LoadObservationFile(const std::string& path) override;

  bool LoadTrackerSettings(SETTINGS_TRACKER& settings) override;
  // The controller always has the confidence progress window, so the navigator runs the grading
  // itself; this outside start is never needed.
  bool StartConfidence(CWnd* navigator) override;
  // Plug-in runs: the limits of the controller's run options; otherwise those of the auto-run.
  ConfidencePruneLimits GetConfidencePruneLimits() override;
  bool IsPluginRun() override;
  bool GetPluginMatchLimits(KNOWN_OBJECT_MATCH_LIMITS* limits) override;
  void ResumeWaitingPlugins() override;
  void FailWaitingPlugins() override;
  // The viewer (opened when missing) shows the reference frame centred on the track, without
  // crosshair, stacks or blinking; track combination and track astrometry open first when built.
  void ShowTrackInViewer(const IMG_TRACK& track) override;
  void SetViewerCrosshair(bool on) override;
  // Starts the controller's existing-observations download of the designation for the navigator.
  bool BeginObservationDownload(const std::string& designation, CWnd* receiver) override;
  void ShowDownloadedObservations(int64_t download) override;
  // The aperture flux on the track's motion stack over the whole image set.
  TrackFluxMeasure GetFluxMeasure() override;
  // Observations from tracks, on the observation worker: the ADES list and the verify-track window
  // are opened on the main thread, each track is measured on the worker and its entries sent to
  // the list; the generic progress window follows.
  bool PrepareObservationWindows(std::string* error) override;
  void CreateTrackObservations(const IMG_TRACK& track, const OBS_IDENT& ident) override;
  void AddTrackToADESReport(const IMG_TRACK& track) override;
  void SendProgress(int kind, int64_t value, const std::string& title) override;
  bool IsProgressAborted() override;
  void RefreshObservationList() override;
};

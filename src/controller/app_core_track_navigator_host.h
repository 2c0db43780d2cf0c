// AppCoreTrackNavigatorHost: the track navigator's host over the controller — the reference image
// (image 0) and the controller's tracks, the loaded images and the run state, the element store's
// known objects for the field, the auto-run's step messages, the verify-track window and the find
// dialogs. Outside steps whose windows or records this build lacks stay unavailable.
#pragma once

#include "review/track_navigator_host.h"

class AppCoreTrackNavigatorHost : public TrackNavigatorHost {
 public:
  CImgData* GetReferenceImage() override;
  TrackList& GetTrackList() override;
  std::vector<double> GetImageTimes() override;
  int GetImageCount() override;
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
  bool ShowObservationList() override;
  bool LoadObservationFile(const std::string& path) override;
};

// A recording stand-in for the program around the track navigator: a reference image and its tracks,
// scripted run state, and a log of the outside steps the navigator asked for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "image/img_data.h"
#include "review/track_navigator_host.h"
#include "tracking/tracker_result.h"

namespace testsupport {

// Tests script it by assigning the public fields, which the overrides read at call time, so a
// change counts from the next call. Steps that matter for order append to the one log, where a
// test can compare their sequence. Tests that need a different reaction derive from it, as
// ObservationHost does for the worker's calls.
class NavigatorTestHost : public TrackNavigatorHost {
 public:
  NavigatorTestHost();
  // Appends a track at (x, y) without motion; returns it.
  IMG_TRACK* AddTrack(int x, int y, int filtered = 0);
  // Gives the image a linear plate solution (1"/px, north up) with (ra, dec) at pixel (500, 400).
  void SolveImage(double ra, double dec);

  // Clearing hasImage hides the image from the navigator without destroying it, so a test can
  // still prepare or inspect it.
  CImgData* GetReferenceImage() override { return hasImage ? &image : nullptr; }
  // Hands out the list itself, not a copy: what the navigator changes is what the test sees in
  // result.tracks.
  TrackList& GetTrackList() override { return result.tracks; }
  bool IsTrackFileOnly() override { return trackFileOnly; }
  bool IsLoadingStarCatalog() override { return loadingCatalog; }
  std::vector<double> GetImageTimes() override { return imageTimes; }
  // Derived from imageTimes, not from images or imagePaths. Three times give a count of 3 even
  // while the other two are empty.
  int GetImageCount() override { return static_cast<int>(imageTimes.size()); }
  std::vector<CImgData*> GetImages() override { return images; }
  std::shared_ptr<const TRACKER_METADATA> GetTrackerMetadata() override { return metadata; }
  bool GetFirstImagePath(std::string* path) override;
  std::vector<std::string> GetImagePaths() override { return imagePaths; }
  bool IsUnattended() override { return unattended; }
  bool IsCmdLineAutoRun() override { return cmdLineAutoRun; }
  void ResumeWaitingPlugins() override { log.push_back("resume plug-ins"); }
  void FailWaitingPlugins() override { log.push_back("fail plug-ins"); }
  void PostAutoRunStepDone(int kind, int result) override {
    // Kind comes first, then result: kind 2 with result 1 logs "step done 2,1".
    log.push_back("step done " + std::to_string(kind) + "," + std::to_string(result));
  }
  int GetRunType() override { return runType; }
  bool IsCmdLineReviewActive() override { return cmdLineReview; }
  void ContinueCmdLineReview() override { log.push_back("review"); }
  void StopCmdLineReview(const std::string& reason) override { log.push_back("stop review: " + reason); }
  bool LoadTrackerSettings(SETTINGS_TRACKER& settings) override;
  bool StartConfidence(CWnd* navigator) override;
  void ShowTrackInViewer(const IMG_TRACK& track) override;
  void HideVerifyTrackWindow() override { log.push_back("hide verify"); }
  bool LoadMatchSettings(KNOWN_OBJECT_MATCH_LIMITS* limits) override;
  bool GetAutoRunMatchOverride(OBJ_MATCH_OVERRIDE* override) override;
  // Tied to the same pointer as GetPluginMatchLimits, so a plug-in run always has limits to offer
  // and the two cannot disagree.
  bool IsPluginRun() override { return pluginLimits != nullptr; }
  bool GetPluginMatchLimits(KNOWN_OBJECT_MATCH_LIMITS* limits) override;
  bool BeginKnownObjects(CWnd* receiver) override;
  bool AskSkyPosition(double* ra, double* dec) override;
  bool AskPixelPosition(double* x, double* y) override;
  bool SaveTrackFiles(const TRACK_SAVE_REQUEST& request, std::string* error) override;
  double GetUtcNow() override { return utcNow; }
  TrackHiddenTest LoadActiveTrackFilter() override { return filter; }
  bool BeginObservationDownload(const std::string& designation, CWnd* /*receiver*/) override {
    // Kept apart from log, so downloads do not appear in its sequence. The request always reports
    // success, and no result is delivered to the receiver.
    downloads.push_back(designation);
    return true;
  }
  void ShowDownloadedObservations(int64_t download) override { shownDownload = download; }
  void SetViewerCrosshair(bool on) override { log.push_back(on ? "crosshair on" : "crosshair off"); }
  ConfidencePruneLimits GetConfidencePruneLimits() override { return pruneLimits; }
  TrackFluxMeasure GetFluxMeasure() override { return fluxMeasure; }
  bool PrepareObservationWindows(std::string* error) override {
    // Success leaves the error string as it was; only the refusal writes to it.
    if (observationWindows) return true;
    *error = "Observation creation is not available";
    return false;
  }
  void CreateTrackObservations(const IMG_TRACK& track, const OBS_IDENT& ident) override {
    // A track at (10, 5) logs "observations 10,5 " followed by its tracklet name.
    log.push_back("observations " + std::to_string(track.x) + "," + std::to_string(track.y) + " " + ident.tracklet);
  }
  void AddTrackToADESReport(const IMG_TRACK& track) override {
    log.push_back("ades " + std::to_string(track.x) + "," + std::to_string(track.y));
  }
  // Progress, abort and list refresh are inert here: nothing is recorded and a run is never
  // cancelled. Tests that watch a run override all three.
  void SendProgress(int /*kind*/, int64_t /*value*/, const std::string& /*title*/) override {}
  bool IsProgressAborted() override { return false; }
  void RefreshObservationList() override {}

  CImgData image;
  // Owns the tracks; pointers returned by AddTrack point into it and must not be used after this
  // host is gone.
  TrackerResult result;  // the image's tracks
  bool hasImage = true;
  bool trackFileOnly = false;
  bool loadingCatalog = false;
  bool unattended = false;
  bool cmdLineAutoRun = false;
  int runType = 3;
  bool cmdLineReview = false;
  // By default StartConfidence therefore logs "confidence unavailable" and returns false.
  bool confidenceAvailable = false;
  bool matchConfigured = true;
  // Consulted only while writeTrackFiles is false.
  bool saveSucceeds = true;
  bool writeTrackFiles = false;  // hand saves on to the real track-file writer
  // Zeroed here, then set up by ResetSettingsTracker in the constructor; LoadTrackerSettings
  // returns a copy, so later edits by the caller do not come back.
  SETTINGS_TRACKER tracker{};
  KNOWN_OBJECT_MATCH_LIMITS matchLimits;
  std::unique_ptr<OBJ_MATCH_OVERRIDE> autoRunOverride;
  // Null means this is not a plug-in run.
  std::unique_ptr<KNOWN_OBJECT_MATCH_LIMITS> pluginLimits;
  bool hasSkyPosition = false, hasPixelPosition = false;
  double askRa = 0, askDec = 0, askX = 0, askY = 0;
  std::vector<double> imageTimes;
  // Raw pointers that this host does not free; the test must keep the images alive while the
  // navigator may ask for them.
  std::vector<CImgData*> images;  // for the injection evaluation
  std::shared_ptr<const TRACKER_METADATA> metadata;
  std::vector<std::string> imagePaths;
  double utcNow = 0;
  std::vector<std::string> log;
  std::vector<TRACK_SAVE_REQUEST> saves;
  // Empty unless a test assigns it, in which case LoadActiveTrackFilter passes on a copy.
  std::function<bool(const IMG_TRACK&)> filter;
  std::vector<std::string> downloads;
  // Stays at -1 until ShowDownloadedObservations is called, then holds the latest value passed.
  int64_t shownDownload = -1;
  ConfidencePruneLimits pruneLimits;
  TrackFluxMeasure fluxMeasure;
  bool observationWindows = false;
};

}  // namespace testsupport

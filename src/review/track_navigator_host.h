// TrackNavigatorHost: what the track navigator asks of the rest of the program — the reference
// image, its tracks and run state, and the outside steps other windows provide (confidence grading, viewer,
// verification, element store, position entry, track files). The program installs a host over
// the controller; the calls it must answer are pure, the rest keep the answer a missing partner
// gives.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/wcs_solution.h"
#include "orbits/known_object_match.h"
#include "review/confidence_computation.h"
#include "review/track_known_match.h"
#include "review/track_list_csv.h"
#include "tracking/img_track.h"
#include "tracking/settings_tracker.h"
#include "tracking/tracker_metadata.h"

class CImgData;
class CWnd;

// A saved track filter's rule: true hides the track.
using TrackHiddenTest = std::function<bool(const IMG_TRACK&)>;

// What a track-file save hands to the track-file writer.
struct TRACK_SAVE_REQUEST {
  std::string pathAll, pathKnown, pathUnknown;  // empty: skipped
  int count = -1;                               // -1: all tracks
  bool renumber = false;                        // tracks numbered 0, 1, 2... in list order
  // Copies of the reference image's tracks; their known-object references decide the split into
  // matched and unmatched files and are stored as zero.
  std::vector<IMG_TRACK> tracks;
  int imageCount = 0;
  int width = 0, height = 0;
  int backgroundLevel = 0;                      // the detection threshold
  int minThreshold = 0;
  int sensitivity = -1;
  double startTime = 0;                         // UTC seconds
  double exposure = 0;
  bool hasWCS = false;
  WCS_SOLUTION wcs{};                           // copy of the reference image's plate solution
  std::vector<std::string> imageFileNames;      // file-name parts, in image order
  uint32_t checksum = 0;                        // CRC-32C of the last image's pixels
  std::shared_ptr<const TRACKER_METADATA> metadata;  // of the run or loaded file; may be absent
};

class TrackNavigatorHost {
 public:
  virtual ~TrackNavigatorHost() = default;

  // Images and run state.
  virtual CImgData* GetReferenceImage() { return nullptr; }
  // The tracks of the last run or loaded track file, best first; they belong to the reference
  // image and are read only while there is one.
  virtual TrackList& GetTrackList() = 0;
  // A track file opened without its FITS images.
  virtual bool IsTrackFileOnly() { return false; }
  // Observation times (UTC seconds) of the loaded images, in order.
  virtual std::vector<double> GetImageTimes() { return {}; }
  virtual int GetImageCount() { return 0; }
  // The loaded images, in order; image 0 is the reference image.
  virtual std::vector<CImgData*> GetImages() = 0;
  // Path of image-manager entry 0.
  virtual bool GetFirstImagePath(std::string* /*path*/) { return false; }
  virtual std::vector<std::string> GetImagePaths() { return {}; }
  virtual uint32_t GetLastImageChecksum() { return 0; }
  // default-by-design: the process-wide unattended state, the same for every host.
  virtual bool IsUnattended();
  virtual int GetRunType() { return 0; }
  virtual bool IsCmdLineAutoRun() { return false; }
  virtual bool IsPluginRun() { return false; }
  // The plug-in step that waits for the navigator's work goes on: it ended, or it failed.
  virtual void ResumeWaitingPlugins() = 0;
  virtual void FailWaitingPlugins() = 0;
  // MSG_STEP_DONE (kind, result) to the auto-run.
  virtual void PostAutoRunStepDone(int /*kind*/, int /*result*/) {}
  virtual bool IsCmdLineReviewActive() { return false; }
  virtual void ContinueCmdLineReview() {}
  // The review's steps cannot go on (the reason is logged); the review ends the process.
  virtual void StopCmdLineReview(const std::string& /*reason*/) {}
  virtual bool LoadTrackerSettings(SETTINGS_TRACKER& settings) = 0;

  // Confidence grading of the reference image's tracks by an outside engine when the host has no
  // progress window for the navigator's own run; it ends by posting MSG_TRACK_NAV_STEP 200 to the
  // navigator while the chain runs. false: grading is not available.
  virtual bool StartConfidence(CWnd* navigator) = 0;
  // The confidence progress window for the navigator's own run: true when the host has one.
  virtual bool HasConfidenceProgress() { return false; }
  // Opens the window and hands it the run's cancel flag; false closes it.
  virtual void ShowConfidenceProgress(bool /*show*/, const std::shared_ptr<std::atomic<bool>>& /*cancel*/) {}
  // Shows (started, total) in the window; called on the main thread.
  virtual void UpdateConfidenceProgress(int /*started*/, int /*total*/) {}
  // The pruning limits of an unattended or plug-in run's grading.
  virtual ConfidencePruneLimits GetConfidencePruneLimits() = 0;
  // The viewer, track-combination and track-astrometry steps of showing a track.
  virtual void ShowTrackInViewer(const IMG_TRACK& track) = 0;
  virtual void SetViewerCrosshair(bool on) = 0;
  virtual void HideVerifyTrackWindow() {}
  virtual void LoadStarCatalog() {}
  virtual bool IsLoadingStarCatalog() { return false; }
  // Whether the star catalogue holds the field's stars, and whether Settings > Star Catalog names a
  // catalogue that a step may load when it needs one.
  virtual bool HasStarCatalog() { return true; }
  virtual bool IsStarCatalogSet() { return false; }
  // Verification of the current track; false when it is not available.
  virtual bool VerifyTrack(IMG_TRACK* /*track*/) { return false; }

  // Known objects: the tolerances of the settings (false: not configured), the overrides of an
  // unattended or plug-in run, and the start of the element store's objects-in-field computation
  // (loading the elements first when needed), which ends in MSG_MPCORB_LOADED to `receiver`.
  virtual bool LoadMatchSettings(KNOWN_OBJECT_MATCH_LIMITS* /*limits*/) { return false; }
  virtual bool GetAutoRunMatchOverride(OBJ_MATCH_OVERRIDE* /*override*/) { return false; }
  virtual bool GetPluginMatchLimits(KNOWN_OBJECT_MATCH_LIMITS* /*limits*/) { return false; }
  virtual bool BeginKnownObjects(CWnd* /*receiver*/) { return false; }

  // The saved track filter when it is active (empty otherwise): true hides a track. The track's
  // speed and pa fields hold its current motion when it is called.
  virtual TrackHiddenTest LoadActiveTrackFilter() { return {}; }
  // Starts the download of an object's existing observations; it ends in MSG_OBS_DOWNLOADED to
  // `receiver`. false: not available.
  virtual bool BeginObservationDownload(const std::string& /*designation*/, CWnd* /*receiver*/) { return false; }
  // Shows the existing-observations window with a finished download (lParam of the message).
  virtual void ShowDownloadedObservations(int64_t /*download*/) {}

  // The navigator window's menus: opens (show true) or closes a window of the program by its
  // registry name; nothing when there is no such window.
  virtual void ShowNamedWindow(const std::string& /*name*/, bool /*show*/) {}
  // Brings the ADES observation list to the front (opening it); false when there is none.
  virtual bool ShowObservationList() { return false; }
  // Loads an observation file into the ADES observation list; false when it could not.
  virtual bool LoadObservationFile(const std::string& /*path*/) { return false; }

  // Positions for the find actions; false on Cancel or when there is none.
  virtual bool AskSkyPosition(double* /*ra*/, double* /*dec*/) { return false; }
  virtual bool AskPixelPosition(double* /*x*/, double* /*y*/) { return false; }
  virtual bool GetEphemerisPosition(double* /*x*/, double* /*y*/) { return false; }

  // The controller's tracker metadata of the current run or loaded file, copied; may be null.
  virtual std::shared_ptr<const TRACKER_METADATA> GetTrackerMetadata() { return nullptr; }
  // Track files: writes version 6015 files for the request's paths through TrackFile; false with
  // the error text at the first failure.
  // default-by-design: the program's own writer, the same for every host.
  virtual bool SaveTrackFiles(const TRACK_SAVE_REQUEST& request, std::string* error);
  // Flux of a track in aperture k for the CSV flux columns.
  virtual TrackFluxMeasure GetFluxMeasure() = 0;
  // Observation creation from tracks. The identity a track's observations get.
  struct OBS_IDENT {
    std::string number, name;  // the known object's texts; the name only when provisional
    std::string tracklet;      // "TR%04i"
    bool known = false;
  };
  // Makes sure the ADES observation list and the verify-track window exist; false with the
  // notice text when one cannot be had. From the observation worker (the main thread is free).
  virtual bool PrepareObservationWindows(std::string* error) = 0;
  // Measures the track's observations and adds them to the ADES list; from the observation worker.
  virtual void CreateTrackObservations(const IMG_TRACK& track, const OBS_IDENT& ident) = 0;
  // Track-file-only mode: the stored snapshots' observations go to the ADES report.
  virtual void AddTrackToADESReport(const IMG_TRACK& track) = 0;
  // The generic progress window (kinds of MSG_PROGRESS_GENERIC) and its abort request; from the
  // observation worker.
  virtual void SendProgress(int kind, int64_t value, const std::string& title) = 0;
  virtual bool IsProgressAborted() = 0;
  // The ADES list shows its new entries; from the observation worker.
  virtual void RefreshObservationList() = 0;

  // UTC now, seconds since 1970.
  // default-by-design: the system clock, the same for every host.
  virtual double GetUtcNow();
};

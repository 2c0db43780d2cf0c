// A recording stand-in for the program around the Z.A.Z.O. results: images with times and a
// linear plate solution, the FAST-track list, scripted run state and dialog answers, and a log of
// the viewer and image-list calls; and a view that records the window calls.
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "image/img_data.h"
#include "support/catalog_field.h"
#include "review/fast_tracker_results_dlg.h"
#include "review/fast_tracker_results_host.h"
#include "review/fast_tracker_results_view.h"

namespace testsupport {

class FastResultsTestHost : public FastTrackerResultsHost {
 public:
  ~FastResultsTestHost() override { ClearFastTrackList(tracks); }

  // Adds an image of the given time stamp (UNIX seconds) and exposure, 1000 x 800 pixels.
  CImgData* AddImage(double time, double exposure) {
    owned.push_back(std::make_unique<CImgData>());
    CImgData* image = owned.back().get();
    image->SetSize(1000, 800);
    image->SetTimeStamp(time, exposure);
    return image;
  }
  // A linear plate solution of 1"/px, north up, east left, with (ra, dec) at pixel index (499, 399).
  static void Solve(CImgData* image, double ra, double dec) {
    // A 999 x 799 plate centres at FITS pixel (500, 400), pixel index (499, 399).
    image->CopyWCS(CatalogTanPlate(999, 799, ra, dec, 1.0));
    image->SetWCSValid(true);
  }
  // Appends a zeroed track with hits at (image, x, y) and the score; returns it.
  FAST_TRACK* AddTrack(std::vector<std::array<double, 3>> hits, float score = 0) {
    auto track = std::make_unique<FAST_TRACK>();
    std::memset(track.get(), 0, sizeof(FAST_TRACK));
    track->hitCount = static_cast<int32_t>(hits.size());
    for (size_t k = 0; k < hits.size() && k < kFastTrackMaxHits; ++k) {
      track->hitImage[k] = static_cast<int32_t>(hits[k][0]);
      track->hitX[k] = static_cast<float>(hits[k][1]);
      track->hitY[k] = static_cast<float>(hits[k][2]);
    }
    if (!hits.empty()) {
      track->startX = static_cast<int32_t>(hits[0][1]);
      track->startY = static_cast<int32_t>(hits[0][2]);
    }
    track->score = score;
    tracks.push_back(std::move(track));
    return tracks.back().get();
  }

  FastTrackerSatHost* GetSatelliteHost() override { return satHost; }
  FastTrackList& GetFastTracks() override { return tracks; }
  std::vector<CImgData*> GetImages() override {
    std::vector<CImgData*> images;
    for (auto& image : owned) images.push_back(image.get());
    return images;
  }
  MID_EXPOSURE_RULE GetMidExposureRule(bool* defined) override {
    *defined = observatoryDefined;
    return rule;
  }
  void AddStatus(const std::string& text) override { log.push_back("status " + text); }
  bool IsUnattended() override { return unattended; }
  bool IsPluginRun() override { return pluginRun; }
  bool IsCmdLineAutoRun() override { return cmdLineAutoRun; }
  ConfidencePruneLimits GetPruneLimits() override { return pruneLimits; }
  void ResumeWaitingPlugins() override { log.push_back("resume plug-ins"); }
  void PostAutoRunStepDone(int kind, int result) override {
    log.push_back("step done " + std::to_string(kind) + "," + std::to_string(result));
  }
  bool LoadMatchSettings(KNOWN_OBJECT_MATCH_LIMITS* limits) override {
    *limits = matchSettings;
    return hasMatchSettings;
  }
  bool GetAutoRunMatchOverride(OBJ_MATCH_OVERRIDE* override) override {
    *override = autoRunOverride;
    return hasAutoRunOverride;
  }
  bool GetPluginMatchLimits(KNOWN_OBJECT_MATCH_LIMITS* limits) override {
    *limits = pluginLimits;
    return pluginRun;
  }
  bool StartObjectsInField(CWnd* /*requester*/) override {
    log.push_back("objects in field");
    return true;
  }
  void HideVerifyTrackWindow() override { log.push_back("hide verify"); }
  bool AskPixelPosition(int* imageNumber, double* x, double* y) override {
    *imageNumber = askImage;
    *x = askA;
    *y = askB;
    return askConfirmed;
  }
  bool AskSkyPosition(int* imageNumber, double* ra, double* dec) override {
    *imageNumber = askImage;
    *ra = askA;
    *dec = askB;
    return askConfirmed;
  }
  bool GetEntryEphemeris(int index, double* x, double* y) override {
    log.push_back("ephemeris " + std::to_string(index));
    *x = askA;
    *y = askB;
    return hasEphemeris;
  }
  void OpenViewer() override {
    log.push_back("open viewer");
    viewerOpen = viewerOpens;
  }
  bool HasViewer() override { return viewerOpen; }
  bool HasImageManager() override { return hasImageManager; }
  void CentreViewerOn(double x, double y) override {
    log.push_back("centre " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
  }
  void SelectOnlyImage(int index, bool animationStep) override {
    shownImages.push_back(index);
    log.push_back("select image " + std::to_string(index) + (animationStep ? " step" : ""));
  }
  void ShowTrackPositions() override { log.push_back("positions"); }

  bool Logged(const std::string& line) const {
    for (const std::string& l : log)
      if (l == line) return true;
    return false;
  }

  std::vector<std::unique_ptr<CImgData>> owned;
  FastTrackList tracks;
  FastTrackerSatHost* satHost = nullptr;  // the satellite and follow-up stand-in; null for none
  MID_EXPOSURE_RULE rule;
  bool observatoryDefined = true;
  bool unattended = false, pluginRun = false, cmdLineAutoRun = false;
  ConfidencePruneLimits pruneLimits;
  bool hasMatchSettings = true;
  KNOWN_OBJECT_MATCH_LIMITS matchSettings;
  bool hasAutoRunOverride = false;
  OBJ_MATCH_OVERRIDE autoRunOverride;
  KNOWN_OBJECT_MATCH_LIMITS pluginLimits;
  int askImage = 1;
  double askA = 0, askB = 0;
  bool askConfirmed = true;
  bool hasEphemeris = false;
  bool viewerOpen = false, viewerOpens = true, hasImageManager = true;
  std::vector<int> shownImages;
  std::vector<std::string> log;
};

// Records the window calls; a row selected by the logic comes back as the user's selection.
class FastResultsTestView : public FastTrackerResultsView {
 public:
  explicit FastResultsTestView(CFastTrackerResultsDlg* dlg) : dlg_(dlg) {}
  void ReloadTable() override { ++reloads; }
  void SetTrackText(const std::string& text) override { trackText = text; }
  void SelectRow(int row) override {
    selected = row;
    dlg_->OnSelectionChanged({row});
  }
  void UpdateMenuCheckboxes() override { ++checkUpdates; }
  void StartTimerAnimation(int milliseconds) override { timerInterval = milliseconds; }
  void StopTimerAnimation() override { timerInterval = 0; }

  int reloads = 0, checkUpdates = 0, selected = -1;
  int timerInterval = 0;  // 0: no timer
  std::string trackText;

 private:
  CFastTrackerResultsDlg* dlg_;
};

}  // namespace testsupport

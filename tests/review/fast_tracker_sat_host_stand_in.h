// A stand-in for the program around the Z.A.Z.O. results' satellite match, exports and selection
// actions: a scripted online query that can be held until released, a site, the track-file facts,
// a top-matches logic and counts of the windows asked for.
#pragma once

#include <atomic>
#include <vector>

#include "platform/dispatch.h"
#include "review/fast_tracker_sat_host.h"
#include "satellites/plot_sat_top_matches_dlg.h"

namespace testsupport {

class FastSatHostStandIn : public FastTrackerSatHost {
 public:
  ArtSatQueryRunner OnlineQueryRunner() override {
    if (runner) return runner;
    return [this](ARTSAT_QUERY& query) {
      ++queries;
      queryKind = query.kind;
      queryTimes = query.timePoints;
      if (hold) gate.Wait();
      query.results = answer;
      return true;
    };
  }
  bool GetObservatorySite(double* latitude, double* longitude, double* height) override {
    *latitude = siteLatitude;
    *longitude = siteLongitude;
    *height = siteHeight;
    return hasSite;
  }
  int GetProcessorCount() override { return 2; }
  void GetTrackFileFacts(FastTrackFileSave* save) override {
    save->imageCount = 3;
    save->imageFileNames = {"a.fits", "b.fits", "c.fits"};
    save->checksum = 0x1234;
  }
  CTLEPropagatorDlg* GetTLEPropagator() override {
    ++propagatorAsks;
    return nullptr;
  }
  CPlotSatTopMatchesDlg* ShowTopMatches() override {
    ++topShows;
    return &top;
  }
  void ShowArtSatMatchSettings() override { ++settingsShows; }
  CObsListADESDlg* GetObsListADES() override { return nullptr; }
  CVerifyTrackDlg* GetVerifyTrack() override { return nullptr; }
  void ShowIODReportForObs(ObservationList&) override {}
  void RequestInitialTLE(bool, bool, bool) override {}

  ArtSatQueryRunner runner;  // replaces the scripted query when set
  bool hold = false;         // the scripted query waits for gate
  platform::Semaphore gate;
  ArtSatPosList answer;
  std::atomic<int> queries{0};
  int queryKind = 0;
  std::vector<double> queryTimes;
  bool hasSite = true;
  double siteLatitude = 52.8344, siteLongitude = 6.3785, siteHeight = 10;
  CPlotSatTopMatchesDlg top{nullptr};
  int propagatorAsks = 0, topShows = 0, settingsShows = 0;
};

}  // namespace testsupport

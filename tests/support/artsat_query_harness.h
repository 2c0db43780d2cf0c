// Runs satellite queries against the loopback computation service: an application-data folder
// with an active observatory, a work folder, the orbit client pointed at the stand-in with a fake
// clock, and a satellite host whose images and field centre the test sets. The uploaded container
// is unpacked by Python's gzip and struct, as the service would.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "orbits/findorb_client.h"
#include "orbits/findorb_client_host.h"
#include "satellites/artsat_computation.h"
#include "support/compute_service_stand_in.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace testsupport {

class FakeArtSatHost : public ArtSatHost {
 public:
  bool HasObservatory() override { return observatory; }
  std::vector<double> LoadedImageMidTimes() override { return times; }
  bool MatchFieldCentre(double* ra, double* dec) override {
    *ra = centreRa;
    *dec = centreDec;
    return hasCentre;
  }

  bool observatory = true;
  std::vector<double> times;
  bool hasCentre = false;
  double centreRa = 0, centreDec = 0;
};

// The container as the service reads it.
struct UnpackedContainer {
  uint32_t version = 0, kind = 0;
  std::vector<std::string> files;  // in container order
};

// A compressed container (as uploaded) through the Python reader, working in `folder`; fails the
// test when it cannot.
UnpackedContainer UnpackContainer(const std::string& container, const std::filesystem::path& folder);

class ArtSatQueryHarness : public FindOrbClientHost {
 public:
  ArtSatQueryHarness();

  bool Run(ARTSAT_QUERY& query) { return ComputeArtSatPositions(query, host, client_); }
  // The last uploaded container through the Python reader; fails the test when it cannot.
  UnpackedContainer Unpacked();
  std::vector<std::string> StatusLines();
  bool Logged(const std::string& line);

  ScopedAppData appData;
  ComputeServiceStandIn service;
  FakeArtSatHost host;

  // FindOrbClientHost: only the observer site is asked for by satellite queries.
  std::vector<double> ImageMidTimes() override { return {}; }
  bool DatasetMidTimeJD(double*) override { return false; }
  std::optional<std::vector<double>> PlannerRowJDs() override { return std::nullopt; }
  std::optional<FindOrbObserverSite> FastTrackerSite() override { return std::nullopt; }
  bool FirstObservation(const std::string&, std::string*, double*) override { return false; }
  void NotifyEphemerisReady(int) override {}
  void DeliverOrbitFit(std::unique_ptr<ORBIT_FIT_JOB>) override {}

 private:
  FindOrbServiceEnv Env();

  TempDir work_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
  double clock_ = 0;
  FindOrbClient client_;
};

}  // namespace testsupport

// AppCoreTLEPropagatorHost: the TLE propagator's host over the controller, the session planner, the
// image manager and the computation service client.
#pragma once

#include <vector>

#include "satellites/tle_propagator_host.h"

class AppCoreTLEPropagatorHost : public TLEPropagatorHost {
 public:
  ArtSatHost& ArtSat() override;
  bool GetObservatory(OBSERVATORY_INFO* profile) override;
  CSessionPlannerDlg* GetSessionPlanner(bool open) override;
  void GenerateDatasetEphemeris(const std::vector<std::vector<SATELLITE_EPHEMERIS_POINT>>& points) override;
  bool OpenSatelliteViewer() override;
  void StartViewerTLEQuery() override;
  bool GetViewerReferenceTime(double* time) override;
  ArtSatQueryRunner OnlineQueryRunner() override;
};

// The orbit computation client's host over the controller: the image list's times, the orbit-fit
// receivers and the ephemeris receivers that this build has.
#pragma once

#include "controller/app_core/shared_hosts.h"
#include "orbits/findorb_attach.h"
#include "orbits/findorb_client_host.h"

class AppCoreFindOrbHost : public FindOrbClientHost {
 public:
  std::vector<double> ImageMidTimes() override;
  bool DatasetMidTimeJD(double* jd) override;
  std::optional<std::vector<double>> PlannerRowJDs() override;
  std::optional<FindOrbObserverSite> FastTrackerSite() override;
  bool FirstObservation(const std::string& path, std::string* designation, double* jd) override;
  void NotifyEphemerisReady(int kind) override;
  void DeliverOrbitFit(std::unique_ptr<ORBIT_FIT_JOB> job) override;
};

// The attach actions of the result window and the elements view over the controller.
class AppCoreFindOrbAttachHost : public FindOrbAttachHost {
 public:
  int ImageCount() override;
  bool IsImageViewerOpen() override;
  ApplyObjectPhotometry* GetPhotometry() override;
  bool OpenTlePropagator() override;
  bool QueueEphemerisJob(std::unique_ptr<EPHEMERIS_JOB> job) override;
  bool QueueOrbitFitJob(std::unique_ptr<ORBIT_FIT_JOB> job) override;
  void ViewElements(const SETTINGS_FINDORB_VIEW_ELEMENTS& record) override;
  bool IsUnattended() override;
  void OrbitFitLoaded(const FINDORB_ORBIT& orbit) override;
};


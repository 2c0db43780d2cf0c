// What the orbit computation client needs of the program around it: the image list's times, the
// planner's rows, the fast-mover site, the first observation of a file, and the receivers of its
// results. The controller implements it; tests use a stand-in.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orbits/findorb_requests.h"

struct ORBIT_FIT_JOB;

class FindOrbClientHost {
 public:
  virtual ~FindOrbClientHost() = default;
  // Mid-exposure times (seconds since 1970) of the image list's images, in list order.
  virtual std::vector<double> ImageMidTimes() = 0;
  // The Julian date of the loaded set's mid-time; false (having said why) when none is loaded.
  virtual bool DatasetMidTimeJD(double* jd) = 0;
  // The planner's row dates when it is open in time-list mode.
  virtual std::optional<std::vector<double>> PlannerRowJDs() = 0;
  // The fast-mover results window's own site, when it has one.
  virtual std::optional<FindOrbObserverSite> FastTrackerSite() = 0;
  // The designation field and Julian date of the file's first observation; false when none.
  virtual bool FirstObservation(const std::string& path, std::string* designation, double* jd) = 0;
  // MSG_EPHEMERIS_READY to the receiver of the request kind, when it is open.
  virtual void NotifyEphemerisReady(int kind) = 0;
  // MSG_FINDORB_RESULT with the finished fit; the receiver owns the job from then on.
  virtual void DeliverOrbitFit(std::unique_ptr<ORBIT_FIT_JOB> job) = 0;
};

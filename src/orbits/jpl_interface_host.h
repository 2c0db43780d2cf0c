// What the JPL Horizons window asks of the controller: the observer, the image list's times, the
// attach of a reply to the image list, the service's host and the record-choice and major-body
// windows. The controller implements it; tests give their own.
#pragma once

#include <string>
#include <vector>

#include "orbits/jpl_job_file.h"

class JplInterfaceHost {
 public:
  virtual ~JplInterfaceHost() = default;
  // The active observatory profile; false without one.
  virtual bool GetObserver(JPL_JOB_OBSERVER* observer) = 0;
  // Mid-exposure times of the image list's images (seconds since 1970), in list order.
  virtual std::vector<double> GetImageTimes() = 0;
  // The image list builds its ephemeris from the reply (a Horizons reply file).
  virtual void AttachEphemeris(const std::string& replyPath) = 0;
  // The Horizons host name, "name[:port]".
  virtual std::string GetHorizonsHost() = 0;
  // Opens (re-created) or closes "WndJPLSelectRecord", "WndJPLMajorBody" or "WndSessionPlanner".
  virtual void ShowJplWindow(const char* name, bool show) = 0;
};

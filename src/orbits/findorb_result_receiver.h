// What the controller hands a finished orbit fit to: the result window takes the job over and
// shows the answer of the result file.
#pragma once

#include <memory>
#include <string>

struct ORBIT_FIT_JOB;

class FindOrbResultReceiver {
 public:
  virtual ~FindOrbResultReceiver() = default;
  virtual void LoadFit(std::unique_ptr<ORBIT_FIT_JOB> job, const std::string& resultPath,
                       const std::string& codesPath) = 0;
};

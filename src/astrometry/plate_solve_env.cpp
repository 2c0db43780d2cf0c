// Defaults of the plate-solve environment.
#include "astrometry/plate_solve_env.h"

#include <chrono>
#include <thread>

#include "core/status_log.h"

// Sends logging, error and timing calls to the caller's function when one is set, otherwise to the
// program's log or the real clock.
void PlateSolveEnv::Status(const std::string& text) const {
  if (status) {
    status(text);
  } else {
    AddStatus0(text, true);
  }
}

void PlateSolveEnv::Error(const std::string& text) const {
  if (errorBox) {
    errorBox(text);
  } else {
    Status(text);
  }
}

double PlateSolveEnv::Now() const {
  if (now) return now();
  // Only differences between two results mean anything, since the steady clock's starting point is
  // arbitrary.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void PlateSolveEnv::Sleep(double seconds) const {
  if (sleep) {
    sleep(seconds);
  } else {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
}

std::string PlateSolveEnv::WorkFile(const std::string& name) const { return workFolder + "/" + name; }

// The stopwatch of the alignment runs.
#include "processing/align_stopwatch.h"

#include <chrono>
#include <cstdio>

namespace {

// Measures elapsed time from clock readings in seconds and formats it as a status line in
// milliseconds, with the running state and last elapsed time kept between reports.
double AlignStopwatchNow() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

void AlignStopwatch::Start() {
  start_ = AlignStopwatchNow();
  lastElapsed_ = 0;
  running_ = true;
}

std::string AlignStopwatch::Report(const char* prefix, const char* label, bool withDelta) {
  double elapsed = 0, delta = 0;
  if (!running_) {
    Start();
  } else {
    elapsed = (AlignStopwatchNow() - start_) * 1000.0;
    // Reports at 200 ms and then 350 ms give a delta of 150 for the second.
    delta = elapsed - lastElapsed_;
    lastElapsed_ = elapsed;
  }
  char text[256];
  if (withDelta) {
    std::snprintf(text, sizeof text, "%s: [%s] Delta=[%8.3f] Elapsed=[%8.3f] ms", prefix, label, delta, elapsed);
  } else {
    std::snprintf(text, sizeof text, "%s: [%s] Elapsed=[%8.3f] ms", prefix, label, elapsed);
  }
  return text;
}

// The stopwatch of the alignment runs: milliseconds since its start and since the previous report,
// as the status line "<prefix>: [label] Delta=[..] Elapsed=[..] ms" (or without the delta).
#pragma once

#include <string>

class AlignStopwatch {
 public:
  void Start();
  // The report line; a stopwatch that is not running is started and reports 0.
  std::string Report(const char* prefix, const char* label, bool withDelta);

 private:
  double start_ = 0;         // seconds since 1970
  double lastElapsed_ = 0;   // milliseconds
  bool running_ = false;
};

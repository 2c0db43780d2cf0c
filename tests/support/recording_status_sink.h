// A status-log stand-in for tests: installed for its lifetime, it records every status line.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/status_log.h"

namespace testsupport {

class RecordingStatusSink : public StatusSink {
 public:
  struct Line {
    std::string text;
    bool wantTimestamp = false;
    bool onMainThread = false;
  };

  RecordingStatusSink();   // installs this object as the status sink
  ~RecordingStatusSink() override;  // removes it: the lines go back to the sink installed before
  RecordingStatusSink(const RecordingStatusSink&) = delete;
  RecordingStatusSink& operator=(const RecordingStatusSink&) = delete;

  std::vector<Line> Lines() const;
  size_t Count() const;
  int ClearCount() const;

  void AddStatusLine(const std::string& text, bool wantTimestamp) override;
  void ClearStatus() override;

 private:
  mutable std::mutex mutex_;  // guards the fields below
  std::vector<Line> lines_;
  int clears_ = 0;
};

}  // namespace testsupport

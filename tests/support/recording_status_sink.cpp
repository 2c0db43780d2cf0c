/*
 * Collects status lines under a mutex while the object is installed as the sink, noting for each
 * whether it came from the main thread. Readers get copies, so they can look through the lines
 * while others are added.
 */
#include "support/recording_status_sink.h"

#include "platform/main_thread.h"

namespace testsupport {

RecordingStatusSink::RecordingStatusSink() { InstallStatusSink(this); }

RecordingStatusSink::~RecordingStatusSink() { RemoveStatusSink(this); }

std::vector<RecordingStatusSink::Line> RecordingStatusSink::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

size_t RecordingStatusSink::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_.size();
}

int RecordingStatusSink::ClearCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clears_;
}

void RecordingStatusSink::AddStatusLine(const std::string& text, bool wantTimestamp) {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.push_back({text, wantTimestamp, platform::IsMainThread()});
}

// Drops the recorded lines, so Count starts again from 0; the number of clears is kept apart and
// goes on growing.
void RecordingStatusSink::ClearStatus() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
  ++clears_;
}

}  // namespace testsupport

/*
 * Builds element lines by overwriting fixed columns of a blank line, and records what the element
 * store reports while a test runs. The line constructors fill in a complete default object through
 * Put, and tests then replace single fields with the same call. The progress recorder registers
 * itself as the sink for its lifetime. Its events and visibility share one mutex, while the abort
 * counters are atomic, so it can be called from several threads.
 */
#include "element_fixtures.h"

#include <fstream>

#include "core/message_codes.h"
#include "platform/main_thread.h"

namespace orbitstest {

AsteroidLine::AsteroidLine() : line(202, ' ') {
  Put(1, "K21A12B").Put(9, " 17.4").Put(15, " 0.15").Put(21, "K245V");
  Put(27, " 12.34567").Put(38, "123.45678").Put(49, " 23.45678").Put(60, "  5.67891");
  Put(71, "0.1234567").Put(81, " 0.12345678").Put(93, "  2.3456789");
  Put(151, "MPCLINUX  ").Put(167, "  (4321)").Put(176, "Testname");
}

// Columns count from 1: Put(21, "K245V") fills indexes 20 to 24. The line keeps its length only
// while the text ends within it.
AsteroidLine& AsteroidLine::Put(int first, const std::string& text) {
  line.replace(first - 1, text.size(), text);
  return *this;
}

CometLine::CometLine() : line(167, ' ') {
  Put(1, "0001P").Put(15, "2024 03 12.7500").Put(31, " 0.586000").Put(42, "0.967000");
  Put(52, "111.8654").Put(62, " 58.8600").Put(72, "162.2500").Put(82, "20240125");
  Put(92, " 4.0").Put(97, " 6.0").Put(103, "1P/Halley").Put(160, "98, 1083");
}

CometLine& CometLine::Put(int first, const std::string& text) {
  line.replace(first - 1, text.size(), text);
  return *this;
}

// Blanks columns 103-158 first, so that a shorter name leaves nothing of the default one behind.
CometLine& CometLine::Name(const std::string& name) {
  Put(103, std::string(56, ' '));
  return Put(103, name);
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void RecordingOwner::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code != MSG_MPCORB_LOADED) return;
  if (onMessage) onMessage(wParam, lParam);
  messages.push_back({wParam, lParam});
}

RecordingProgress::RecordingProgress() { SetLoadProgressSink(this); }
RecordingProgress::~RecordingProgress() { SetLoadProgressSink(nullptr); }

void RecordingProgress::ShowProgress(bool show) {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back(show ? "show" : "hide");
  visible_ = show;
}

// Adds "show" only when hidden, whereas ShowProgress records every call.
void RecordingProgress::EnsureProgress() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!visible_) events_.push_back("show");
  visible_ = true;
}

void RecordingProgress::SetProgressText(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back(text);
}

void RecordingProgress::SetProgressPercent(double) {}

// Calls count from construction: with 3 set, the first two answer false and the third and later
// ones true.
bool RecordingProgress::ShouldAbort() {
  const int call = ++calls_;
  return abortAt_ != 0 && call >= abortAt_;
}

std::vector<std::string> RecordingProgress::Events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_;
}

bool RecordingProgress::Visible() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return visible_;
}

}  // namespace orbitstest

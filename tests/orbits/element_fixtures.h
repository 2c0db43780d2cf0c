// Element lines written by hand in the columns of the asteroid and comet files, a window that
// records the element store's messages and a load-progress stand-in with a scripted abort.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "orbits/load_progress_sink.h"

namespace orbitstest {

// A 202-column asteroid line: K21A12B, H 17.4, G 0.15, epoch K245V, M 12.34567, e 0.1234567,
// computer MPCLINUX, number "  (4321)", name "Testname". Put replaces columns first.. with text.
struct AsteroidLine {
  std::string line;
  AsteroidLine();
  AsteroidLine& Put(int first, const std::string& text);
};

// A 167-column comet line of 1P/Halley (perihelion 2024-03-12.75, epoch 2024-01-25); Read() adds
// the line end.
struct CometLine {
  std::string line;
  CometLine();
  CometLine& Put(int first, const std::string& text);
  CometLine& Name(const std::string& name);
  std::string Read() const { return line + "\n"; }
};

void WriteText(const std::string& path, const std::string& text);

// Records MSG_MPCORB_LOADED (wParam, lParam) as it arrives on the main thread.
class RecordingOwner : public CWnd {
 public:
  struct Message {
    int64_t wParam;
    int64_t lParam;
  };
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;
  std::vector<Message> messages;
  // Called during each message, before it is recorded.
  std::function<void(int64_t wParam, int64_t lParam)> onMessage;
};

// Installed for its lifetime; records what the store shows and answers the abort question with
// true from the given call on (0: never).
class RecordingProgress : public LoadProgressSink {
 public:
  RecordingProgress();
  ~RecordingProgress() override;
  void AbortAtCall(int call) { abortAt_ = call; }
  void ShowProgress(bool show) override;
  void EnsureProgress() override;
  void SetProgressText(const std::string& text) override;
  void SetProgressPercent(double percent) override;
  bool ShouldAbort() override;
  std::vector<std::string> Events() const;
  bool Visible() const;

 private:
  mutable std::mutex mutex_;  // guards events_ and visible_
  std::vector<std::string> events_;
  bool visible_ = false;
  std::atomic<int> calls_{0};
  std::atomic<int> abortAt_{0};
};

}  // namespace orbitstest

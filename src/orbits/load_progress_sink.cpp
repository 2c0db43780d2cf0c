// The installed load-progress window and the main-thread hops to it.
#include "orbits/load_progress_sink.h"

#include <atomic>

#include "platform/main_thread.h"

namespace {

// Stands in while no window is installed: the store's calls go through it without a null test, and
// its ShouldAbort answers false, so a load then runs to its end.
class SilentProgress : public LoadProgressSink {
 public:
  void ShowProgress(bool) override {}
  void EnsureProgress() override {}
  void SetProgressText(const std::string&) override {}
  void SetProgressPercent(double) override {}
  bool ShouldAbort() override { return false; }
};

SilentProgress g_silent;
// Atomic because the abort question reads it on the calling thread, without the hop to the main
// thread that the other calls make.
std::atomic<LoadProgressSink*> g_sink{&g_silent};

}  // namespace

void SetLoadProgressSink(LoadProgressSink* sink) { g_sink = sink ? sink : &g_silent; }

LoadProgressSink* GetLoadProgressSink() { return g_sink; }

void ShowLoadProgress(bool show) {
  platform::RunOnMainSync([show] { GetLoadProgressSink()->ShowProgress(show); });
}

void EnsureLoadProgress() {
  platform::RunOnMainSync([] { GetLoadProgressSink()->EnsureProgress(); });
}

void SetLoadProgressText(const std::string& text) {
  // Capturing by reference relies on RunOnMainSync returning only after the lambda has run; a
  // posted call would need its own copy of the text.
  platform::RunOnMainSync([&text] { GetLoadProgressSink()->SetProgressText(text); });
}

void SetLoadProgressPercent(double percent) {
  platform::RunOnMainSync([percent] { GetLoadProgressSink()->SetProgressPercent(percent); });
}

bool IsLoadAbortRequested() { return GetLoadProgressSink()->ShouldAbort(); }

void LoadProgressPacer::Update(double fraction) {
  // Starting from 0.0, a fraction of 0.005 is dropped, 0.012 is shown as 1.2 percent, and 0.015 is
  // dropped again because it is compared with the last shown value, not the last one passed in.
  // This spares the worker a blocking hop to the main thread for every line it reads.
  if (fraction - m_dLastShown < 0.01) return;
  m_dLastShown = fraction;
  SetLoadProgressPercent(fraction * 100.0);
}

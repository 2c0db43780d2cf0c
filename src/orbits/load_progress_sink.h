// The load-progress window as the element store drives it: shown newly initialised (which clears
// an earlier abort request), hidden, its text and percentage, and the user's abort request. The
// window layer installs the real window; without one nothing is shown and no abort is asked.
#pragma once

#include <string>

class LoadProgressSink {
 public:
  virtual ~LoadProgressSink() = default;
  // Main thread. true shows the window newly initialised; false hides it.
  virtual void ShowProgress(bool show) = 0;
  // Main thread. Shows the window newly initialised when it is not shown; else leaves it.
  virtual void EnsureProgress() = 0;
  // Main thread.
  virtual void SetProgressText(const std::string& text) = 0;
  virtual void SetProgressPercent(double percent) = 0;
  // Any thread: whether the user has pressed the abort button since the window was shown.
  virtual bool ShouldAbort() = 0;
};

// Installs the sink (not owned); nullptr returns to the silent default.
void SetLoadProgressSink(LoadProgressSink* sink);
LoadProgressSink* GetLoadProgressSink();

// The store's calls: each runs on the main thread and returns when it is done there.
void ShowLoadProgress(bool show);
void EnsureLoadProgress();
void SetLoadProgressText(const std::string& text);
void SetLoadProgressPercent(double percent);
bool IsLoadAbortRequested();

// Shows a fraction as a percentage whenever it has grown by at least 0.01 since the last shown.
class LoadProgressPacer {
 public:
  void Update(double fraction);

 private:
  double m_dLastShown = 0.0;
};

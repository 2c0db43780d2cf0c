// The element store's load progress shown in WndLoadProgress: the link that the main object
// installs as the store's progress sink.
#pragma once

#include <atomic>

#include "orbits/load_progress_sink.h"

class CAppCore;
class WndLoadProgress;

class LoadProgressWindows : public LoadProgressSink {
 public:
  explicit LoadProgressWindows(CAppCore* core) : m_pCore(core) {}

  void ShowProgress(bool show) override;
  void EnsureProgress() override;
  void SetProgressText(const std::string& text) override;
  void SetProgressPercent(double percent) override;
  bool ShouldAbort() override { return m_bAbort; }

 private:
  WndLoadProgress* Window() const;
  // Shows a new window with a cleared abort flag.
  void ShowNew();

  CAppCore* m_pCore;
  std::atomic<bool> m_bAbort{false};  // set on the main thread, read by the loading worker
};

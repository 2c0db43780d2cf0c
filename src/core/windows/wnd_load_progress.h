// WndLoadProgress, the load-progress window of the orbital-element store: a bar, a text and an
// abort button whose flag the loading worker polls.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "core/windows/my_window_controller.h"

class QLabel;
class QProgressBar;
class QPushButton;

class WndLoadProgress : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndLoadProgress(std::string windowNibName);
  ~WndLoadProgress() override;

  // From any thread: the update runs on the main thread and the caller waits for it.
  void setLoadString(const std::string& text);
  void setProgress(double percent);
  // Any thread: whether onAbort was pressed since the window loaded.
  bool getShouldAbort() const { return m_bShouldAbort; }
  void onAbort();
  // Called (main thread) when the user aborts; the element store's progress link uses it.
  void setAbortHandler(std::function<void()> handler) { m_abortHandler = std::move(handler); }

  QProgressBar* progressIndicator() const { return m_progressIndicator; }
  QLabel* lblProgress() const { return m_lblProgress; }

 protected:
  void windowDidLoad() override;

 private:
  std::atomic<bool> m_bShouldAbort{false};
  std::function<void()> m_abortHandler;
  QProgressBar* m_progressIndicator = nullptr;
  QLabel* m_lblProgress = nullptr;
  QPushButton* m_btnAbort = nullptr;
};

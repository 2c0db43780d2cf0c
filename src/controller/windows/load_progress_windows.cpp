// The element store's progress link to the load-progress window.
#include "controller/windows/load_progress_windows.h"

#include "controller/app_core.h"
#include "core/windows/wnd_load_progress.h"

namespace {

// Passes load progress to the progress window, which is looked up by this name for each update.
// When the window is closed, text and percentage are dropped and loading is not disturbed.
constexpr const char* kLoadProgressWindow = "WndLoadProgress";

}  // namespace

WndLoadProgress* LoadProgressWindows::Window() const {
  return dynamic_cast<WndLoadProgress*>(m_pCore->FindWindow(kLoadProgressWindow));
}

void LoadProgressWindows::ShowNew() {
  m_bAbort = false;
  m_pCore->ShowCatalogWindow(kLoadProgressWindow, true);
  // The handler captures this object, which must therefore outlive the window's use of it. It only
  // raises the flag; the loader has to poll ShouldAbort.
  if (WndLoadProgress* wnd = Window()) wnd->setAbortHandler([this] { m_bAbort = true; });
}

void LoadProgressWindows::ShowProgress(bool show) {
  if (show) {
    ShowNew();
  } else if (Window()) {
    m_pCore->ShowCatalogWindow(kLoadProgressWindow, false);
  }
}

void LoadProgressWindows::EnsureProgress() {
  if (!Window()) ShowNew();
}

void LoadProgressWindows::SetProgressText(const std::string& text) {
  if (WndLoadProgress* wnd = Window()) wnd->setLoadString(text);
}

void LoadProgressWindows::SetProgressPercent(double percent) {
  if (WndLoadProgress* wnd = Window()) wnd->setProgress(percent);
}

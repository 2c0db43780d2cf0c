// CProgressMainDlg, the logic of the main progress window: the status line, the bar and the
// buttons of the current processing run, and the label of the active observatory profile.
#pragma once

#include <string>

#include "core/wnd.h"

class ProgressMainView;

class CProgressMainDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}

  // The window hands over its controls (not owned) before Init; null while it has none.
  void SetView(ProgressMainView* view) { m_pView = view; }

  // Every operation below may be called from any thread: off the main thread the caller waits
  // until the main thread has done it. Nothing happens while there is no view.
  // Reset, UpdateObservatory and UpdateGpuLabel, once when the window loads.
  void Init();
  // Cancel and Pause disabled, the bar at 0, the status "Ready".
  void Reset();
  // "[label]" of the active observatory profile (override applied), "[none]" without one.
  void UpdateObservatory();
  // The compute device of the GPU settings: "[none]" for the processor or an index below 0,
  // "[OpenCL: name]", or "[Metal: name]" ("Unknown Device" past the device list).
  void UpdateGpuLabel();
  void SetStatusText(const std::string& text);
  // "text (index + 1/count)".
  void SetStatusCount(int index, int count, const std::string& text);
  // Bar minimum 0, then the maximum, then the value.
  void SetRange(int value, int maximum);
  void SetValue(int value);
  // The bar one further (each image loader calls it once per image).
  void Step();
  void EnableCancel(bool enable);
  void EnablePause(bool enable);
  int GetValue();
  std::string GetStatusText();
  // While the status line contains "Tracking...": value / maximum * 100, truncated; otherwise 0.
  int GetTrackingPercent();

 private:
  ProgressMainView* m_pView = nullptr;  // not owned: the window
};

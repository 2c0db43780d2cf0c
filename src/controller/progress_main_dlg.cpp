// The main progress window's logic; every control update happens on the main thread.
#include "controller/progress_main_dlg.h"

#include <cstdio>

#include "compute/opencl_devices.h"
#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "core/observatory_profiles.h"
#include "controller/progress_main_view.h"
#include "platform/main_thread.h"

void CProgressMainDlg::Init() {
  Reset();
  UpdateObservatory();
  UpdateGpuLabel();
}

namespace {

std::string GpuLabel(const SETTINGS_GPU& settings) {
  // Tested first, so a negative index never reaches the device query below: an OpenCL backend with
  // index -1 gives "[none]".
  if (settings.backend == GPU_BACKEND_NONE || settings.deviceIndex < 0) return "[none]";
  // This platform has no Metal devices.
  if (settings.backend == GPU_BACKEND_METAL) return "[Metal: Unknown Device]";
  OpenCLDeviceTexts texts;
  GetOpenCLDeviceInfo(settings.deviceIndex, texts);
  return "[OpenCL: " + texts.name + "]";
}

}  // namespace

// The label is built on the calling thread and only the control update hops to the main thread.
// Without a controller or GPU settings the label shown before stays.
void CProgressMainDlg::UpdateGpuLabel() {
  if (!g_pAppCore || !g_pAppCore->GetGpuSettings()) return;
  const std::string label = GpuLabel(*g_pAppCore->GetGpuSettings());
  platform::RunOnMainSync([&] {
    if (m_pView) m_pView->SetGpuLabel(label);
  });
}

void CProgressMainDlg::Reset() {
  platform::RunOnMainSync([this] {
    if (!m_pView) return;
    m_pView->SetCancelEnabled(false);
    m_pView->SetPauseEnabled(false);
    m_pView->SetBarValue(0);
    m_pView->SetStatusLine("Ready");
  });
}

void CProgressMainDlg::UpdateObservatory() {
  platform::RunOnMainSync([this] {
    if (!m_pView) return;
    std::string label;
    // The brackets are added below, so the fallback is the bare word and ends up as "[none]".
    if (!GetActiveObservatoryLabel(label)) label = "none";
    m_pView->SetObservatoryLabel("[" + label + "]");
  });
}

void CProgressMainDlg::SetStatusText(const std::string& text) {
  platform::RunOnMainSync([&] {
    if (m_pView) m_pView->SetStatusLine(text);
  });
}

// The index counts from 0 and is shown from 1: index 4 of 20 with "Loading" gives "Loading
// (5/20)". Two ints of at most 11 characters each fit the buffer with room to spare.
void CProgressMainDlg::SetStatusCount(int index, int count, const std::string& text) {
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, " (%i/%i)", index + 1, count);
  SetStatusText(text + suffix);
}

void CProgressMainDlg::SetRange(int value, int maximum) {
  platform::RunOnMainSync([&] {
    if (!m_pView) return;
    // The range goes first, so that the value is set against the new maximum and not the previous
    // one.
    m_pView->SetBarRange(0, maximum);
    m_pView->SetBarValue(value);
  });
}

void CProgressMainDlg::SetValue(int value) {
  platform::RunOnMainSync([&] {
    if (m_pView) m_pView->SetBarValue(value);
  });
}

// Reading and writing the bar happen in one main-thread call, so loaders stepping from several
// threads do not lose each other's increments.
void CProgressMainDlg::Step() {
  platform::RunOnMainSync([&] {
    if (m_pView) m_pView->SetBarValue(m_pView->BarValue() + 1);
  });
}

void CProgressMainDlg::EnableCancel(bool enable) {
  platform::RunOnMainSync([&] {
    if (m_pView) m_pView->SetCancelEnabled(enable);
  });
}

void CProgressMainDlg::EnablePause(bool enable) {
  platform::RunOnMainSync([&] {
    if (m_pView) m_pView->SetPauseEnabled(enable);
  });
}

// Without a view the result is 0, which looks the same as a bar at its start.
int CProgressMainDlg::GetValue() {
  int value = 0;
  platform::RunOnMainSync([&] {
    if (m_pView) value = m_pView->BarValue();
  });
  return value;
}

std::string CProgressMainDlg::GetStatusText() {
  std::string text;
  platform::RunOnMainSync([&] {
    if (m_pView) text = m_pView->StatusLine();
  });
  return text;
}

// The status text, maximum and value are read in a single main-thread call, so no other
// main-thread update can slip in between them.
int CProgressMainDlg::GetTrackingPercent() {
  int percent = 0;
  platform::RunOnMainSync([&] {
    if (!m_pView || m_pView->StatusLine().find("Tracking...") == std::string::npos) return;
    const int maximum = m_pView->BarMaximum();
    // A maximum of 0 keeps the result at 0 and avoids the division. The cast to double prevents
    // integer division: 7 of 8 is 87.5 and returns 87, where ints would give 0.
    if (maximum > 0) percent = static_cast<int>(static_cast<double>(m_pView->BarValue()) / maximum * 100.0);
  });
  return percent;
}

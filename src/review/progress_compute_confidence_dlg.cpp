// The confidence progress window's logic.
#include "review/progress_compute_confidence_dlg.h"

#include <cstdio>

#include "platform/main_thread.h"

// Drives a progress bar and its text through a view that may be absent, and shares one atomic flag
// with the run so that a cancel request reaches it. Worker updates are handed to the main thread,
// which alone touches the view.
void CProgressComputeConfidenceDlg::InitProgress() {
  if (!m_pView) return;
  m_pView->SetBarRange(0, 100);
  m_pView->SetBarValue(0);
}

void CProgressComputeConfidenceDlg::UpdateProgress(int cur, int num) {
  platform::RunOnMainSync([this, cur, num] { ShowProgress(cur, num); });
}

void CProgressComputeConfidenceDlg::ShowProgress(int cur, int num) {
  if (!m_pView) return;
  char text[64];
  std::snprintf(text, sizeof(text), "Track %i/%i", cur, num);
  m_pView->SetProgressText(text);
  m_pView->SetBarRange(0, num);
  // The bar counts finished tracks: for 4 tracks, the first shows 0 and the last 3.
  m_pView->SetBarValue(cur - 1);
}

void CProgressComputeConfidenceDlg::AttachCancelFlag(std::shared_ptr<std::atomic<bool>> flag) {
  if (!flag) return;
  // Read the old flag before the move below drops it; an incoming flag that is already set stays
  // set.
  if (m_pCancel->load()) flag->store(true);
  m_pCancel = std::move(flag);
}

void CProgressComputeConfidenceDlg::RequestCancel() { m_pCancel->store(true); }

// The controller's messages: posting and sending, and the handling of the image list's
// follow-up message and of the generic progress window's message.
#include "core/app_core.h"
#include "core/message_codes.h"
#include "core/message_dispatch.h"
#include "core/message_payload.h"
#include "core/progress_generic_dlg.h"
#include "core/progress_main_dlg.h"
#include "core/wnd.h"

namespace {

// Carries the controller's messages and its progress and pause state. PostMessage and SendMessage
// both wrap their arguments in a plain envelope and give DispatchMessage a callback into
// HandleMessage, which serves two codes and ignores the rest. The progress methods forward to the
// main progress dialog and do nothing, or return 0, while there is none.
constexpr const char* kProgressGenericWindow = "WndProgressGeneric";

// Kinds of MSG_PROGRESS_GENERIC (wParam).
enum ProgressGenericKind {
  kShow = 0,
  kSetMin = 1,
  kSetMax = 2,
  kSetTitle = 3,
  kSetPos = 4,
  kHide = 5,
  kRaisePos = 6,
  kToFront = 7,
};

}  // namespace

void CAppCore::PostMessage(int code, int64_t wParam, int64_t lParam) {
  // The callback captures this, so it may run only while the controller exists.
  DispatchMessage(MessageEnvelope::Plain(code, wParam, lParam), MessageDelivery::kPost, {},
                  [this](int c, int64_t w, int64_t l) { HandleMessage(c, w, l); });
}

void CAppCore::SendMessage(int code, int64_t wParam, int64_t lParam) {
  DispatchMessage(MessageEnvelope::Plain(code, wParam, lParam), MessageDelivery::kSend, {},
                  [this](int c, int64_t w, int64_t l) { HandleMessage(c, w, l); });
}

void CAppCore::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_FILES_ADDED) {
    RunFollowUp(static_cast<int>(wParam));
    return;
  }
  if (code != MSG_PROGRESS_GENERIC) return;
  // The title text belongs to this handler whether or not the window is open.
  std::unique_ptr<char[]> title = wParam == kSetTitle ? TakeMessageText(lParam) : nullptr;
  // Showing, hiding and raising act on the window by name and need no dialog object; the other
  // kinds go on to the second switch, which does.
  switch (wParam) {
    case kShow:
      ShowCatalogWindow(kProgressGenericWindow, true);
      return;
    case kHide:
      ShowCatalogWindow(kProgressGenericWindow, false);
      return;
    case kToFront:
      if (WindowControllerLink* wnd = FindWindow(kProgressGenericWindow)) wnd->OrderFront();
      return;
    default:
      break;
  }
  CProgressGenericDlg* progress = GetDlgProgressGeneric();
  // Without a dialog the value is dropped; a title taken above is still freed by its unique_ptr.
  if (!progress) return;
  // For kSetTitle lParam stands for the text, and this number goes unused.
  const int value = static_cast<int>(lParam);
  switch (wParam) {
    case kSetMin: progress->SetMin(value); break;
    case kSetMax: progress->SetMax(value); break;
    // A missing text clears the title instead of passing null on.
    case kSetTitle: progress->SetTitle(title ? title.get() : ""); break;
    case kSetPos: progress->SetPos(value); break;
    case kRaisePos: progress->RaisePos(value); break;
    default: break;
  }
}

void CAppCore::RunFollowUp(int code) {
  // Only these two codes have a follow-up: the align window, if it is found, is asked to close by
  // a posted message.
  if (code == 15 || code == 17) {
    if (CWnd* align = WindowLogicWnd("WndAlignImages")) align->PostMessage(MSG_CLOSE_WINDOW, 0, 0);
  }
}

void CAppCore::SetProgressText(const std::string& text) {
  if (CProgressMainDlg* progress = GetProgressMainDlg()) progress->SetStatusText(text);
}

void CAppCore::SetProgressStatus(int index, int count, const std::string& text) {
  if (CProgressMainDlg* progress = GetProgressMainDlg()) progress->SetStatusCount(index, count, text);
}

void CAppCore::SetProgress(int value, int maximum) {
  if (CProgressMainDlg* progress = GetProgressMainDlg()) progress->SetRange(value, maximum);
}

int CAppCore::GetProgressValue() {
  CProgressMainDlg* progress = GetProgressMainDlg();
  // A caller can't tell a missing dialog from a real value of 0.
  return progress ? progress->GetValue() : 0;
}

int CAppCore::GetProgressPercent() {
  CProgressMainDlg* progress = GetProgressMainDlg();
  return progress ? progress->GetTrackingPercent() : 0;
}

void CAppCore::SetPaused(bool paused) {
  std::lock_guard<std::mutex> lock(m_pauseMutex);
  // Repeating the current state must change nothing. With a pause at 100 s, a second one at 130 s
  // and a resume at 160 s, the first start stays and 60 s are counted, not 30.
  if (paused == m_bPaused) return;
  if (paused) {
    m_dPauseStart = GetUnixTime();
  } else {
    // Each finished pause adds its length, so two pauses of 20 s and 5 s give 25.
    m_dPausedSeconds += GetUnixTime() - m_dPauseStart;
  }
  m_bPaused = paused;
}

double CAppCore::GetPausedSeconds() const {
  std::lock_guard<std::mutex> lock(m_pauseMutex);
  // Covers finished pauses only; one still running is added when it is resumed.
  return m_dPausedSeconds;
}

void CAppCore::ClearPauseAndAbort() {
  m_bPaused = false;
  m_bAbortRequested = false;
}

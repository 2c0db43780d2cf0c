// The animated GIF window's logic.
#include "viewer/animated_gif_dlg.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/format_text.h"
#include "core/message_box.h"
#include "viewer/gif_recorder.h"

namespace {

// The leading integer of a text ("12 s" is 12); 0 when it does not start with one.
int LeadingInteger(const std::string& text) {
  // strtol sets errno only on failure and never clears it, so a value left by an earlier call
  // would look like an overflow here.
  errno = 0;
  const long value = std::strtol(text.c_str(), nullptr, 10);
  // An out-of-range text saturates instead of wrapping. Where long is wider than int, 99999999999
  // passes strtol and the clamp below makes it INT_MAX, so the caller sees a huge duration and not
  // an arbitrary one.
  if (errno == ERANGE) return value < 0 ? INT_MIN : INT_MAX;
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

void ShowError(const std::string& text) { MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical); }

}  // namespace

void CAnimatedGifDlg::OnInitDialog() {
  // The settings must be loaded first, since the controls below are filled from them.
  LoadAnimatedGifSettings(&m_settings);
  m_pWindow->SetQualityItems({"High", "Medium", "Low"}, m_settings.nQuality);
  m_pWindow->SetDurationText(FormatText("%i", m_settings.nDuration));
  m_pWindow->SetFilePathText(m_settings.szPath);
  m_pWindow->SetProgress("", 1, 0);
}

void CAnimatedGifDlg::OnBrowse() {
  if (const auto path = m_pWindow->ChooseSavePath()) m_pWindow->SetFilePathText(*path);
}

void CAnimatedGifDlg::OnQualityChanged(int index) { m_settings.nQuality = index; }

void CAnimatedGifDlg::OnStartStop() {
  if (m_bIdle) {
    StartRecording();
  } else {
    StopRecording();
  }
}

// Works on local copies until all checks have passed, so a refused input leaves the path and
// duration of the last accepted settings in place and saves nothing.
bool CAnimatedGifDlg::ValidateInput() {
  // Cut to the field size less one byte, which leaves room for the terminating zero.
  const std::string path = m_pWindow->GetFilePathText().substr(0, sizeof m_settings.szPath - 1);
  if (path.empty()) {
    ShowError("Please specify a path to save the .gif file.");
    return false;
  }
  // Text without a leading number gives 0 and is refused together with zero and negative
  // durations; "12 s" counts as 12.
  const int duration = LeadingInteger(m_pWindow->GetDurationText());
  if (duration <= 0) {
    ShowError("Please specify a duration, in seconds.");
    return false;
  }
  if (duration > kAnimatedGifMaxDuration) {
    ShowError("Duration must not exceed 30 seconds.\r\nPlease consider using a screen recording application for "
              "longer durations.");
    return false;
  }
  const int quality = m_pWindow->GetQualityIndex();
  if (quality >= 3) {
    ShowError("Quality must be high, medium, or low.");
    return false;
  }
  // Clearing the whole field first supplies the terminator, because memcpy copies the characters
  // alone, and removes the tail of a longer earlier path.
  std::memset(m_settings.szPath, 0, sizeof m_settings.szPath);
  std::memcpy(m_settings.szPath, path.data(), path.size());
  m_settings.nDuration = duration;
  m_settings.nQuality = quality;
  SaveAnimatedGifSettings(m_settings);
  return true;
}

void CAnimatedGifDlg::StartRecording() {
  GifRecorder* recorder = m_pWindow->GetGifRecorder();
  // Validation comes before the recorder is touched, because the recorder is set up from
  // m_settings, which ValidateInput has just filled.
  if (recorder == nullptr || !ValidateInput()) return;
  recorder->Cancel();
  recorder->SetPath(m_settings.szPath);
  recorder->SetQuality(m_settings.nQuality);
  recorder->SetDuration(m_settings.nDuration);
  // When the recorder does not start, the window and m_bIdle stay idle, so the next press of the
  // button tries again.
  if (!recorder->StartFromViewer()) return;
  m_pWindow->SetRecording(true);
  m_bIdle = false;
}

void CAnimatedGifDlg::OnTimer() {
  GifRecorder* recorder = m_pWindow->GetGifRecorder();
  if (recorder == nullptr || !recorder->IsRecording()) return;
  int elapsed = 0, duration = 0;
  bool finished = false;
  const bool written = recorder->CheckDuration(&elapsed, &duration, &finished);
  if (finished) {
    // The controls return to idle before the report, whose message box waits for an answer.
    ResetControls();
    ReportSaved(written);
    return;
  }
  m_pWindow->SetProgress(FormatText("%i/%i seconds", elapsed, duration), duration, elapsed);
}

void CAnimatedGifDlg::StopRecording() {
  GifRecorder* recorder = m_pWindow->GetGifRecorder();
  if (recorder == nullptr) return;
  // Read before Save so that it tells the state at the time of the press. If nothing was being
  // recorded, no result is reported.
  const bool wasRecording = recorder->IsRecording();
  const bool written = recorder->Save();
  ResetControls();
  if (wasRecording) ReportSaved(written);
}

void CAnimatedGifDlg::ResetControls() {
  m_pWindow->SetRecording(false);
  // A maximum of 1 with value 0 shows an empty bar without giving it a zero-length range.
  m_pWindow->SetProgress("", 1, 0);
  m_bIdle = true;
}

void CAnimatedGifDlg::ReportSaved(bool written) {
  if (!written) {
    ShowError(std::string("The animated GIF could not be written to\r\n") + m_settings.szPath);
    return;
  }
  if (MessageBox("Save OK", "File saved OK\r\nOpen it for viewing?", MessageBoxStyle::kYesNo) == MB_RESULT_YES)
    m_pWindow->OpenFileForViewing(m_settings.szPath);
}

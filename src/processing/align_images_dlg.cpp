// CAlignImagesDlg, the logic of the alignment settings window.
#include "processing/align_images_dlg.h"

#include <algorithm>

#include "core/app_data_paths.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "processing/align_images_host.h"

namespace {

// Holds one alignment settings record for the window and moves it between the settings file, the
// control handlers and the item indexes the controls show. The handlers change only this record,
// which reaches the file through Save when OnOK or OnSaveSettings runs. The per-observatory flag
// is separate and is written as soon as it is toggled. OnOK then decides from the settings-only
// flag and the image count whether the alignment starts.
constexpr int kInterpolationItems = 3;  // "Bilinear", "Bicubic", "Lanczos-3"
constexpr int kMaxDownsample = 8;
constexpr int32_t kFirstInterpolation = 100;  // bilinear; the items follow in code order

}  // namespace

CAlignImagesDlg::CAlignImagesDlg(AlignImagesHost* host) : m_pHost(host) { InitAlignSettings(&m_settings); }

void CAlignImagesDlg::HandleMessage(int code, int64_t, int64_t) {
  if (code == MSG_CLOSE_WINDOW) CloseWnd();
}

void CAlignImagesDlg::OnInitDialog() {
  m_bPerObservatory = ReadPerObservatoryFlag(kAlignSettingsFile) != 0;
  ReadAlignSettings(&m_settings);
}

int CAlignImagesDlg::InterpolationIndex() const {
  const int index = m_settings.interpolation - kFirstInterpolation;
  // Code 102 gives item 2, while 103 gives 3, which is past the last item and so becomes -1.
  return index >= 0 && index < kInterpolationItems ? index : -1;
}

// A stored factor of 12 shows as 8, but the record keeps 12 until another item is chosen.
int CAlignImagesDlg::DownsampleIndex() const { return std::clamp(m_settings.downsample, 0, kMaxDownsample); }

void CAlignImagesDlg::OnInterpolationChanged(int index) {
  if (index >= 0 && index < 5) m_settings.interpolation = kFirstInterpolation + index;
}

void CAlignImagesDlg::OnModeChanged(int index) { m_settings.matchMode = index == 0 ? kAlignMatchStars : kAlignMatchWcs; }

void CAlignImagesDlg::OnDownsampleChanged(int index) {
  if (index >= 0 && index <= kMaxDownsample) m_settings.downsample = index;
}

void CAlignImagesDlg::OnDistCorrToggled() { m_settings.distortion = m_settings.distortion != 0 ? 0 : 1; }

void CAlignImagesDlg::OnMakeUniqueToggled() {
  m_bPerObservatory = !m_bPerObservatory;
  // Written at once, so neither OnDefaults nor closing without saving takes it back.
  WritePerObservatoryFlag(kAlignSettingsFile, m_bPerObservatory ? 1 : 0);
}

void CAlignImagesDlg::OnDefaults() { InitAlignSettings(&m_settings); }

bool CAlignImagesDlg::Save() const {
  if (SaveAlignSettings(m_settings)) return true;
  MessageBox("Error", "Failed to save settings", MessageBoxStyle::kCritical);
  return false;
}

CAlignImagesDlg::Outcome CAlignImagesDlg::OnSaveSettings() { return Save() ? Outcome::kClose : Outcome::kStay; }

CAlignImagesDlg::Outcome CAlignImagesDlg::OnOK() {
  if (m_pHost == nullptr || !m_pHost->HasImageList()) return Outcome::kStay;
  // A failed save keeps the window open with the edits intact, and no run starts.
  if (!Save()) return Outcome::kStay;
  if (m_bSettingsOnly) return Outcome::kClose;
  // One listed image is not enough: it falls through to the notice and closes.
  if (m_pHost->GetImageListCount() > 1) {
    // The run closes the window when it ends.
    m_pHost->StartAlignment();
    return Outcome::kStay;
  }
  MessageBox("Info",
             "Settings saved OK\r\nIf you were intending to perform alignment, please add at least two images to "
             "the image list.",
             MessageBoxStyle::kInfo);
  return Outcome::kClose;
}

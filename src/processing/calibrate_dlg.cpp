// Calibration settings window logic.
#include "processing/calibrate_dlg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/app_data_paths.h"
#include "core/message_box.h"
#include "core/text_values.h"

namespace {

// Moves the calibration settings between a record, its file and the window, where the view or the
// host may be null. OnLoad and OnLoadDefaults fill the record and push it out through FillWindow.
// Mode and flag changes go straight into the record and refresh only the control states, while
// typed paths and numbers stay in the view until ValidateSettings collects them. OnSaveSettings
// and OnOK both validate before they write the file, and OnOK may then start the calibration
// through the host.
std::string FormatCalibrateValue(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

CCalibrateDlg::CCalibrateDlg(CalibrateView* view, CalibrateHost* host)
    : m_pSettings(std::make_unique<SETTINGS_CALIBRATE>()), m_pView(view), m_pHost(host) {
  // The record holds valid defaults from the start, so GetControls can be called before OnLoad.
  InitCalibrateSettings(m_pSettings.get());
}

void CCalibrateDlg::OnLoad() {
  m_bUnique = ReadPerObservatoryFlag(kCalibrateSettingsFile) != 0;
  ReadCalibrateSettings(m_pSettings.get());
  FillWindow();
}

void CCalibrateDlg::FillWindow() {
  if (m_pView) {
    const SETTINGS_CALIBRATE& s = *m_pSettings;
    m_pView->SetPathText(CalibrateFrame::kBias, s.biasPath);
    m_pView->SetPathText(CalibrateFrame::kDark, s.darkPath);
    m_pView->SetPathText(CalibrateFrame::kFlat, s.flatPath);
    m_pView->SetScaleText(FormatCalibrateValue(s.scale));
    m_pView->SetOffsetText(FormatCalibrateValue(s.offset));
  }
  UpdateControls();
}

CALIBRATE_CONTROLS CCalibrateDlg::GetControls() const {
  const SETTINGS_CALIBRATE& s = *m_pSettings;
  CALIBRATE_CONTROLS c;
  c.skipBias = s.biasMode == kCalibrateSkip;
  c.applyBias = s.biasMode == kCalibrateApplyFile;
  c.skipDark = s.darkMode == kCalibrateSkip;
  c.applyDark = s.darkMode == kCalibrateApplyFile;
  c.autoSelectDark = s.darkMode == kCalibrateFromFolder;
  c.skipFlat = s.flatMode == kCalibrateSkip;
  c.applyFlat = s.flatMode == kCalibrateApplyFile;
  c.autoSelectFlat = s.flatMode == kCalibrateFromFolder;
  // Bias has no folder choice here, so its path is enabled for a single file only, unlike dark and
  // flat.
  c.biasPathEnabled = c.applyBias;
  c.darkPathEnabled = c.applyDark || c.autoSelectDark;
  c.flatPathEnabled = c.applyFlat || c.autoSelectFlat;
  c.pseudoFlatSettingsEnabled = s.applyPseudoFlat != 0;
  c.scaleEnabled = s.applyScale != 0;
  c.offsetEnabled = s.applyOffset != 0;
  c.calibrateDark = s.calibrateDark != 0;
  c.optimizeDark = s.optimizeDark != 0;
  c.calibrateFlat = s.calibrateFlat != 0;
  c.applyPseudoFlat = s.applyPseudoFlat != 0;
  c.normalize = s.normalize != 0;
  c.fixPixels = s.fixPixels != 0;
  c.applyScale = s.applyScale != 0;
  c.applyOffset = s.applyOffset != 0;
  c.fixLines = s.fixLines != 0;
  c.invertPixels = s.invertPixels != 0;
  c.makeUnique = m_bUnique;
  return c;
}

void CCalibrateDlg::UpdateControls() {
  // Sends states but no texts, so a path or number typed and not yet saved survives a mode change.
  if (m_pView) m_pView->ShowControls(GetControls());
}

void CCalibrateDlg::SetMode(int32_t SETTINGS_CALIBRATE::*mode, int32_t value) {
  (*m_pSettings).*mode = value;
  UpdateControls();
}

void CCalibrateDlg::Toggle(uint8_t SETTINGS_CALIBRATE::*flag) {
  uint8_t& f = (*m_pSettings).*flag;
  // Any nonzero stored value counts as set and turns to 0, so after a toggle the flag is exactly 0
  // or 1.
  f = f ? 0 : 1;
  UpdateControls();
}

void CCalibrateDlg::OnBrowse(CalibrateFrame frame) {
  if (!m_pView) return;
  const int32_t mode = frame == CalibrateFrame::kBias   ? m_pSettings->biasMode
                       : frame == CalibrateFrame::kDark ? m_pSettings->darkMode
                                                        : m_pSettings->flatMode;
  std::string chosen;
  // Bias opens the file chooser whatever its mode. Dark and flat follow theirs, and with any other
  // mode nothing opens and the text stays.
  if (frame == CalibrateFrame::kBias || mode == kCalibrateApplyFile) {
    chosen = m_pView->ChooseFitsFile();
  } else if (mode == kCalibrateFromFolder) {
    chosen = m_pView->ChooseFolder();
  }
  // An empty result leaves the old path in place. A chosen path goes to the view alone and reaches
  // the record in ValidateSettings.
  if (!chosen.empty()) m_pView->SetPathText(frame, chosen);
}

void CCalibrateDlg::OnPseudoFlatSettings() {
  if (m_pView) m_pView->ShowPseudoFlatSettings();
}

void CCalibrateDlg::OnLineFixerSettings() {
  if (m_pHost) m_pHost->ShowWndLineFixer(true);
}

void CCalibrateDlg::OnMakeUnique() {
  m_bUnique = !m_bUnique;
  WritePerObservatoryFlag(kCalibrateSettingsFile, m_bUnique ? 1 : 0);
  UpdateControls();
}

void CCalibrateDlg::OnLoadDefaults() {
  InitCalibrateSettings(m_pSettings.get());
  FillWindow();
}

bool CCalibrateDlg::TakePath(CalibrateFrame frame, char* path) {
  // Without a view the path already in the record is kept and counts as accepted.
  if (!m_pView) return true;
  const std::string text = m_pView->GetPathText(frame);
  // A path the record cannot hold whole is refused rather than cut to another file.
  if (text.size() >= kCalibratePathSize) {
    const char* message = frame == CalibrateFrame::kBias   ? "The path to the bias frame is too long"
                          : frame == CalibrateFrame::kDark ? "The path to the dark frames is too long"
                                                           : "The path to the flat frames is too long";
    MessageBox("Error", message, MessageBoxStyle::kCritical);
    return false;
  }
  // Clearing the whole field supplies the terminator and removes the tail of a longer earlier
  // path.
  std::memset(path, 0, kCalibratePathSize);
  std::memcpy(path, text.data(), text.size());
  return true;
}

bool CCalibrateDlg::ValidateSettings() {
  SETTINGS_CALIBRATE& s = *m_pSettings;
  // The paths are copied first because the checks below test the record. After a refusal the
  // record may hold the new paths, but the file is unchanged.
  if (!TakePath(CalibrateFrame::kBias, s.biasPath) || !TakePath(CalibrateFrame::kDark, s.darkPath) ||
      !TakePath(CalibrateFrame::kFlat, s.flatPath)) {
    return false;
  }
  struct Check {
    bool failed;
    const char* message;
  };
  // A path is required only by the mode that uses it, so a skipped frame may leave its path empty.
  // The first failure in this order is the one reported.
  const Check checks[] = {
      {s.biasMode == kCalibrateApplyFile && s.biasPath[0] == 0, "Please specify path to bias frame"},
      {s.darkMode == kCalibrateFromFolder && s.darkPath[0] == 0, "Please specify path to a directory of dark frames"},
      {s.darkMode == kCalibrateApplyFile && s.darkPath[0] == 0, "Please specify path to dark frame"},
      {s.flatMode == kCalibrateFromFolder && s.flatPath[0] == 0, "Please specify path to a directory of flat frames"},
      {s.flatMode == kCalibrateApplyFile && s.flatPath[0] == 0, "Please specify path to flat frame"},
  };
  for (const Check& check : checks) {
    if (check.failed) {
      MessageBox("Error", check.message, MessageBoxStyle::kCritical);
      return false;
    }
  }
  if (m_pView) {
    s.scale = TextDoubleValue(m_pView->GetScaleText());
    // The pedestal is taken in whole ADU: a typed fraction is dropped.
    s.offset = TextIntValue(m_pView->GetOffsetText());
  }
  return true;
}

bool CCalibrateDlg::OnSaveSettings() {
  if (!ValidateSettings()) return false;
  SaveCalibrateSettings(*m_pSettings);
  CloseWnd();
  return true;
}

void CCalibrateDlg::OnCancel() { CloseWnd(); }

bool CCalibrateDlg::OnOK() {
  // A refused setting leaves the window open with nothing written.
  if (!ValidateSettings()) return false;
  SaveCalibrateSettings(*m_pSettings);
  // Tested before the image count, so this mode never starts a run even when images are listed.
  if (m_bSettingsOnly) {
    CloseWnd();
    return true;
  }
  if (m_pHost && m_pHost->GetImageCount() > 0) {
    // The window is not closed on this path, unlike the other two successful ones.
    m_pHost->RunCalibrateResize(1);
    return true;
  }
  MessageBox("Info",
             "Settings saved OK\r\nIf you were intending to perform calibration, please add at least one image to "
             "the image list.",
             MessageBoxStyle::kCritical);
  CloseWnd();
  return true;
}

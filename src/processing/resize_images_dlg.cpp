// Loading and saving the resize settings with the overrides of an unattended run.
#include "processing/resize_images_dlg.h"

#include <cstdlib>

#include "core/app_data_paths.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/settings_file.h"
#include "processing/resize_images_dlg_host.h"

namespace {

// Loads, checks and saves the resize settings and decides what each button does to the window.
// OnInitDialog fills m_settings from the file and then from the host's overrides; ShownTexts turns
// them into field texts, and ValidateFields takes the edited texts back. OnOK and OnSaveSettings
// both validate first and save second, and only OnOK can go on to start the resize.
void OverrideHalfCrop(const ResizeOverrideSource& source, const char* key, int32_t* first, int32_t* second) {
  int value = 0;
  // Without the key both sides keep their values. With it each side gets half, truncated: 101
  // gives 50 and 50.
  if (!source.GetOverrideInt(key, value, 0)) return;
  *first = *second = static_cast<int32_t>(value * 0.5);
}

void OverrideResizeInt(const ResizeOverrideSource& source, const char* key, int32_t* member, int offset) {
  // Starts from the current value, and the member is assigned only when the source reports an
  // override. The offset is passed on to the source, not applied here.
  int value = *member;
  if (source.GetOverrideInt(key, value, offset)) *member = value;
}

// A field's limit and the error shown when its value lies above it.
struct ResizeFieldLimit {
  std::string ResizeFieldTexts::*field;
  int32_t SETTINGS_RESIZE::*member;
  uint32_t limit;
  const char* error;
};

// ShownTexts and ValidateFields both loop over this table, so a new row is shown and checked
// without further code. Its order decides which error appears first when several fields are wrong.
constexpr ResizeFieldLimit kResizeFieldLimits[] = {
    {&ResizeFieldTexts::desiredWidth, &SETTINGS_RESIZE::desiredWidth, 99999,
     "Desired width must be between 0 and 99999"},
    {&ResizeFieldTexts::desiredHeight, &SETTINGS_RESIZE::desiredHeight, 99999,
     "Desired height must be between 0 and 99999"},
    {&ResizeFieldTexts::cropTop, &SETTINGS_RESIZE::cropTop, 90000, "Top crop must be between 0 and 90000"},
    {&ResizeFieldTexts::cropRight, &SETTINGS_RESIZE::cropRight, 90000, "Right crop must be between 0 and 90000"},
    {&ResizeFieldTexts::cropBottom, &SETTINGS_RESIZE::cropBottom, 90000, "Bottom crop must be between 0 and 90000"},
    {&ResizeFieldTexts::cropLeft, &SETTINGS_RESIZE::cropLeft, 90000, "Left crop must be between 0 and 90000"},
};

}  // namespace

bool CResizeImagesDlg::LoadSettings(const ResizeOverrideSource* overrides, SETTINGS_RESIZE* settings) {
  // The result tells only whether the file was read; overrides are applied either way.
  const bool read = ReadResizeSettingsFile(SettingsReadPath(kResizeSettingsFile).c_str(), settings);
  if (overrides) ApplyOverrides(*overrides, settings);
  return read;
}

void CResizeImagesDlg::ApplyOverrides(const ResizeOverrideSource& source, SETTINGS_RESIZE* s) {
  OverrideResizeInt(source, "RESIZE_DESIRED_WIDTH", &s->desiredWidth, 0);
  OverrideResizeInt(source, "RESIZE_DESIRED_HEIGHT", &s->desiredHeight, 0);
  OverrideHalfCrop(source, "RESIZE_CROP_HORIZONTAL", &s->cropLeft, &s->cropRight);
  OverrideHalfCrop(source, "RESIZE_CROP_VERTICAL", &s->cropTop, &s->cropBottom);
  OverrideResizeInt(source, "RESIZE_BIN_FACTOR", &s->binning, -1);
  OverrideResizeInt(source, "RESIZE_DIV_HORIZONTAL", &s->horzDivisions, -1);
  OverrideResizeInt(source, "RESIZE_DIV_VERTICAL", &s->vertDivisions, -1);
  bool percent = s->unitPercent;
  if (source.GetOverrideBool("RESIZE_UNIT_PCT", percent)) s->unitPercent = percent;
  // The single sides come after the halved totals so that they can replace one of them: a
  // horizontal crop of 200 sets left and right to 100, and a left crop of 30 then leaves 30 and
  // 100.
  OverrideResizeInt(source, "RESIZE_CROP_TOP", &s->cropTop, 0);
  OverrideResizeInt(source, "RESIZE_CROP_RIGHT", &s->cropRight, 0);
  OverrideResizeInt(source, "RESIZE_CROP_BOTTOM", &s->cropBottom, 0);
  OverrideResizeInt(source, "RESIZE_CROP_LEFT", &s->cropLeft, 0);
}

bool CResizeImagesDlg::SaveSettings(const SETTINGS_RESIZE& settings) {
  // The leading :: is needed: name lookup would otherwise stop at this class's own SaveSettings,
  // which takes one argument.
  return ::SaveSettings(kResizeSettingsFile, kResizeSettingsVersion, settings);
}

void CResizeImagesDlg::OnInitDialog() {
  m_bMakeUnique = ReadPerObservatoryFlag(kResizeSettingsFile) != 0;
  // Overrides end up in m_settings, so the fields show them and a later save writes them to the
  // file unless the user edits them.
  LoadSettings(m_pHost ? m_pHost->GetOverrides() : nullptr, &m_settings);
}

ResizeFieldTexts CResizeImagesDlg::ShownTexts() const {
  ResizeFieldTexts texts;
  for (const ResizeFieldLimit& f : kResizeFieldLimits) texts.*f.field = FormatText("%i", m_settings.*f.member);
  return texts;
}

void CResizeImagesDlg::OnMakeUniqueToggled() {
  m_bMakeUnique = !m_bMakeUnique;
  // The flag is written at once and does not wait for OK.
  WritePerObservatoryFlag(kResizeSettingsFile, m_bMakeUnique ? 1 : 0);
}

bool CResizeImagesDlg::ValidateFields(const ResizeFieldTexts& fields) {
  // Works on a copy, so a field that fails leaves m_settings as it was, including the fields
  // checked before it.
  SETTINGS_RESIZE checked = m_settings;
  for (const ResizeFieldLimit& f : kResizeFieldLimits) {
    const int value = std::atoi((fields.*f.field).c_str());
    // The unsigned comparison rejects negative input too: -1 becomes 4294967295, above every
    // limit. Empty or non-numeric text reads as 0 and is accepted.
    if (static_cast<uint32_t>(value) > f.limit) {
      MessageBox("Error", f.error, MessageBoxStyle::kCritical);
      return false;
    }
    checked.*f.member = value;
  }
  m_settings = checked;
  return true;
}

bool CResizeImagesDlg::SaveWithAlert() const {
  if (SaveSettings(m_settings)) return true;
  MessageBox("Error", "Failed to save settings", MessageBoxStyle::kCritical);
  return false;
}

CResizeImagesDlg::Outcome CResizeImagesDlg::OnOK(const ResizeFieldTexts& fields) {
  // Each of the two steps shows its own error box, and saving is not tried with invalid fields.
  if (!ValidateFields(fields) || !SaveWithAlert()) return Outcome::kStay;
  if (m_bSettingsOnly) return Outcome::kClose;
  // The settings are already saved here, so a missing host or an empty image list only means that
  // no run starts.
  if (m_pHost && m_pHost->GetImageCount() > 0) {
    m_pHost->RunResize();
    return Outcome::kStay;
  }
  MessageBox("Info",
             "Settings saved OK\r\nIf you were intending to resize images, please add at least one image to the "
             "image list.",
             MessageBoxStyle::kInfo);
  return Outcome::kClose;
}

CResizeImagesDlg::Outcome CResizeImagesDlg::OnSaveSettings(const ResizeFieldTexts& fields) {
  return ValidateFields(fields) && SaveWithAlert() ? Outcome::kClose : Outcome::kStay;
}

// The find-by-sky-position dialog's logic.
#include "review/find_track_radec_dlg.h"

#include <cstdio>

#include "core/text_values.h"
#include "review/sky_position_entry.h"

// Sets the defaults first, so the record is usable even before OnLoad reads the file over them.
CFindTrackRADECDlg::CFindTrackRADECDlg() { InitSettingsFindTrackRADEC(m_settings); }

void CFindTrackRADECDlg::OnLoad() { LoadSettingsFindTrackRADEC(m_settings); }

FIND_TRACK_RADEC_TEXTS CFindTrackRADECDlg::ControlTexts() const {
  FIND_TRACK_RADEC_TEXTS t;
  // Large enough for any 32-bit int: "-2147483648" takes 11 characters plus the terminator.
  char image[16];
  std::snprintf(image, sizeof image, "%i", m_settings.image);
  t.image = image;
  FillSkyPositionTexts(m_settings, &t);
  return t;
}

void CFindTrackRADECDlg::OnOKSexagesimal(const FIND_TRACK_RADEC_TEXTS& texts) {
  m_settings.image = TextIntValue(texts.image);
  // Updates the decimal position too, so it must run before the save or the file would hold two
  // different positions.
  SkyPositionFromSexagesimal(m_settings, texts);
  SaveSettingsFindTrackRADEC(m_settings);
}

void CFindTrackRADECDlg::OnOKDecimal(const FIND_TRACK_RADEC_TEXTS& texts) {
  m_settings.image = TextIntValue(texts.image);
  SkyPositionFromDecimal(m_settings, texts);
  SaveSettingsFindTrackRADEC(m_settings);
}

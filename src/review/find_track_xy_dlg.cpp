// The find-by-pixel-position dialog's logic.
#include "review/find_track_xy_dlg.h"

#include "core/text_values.h"

// Keeps one settings record: construction fills it with defaults, OnLoad reads the saved values
// over them, ControlTexts turns its three numbers into texts, and OnOK parses edited texts back
// and saves.
CFindTrackXYDlg::CFindTrackXYDlg() { InitSettingsFindTrackXY(m_settings); }

void CFindTrackXYDlg::OnLoad() { LoadSettingsFindTrackXY(m_settings); }

FIND_TRACK_XY_TEXTS CFindTrackXYDlg::ControlTexts() const {
  return {std::to_string(m_settings.image), std::to_string(m_settings.x), std::to_string(m_settings.y)};
}

void CFindTrackXYDlg::OnOK(const FIND_TRACK_XY_TEXTS& texts) {
  m_settings.image = TextIntValue(texts.image);
  m_settings.x = TextIntValue(texts.x);
  m_settings.y = TextIntValue(texts.y);
  SaveSettingsFindTrackXY(m_settings);
}

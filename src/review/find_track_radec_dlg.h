// CFindTrackRADECDlg, the logic of the find-by-sky-position dialog: the remembered image number
// and position, the texts its controls show, and the two OK paths (sexagesimal and decimal input),
// each of which stores and saves the record. Main thread.
#pragma once

#include <string>

#include "core/wnd.h"
#include "review/sky_position_entry.h"
#include "review/settings_find_track.h"

// The texts of the dialog's controls.
struct FIND_TRACK_RADEC_TEXTS : SKY_POSITION_TEXTS {
  std::string image;
};

class CFindTrackRADECDlg : public CWnd {
 public:
  CFindTrackRADECDlg();
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  // Reads the settings file over the defaults.
  void OnLoad();
  // The controls' texts of the record: the Dec degrees carry a minus sign when the record is south.
  FIND_TRACK_RADEC_TEXTS ControlTexts() const;
  // Image and sexagesimal fields from the texts, the decimal position computed; saved.
  void OnOKSexagesimal(const FIND_TRACK_RADEC_TEXTS& texts);
  // Image and decimal position from the texts, the sexagesimal fields computed; saved.
  void OnOKDecimal(const FIND_TRACK_RADEC_TEXTS& texts);

  const SETTINGS_FIND_TRACK_RADEC& GetSettings() const { return m_settings; }

 private:
  SETTINGS_FIND_TRACK_RADEC m_settings{};
};

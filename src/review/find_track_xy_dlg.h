// CFindTrackXYDlg, the logic of the find-by-pixel-position dialog: the remembered image number and
// pixel position, the texts its controls show, and OK, which stores and saves them. Main thread.
#pragma once

#include <string>

#include "core/wnd.h"
#include "review/settings_find_track.h"

struct FIND_TRACK_XY_TEXTS {
  std::string image, x, y;
};

class CFindTrackXYDlg : public CWnd {
 public:
  CFindTrackXYDlg();
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  // Reads the settings file over the defaults.
  void OnLoad();
  FIND_TRACK_XY_TEXTS ControlTexts() const;
  // Image, X and Y as the integer values of the texts; saved.
  void OnOK(const FIND_TRACK_XY_TEXTS& texts);

  const SETTINGS_FIND_TRACK_XY& GetSettings() const { return m_settings; }

 private:
  SETTINGS_FIND_TRACK_XY m_settings{};
};

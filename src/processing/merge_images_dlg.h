// CMergeImagesDlg, the logic of the merge settings window, with the reading and writing of its
// record that the merge engine and plug-ins share.
#pragma once

#include "core/wnd.h"
#include "processing/settings_merge_images.h"

class CMergeImagesDlg : public CWnd {
 public:
  CMergeImagesDlg() { InitMergeImagesSettings(&m_settings); }
  void HandleMessage(int, int64_t, int64_t) override {}

  // The defaults, then the file's record when its version word is 0x1FFFF; false for a missing,
  // short or foreign file (the defaults stay).
  static bool ReadSettings(SETTINGS_MERGE_IMAGES* settings);
  static bool WriteSettings(const SETTINGS_MERGE_IMAGES& settings);

  SETTINGS_MERGE_IMAGES m_settings;
};

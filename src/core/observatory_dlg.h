// The logic behind the observatory settings window: the profile list it edits.
#pragma once

#include "core/observatory_list.h"

class CObservatoryDlg {
 public:
  // LoadObservatoryList and SaveObservatoryList on the held list.
  bool Load();
  bool Save() const;
  SETTINGS_OBSERVATORY& GetSettings() { return m_settings; }

 private:
  SETTINGS_OBSERVATORY m_settings;
};

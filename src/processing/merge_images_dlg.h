// CMergeImagesDlg, the logic of the merge settings window (the largest time gap within a group
// of merged images, then the merge run), with the reading and writing of its record that the
// merge engine and plug-ins share.
#pragma once

#include <string>

#include "core/wnd.h"
#include "processing/settings_merge_images.h"

class MergeImagesDlgHost;

class CMergeImagesDlg : public CWnd {
 public:
  // What a button did to the window.
  enum class Outcome { kStay, kClose };

  explicit CMergeImagesDlg(MergeImagesDlgHost* host = nullptr) : m_pHost(host) { InitMergeImagesSettings(&m_settings); }
  void HandleMessage(int, int64_t, int64_t) override {}

  // Reads the record (the defaults when the file is missing or foreign).
  void OnInitDialog() { ReadSettings(&m_settings); }
  // The maximum delta time as the field shows it ("%.2f").
  std::string ShownDeltaTime() const;
  // An empty field or a value below 0.01 s gets its error box and keeps the window; otherwise the
  // value is stored and written, the merge run started unless the controller is busy, and the
  // window closes.
  Outcome OnOK(const std::string& deltaTimeText);

  // The defaults, then the file's record when its version word is 0x1FFFF; false for a missing,
  // short or foreign file (the defaults stay).
  static bool ReadSettings(SETTINGS_MERGE_IMAGES* settings);
  static bool WriteSettings(const SETTINGS_MERGE_IMAGES& settings);

  SETTINGS_MERGE_IMAGES m_settings;

 private:
  MergeImagesDlgHost* m_pHost;  // not owned; may be null
};

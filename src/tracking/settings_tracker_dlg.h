// The logic of the tracker settings window: the maximum track count, SETTINGS_TRACKER and
// SETTINGS_TRACKER3, edited in place and written only by OK.
#pragma once

#include <cstdint>
#include <memory>

#include "core/wnd.h"
#include "tracking/settings_tracker.h"
#include "tracking/settings_tracker_host.h"
#include "tracking/settings_tracker_view.h"

class CSettingsTrackerDlg : public CWnd {
 public:
  // view and host (not owned) may be null; the track reduction makes one without either to read
  // the maximum track count.
  CSettingsTrackerDlg(SettingsTrackerView* view, SettingsTrackerHost* host);

  void HandleMessage(int, int64_t, int64_t) override {}

  // On window load: reads the three files and fills the controls.
  void OnInitDialog();
  void OnAutoKnownObjects();
  void OnAutoComputeConfidence();
  void OnAutoSave();
  void OnRequire11Images();
  void OnDefaults();
  // Checks the fields in order, saves the three files, has the controller reload its settings and
  // closes. False, with an alert and the window left open, at the first refused value.
  bool OnOK();

  SETTINGS_TRACKER& Settings() { return *m_pSettings; }
  SETTINGS_TRACKER3& Settings3() { return *m_pSettings3; }
  int32_t GetMaxTracks() const { return m_maxTracks; }

 private:
  void UpdateFields();
  void UpdateChecks();

  SettingsTrackerView* m_pView = nullptr;
  SettingsTrackerHost* m_pHost = nullptr;
  std::unique_ptr<SETTINGS_TRACKER3> m_pSettings3;
  std::unique_ptr<SETTINGS_TRACKER> m_pSettings;
  int32_t m_maxTracks = kDefaultMaxTracks;
};

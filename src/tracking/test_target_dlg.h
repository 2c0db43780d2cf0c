// The logic of the test-target window: the injection settings edited and checked, saved by OK,
// which then starts the injection run unless the window only edits settings.
#pragma once

#include <cstdint>
#include <memory>

#include "core/wnd.h"
#include "tracking/test_target_host.h"
#include "tracking/test_target_settings.h"
#include "tracking/test_target_view.h"

class CTestTargetDlg : public CWnd {
 public:
  // view and host are not owned; either may be null.
  CTestTargetDlg(TestTargetView* view, TestTargetHost* host);

  void HandleMessage(int, int64_t, int64_t) override {}

  // On window load: the settings file (the built-in defaults when it does not load) into the
  // controls.
  void OnInitDialog();
  void OnUseSpeed();
  void OnUsePixelMovement();
  void OnFWHMArcsec();
  void OnFWHMPixels();
  void OnSimulateStreak();
  void OnLoadDefaults();
  // Reads and checks the fields in order, saves, then closes (settings only, or fewer than two
  // listed files) or starts the injection run. False with an alert at the first refused value or
  // a failed save; the window stays open.
  bool OnOK();

  void SetSettingsOnly(bool settingsOnly) { m_bSettingsOnly = settingsOnly; }
  bool IsSettingsOnly() const { return m_bSettingsOnly; }
  const TEST_TARGET_SETTINGS& Settings() const { return *m_pSettings; }

 private:
  void UpdateFields();
  void UpdateChecks();
  bool ReadFields();

  TestTargetView* m_pView = nullptr;
  TestTargetHost* m_pHost = nullptr;
  bool m_bSettingsOnly = false;
  std::unique_ptr<TEST_TARGET_SETTINGS> m_pSettings;
};

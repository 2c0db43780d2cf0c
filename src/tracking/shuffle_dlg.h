// The logic of the shuffle window, which has no settings: OK closes it and, unless it only edits
// settings, starts the shuffle run.
#pragma once

#include <cstdint>

#include "core/wnd.h"
#include "tracking/test_target_host.h"

class CShuffleDlg : public CWnd {
 public:
  explicit CShuffleDlg(TestTargetHost* host) : m_pHost(host) {}

  void HandleMessage(int, int64_t, int64_t) override {}

  void OnOK();
  void SetSettingsOnly(bool settingsOnly) { m_bSettingsOnly = settingsOnly; }
  bool IsSettingsOnly() const { return m_bSettingsOnly; }

 private:
  TestTargetHost* m_pHost = nullptr;
  bool m_bSettingsOnly = false;
};

// The logic of the line fixer window: the settings with their check boxes and fields, saving, and
// the viewer preview (Refresh shows the viewer's image fixed, Revert switches it back).
#pragma once

#include <cstdint>
#include <memory>

#include "core/wnd.h"
#include "processing/line_fixer_host.h"
#include "processing/line_fixer_view.h"
#include "processing/settings_line_fixer.h"

class CLineFixerDlg : public CWnd {
 public:
  // view and host (not owned) may be null.
  CLineFixerDlg(LineFixerView* view, LineFixerHost* host);

  void HandleMessage(int, int64_t, int64_t) override {}

  // On window load: the per-observatory flag and the stored settings into the controls; Refresh
  // and Revert start disabled.
  void OnLoad();
  void UpdateControls();
  void OnHorizontal() { Toggle(&SETTINGS_LINE_FIXER::horizontal); }
  void OnVertical() { Toggle(&SETTINGS_LINE_FIXER::vertical); }
  void OnCompareMax() { Toggle(&SETTINGS_LINE_FIXER::compareMax); }
  void OnCompareMin() { Toggle(&SETTINGS_LINE_FIXER::compareMin); }
  void OnFirstOrder() { Toggle(&SETTINGS_LINE_FIXER::firstOrder); }
  // Takes the fields (which saves), then lets the viewer show its image fixed.
  void OnRefresh();
  void OnRevert();
  void OnMakeUnique();
  void OnSave() { TakeFields(); }
  // The defaults into the controls; nothing is saved.
  void OnLoadDefaults();
  void OnCancel() { CloseWnd(); }
  void OnOK();
  // The viewer's menu item opens the window with both enabled.
  void EnableRefreshRevert(bool enabled);

  const SETTINGS_LINE_FIXER& GetSettings() const { return *m_pSettings; }
  bool IsUnique() const { return m_bUnique; }

 private:
  void Toggle(uint8_t SETTINGS_LINE_FIXER::*flag);
  // Passes, window size and offset from the fields, then saves.
  void TakeFields();

  bool m_bUnique = false;
  std::unique_ptr<SETTINGS_LINE_FIXER> m_pSettings;
  LineFixerView* m_pView = nullptr;
  LineFixerHost* m_pHost = nullptr;
};

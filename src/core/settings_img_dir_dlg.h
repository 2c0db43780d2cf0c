// The logic of the output-folder settings window: the policy, the process-id and automatic
// express switches and the custom folder, saved only by OK.
#pragma once

#include <cstdint>
#include <memory>

#include "core/settings_img_dir.h"
#include "core/settings_img_dir_view.h"
#include "core/wnd.h"

class CSettingsImgDirDlg : public CWnd {
 public:
  // view (not owned, may be null) is the window's controls.
  explicit CSettingsImgDirDlg(SettingsImgDirView* view);

  void HandleMessage(int, int64_t, int64_t) override {}

  // On window load: reads the settings and shows them.
  void Init();
  IMG_DIR_CONTROLS GetControls() const;
  void UpdateControls();
  void OnAdjacent() { SetPolicy(IMG_DIR_ADJACENT); }
  void OnInside() { SetPolicy(IMG_DIR_INSIDE); }
  void OnCustomLocation() { SetPolicy(IMG_DIR_CUSTOM); }
  void OnAppend();
  void OnAuto();
  void OnBrowse();
  // Takes the typed folder for the custom policy, saves and closes. False, with an alert and the
  // window left open, when the custom policy has no folder or one too long for the record.
  bool OnOK();
  const SETTINGS_IMG_DIR& GetSettings() const { return *m_pSettings; }

 private:
  void SetPolicy(int32_t policy);

  std::unique_ptr<SETTINGS_IMG_DIR> m_pSettings;
  SettingsImgDirView* m_pView = nullptr;
};

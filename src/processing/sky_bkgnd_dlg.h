// The logic of the sky-background options window: the record from the file, the check boxes, and
// every change copied to the controller's live record and saved at once (there is no cancel).
#pragma once

#include <cstdint>
#include <memory>

#include "core/wnd.h"
#include "image/settings_sky_bkgnd.h"
#include "processing/sky_bkgnd_host.h"
#include "processing/sky_bkgnd_view.h"

class CSkyBkgndDlg : public CWnd {
 public:
  // view and host (not owned) may be null.
  CSkyBkgndDlg(SkyBkgndView* view, SkyBkgndHost* host);

  void HandleMessage(int, int64_t, int64_t) override {}

  // On window load: the record from the file, shown in the check boxes.
  void OnInitDialog();
  void UpdateControls();

  void OnChkExclude();
  void OnChkQuads();
  // The quadrant and level choices are pairs of options: a click sets, never clears.
  void OnChkMin();
  void OnChkMin2();
  void OnChkOutlier();
  void OnChkMedian();
  void OnChkMean();
  void OnDefaults();
  void OnOK() { CloseWnd(); }

  const SETTINGS_SKY_BKGND& GetSettings() const { return *m_pSettings; }

 private:
  // Shows the record, hands it to the controller and saves it.
  void ApplyChange();
  void ToggleFlag(uint8_t* flag);
  void SetChoice(int32_t* choice, int32_t value);

  std::unique_ptr<SETTINGS_SKY_BKGND> m_pSettings;
  SkyBkgndView* m_pView = nullptr;
  SkyBkgndHost* m_pHost = nullptr;
};

// CLCDataSettingsDlg, the logic of the light-curve data settings dialog: it edits a working copy of
// the outlier and sample-combining settings, hands every change to the light-curve window at once,
// writes the file on OK and restores the window's values of the opening on Cancel.
#pragma once

#include <string>

#include "core/wnd.h"
#include "lightcurve/lc_data_settings.h"
#include "lightcurve/lightcurve_host.h"

enum class LcDataField { kOutlier, kCombine, kMaxDiff };

class LcDataSettingsView {
 public:
  virtual ~LcDataSettingsView() = default;
  virtual void SetFieldText(LcDataField field, const std::string& text) = 0;
  virtual std::string FieldText(LcDataField field) const = 0;
  virtual void SetChecks(bool excludeOutliers, bool combineSamples) = 0;
};

class CLCDataSettingsDlg : public CWnd {
 public:
  // The backup is the light-curve window's record as it is now.
  explicit CLCDataSettingsDlg(LightcurveDialogHost& host);
  void HandleMessage(int, int64_t, int64_t) override {}

  // Reads the file into the working record and fills the controls.
  void Init(LcDataSettingsView* view);
  void OnChkExcludeOutliers();
  void OnChkCombineSamples();
  // A text field changed: its value goes into the working record and to the window.
  void OnTextChanged(LcDataField field);
  // Checks the fields in order; an error leaves the dialog open (false). Otherwise saves the
  // file, hands the record to the window and closes.
  bool OnOK();
  void OnCancel();

  const LC_DATA_SETTINGS& Working() const { return m_working; }

 private:
  void HandToWindow();

  LightcurveDialogHost& m_host;
  LcDataSettingsView* m_view = nullptr;
  LC_DATA_SETTINGS m_backup;
  LC_DATA_SETTINGS m_working;
};

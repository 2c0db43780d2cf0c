// CLightcurveLegendOptionsDlg, the logic of the light-curve legend options dialog: the label style
// and the set-number and " UT" switches of the legend rows, applied to the open light-curve window
// at once; OK writes the file, Cancel applies the file's values again.
#pragma once

#include "core/wnd.h"
#include "lightcurve/lightcurve_host.h"
#include "lightcurve/lightcurve_legend_settings.h"

// The titles of the label styles 0..7, in the order of the dialog's list.
extern const char* const kLegendLabelStyleTitles[8];

class LightcurveLegendOptionsView {
 public:
  virtual ~LightcurveLegendOptionsView() = default;
  virtual void SetStyleTitles(const char* const* titles, int count, int selected) = 0;
  virtual void SetChecks(bool includeSetNumber, bool includeUt) = 0;
};

class CLightcurveLegendOptionsDlg : public CWnd {
 public:
  CLightcurveLegendOptionsDlg(LightcurveDialogHost& host, LightcurveLegendOptionsView* view)
      : m_host(host), m_view(view) {}
  void HandleMessage(int, int64_t, int64_t) override {}

  // Loads the file and fills the controls.
  void Init();
  void OnComboDefaultStyle(int index);
  void OnChkIncludeSetNum();
  void OnChkIncludeUT();
  void OnDefaults();
  void OnOK();
  void OnCancel();
  const SETTINGS_LIGHTCURVE_LEGEND& Settings() const { return m_settings; }

 private:
  void Apply();
  void FillControls();

  LightcurveDialogHost& m_host;
  LightcurveLegendOptionsView* m_view;
  SETTINGS_LIGHTCURVE_LEGEND m_settings;
};

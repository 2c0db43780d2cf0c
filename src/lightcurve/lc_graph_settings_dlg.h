// CLCGraphSettingsDlg, the logic of the light-curve graph settings window: it edits a working copy
// of the graph settings, hands every change to the light-curve window at once (resetting the axis
// ranges where a range or interval changed), writes the file on OK and gives the window back the
// record it had at the opening on Cancel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lightcurve_host.h"

enum class LcGraphCheck {
  kTitle,
  kAxisLabels,
  kMarkLabels,
  kNotes,
  kLegend,
  kIncludePlotType,
  kLabelFromPhotoSet,
  kLabelCustom,
  kFixed,
  kInterval,
  kHorzFixedInterval,
  kHorzFixedIntervalPhase,
};
constexpr int kLcGraphCheckCount = 12;

enum class LcGraphPopup {
  kSizeTitle,
  kSizeAxisLabel,
  kSizeMarkLabel,
  kSizeNotes,
  kSizeLegend,
  kSizePlots,
  kSizeCurve,
  kSizePeriod,
  kColorCurve,
  kHorz,
};
constexpr int kLcGraphPopupCount = 10;

enum class LcGraphText { kTitle, kRangeFixed, kIntervalFixed, kHorzFixedInterval, kHorzFixedIntervalPhase };
constexpr int kLcGraphTextCount = 5;

class LcGraphSettingsView {
 public:
  virtual ~LcGraphSettingsView() = default;
  virtual void SetPopup(LcGraphPopup popup, const std::vector<std::string>& items, int selected) = 0;
  virtual void SetChecked(LcGraphCheck check, bool checked) = 0;
  // Filling a field from the record is not a user's edit: it does not come back as a change.
  virtual void SetFieldText(LcGraphText field, const std::string& text) = 0;
  virtual std::string FieldText(LcGraphText field) const = 0;
  virtual void SetFieldEnabled(LcGraphText field, bool enabled) = 0;
  virtual void SetTimeUnitName(const std::string& name) = 0;
};

class CLCGraphSettingsDlg : public CWnd {
 public:
  // The backup is the light-curve window's live record as it is now.
  explicit CLCGraphSettingsDlg(LightcurveDialogHost& host);
  void HandleMessage(int, int64_t, int64_t) override {}

  // The popups' entries, in the order of their indexes.
  static std::vector<std::string> PopupItems(LcGraphPopup popup);

  // Reads the file into the working record and fills the controls.
  void OnInitDialog(LcGraphSettingsView* view);
  // The light-curve window's time unit: the horizontal interval is shown in it.
  void SetTimeUnit(int32_t unit);
  void ShowValues();
  void UpdateControls();

  // A check box or title-source button was clicked.
  void OnCheck(LcGraphCheck check);
  // A popup's selection changed; an index outside its entries changes nothing.
  void OnPopup(LcGraphPopup popup, int index);
  // A text field changed: its value goes into the working record and to the light-curve window.
  void OnTextChanged(LcGraphText field);
  // A title of 512 bytes or more is refused and the window stays open (false). Otherwise saves
  // the file, applies the record and closes.
  bool OnOK();
  void OnCancel();
  void Save() const;

  // A legend-menu choice made while the window is open: neither OK nor Cancel undoes it.
  void SetLegendType(uint32_t type);
  LC_GRAPH_SETTINGS& GetSettings() { return m_working; }
  double TimeUnitFactor() const { return m_dTimeUnitFactor; }

 private:
  void Apply(bool reset);
  void SetTitle(const std::string& text);

  LightcurveDialogHost& m_host;
  LcGraphSettingsView* m_view = nullptr;
  double m_dTimeUnitFactor = 1.0;
  LC_GRAPH_SETTINGS m_backup;
  LC_GRAPH_SETTINGS m_working;
};

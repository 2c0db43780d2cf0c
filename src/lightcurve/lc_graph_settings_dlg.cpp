// The light-curve graph settings window's logic.
#include "lightcurve/lc_graph_settings_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/format_text.h"
#include "core/message_box.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/period_units.h"

namespace {

// The longest title OK accepts, in bytes of UTF-8 text.
constexpr size_t kGraphTitleMaxBytes = 511;

// Ties a check box to its flag in the record, so that UpdateControls and OnCheck can loop over one
// table instead of switching on the box.
struct GraphCheckField {
  LcGraphCheck check;
  uint8_t LC_GRAPH_SETTINGS::*flag;
  bool reset;  // a range or interval switch: the axis ranges are set up again
};

// The two title-source buttons are missing here because they share nTitleMode, which OnCheck and
// UpdateControls treat apart. kIncludePlotType points at a flag of the opposite sense, so its box
// is shown inverted.
constexpr GraphCheckField kGraphCheckFields[] = {
    {LcGraphCheck::kTitle, &LC_GRAPH_SETTINGS::bDisplayTitle, false},
    {LcGraphCheck::kAxisLabels, &LC_GRAPH_SETTINGS::bDisplayAxisLabels, false},
    {LcGraphCheck::kMarkLabels, &LC_GRAPH_SETTINGS::bDisplayMarkLabels, false},
    {LcGraphCheck::kNotes, &LC_GRAPH_SETTINGS::bDisplayNotes, false},
    {LcGraphCheck::kLegend, &LC_GRAPH_SETTINGS::bDisplayLegend, false},
    {LcGraphCheck::kIncludePlotType, &LC_GRAPH_SETTINGS::bOmitPlotType, false},
    {LcGraphCheck::kFixed, &LC_GRAPH_SETTINGS::bFixedRange, true},
    {LcGraphCheck::kInterval, &LC_GRAPH_SETTINGS::bFixedInterval, true},
    {LcGraphCheck::kHorzFixedInterval, &LC_GRAPH_SETTINGS::bHorzFixedInterval, true},
    {LcGraphCheck::kHorzFixedIntervalPhase, &LC_GRAPH_SETTINGS::bHorzFixedIntervalPhase, true},
};

// A popup's index and the stored value differ by `first`: a title size of 12 is index 4 (12 - 8),
// and index 1 of the plot symbol sizes stores code 2, the entry "5" (2 x 2 + 1).
struct GraphPopupField {
  LcGraphPopup popup;
  uint32_t LC_GRAPH_SETTINGS::*value;
  uint32_t first;  // the value of index 0
};

constexpr GraphPopupField kGraphPopupFields[] = {
    {LcGraphPopup::kSizeTitle, &LC_GRAPH_SETTINGS::nSizeTitle, 8},
    {LcGraphPopup::kSizeAxisLabel, &LC_GRAPH_SETTINGS::nSizeAxisLabel, 8},
    {LcGraphPopup::kSizeMarkLabel, &LC_GRAPH_SETTINGS::nSizeMarkLabel, 8},
    {LcGraphPopup::kSizeNotes, &LC_GRAPH_SETTINGS::nSizeNotes, 8},
    {LcGraphPopup::kSizeLegend, &LC_GRAPH_SETTINGS::nSizeLegend, 8},
    {LcGraphPopup::kSizePlots, &LC_GRAPH_SETTINGS::nSizePlots, 1},
    {LcGraphPopup::kSizeCurve, &LC_GRAPH_SETTINGS::nSizeCurve, 1},
    {LcGraphPopup::kSizePeriod, &LC_GRAPH_SETTINGS::nSizePeriod, 1},
    {LcGraphPopup::kColorCurve, &LC_GRAPH_SETTINGS::nColorCurve, 0},
    {LcGraphPopup::kHorz, &LC_GRAPH_SETTINGS::nHorzLines, 0},
};

// The result of the search is dereferenced without a check, so a popup added to the enum needs a
// row in kGraphPopupFields as well.
const GraphPopupField& PopupField(LcGraphPopup popup) {
  return *std::find_if(std::begin(kGraphPopupFields), std::end(kGraphPopupFields),
                       [popup](const GraphPopupField& f) { return f.popup == popup; });
}

// Ties a number field to its value and to the flag that enables the field; the field is greyed
// while that flag is 0.
struct GraphNumberField {
  LcGraphText field;
  double LC_GRAPH_SETTINGS::*value;
  uint8_t LC_GRAPH_SETTINGS::*enabledBy;
};

constexpr GraphNumberField kGraphNumberFields[] = {
    {LcGraphText::kRangeFixed, &LC_GRAPH_SETTINGS::dRangeFixed, &LC_GRAPH_SETTINGS::bFixedRange},
    {LcGraphText::kIntervalFixed, &LC_GRAPH_SETTINGS::dIntervalFixed, &LC_GRAPH_SETTINGS::bFixedInterval},
    {LcGraphText::kHorzFixedInterval, &LC_GRAPH_SETTINGS::dHorzFixedInterval, &LC_GRAPH_SETTINGS::bHorzFixedInterval},
    {LcGraphText::kHorzFixedIntervalPhase, &LC_GRAPH_SETTINGS::dHorzFixedIntervalPhase,
     &LC_GRAPH_SETTINGS::bHorzFixedIntervalPhase},
};

}  // namespace

// The backup must be taken before the first change is handed over, since OnCancel gives it back.
// Without a light-curve window it holds the defaults.
CLCGraphSettingsDlg::CLCGraphSettingsDlg(LightcurveDialogHost& host) : m_host(host) {
  if (CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve()) m_backup = lightcurve->GetGraphSettings();
}

std::vector<std::string> CLCGraphSettingsDlg::PopupItems(LcGraphPopup popup) {
  switch (popup) {
    case LcGraphPopup::kSizePlots:
    case LcGraphPopup::kSizePeriod:
      return {"3", "5", "7", "9", "11", "13"};
    case LcGraphPopup::kSizeCurve:
      return {"1", "2", "3", "4", "5", "6"};
    case LcGraphPopup::kColorCurve:
      return {"Default", "Black", "Red"};
    case LcGraphPopup::kHorz:
      return {"None", "Solid", "Dashed", "Dotted"};
    default: {
      std::vector<std::string> sizes;
      for (int size = 8; size <= 18; ++size) sizes.push_back(FormatText("%i", size));
      return sizes;
    }
  }
}

void CLCGraphSettingsDlg::OnInitDialog(LcGraphSettingsView* view) {
  m_view = view;
  LoadGraphSettings(m_working);
  if (m_view != nullptr) {
    for (const GraphPopupField& f : kGraphPopupFields) {
      // The subtraction is done on signed integers, so a stored value below `first` gives a
      // negative selection instead of wrapping: a size of 0 gives -8.
      m_view->SetPopup(f.popup, PopupItems(f.popup), static_cast<int>(m_working.*f.value) - static_cast<int>(f.first));
    }
  }
  ShowValues();
  const CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve();
  // ShowValues leaves out the horizontal interval, because its text depends on the time unit; this
  // call fills it in.
  SetTimeUnit(lightcurve != nullptr ? lightcurve->GetTimeUnit() : kTimeUnitDays);
}

// The record keeps the interval in days and the factor applies to the shown text alone. With a
// factor of 24, 0.5 days is shown as 12.000, and OnTextChanged divides by the same factor on the
// way back.
void CLCGraphSettingsDlg::SetTimeUnit(int32_t unit) {
  m_dTimeUnitFactor = GetTimeUnitFactor(unit);
  if (m_view == nullptr) return;
  m_view->SetTimeUnitName(GetTimeUnitName(unit));
  m_view->SetFieldText(LcGraphText::kHorzFixedInterval,
                       FormatText("%.3f", m_working.dHorzFixedInterval * m_dTimeUnitFactor));
}

void CLCGraphSettingsDlg::ShowValues() {
  if (m_view == nullptr) return;
  m_view->SetFieldText(LcGraphText::kTitle, m_working.szTitle);
  m_view->SetFieldText(LcGraphText::kRangeFixed, FormatText("%.3f", m_working.dRangeFixed));
  m_view->SetFieldText(LcGraphText::kIntervalFixed, FormatText("%.3f", m_working.dIntervalFixed));
  m_view->SetFieldText(LcGraphText::kHorzFixedIntervalPhase, FormatText("%.3f", m_working.dHorzFixedIntervalPhase));
  UpdateControls();
}

void CLCGraphSettingsDlg::UpdateControls() {
  if (m_view == nullptr) return;
  for (const GraphCheckField& f : kGraphCheckFields) {
    const bool on = m_working.*f.flag != 0;
    m_view->SetChecked(f.check, f.check == LcGraphCheck::kIncludePlotType ? !on : on);
  }
  // A title mode other than 0 or 1 leaves both buttons unchecked and the title field disabled.
  m_view->SetChecked(LcGraphCheck::kLabelFromPhotoSet, m_working.nTitleMode == 0);
  m_view->SetChecked(LcGraphCheck::kLabelCustom, m_working.nTitleMode == 1);
  m_view->SetFieldEnabled(LcGraphText::kTitle, m_working.nTitleMode == 1);
  for (const GraphNumberField& f : kGraphNumberFields) m_view->SetFieldEnabled(f.field, m_working.*f.enabledBy != 0);
}

void CLCGraphSettingsDlg::Apply(bool reset) {
  if (CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve()) lightcurve->OnGraphSettingsChanged(m_working, reset);
}

void CLCGraphSettingsDlg::OnCheck(LcGraphCheck check) {
  bool reset = false;
  if (check == LcGraphCheck::kLabelFromPhotoSet || check == LcGraphCheck::kLabelCustom) {
    m_working.nTitleMode = check == LcGraphCheck::kLabelCustom ? 1 : 0;
  } else {
    for (const GraphCheckField& f : kGraphCheckFields) {
      if (f.check != check) continue;
      // The new state comes from the record, not from the view, so the inverted kIncludePlotType
      // box needs no case of its own here. UpdateControls then sets the boxes to match.
      m_working.*f.flag = m_working.*f.flag != 0 ? 0 : 1;
      reset = f.reset;
    }
  }
  UpdateControls();
  Apply(reset);
}

void CLCGraphSettingsDlg::OnPopup(LcGraphPopup popup, int index) {
  // The index is checked against the entries before it is added to `first`, so a cleared selection
  // of -1 cannot reach the record.
  if (index < 0 || static_cast<size_t>(index) >= PopupItems(popup).size()) return;
  const GraphPopupField& f = PopupField(popup);
  m_working.*f.value = f.first + static_cast<uint32_t>(index);
  Apply(false);
}

void CLCGraphSettingsDlg::SetTitle(const std::string& text) {
  // The record's title field holds 911 bytes of text and its terminating NUL.
  const size_t n = std::min(text.size(), sizeof m_working.szTitle - 1);
  // The whole field is zeroed first: that terminates the text and keeps the tail of a longer
  // earlier title out of the file, which stores the record byte for byte.
  std::memset(m_working.szTitle, 0, sizeof m_working.szTitle);
  std::memcpy(m_working.szTitle, text.data(), n);
}

void CLCGraphSettingsDlg::OnTextChanged(LcGraphText field) {
  if (m_view == nullptr) return;
  const std::string text = m_view->FieldText(field);
  if (field == LcGraphText::kTitle) {
    SetTitle(text);
    Apply(false);
    return;
  }
  // Text that does not start with a number reads as 0. The tick code of the plot ignores intervals
  // that are not above 0, so a field that is empty for a moment while typing does no harm there.
  double value = std::atof(text.c_str());
  if (field == LcGraphText::kHorzFixedInterval) value /= m_dTimeUnitFactor;
  for (const GraphNumberField& f : kGraphNumberFields) {
    if (f.field == field) m_working.*f.value = value;
  }
  Apply(true);
}

bool CLCGraphSettingsDlg::OnOK() {
  // The title is read from the field again because SetTitle accepts up to 911 bytes while typing;
  // the limit of 511 is applied here, before the record is written.
  const std::string title = m_view != nullptr ? m_view->FieldText(LcGraphText::kTitle) : std::string(m_working.szTitle);
  if (title.size() > kGraphTitleMaxBytes) {
    MessageBox("Error", "Title cannot exceed 511 characters.", MessageBoxStyle::kCritical);
    return false;
  }
  SetTitle(title);
  Save();
  Apply(true);
  CloseWnd();
  return true;
}

void CLCGraphSettingsDlg::OnCancel() {
  // The file is not touched: the changes made since the opening went to the window alone, and
  // handing over the backup takes them back.
  m_working = m_backup;
  Apply(true);
  CloseWnd();
}

void CLCGraphSettingsDlg::Save() const { SaveGraphSettings(m_working); }

void CLCGraphSettingsDlg::SetLegendType(uint32_t type) {
  // OnOK hands over the working record and OnCancel the backup, so the choice has to be in both.
  m_working.nLegendType = type;
  m_backup.nLegendType = type;
}

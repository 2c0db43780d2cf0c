// The auto-run settings window's logic: showing AUTO_RUN_SETTINGS in the controls, the check boxes
// and pop-ups that write it at once, and the text fields read and checked by OK.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "core/message_box.h"

namespace {

constexpr int kDefaultGranularity = 67;

// Output is cut at 63 characters, so a huge value from a settings file shortens the text instead
// of overrunning the buffer.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Kept apart from Format because %i needs an int argument; a double passed for it is undefined
// behaviour.
std::string FormatInt(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The check boxes that toggle one bool of the record.
struct AutoRunCheck {
  const char* name;
  bool AUTO_RUN_SETTINGS::*field;
};

// OnCheck flips the stored bool rather than copying the box's state, so chkCreateObs and
// chkCreateSnapshots can point at fields of opposite meaning. The tracker boxes are absent because
// they are bits of trackerFlags, not bools.
constexpr AutoRunCheck kToggles[] = {
    {"chkPerformExpress", &AUTO_RUN_SETTINGS::performExpress},
    {"chkTracker", &AUTO_RUN_SETTINGS::runTracker},
    {"chkCreateObs", &AUTO_RUN_SETTINGS::skipObservations},
    {"chkCreateSnapshots", &AUTO_RUN_SETTINGS::skipSnapshots},
    {"chkSaveZeroMotion", &AUTO_RUN_SETTINGS::saveZeroMotion},
    {"chkClose", &AUTO_RUN_SETTINGS::closeOnFinish},
    {"chkLimitSpeed", &AUTO_RUN_SETTINGS::limitSpeed},
    {"chkLimitPA", &AUTO_RUN_SETTINGS::limitPA},
    {"chkForceGranularity", &AUTO_RUN_SETTINGS::forceGranularity},
    {"chkCropAmount", &AUTO_RUN_SETTINGS::cropSearch},
    {"chkEnableMultithreading", &AUTO_RUN_SETTINGS::enableMultithreading},
};

// The position in the list is the value stored in minTrackConfidence, so reordering the items
// would change the meaning of saved settings.
const std::vector<std::string>& ConfidenceItems() {
  static const std::vector<std::string> items = {"Unknown", "None", "Low", "Medium", "High"};
  return items;
}

// The position is the imageSelection code that SelectedEntries interprets, so both must change
// together: item 3, "Every 4th", steps by 4, and item 12, "First 20", takes the third entry of its
// table.
const std::vector<std::string>& ImageSelectionItems() {
  static const std::vector<std::string> items = {
      "All Images", "Every 2nd", "Every 3rd", "Every 4th", "Every 5th", "Every 6th", "Every 7th", "Every 8th",
      "Every 9th",  "Every 10th", "First 11", "First 15", "First 20", "First 25", "First 30"};
  return items;
}

}  // namespace

void CAutoRunDlg::InitDialog() {
  if (!view_) return;
  view_->SetSlider("sliderGranularity", 0, 100, settings_.granularity);
  view_->SetItems("comboMinConf", ConfidenceItems());
  // Only a starting choice: FillControls selects the stored confidence below, once LoadSettings
  // has run. The items must be in place before either selection.
  view_->SelectItem("comboMinConf", 3);
  view_->SetItems("comboImgSel", ImageSelectionItems());
  LoadSettings();
  FillControls();
  view_->SetVisible("chkSynthetic", true);
  view_->SetVisible("chkFAST", true);
}

void CAutoRunDlg::FillControls() {
  if (!view_) return;
  const AUTO_RUN_SETTINGS& s = settings_;
  UpdateControls();
  view_->SetText("txtNumTracksVerify", FormatInt("%i", s.numTracksToVerify));
  view_->SetText("txtMaxObjStreak", Format("%.1f", s.maxObjectStreak));
  view_->SetText("txtImageContrastLevel", FormatInt("%i", s.imageContrastLevel));
  view_->SetText("txtImageIntensityLevel", FormatInt("%i", s.imageIntensityLevel));
  view_->SetText("txtDetectionThreshold", FormatInt("%i", s.sensitivityLevel));
  // Zero-padded to five characters including the point: 0.2 shows as 000.2 and 220 as 220.0.
  // strtod in ReadControls accepts the leading zeros.
  view_->SetText("txtSpeedStart", Format("%05.1f", s.speedStart));
  view_->SetText("txtSpeedStop", Format("%05.1f", s.speedStop));
  view_->SetText("txtPAStart", Format("%05.1f", s.paStart));
  view_->SetText("txtPAStop", Format("%05.1f", s.paStop));
  view_->SetSlider("sliderGranularity", 0, 100, s.granularity);
  view_->SetText("txtGranularity", FormatInt("%i%%", s.granularity));
  view_->SetText("txtCropAmount", FormatInt("%i", s.cropAmount));
  std::vector<std::string> threads;
  for (int n = 2; n <= 8; ++n) threads.push_back(std::to_string(n));
  view_->SetItems("comboMultithreading", threads);
  // The list starts at 2 threads, so the default of 3 selects index 1; OnPopup adds the 2 back.
  view_->SelectItem("comboMultithreading", s.numThreads - 2);
  view_->SelectItem("comboMinConf", s.minTrackConfidence);
  view_->SelectItem("comboImgSel", s.imageSelection);
}

// Brings the boxes and the enabled states in line with the record after each click. It leaves the
// contents of the text fields alone, so typing that ReadControls has not yet taken survives a
// click on a box.
void CAutoRunDlg::UpdateControls() {
  AUTO_RUN_SETTINGS& s = settings_;
  // Snapshots are not made without observations. This comes before the view check, so the rule
  // holds without a window too. Turning observations back on does not clear skipSnapshots; the
  // user ticks that box again.
  if (s.skipObservations) s.skipSnapshots = true;
  if (!view_) return;
  view_->SetChecked("chkPerformExpress", s.performExpress);
  view_->SetChecked("chkTracker", s.runTracker);
  view_->SetChecked("chkCreateObs", !s.skipObservations);
  view_->SetChecked("chkCreateSnapshots", !s.skipSnapshots);
  view_->SetChecked("chkSaveZeroMotion", s.saveZeroMotion);
  view_->SetChecked("chkClose", s.closeOnFinish);
  view_->SetChecked("chkLimitSpeed", s.limitSpeed);
  view_->SetChecked("chkLimitPA", s.limitPA);
  view_->SetChecked("chkForceGranularity", s.forceGranularity);
  view_->SetChecked("chkCropAmount", s.cropSearch);
  view_->SetChecked("chkEnableMultithreading", s.enableMultithreading);
  view_->SetChecked("chkSynthetic", (s.trackerFlags & kTrackerFlagSynthetic) != 0);
  view_->SetChecked("chkFAST", (s.trackerFlags & kTrackerFlagFast) != 0);
  view_->SetChecked("chkOperateInBackground", (s.trackerFlags & kTrackerFlagBackground) != 0);
  view_->SetEnabled("chkCreateObs", s.runTracker);
  view_->SetEnabled("chkSynthetic", s.runTracker);
  view_->SetEnabled("chkFAST", s.runTracker);
  view_->SetEnabled("chkCreateSnapshots", s.runTracker && !s.skipObservations);
  view_->SetEnabled("txtSpeedStart", s.limitSpeed);
  view_->SetEnabled("txtSpeedStop", s.limitSpeed);
  view_->SetEnabled("txtPAStart", s.limitPA);
  view_->SetEnabled("txtPAStop", s.limitPA);
  view_->SetEnabled("sliderGranularity", s.forceGranularity);
  view_->SetEnabled("txtGranularity", s.forceGranularity);
  view_->SetEnabled("txtCropAmount", s.cropSearch);
  view_->SetEnabled("comboMultithreading", s.enableMultithreading);
}

// Takes over the fields that are not stored as they change, stopping at the first refused value
// with the later fields unread. Granularity is missing here because OnSliderGranularity has
// already stored it; its text only displays the slider.
bool CAutoRunDlg::ReadControls() {
  if (!view_) return false;
  AUTO_RUN_SETTINGS& s = settings_;
  auto integer = [this](const char* name) {
    // Text without leading digits gives 0, so an empty track count is refused below, while an
    // empty contrast or intensity is taken as 0.
    return static_cast<int32_t>(std::strtol(view_->GetText(name).c_str(), nullptr, 10));
  };
  auto number = [this](const char* name) { return std::strtod(view_->GetText(name).c_str(), nullptr); };
  s.numTracksToVerify = integer("txtNumTracksVerify");
  if (s.numTracksToVerify <= 0) {
    MessageBox("Error", "Number of tracks to verify must be at least 1", MessageBoxStyle::kCritical);
    return false;
  }
  s.maxObjectStreak = number("txtMaxObjStreak");
  if (s.maxObjectStreak < 1) {
    MessageBox("Error", "Max object streak must be at least 1.0 pixel", MessageBoxStyle::kCritical);
    return false;
  }
  s.imageContrastLevel = integer("txtImageContrastLevel");
  s.imageIntensityLevel = integer("txtImageIntensityLevel");
  s.sensitivityLevel = integer("txtDetectionThreshold");
  s.speedStart = number("txtSpeedStart");
  s.speedStop = number("txtSpeedStop");
  s.paStart = number("txtPAStart");
  s.paStop = number("txtPAStop");
  s.cropAmount = integer("txtCropAmount");
  return true;
}

void CAutoRunDlg::OnCheck(const std::string& name) {
  AUTO_RUN_SETTINGS& s = settings_;
  constexpr int32_t kKinds = kTrackerFlagSynthetic | kTrackerFlagFast;
  if (name == "chkSynthetic") {
    // Both kind bits are cleared before one is set, so the two boxes act as alternatives and
    // clicking the ticked one leaves it ticked. The other bits survive: from 3, chkFAST gives 5,
    // and chkSynthetic then gives 3 again.
    s.trackerFlags = (s.trackerFlags & ~kKinds) | kTrackerFlagSynthetic;
  } else if (name == "chkFAST") {
    s.trackerFlags = (s.trackerFlags & ~kKinds) | kTrackerFlagFast;
  } else if (name == "chkOperateInBackground") {
    s.trackerFlags ^= kTrackerFlagBackground;
  } else {
    for (const AutoRunCheck& check : kToggles) {
      if (name == check.name) s.*check.field = !(s.*check.field);
    }
  }
  // One click can change other controls as well, such as the snapshot box when observations are
  // switched off, so the whole set is refreshed.
  UpdateControls();
}

void CAutoRunDlg::OnPopup(const std::string& name, int index) {
  // A negative index is no choice; stored as it is, -1 would become 1 thread or an image selection
  // that SelectedEntries rejects.
  if (index < 0) return;
  if (name == "comboMinConf") settings_.minTrackConfidence = index;
  if (name == "comboImgSel") settings_.imageSelection = index;
  if (name == "comboMultithreading") settings_.numThreads = index + 2;
}

void CAutoRunDlg::OnSliderGranularity(int value, bool doubleClick) {
  settings_.granularity = doubleClick ? kDefaultGranularity : value;
  if (!view_) return;
  // A double click sets 67 whatever the slider's position, so the slider has to be moved to match;
  // otherwise the value came from the slider and only the percentage text needs updating.
  if (doubleClick) view_->SetSlider("sliderGranularity", 0, 100, settings_.granularity);
  view_->SetText("txtGranularity", FormatInt("%i%%", settings_.granularity));
}

// The light-curve graph settings window's logic with a stand-in view over a light-curve window
// logic: each check, popup and field against the record, the time unit's factor, the title limit
// on OK, the file's bytes, Cancel's restore and a legend choice that neither OK nor Cancel undoes.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "lightcurve/lc_graph_settings_dlg.h"
#include "lightcurve/lightcurve_dlg.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Each map keeps the last value set for a control. The tests use it both ways: they read what the
// window showed, and they put text into a field as a user would before calling OnTextChanged or
// OnOK.
class GraphView : public LcGraphSettingsView {
 public:
  void SetPopup(LcGraphPopup popup, const std::vector<std::string>& items, int selected) override {
    popups[popup] = items;
    selection[popup] = selected;
  }
  void SetChecked(LcGraphCheck check, bool on) override { checks[check] = on; }
  void SetFieldText(LcGraphText field, const std::string& text) override { texts[field] = text; }
  // A field that was never set reads as empty. The lookup uses find because operator[] would
  // insert an entry, which a const method cannot do.
  std::string FieldText(LcGraphText field) const override {
    auto it = texts.find(field);
    return it != texts.end() ? it->second : std::string();
  }
  void SetFieldEnabled(LcGraphText field, bool enabled) override { enabled_[field] = enabled; }
  void SetTimeUnitName(const std::string& name) override { unitName = name; }

  std::map<LcGraphPopup, std::vector<std::string>> popups;
  std::map<LcGraphPopup, int> selection;
  std::map<LcGraphCheck, bool> checks;
  std::map<LcGraphText, std::string> texts;
  std::map<LcGraphText, bool> enabled_;
  std::string unitName;
};

// One object serves as host to both windows, so each can reach the other through it. Both pointers
// are borrowed: the fixture sets them and owns the windows.
class GraphHosts : public LightcurveHost, public LightcurveDialogHost {
 public:
  CPhotometryDlg* GetDlgPhotometry() override { return nullptr; }
  LightcurvePeriodSearch* GetPeriodSearch() override { return nullptr; }
  CLCGraphSettingsDlg* GetDlgLCGraphSettings() override { return graph; }
  CPeriodogramDlg* GetDlgPeriodogram() override { return nullptr; }
  CPhotoMeasurementsDlg* GetDlgPhotoMeasurements() override { return nullptr; }
  CSessionPlannerDlg* GetDlgSessionPlanner() override { return nullptr; }
  void ShowObservationInViewer(const OBSERVATION_ENTRY&, const OBSERVATION_ENTRY*) override {}
  void ShowWindowByName(const char*) override {}
  void CloseLightcurve() override {}
  CLightcurveDlg* GetDlgLightcurve() override { return lightcurve; }

  CLCGraphSettingsDlg* graph = nullptr;
  CLightcurveDlg* lightcurve = nullptr;
};

// The file as written by hand from the record's table: the version word, then the defaults.
std::string DefaultFileBytes() {
  // The file is a 4-byte version word and a 1,056-byte record. Everything not set below stays
  // zero, including the title at the start of the record.
  std::string b(4 + 1056, '\0');
  const char version[4] = {0x13, 0x00, 0x02, 0x00};
  std::memcpy(b.data(), version, 4);
  char* r = b.data() + 4;
  const double doubles[4] = {0.8, 0.05, 0.5, 0.1};
  // These are the range, the interval, the horizontal interval in days and the phase interval, in
  // that order. They start right behind the 912 bytes of the title.
  std::memcpy(r + 912, doubles, sizeof doubles);
  // Five one-byte switches that are on by default; the one at 950 is the legend's.
  for (int k = 946; k <= 950; ++k) r[k] = 1;
  const uint32_t sizes[9] = {0, 11, 10, 11, 10, 2, 3, 12, 2};  // nColorCurve .. nSizePeriod
  // Nine 4-byte values from 964 on, so the notes size, the fifth, lies at 964 + 16 = 980, where
  // the Cancel test looks for it.
  std::memcpy(r + 964, sizes, sizeof sizes);
  return b;
}

// Members are destroyed in reverse order, so the settings window goes before the view, the
// light-curve window and the hosts it refers to. Keep dlg_ last and appData_ first when adding
// members.
class LcGraphSettingsDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosts_.lightcurve = &lightcurve_;
    lightcurve_.InitWindow(nullptr);
  }
  // Each call builds a new window and destroys the one before, so a reference from an earlier call
  // must not be used afterwards. The view is shared and not cleared; it shows old values until
  // OnInitDialog sets them again.
  CLCGraphSettingsDlg& Open() {
    dlg_ = std::make_unique<CLCGraphSettingsDlg>(hosts_);
    hosts_.graph = dlg_.get();
    dlg_->OnInitDialog(&view_);
    return *dlg_;
  }
  // This is the light-curve window's record, which edits change at once. The settings window's own
  // copy comes from GetSettings, and the file changes only on OK.
  const LC_GRAPH_SETTINGS& Live() const { return lightcurve_.GetGraphSettings(); }
  std::string File() const { return testsupport::ReadBinaryFile(appData_.File("lc_graph_settings.dat")); }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  GraphHosts hosts_;
  CLightcurveDlg lightcurve_{hosts_};
  GraphView view_;
  std::unique_ptr<CLCGraphSettingsDlg> dlg_;
};

TEST_F(LcGraphSettingsDlgTest, OpeningFillsPopupsChecksAndFieldsFromTheDefaults) {
  Open();
  EXPECT_EQ(view_.popups[LcGraphPopup::kSizeTitle].front(), "8");
  EXPECT_EQ(view_.popups[LcGraphPopup::kSizeTitle].back(), "18");
  EXPECT_EQ(view_.popups[LcGraphPopup::kSizeLegend].size(), 11u);
  EXPECT_EQ(view_.popups[LcGraphPopup::kSizePlots], (std::vector<std::string>{"3", "5", "7", "9", "11", "13"}));
  EXPECT_EQ(view_.popups[LcGraphPopup::kSizeCurve], (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(view_.popups[LcGraphPopup::kColorCurve], (std::vector<std::string>{"Default", "Black", "Red"}));
  EXPECT_EQ(view_.popups[LcGraphPopup::kHorz], (std::vector<std::string>{"None", "Solid", "Dashed", "Dotted"}));
  // Title 11 pt, marks 10, plots code 2 ("5"), curve width 3, legend 12.
  EXPECT_EQ(view_.selection[LcGraphPopup::kSizeTitle], 3);
  // Font sizes start at 8, so the index is the size less 8: 10 gives 2 and 12 gives 4. Curve
  // widths and plot codes start at 1, so width 3 is index 2 and code 2 is index 1.
  EXPECT_EQ(view_.selection[LcGraphPopup::kSizeMarkLabel], 2);
  EXPECT_EQ(view_.selection[LcGraphPopup::kSizePlots], 1);
  EXPECT_EQ(view_.selection[LcGraphPopup::kSizeCurve], 2);
  EXPECT_EQ(view_.selection[LcGraphPopup::kSizeLegend], 4);
  EXPECT_EQ(view_.texts[LcGraphText::kRangeFixed], "0.800");
  EXPECT_EQ(view_.texts[LcGraphText::kIntervalFixed], "0.050");
  EXPECT_EQ(view_.texts[LcGraphText::kHorzFixedIntervalPhase], "0.100");
  EXPECT_TRUE(view_.checks[LcGraphCheck::kIncludePlotType]) << "the inverse of bOmitPlotType";
  EXPECT_TRUE(view_.checks[LcGraphCheck::kLabelFromPhotoSet]);
  EXPECT_FALSE(view_.checks[LcGraphCheck::kLabelCustom]);
  EXPECT_FALSE(view_.checks[LcGraphCheck::kFixed]);
  // A text field is enabled only while its check is on, or for the title in custom mode, and by
  // default none of these holds.
  for (LcGraphText f : {LcGraphText::kTitle, LcGraphText::kRangeFixed, LcGraphText::kIntervalFixed,
                        LcGraphText::kHorzFixedInterval, LcGraphText::kHorzFixedIntervalPhase}) {
    EXPECT_FALSE(view_.enabled_[f]) << static_cast<int>(f);
  }
}

TEST_F(LcGraphSettingsDlgTest, EachCheckTogglesItsFieldInTheLiveRecordAndEnablesItsText) {
  // The flag is a pointer to a member of the record, so one loop covers every switch. The expected
  // flag and the expected check mark are separate because they are opposite for the plot type: its
  // flag becomes 1 while its box is cleared.
  struct Case {
    LcGraphCheck check;
    uint8_t LC_GRAPH_SETTINGS::*flag;
    uint8_t after;
    bool shownAfter;
  };
  const Case cases[] = {
      {LcGraphCheck::kTitle, &LC_GRAPH_SETTINGS::bDisplayTitle, 0, false},
      {LcGraphCheck::kAxisLabels, &LC_GRAPH_SETTINGS::bDisplayAxisLabels, 0, false},
      {LcGraphCheck::kMarkLabels, &LC_GRAPH_SETTINGS::bDisplayMarkLabels, 0, false},
      {LcGraphCheck::kNotes, &LC_GRAPH_SETTINGS::bDisplayNotes, 0, false},
      {LcGraphCheck::kLegend, &LC_GRAPH_SETTINGS::bDisplayLegend, 0, false},
      {LcGraphCheck::kIncludePlotType, &LC_GRAPH_SETTINGS::bOmitPlotType, 1, false},
      {LcGraphCheck::kFixed, &LC_GRAPH_SETTINGS::bFixedRange, 1, true},
      {LcGraphCheck::kInterval, &LC_GRAPH_SETTINGS::bFixedInterval, 1, true},
      {LcGraphCheck::kHorzFixedInterval, &LC_GRAPH_SETTINGS::bHorzFixedInterval, 1, true},
      {LcGraphCheck::kHorzFixedIntervalPhase, &LC_GRAPH_SETTINGS::bHorzFixedIntervalPhase, 1, true},
  };
  CLCGraphSettingsDlg& dlg = Open();
  // Each box is clicked once from its default, and all clicks act on the same window. The checks
  // after the loop rely on the four interval and range boxes being left on.
  for (const Case& c : cases) {
    dlg.OnCheck(c.check);
    EXPECT_EQ(Live().*c.flag, c.after) << static_cast<int>(c.check);
    EXPECT_EQ(view_.checks[c.check], c.shownAfter) << static_cast<int>(c.check);
  }
  EXPECT_TRUE(view_.enabled_[LcGraphText::kRangeFixed]);
  EXPECT_TRUE(view_.enabled_[LcGraphText::kIntervalFixed]);
  EXPECT_TRUE(view_.enabled_[LcGraphText::kHorzFixedInterval]);
  EXPECT_TRUE(view_.enabled_[LcGraphText::kHorzFixedIntervalPhase]);
  // A second click turns the fixed range off again, and its field is disabled with it.
  dlg.OnCheck(LcGraphCheck::kFixed);
  EXPECT_FALSE(view_.enabled_[LcGraphText::kRangeFixed]);

  // The title source buttons set the mode, and only the custom mode edits the title.
  dlg.OnCheck(LcGraphCheck::kLabelCustom);
  EXPECT_EQ(Live().nTitleMode, 1u);
  EXPECT_TRUE(view_.enabled_[LcGraphText::kTitle]);
  // The two title buttons work as a pair, so a click on the chosen one must not toggle it off.
  dlg.OnCheck(LcGraphCheck::kLabelCustom);
  EXPECT_EQ(Live().nTitleMode, 1u) << "a second click keeps the mode";
  dlg.OnCheck(LcGraphCheck::kLabelFromPhotoSet);
  EXPECT_EQ(Live().nTitleMode, 0u);
  EXPECT_FALSE(view_.enabled_[LcGraphText::kTitle]);
}

TEST_F(LcGraphSettingsDlgTest, PopupIndexesMapToSizesCodesAndModesAndStrayIndexesChangeNothing) {
  struct Case {
    LcGraphPopup popup;
    int index;
    uint32_t LC_GRAPH_SETTINGS::*value;
    uint32_t expected;
  };
  const Case cases[] = {
      {LcGraphPopup::kSizeTitle, 0, &LC_GRAPH_SETTINGS::nSizeTitle, 8},
      {LcGraphPopup::kSizeAxisLabel, 10, &LC_GRAPH_SETTINGS::nSizeAxisLabel, 18},
      {LcGraphPopup::kSizeMarkLabel, 4, &LC_GRAPH_SETTINGS::nSizeMarkLabel, 12},
      {LcGraphPopup::kSizeNotes, 1, &LC_GRAPH_SETTINGS::nSizeNotes, 9},
      {LcGraphPopup::kSizeLegend, 0, &LC_GRAPH_SETTINGS::nSizeLegend, 8},
      {LcGraphPopup::kSizePlots, 0, &LC_GRAPH_SETTINGS::nSizePlots, 1},
      {LcGraphPopup::kSizePeriod, 5, &LC_GRAPH_SETTINGS::nSizePeriod, 6},
      {LcGraphPopup::kSizeCurve, 5, &LC_GRAPH_SETTINGS::nSizeCurve, 6},
      {LcGraphPopup::kColorCurve, 2, &LC_GRAPH_SETTINGS::nColorCurve, 2},
      {LcGraphPopup::kHorz, 3, &LC_GRAPH_SETTINGS::nHorzLines, 3},
      // Past the entries or none selected: the value stays.
      {LcGraphPopup::kSizeTitle, 11, &LC_GRAPH_SETTINGS::nSizeTitle, 8},
      {LcGraphPopup::kSizePlots, 6, &LC_GRAPH_SETTINGS::nSizePlots, 1},
      {LcGraphPopup::kHorz, -1, &LC_GRAPH_SETTINGS::nHorzLines, 3},
      {LcGraphPopup::kColorCurve, 3, &LC_GRAPH_SETTINGS::nColorCurve, 2},
  };
  CLCGraphSettingsDlg& dlg = Open();
  for (const Case& c : cases) {
    dlg.OnPopup(c.popup, c.index);
    EXPECT_EQ(Live().*c.value, c.expected) << static_cast<int>(c.popup) << " " << c.index;
  }
}

TEST_F(LcGraphSettingsDlgTest, HorizontalIntervalShowsAndReadsInTheWindowsTimeUnit) {
  lightcurve_.SetTimeUnit(2);  // hours
  CLCGraphSettingsDlg& dlg = Open();
  EXPECT_EQ(view_.unitName, "hours");
  // The record holds days: the default of 0.5 x 24 shows as 12 hours.
  EXPECT_EQ(view_.texts[LcGraphText::kHorzFixedInterval], "12.000");
  view_.texts[LcGraphText::kHorzFixedInterval] = "6";
  dlg.OnTextChanged(LcGraphText::kHorzFixedInterval);
  // 6 hours are stored as 6 / 24 = 0.25 days.
  EXPECT_DOUBLE_EQ(Live().dHorzFixedInterval, 0.25);

  // A unit changed in the light-curve window reaches the open window; the days stay as they are.
  lightcurve_.SetTimeUnit(5);
  EXPECT_EQ(view_.unitName, "years");
  // A quarter day is about 0.00068 years and shows rounded to 0.001. The shown text must not be
  // read back on a unit change, since 0.001 years would turn the 0.25 days into about 0.37.
  EXPECT_EQ(view_.texts[LcGraphText::kHorzFixedInterval], "0.001");
  EXPECT_DOUBLE_EQ(dlg.GetSettings().dHorzFixedInterval, 0.25);
  lightcurve_.SetTimeUnit(0);
  // Unit 0 is seconds: 0.25 x 86400 = 21600. The exact result also shows that the passage through
  // years lost nothing.
  EXPECT_EQ(view_.texts[LcGraphText::kHorzFixedInterval], "21600.000");
  // An unknown unit shows the days unscaled. The call goes straight to the settings window, not
  // through the light-curve window.
  dlg.SetTimeUnit(9);
  EXPECT_EQ(view_.unitName, "<unknown time unit>");
  EXPECT_EQ(view_.texts[LcGraphText::kHorzFixedInterval], "0.250");

  // The other numbers are taken as typed, the title as text.
  const std::pair<LcGraphText, const char*> fields[] = {{LcGraphText::kRangeFixed, "1.5"},
                                                        {LcGraphText::kIntervalFixed, "0.2"},
                                                        {LcGraphText::kHorzFixedIntervalPhase, "0.25"}};
  for (const auto& [field, text] : fields) {
    view_.texts[field] = text;
    // Each change reaches the live record as it is typed, before any OK.
    dlg.OnTextChanged(field);
  }
  EXPECT_DOUBLE_EQ(Live().dRangeFixed, 1.5);
  EXPECT_DOUBLE_EQ(Live().dIntervalFixed, 0.2);
  EXPECT_DOUBLE_EQ(Live().dHorzFixedIntervalPhase, 0.25);
  view_.texts[LcGraphText::kTitle] = "Eros";
  dlg.OnTextChanged(LcGraphText::kTitle);
  EXPECT_STREQ(Live().szTitle, "Eros");
}

TEST_F(LcGraphSettingsDlgTest, OkRefusesTitlesOf512BytesAndWritesTheRecordByTheTable) {
  CLCGraphSettingsDlg& dlg = Open();
  view_.texts[LcGraphText::kTitle] = std::string(512, 'x');
  dlg.OnTextChanged(LcGraphText::kTitle);
  // The field itself has room for 512 characters, so typing them is accepted and the limit applies
  // only here. A refused OK leaves the file unwritten.
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(alerts_.LastAlert(), "Error: Title cannot exceed 511 characters.");
  EXPECT_EQ(File(), "") << "nothing saved";
  // While typing, a title longer than the field is cut to its 911 bytes.
  view_.texts[LcGraphText::kTitle] = std::string(2000, 'y');
  dlg.OnTextChanged(LcGraphText::kTitle);
  // The field is 912 bytes, and the last one is kept for the terminator.
  EXPECT_EQ(std::strlen(dlg.GetSettings().szTitle), 911u);

  const std::string title(511, 't');
  // OnTextChanged is not called for this title, yet it must reach both the file and the live
  // record. Its 511 characters are the longest that OK accepts.
  view_.texts[LcGraphText::kTitle] = title;
  dlg.OnCheck(LcGraphCheck::kLegend);
  dlg.OnPopup(LcGraphPopup::kHorz, 2);
  ASSERT_TRUE(dlg.OnOK());
  std::string expected = DefaultFileBytes();
  // The record held 911 y's a moment ago, but the expected bytes behind the new title are zero.
  // The rest of the field therefore has to be cleared, not just ended with a terminator.
  std::memcpy(expected.data() + 4, title.data(), title.size());
  expected[4 + 950] = 0;  // legend hidden
  expected[4 + 960] = 2;  // dashed lines
  EXPECT_EQ(File(), expected);
  EXPECT_EQ(std::string(Live().szTitle), title);
}

TEST_F(LcGraphSettingsDlgTest, CancelRestoresTheOpeningRecordAndTheFileKeepsTheLastOk) {
  CLCGraphSettingsDlg& first = Open();
  first.OnPopup(LcGraphPopup::kSizeNotes, 0);
  ASSERT_TRUE(first.OnOK());
  const std::string saved = File();
  // The size is checked first because the next line reads a byte at a fixed offset: 4 for the
  // version word and 980 within the record.
  ASSERT_EQ(saved.size(), 1060u);
  EXPECT_EQ(saved[4 + 980], 8);

  CLCGraphSettingsDlg& dlg = Open();
  dlg.OnCheck(LcGraphCheck::kLegend);
  // Index 9 is size 17, which the Cancel below must turn back into the 8 saved by the first
  // window.
  dlg.OnPopup(LcGraphPopup::kSizeNotes, 9);
  EXPECT_EQ(Live().bDisplayLegend, 0);
  // A legend-menu choice made now survives the Cancel.
  dlg.SetLegendType(3);
  dlg.OnCancel();
  EXPECT_EQ(Live().bDisplayLegend, 1);
  EXPECT_EQ(Live().nSizeNotes, 8u);
  EXPECT_EQ(Live().nLegendType, 3u);
  // Cancel writes nothing, so legend type 3 lives only in the live record at this point.
  EXPECT_EQ(File(), saved);

  // The working record starts from the file, not from the live record.
  CLCGraphSettingsDlg& again = Open();
  // Index 0 is size 8, the value from the last OK.
  EXPECT_EQ(view_.selection[LcGraphPopup::kSizeNotes], 0);
  again.SetLegendType(4);
  ASSERT_TRUE(again.OnOK());
  // Only an OK carries the legend type into the file, at offset 1036 of the record.
  EXPECT_EQ(File()[4 + 1036], 4);
  EXPECT_EQ(Live().nLegendType, 4u);
}

}  // namespace

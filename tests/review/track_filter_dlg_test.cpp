// The track filter window's logic: refusals with their texts and nothing changed, the criterion
// added from the editor's texts, removal of marked rows and the navigator asked to reapply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/track_filter_dlg.h"
#include "review/track_filter_host.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ScopedAppData;

// Exercises CTrackFilterDlg without a window: the tests set the editor's fields, pass the min and
// max texts to OnAddCriteria and read back the dialog's state, the recorded alerts and the
// settings file. Additions go to the current filter, so a filter has to be added or selected
// first. Applying and switching off write the file and call the host, whose counter shows how
// often the navigator was asked to filter again. The recorder and the temporary application data
// are created before the dialog so that its alerts and files land there.
class CountingHost : public TrackFilterHost {
 public:
  void ReapplyNavigatorFilter() override { ++reapplied; }
  int reapplied = 0;
};

TEST(TrackFilterDlgTest, RefusalsShowTheirTextAndChangeNothing) {
  ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  CountingHost host;
  CTrackFilterDlg dlg(&host);
  dlg.OnLoad();

  // Refused silently: the alert count below starts at 1, and that one alert belongs to the empty
  // label on the next line.
  EXPECT_FALSE(dlg.OnAddCriteria("1", "2")) << "no current filter";
  EXPECT_FALSE(dlg.OnAddFilter("", 1700000000));
  ASSERT_TRUE(dlg.OnAddFilter("speed", 1700000000));
  // A newly added filter becomes the current one, which is what lets the criteria below be added.
  EXPECT_EQ(dlg.State().current, 0);

  struct Case {
    const char* name;
    int32_t attribute;
    const char* min;
    const char* max;
    int32_t levelMin, levelMax;
    bool accepted;
  };
  // Bounds are compared as numbers: as texts, "10" sorts before "5" and the first case would pass.
  // PA is an angle, so 350..10 is a valid range across 0. For confidence the levels count and the
  // empty texts are ignored.
  const std::vector<Case> cases = {
      {"Speed 10..5", kTrackFilterSpeed, "10", "5", 0, 0, false},
      {"X 7..-1", kTrackFilterX, "7", "-1", 0, 0, false},
      {"PA 350..10 runs through 0", kTrackFilterPA, "350", "10", 0, 0, true},
      {"Confidence High..Low", kTrackFilterConfidence, "", "", 3, 1, false},
      {"Speed 5..10", kTrackFilterSpeed, "5", "10", 0, 0, true},
  };
  size_t expectedCriteria = 0;
  size_t expectedAlerts = 1;
  for (const auto& c : cases) {
    // Attribute and levels are editor state that lasts between calls, so each case sets them again
    // before adding.
    dlg.SetEditAttribute(c.attribute);
    dlg.SetEditConfidenceMin(c.levelMin);
    dlg.SetEditConfidenceMax(c.levelMax);
    EXPECT_EQ(dlg.OnAddCriteria(c.min, c.max), c.accepted) << c.name;
    // A refusal must add one alert and no criterion, an acceptance the opposite; the table ends at
    // two criteria and four alerts.
    expectedCriteria += c.accepted ? 1 : 0;
    expectedAlerts += c.accepted ? 0 : 1;
    EXPECT_EQ(dlg.CurrentFilter()->criteria.size(), expectedCriteria) << c.name;
    ASSERT_EQ(alerts.Count(), expectedAlerts) << c.name;
    if (!c.accepted) {
      EXPECT_EQ(alerts.Alerts().back().request.caption, "Error");
      EXPECT_EQ(alerts.Alerts().back().request.text, kTrackFilterInvertedText) << c.name;
    }
  }
  EXPECT_EQ(alerts.Alerts()[0].request.text, kTrackFilterNoLabelText);
  EXPECT_EQ(dlg.CurrentFilter()->criteria[0].min, 350);
  EXPECT_EQ(dlg.CurrentFilter()->criteria[1].max, 10);

  // What was saved is what the dialog holds.
  TRACK_FILTER_SETTINGS saved;
  // No explicit save was made, so adding a filter or criterion writes the file itself. It does not
  // reapply the navigator's filter, as the zero count shows.
  ASSERT_TRUE(LoadTrackFilterSettings(saved));
  ASSERT_EQ(saved.filters.size(), 1u);
  EXPECT_EQ(saved.filters[0].criteria.size(), 2u);
  EXPECT_EQ(host.reapplied, 0);
}

TEST(TrackFilterDlgTest, RemovesMarkedRowsAndAppliesThroughTheFile) {
  ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  CountingHost host;
  CTrackFilterDlg dlg(&host);
  dlg.OnLoad();
  for (const char* label : {"a", "b", "c"}) ASSERT_TRUE(dlg.OnAddFilter(label, 0));
  // Each addition moves the current position to the new filter, so the criteria below go to "c".
  EXPECT_EQ(dlg.State().current, 2);
  dlg.SetEditAttribute(kTrackFilterY);
  ASSERT_TRUE(dlg.OnAddCriteria("0", "10"));
  ASSERT_TRUE(dlg.OnAddCriteria("20", "30"));
  // Marks the row 0..10; the removal then acts on marked rows, and 20..30 moves up to position 0.
  ASSERT_TRUE(dlg.SelectCriteria({0}));
  dlg.OnRemoveCriteria();
  ASSERT_EQ(dlg.CurrentFilter()->criteria.size(), 1u);
  EXPECT_EQ(dlg.CurrentFilter()->criteria[0].min, 20);

  dlg.SelectFilters({2, 0});
  EXPECT_EQ(dlg.State().current, 0) << "the first selected in list order";
  dlg.OnApplySelected();
  EXPECT_EQ(host.reapplied, 1);
  // Read from the file, because that is where the applied state has to arrive: active is set and
  // current names the selected filter.
  TRACK_FILTER_SETTINGS saved;
  ASSERT_TRUE(LoadTrackFilterSettings(saved));
  EXPECT_EQ(saved.active, 1);
  EXPECT_EQ(saved.current, 0);

  // Filters 2 and 0 are still marked, so "a" and "c" go together. Removing one must not shift the
  // mark of the other; "b" remains and becomes current.
  dlg.OnRemoveFilters();
  ASSERT_EQ(dlg.State().filters.size(), 1u);
  EXPECT_EQ(dlg.State().filters[0].label, "b");
  EXPECT_EQ(dlg.State().current, 0);
  dlg.OnNoFilter();
  // Just one more call than before, from the removal and OnNoFilter together. Switching off clears
  // active but keeps the stored filters.
  EXPECT_EQ(host.reapplied, 2);
  ASSERT_TRUE(LoadTrackFilterSettings(saved));
  EXPECT_EQ(saved.active, 0);
  ASSERT_EQ(saved.filters.size(), 1u);

  dlg.SelectFilters({0});
  dlg.OnRemoveFilters();
  // With the list empty, current is -1 and CurrentFilter returns null, so callers have to check
  // it.
  EXPECT_EQ(dlg.State().current, -1);
  EXPECT_EQ(dlg.CurrentFilter(), nullptr);
}

TEST(TrackFilterDlgTest, TableTexts) {
  ScopedAppData appData;
  // Adding and listing work without a host; nothing in this test applies a filter.
  CTrackFilterDlg dlg(nullptr);
  dlg.OnLoad();
  ASSERT_TRUE(dlg.OnAddFilter("night", 1700000000));
  dlg.SetEditType(kTrackFilterInclude);
  dlg.SetEditAttribute(kTrackFilterConfidence);
  dlg.SetEditConfidenceMin(2);
  dlg.SetEditConfidenceMax(3);
  ASSERT_TRUE(dlg.OnAddCriteria("", ""));
  dlg.SetEditType(kTrackFilterExclude);
  dlg.SetEditAttribute(kTrackFilterSpeed);
  ASSERT_TRUE(dlg.OnAddCriteria("1.5", "2"));
  const auto filters = dlg.FilterRows();
  ASSERT_EQ(filters.size(), 1u);
  // Row numbers start at 1 and the last column counts the criteria. The creation time is expected
  // in UTC, whatever the machine's time zone.
  EXPECT_EQ(filters[0], (std::vector<std::string>{"1", "night", "2023-11-14 22:13:20", "2"}));
  const auto criteria = dlg.CriteriaRows();
  ASSERT_EQ(criteria.size(), 2u);
  // Confidence bounds appear as level names, 2 as Medium and 3 as High, while numeric bounds are
  // printed with six decimals.
  EXPECT_EQ(criteria[0], (std::vector<std::string>{"1", "Include", "Confidence", "Medium", "High"}));
  EXPECT_EQ(criteria[1], (std::vector<std::string>{"2", "Exclude", "Speed", "1.500000", "2.000000"}));
}

}  // namespace

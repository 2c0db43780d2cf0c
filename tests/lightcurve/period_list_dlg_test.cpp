// The period list's logic: rows and their factors, units, the column sort and the selection handed
// to the period search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lightcurve/period_list_dlg.h"
#include "lightcurve/period_units.h"
#include "period_windows_test_host.h"

namespace period_list_test {

// Runs the period list without a real window: this view counts table reloads, keeps the period
// column's title and supplies the selected rows, while a fake search records the periods handed to
// it. The tests fill the candidate list with periods in days, choose a unit and call Refresh,
// which builds the displayed rows. Sorting reorders those rows but not the candidates, and a
// selection change passes a displayed row to the search if one is attached to the host. The last
// test checks the unit conversion by itself.
class FakePeriodListView : public PeriodListView {
 public:
  void ReloadTable() override { ++reloads; }
  void SetPeriodColumnTitle(const std::string& title) override { periodTitle = title; }
  std::vector<int> SelectedRows() override { return selected; }
  int reloads = 0;
  std::string periodTitle;
  std::vector<int> selected;
};

// The number and the two factors are left unset here because Refresh fills them in.
LC_PERIOD Candidate(double period, double rmse, double amplitude) {
  LC_PERIOD c;
  c.period = period;
  c.rmse = rmse;
  c.amplitude = amplitude;
  return c;
}

// The texts follow the order of kPeriodListColumns: number, period, amplitude, RMSE, period ratio,
// RMSE ratio. The row must exist, as the index is not checked.
std::vector<std::string> RowTexts(const CPeriodListDlg& dlg, size_t row) {
  std::vector<std::string> texts;
  for (const char* column : kPeriodListColumns) texts.push_back(dlg.Rows()[row].CellText(column));
  return texts;
}

class PeriodListDlgTest : public ::testing::Test {
 protected:
  lctest::FakePeriodWindowsHost host_;
  lctest::FakePeriodWindowsSearch search_;
  FakePeriodListView view_;
  // Declared after the host and the view it is given, so both exist before it is built and outlive
  // it. The fixture does not attach search_ to the host; a test does that itself.
  CPeriodListDlg dlg_{host_, &view_};
};

TEST_F(PeriodListDlgTest, RowsShowTheCandidatesInHoursWithTheirRatiosToTheFirst) {
  EXPECT_EQ(dlg_.GetTimeUnit(), kTimeUnitDays);
  // The first candidate is the reference: the second has 0.5 / 0.25 = 2 for the period and 3.0 /
  // 2.0 = 1.5 for the RMSE. In hours 0.25 d reads 6.
  dlg_.GetCandidates() = {Candidate(0.25, 2.0, 0.31234), Candidate(0.5, 3.0, 0.1), Candidate(0.125, 1.0, 0.2)};
  dlg_.SetTimeUnit(kTimeUnitHours);
  dlg_.Refresh();
  ASSERT_EQ(dlg_.Rows().size(), 3u);
  EXPECT_EQ(RowTexts(dlg_, 0), (std::vector<std::string>{"1", "6.000000", "0.312", "2.000000", "1.000000", "1.000000"}));
  EXPECT_EQ(RowTexts(dlg_, 1), (std::vector<std::string>{"2", "12.000000", "0.100", "3.000000", "2.000000", "1.500000"}));
  EXPECT_EQ(RowTexts(dlg_, 2), (std::vector<std::string>{"3", "3.000000", "0.200", "1.000000", "0.500000", "0.500000"}));
  EXPECT_EQ(view_.periodTitle, "Period (hours)");
  EXPECT_EQ(view_.reloads, 1);
  // The factors and numbers are written into the candidates too.
  EXPECT_EQ(dlg_.GetCandidates()[2].number, 2);
  EXPECT_EQ(dlg_.GetCandidates()[2].factorX, 0.5);
  EXPECT_EQ(dlg_.GetCandidates()[1].factorY, 1.5);

  // A new search replaces the rows; in minutes the header follows.
  dlg_.GetCandidates() = {Candidate(0.5, 4.0, 0.1)};
  dlg_.SetTimeUnit(kTimeUnitMinutes);
  dlg_.Refresh();
  ASSERT_EQ(dlg_.Rows().size(), 1u);
  EXPECT_EQ(RowTexts(dlg_, 0)[1], "720.000000");
  EXPECT_EQ(view_.periodTitle, "Period (minutes)");
}

TEST_F(PeriodListDlgTest, AReferenceOfZeroGivesFactorsOfZero) {
  // The first row still gets 1 against itself, but the others get 0 instead of an infinity, even
  // the third, whose RMSE equals the zero reference.
  dlg_.GetCandidates() = {Candidate(0.0, 0.0, 0.1), Candidate(0.3, 2.5, 0.1), Candidate(0.2, 0.0, 0.1)};
  dlg_.Refresh();
  for (size_t row = 0; row < 3; ++row) {
    EXPECT_EQ(dlg_.Rows()[row].FactorX, row == 0 ? 1.0 : 0.0) << row;
    EXPECT_EQ(dlg_.Rows()[row].FactorY, row == 0 ? 1.0 : 0.0) << row;
  }
}

TEST_F(PeriodListDlgTest, SortedRowsHandTheDisplayedRowToTheSearch) {
  dlg_.GetCandidates() = {Candidate(0.25, 2.0, 0.3), Candidate(0.5, 3.0, 0.1), Candidate(0.125, 4.0, 0.2)};
  dlg_.SetTimeUnit(kTimeUnitHours);
  dlg_.Refresh();
  view_.selected = {0};
  dlg_.OnSelectionChanged();
  EXPECT_TRUE(search_.setPeriodCalls.empty()) << "nothing while the period search window is closed";

  host_.search = &search_;
  // The periods show as 6, 12 and 3 hours, so ascending order puts the third candidate first.
  // Sorting them as text would put 12 first.
  dlg_.SortRows("Period", true);
  EXPECT_EQ(view_.reloads, 2);
  EXPECT_EQ(dlg_.GetCandidates()[0].period, 0.25) << "the candidate list keeps its order";
  dlg_.OnSelectionChanged();
  ASSERT_EQ(search_.setPeriodCalls.size(), 1u);
  EXPECT_TRUE(search_.setPeriodCalls[0].updateText);
  // The search gets the period in days although the table shows hours.
  EXPECT_DOUBLE_EQ(search_.setPeriodCalls[0].period, 0.125);
  EXPECT_EQ(search_.setPeriodCalls[0].rmse, 4.0);

  // Descending by RMSE, several rows selected: the first displayed one counts.
  dlg_.SortRows("RMSE", false);
  // By falling RMSE the rows are 4.0, 3.0 and 2.0, so displayed row 1 is the candidate of 0.5 d.
  view_.selected = {1, 2};
  dlg_.OnSelectionChanged();
  ASSERT_EQ(search_.setPeriodCalls.size(), 2u);
  EXPECT_DOUBLE_EQ(search_.setPeriodCalls[1].period, 0.5);
  EXPECT_EQ(search_.setPeriodCalls[1].rmse, 3.0);

  view_.selected = {};
  dlg_.OnSelectionChanged();
  view_.selected = {7};
  dlg_.OnSelectionChanged();
  EXPECT_EQ(search_.setPeriodCalls.size(), 2u) << "no row, or one outside the table, sets nothing";
}

TEST(PeriodUnitsTest, ScalePeriodFromDaysShowsAnUnknownUnitInSeconds) {
  struct Case {
    int unit;
    double expected;
  };
  // Units 0 to 5 are seconds, minutes, hours, days, weeks and years of 365.2422 days. The last two
  // cases, 6 and -1, lie just outside that range on either side.
  for (const Case& c : {Case{0, 21600.0}, Case{1, 360.0}, Case{2, 6.0}, Case{3, 0.25}, Case{4, 0.25 / 7.0},
                        Case{5, 0.25 / 365.2422}, Case{6, 21600.0}, Case{-1, 21600.0}}) {
    EXPECT_DOUBLE_EQ(ScalePeriodFromDays(c.unit, 0.25), c.expected) << c.unit;
  }
}

}  // namespace period_list_test

// The light-curve window's logic over real photometry sets with a stand-in window and period
// search: ranges of narrow and wide curves, the band caption, an empty plot, the phased set-up and
// its CSV, and the plots refused without a period above 0.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lc_circumstances.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve_dlg_test_host.h"
#include "photometry_dlg_test_host.h"
#include "support/file_bytes.h"
#include "support/photometry_test_sets.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

using lctest::FakeLightcurveHost;
using lctest::FakeLightcurveView;

class FakePeriodSearch : public LightcurvePeriodSearch {
 public:
  // Kept apart from the period, so a test can pose a search that claims a solution while its
  // period is 0.
  bool HasSolution() const override { return solution; }
  double GetPeriod() const override { return period; }
  double GetPhaseShift() const override { return 0; }
  double GetPhaseShiftTime() const override { return 0; }
  const LcPointList* GetModelCurve() const override { return &model; }
  // Writes the same value into every point and ignores both doubles; 7.25 then turns up in the
  // Curve column of the phased CSV, which proves that the points went through the search.
  void ComputeModelValues(LcPointList* points, double, double) override {
    for (LC_POINT& p : *points) p.aux = 7.25;
  }
  int GetFitOrderUsed() const override { return 2; }
  std::string FormatPeriodText() const override { return "P"; }
  std::string FormatAmplitudeText() const override { return "A"; }
  void SelectTimeUnit(int) override {}
  // In days, like the period: 0.002 x 24 gives the 0.048 hours expected of the circumstances.
  double GetPeriodUncertainty() const override { return 0.002; }
  double GetStepSize() const override { return step; }
  double GetAmplitude() const override { return 0.31234; }
  double GetRmse() const override { return 0.01; }

  bool solution = true;
  double period = 0.25;
  // Held in days but written as hours over 24, so the circumstances must turn it back into 0.05
  // hours.
  double step = 0.05 / 24;
  LcPointList model;
};

class LightcurveDlgTest : public ::testing::Test {
 protected:
  // The order matters: the host must know the photometry object before the dialog is built on it,
  // and the view is attached before any setting is changed. Plotting all sets spares the tests a
  // selection in the sets table.
  void SetUp() override {
    photometry_ = std::make_unique<CPhotometryDlg>(phoHost_, appData_.File("auto.pho"));
    host_.photometry = photometry_.get();
    dlg_ = std::make_unique<CLightcurveDlg>(host_);
    dlg_->InitWindow(&view_);
    dlg_->SetPlotAllSets(true);
  }
  // A set with these dates and magnitudes (band and error given to every point).
  PHOTOMETRY_SET* AddSet(const std::vector<double>& jds, const std::vector<double>& mags, const char* band = "") {
    PHOTOMETRY_SET* set = testsupport::AddTestSet(photometry_->Sets().Sets(), jds);
    // Runs over the magnitudes and indexes the entries made from the dates, so mags must not be
    // longer than jds.
    for (size_t i = 0; i < mags.size(); ++i) {
      PHOTOMETRY_ENTRY& e = *set->entries[i];
      e.magMeasured = mags[i];
      e.magUncertainty = 0.01;
      std::strncpy(e.band, band, sizeof e.band - 1);
    }
    // The pointer lets a test adjust single entries afterwards; changes reach the plot at the next
    // FullRefresh.
    return set;
  }
  // Returns the exact bytes written, line ends included, or a marker text when WriteCSV refuses,
  // so one comparison covers both outcomes.
  std::string Csv() {
    const std::string path = appData_.File("plot.csv");
    if (!dlg_->WriteCSV(path)) return "(not written)";
    return testsupport::ReadBinaryFile(path);
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  lctest::PhoDlgTestHost phoHost_;
  std::unique_ptr<CPhotometryDlg> photometry_;
  FakeLightcurveHost host_;
  FakeLightcurveView view_;
  std::unique_ptr<CLightcurveDlg> dlg_;
};

TEST_F(LightcurveDlgTest, EmptyPlotHasZeroRangesAndAHeaderOnlyCsv) {
  dlg_->FullRefresh();
  EXPECT_EQ(view_.ctrl.GetXMin(), 0);
  EXPECT_EQ(view_.ctrl.GetXMax(), 0);
  EXPECT_EQ(view_.ctrl.GetYMin(), 0);
  EXPECT_EQ(view_.ctrl.GetYMax(), 0);
  EXPECT_EQ(view_.ctrl.GetNotesText(), "JDo: 0.000000         alpha(JDo): 0.0");
  EXPECT_EQ(view_.ctrl.GetYAxisTitle(), "Magnitude");
  // A raw plot has three columns; the fourth, Curve, appears in the phased test.
  EXPECT_EQ(Csv(), "JD,Mag,MagErr\r\n");
  EXPECT_TRUE(view_.checks["onDisplayRaw"]);
  EXPECT_TRUE(view_.checks["onStyleClassic"]);
  EXPECT_TRUE(view_.checks["onTimeHours"]);
  EXPECT_TRUE(view_.checks["onMagInverted"]);
  EXPECT_FALSE(view_.vertInverted) << "the strip is inverted only when the magnitude axis is not";
}

TEST_F(LightcurveDlgTest, RangesOfNarrowAndWideCurves) {
  struct Case {
    std::vector<double> jds, mags;
    double x0, x1, yLow, yHigh;
  };
  // 0.1 mag (below 0.12): mid +- 1.1 x 0.05454545; 0.2 mag: mid +- 0.11. 0.9 days keep t0..t1;
  // 1.0 day widens to whole days.
  const Case cases[] = {
      {{2450000.25, 2450001.15}, {12.0, 12.1}, 2450000.25, 2450001.15, 12.05 - 0.059999995, 12.05 + 0.059999995},
      {{2450000.25, 2450001.25}, {12.0, 12.2}, 2450000.0, 2450002.0, 12.1 - 0.11, 12.1 + 0.11},
  };
  for (const Case& c : cases) {
    // Without this the first case's points would still count towards the ranges of the second.
    photometry_->Sets().Sets().clear();
    AddSet(c.jds, c.mags);
    dlg_->FullRefresh();
    EXPECT_NEAR(view_.ctrl.GetXMin(), c.x0, 1e-9);
    EXPECT_NEAR(view_.ctrl.GetXMax(), c.x1, 1e-9);
    EXPECT_NEAR(view_.ctrl.GetYMin(), c.yLow, 1e-9);
    EXPECT_NEAR(view_.ctrl.GetYMax(), c.yHigh, 1e-9);
    // The axis strips beside the plot must receive the same ranges as the plot itself.
    EXPECT_NEAR(view_.vert.first, c.yLow, 1e-9);
    EXPECT_NEAR(view_.horz.second, c.x1, 1e-9);
  }
}

TEST_F(LightcurveDlgTest, BandCaptionAndOutliersOfTheBuiltList) {
  // The caption names a band only while the plotted sets agree on it: SR alone shows as r', and
  // adding a V set below removes it.
  AddSet({2450000.1, 2450000.2}, {12.0, 12.1}, "SR");
  dlg_->FullRefresh();
  EXPECT_EQ(view_.ctrl.GetYAxisTitle(), "Magnitude (r')");
  AddSet({2450000.3, 2450000.4}, {12.0, 12.1}, "V");
  dlg_->FullRefresh();
  EXPECT_EQ(view_.ctrl.GetYAxisTitle(), "Magnitude");

  // Five points 10.0 ... 12.0 across sets: 12.0 is dropped by the default factor 3.
  photometry_->Sets().Sets().clear();
  AddSet({2450000.1, 2450000.2, 2450000.3}, {10.0, 12.0, 10.2});
  AddSet({2450000.4, 2450000.5}, {10.3, 10.1});
  dlg_->FullRefresh();
  // Five points less the dropped one leaves four. Both sets keep at least two points, so the
  // legend still has two entries.
  ASSERT_EQ(view_.ctrl.GetPoints().size(), 4u);
  for (const LC_POINT& p : view_.ctrl.GetPoints()) EXPECT_LT(p.magnitude, 11.0);
  EXPECT_EQ(view_.ctrl.LegendEntries().size(), 2u);
}

TEST_F(LightcurveDlgTest, PhasedPlotNeedsAPeriodAboveZeroAndWritesPhases) {
  AddSet({2450000.0, 2450000.1, 2450000.3}, {12.0, 12.1, 12.2});
  dlg_->FullRefresh();
  FakePeriodSearch search;
  host_.search = &search;

  // A search that holds a solution without a period (no turning point) cannot phase anything.
  search.period = 0;
  dlg_->OnDisplayPhasedPlot();
  EXPECT_EQ(alerts_.LastAlert(),
            "Error: Phased plot can only be shown once a period is determined.\r\nGo to Period->Find Period");
  EXPECT_EQ(dlg_->GetPlotType(), 0);

  search.period = 0.25;
  dlg_->OnDisplayPhasedPlot();
  EXPECT_EQ(dlg_->GetPlotType(), 1);
  EXPECT_TRUE(view_.checks["onDisplayPhased"]);
  EXPECT_EQ(view_.ctrl.GetTitleText(), "Phased Plot");
  EXPECT_EQ(view_.ctrl.GetXAxisTitle(), "Phase");
  EXPECT_EQ(view_.ctrl.GetFitOrder(), 2);
  EXPECT_EQ(view_.ctrl.GetNotesText(), "P         A\r\nJDo: 2450000.000000         alpha(JDo): 0.0");
  // Phases (t - t0) mod P / P by hand: 0, 0.4, 0.2 (0.1 / 0.25 and 0.3 / 0.25 - 1).
  EXPECT_EQ(Csv(),
            "Phase,Mag,MagErr,Curve\r\n"
            "0.000000,12.000000,0.010000,7.250000\r\n"
            "0.400000,12.100000,0.010000,7.250000\r\n"
            "0.200000,12.200000,0.010000,7.250000\r\n");

  // Second-half phases fold onto the first half, so the axis ends at 0.5 instead of 1.
  dlg_->ShowSplitPlot(true);
  EXPECT_EQ(view_.ctrl.GetTitleText(), "Split Halves");
  EXPECT_EQ(view_.ctrl.GetXMax(), 0.5);
  EXPECT_TRUE(view_.checks["onDisplaySplitHalves"]);
  EXPECT_FALSE(view_.checks["onDisplayPhased"]);

  // The search window closed: the plot stays phased but phases nothing, and its CSV is refused.
  host_.search = nullptr;
  // The control keeps the old fit order and notes until a refresh asks the host for the search
  // again.
  dlg_->FullRefresh();
  EXPECT_EQ(view_.ctrl.GetFitOrder(), 0);
  EXPECT_EQ(view_.ctrl.GetNotesText(), "JDo: 2450000.000000         alpha(JDo): 0.0");
  EXPECT_EQ(Csv(), "(not written)");
}

TEST_F(LightcurveDlgTest, HGCorrectionKeepsTheEarliestEntryOfAnUnplottedSetAsItsLevel) {
  // Set 1 holds the earliest entry but is not plotted; set 2 is selected in the sets table.
  PHOTOMETRY_SET* first = AddSet({2450000.0}, {14.0});
  PHOTOMETRY_SET* second = AddSet({2450000.1, 2450000.2}, {15.0, 15.1});
  // The reduced magnitudes of the plotted entries lie 1.0 and 1.25 above this one, which gives
  // 14.0 + 1.0 = 15.0 and 14.0 + 1.25 = 15.25.
  first->entries[0]->magAbsolute = 10.0;
  second->entries[0]->magAbsolute = 11.0;
  second->entries[1]->magAbsolute = 11.25;
  for (PHOTOMETRY_SET* set : {first, second}) {
    for (auto& e : set->entries) {
      e->ltcValid = 1;
      // Shifts each light-time corrected date by 0.001 day, enough to tell it from the plain one:
      // 2450000.1 becomes 2450000.099.
      e->jdLtc = e->jd - 0.001;
    }
  }
  lctest::PhoDlgTestView table;
  photometry_->SetView(&table);
  photometry_->RebuildSetsTable();
  // Row index 1 is the second set; the table has to be rebuilt before its rows can be selected.
  table.selected = {1};
  dlg_->SetPlotAllSets(false);
  ASSERT_TRUE(dlg_->HasObjectData());
  dlg_->SetHG(true);
  dlg_->SetLtc(true);
  dlg_->FullRefresh();
  const LcPointList& points = view_.ctrl.GetPoints();
  ASSERT_EQ(points.size(), 2u);
  // The earliest entry's observed 14.0 plus each entry's reduced magnitude above its 10.0.
  EXPECT_DOUBLE_EQ(points[0].magnitude, 15.0);
  EXPECT_DOUBLE_EQ(points[1].magnitude, 15.25);
  EXPECT_DOUBLE_EQ(points[0].time, 2450000.099);
  // JDo is the first plotted time. The unplotted set sets the magnitude level but not this date,
  // which would otherwise read 2449999.999.
  EXPECT_EQ(view_.ctrl.GetNotesText(), "JDo(LTC): 2450000.099000         alpha(JDo): 0.0");
  // The table view is local to this test while photometry_ outlives it, so it is detached before
  // it goes out of scope.
  photometry_->SetView(nullptr);
}

TEST(CircumstancesTableTest, DecimalsFollowTheStepAndBisectorsRoundHalfUpTowardsZero) {
  struct Case {
    double step;
    int decimals;
  };
  // A step just under 1 still gives no decimals, and a step of 0, which has no size to follow,
  // gives 8.
  for (const Case& c : {Case{1.0, 0}, Case{0.9999, 0}, Case{0.5, 1}, Case{0.05, 2}, Case{0.001, 3}, Case{1e-4, 4},
                        Case{1e-8, 8}, Case{0, 8}}) {
    EXPECT_EQ(PeriodDecimals(c.step), c.decimals) << c.step;
  }
  LC_CIRCUMSTANCES c;
  c.minPhase = 13.46;
  c.maxPhase = 15.14;
  c.meanPabl = 323.6;
  // Half is added and the fraction cut off: -3.7 + 0.5 = -3.2 gives -3, where rounding to nearest
  // would give -4. The positive 3.7 becomes 4.2 and so 4.
  c.meanPabb = -3.7;
  c.periodHours = 5.27;
  c.uncertaintyHours = 0.05;
  // A step of 0.05 calls for two decimals, hence 5.27 and 0.05 in the table, while the amplitude
  // and its error show four.
  c.stepHours = 0.05;
  c.amplitude = 0.31234;
  c.rmse = 0.01;
  EXPECT_EQ(FormatCircumstancesTable(c),
            "        Phase      LPAB     BPAB   Period(h)       P.E.         Amp         A.E.\r\n"
            "     13.5,15.1      324       -3        5.27        0.05      0.3123      0.0100\r\n");
  c.meanPabb = 3.7;
  EXPECT_NE(FormatCircumstancesTable(c).find("      324        4"), std::string::npos);
}

TEST_F(LightcurveDlgTest, CircumstancesOverThePlottedEntriesAndThePeriodSearch) {
  PHOTOMETRY_SET* set = AddSet({2450000.1, 2450000.2, 2450000.3}, {12.0, 12.1, 12.2});
  // The smallest phase angle sits in the middle, so taking the first and last entries would fail.
  // The means are 90 / 3 = 30 and -9 / 3 = -3.
  const double phases[] = {14.0, 13.0, 15.5}, pabl[] = {10, 20, 60}, pabb[] = {-1, -2, -6};
  for (int i = 0; i < 3; ++i) {
    set->entries[i]->phaseAngle = phases[i];
    set->entries[i]->pabl = pabl[i];
    set->entries[i]->pabb = pabb[i];
  }
  dlg_->FullRefresh();
  LC_CIRCUMSTANCES c = dlg_->GetCircumstances();
  EXPECT_EQ(c.minPhase, 13.0);
  EXPECT_EQ(c.maxPhase, 15.5);
  EXPECT_DOUBLE_EQ(c.meanPabl, 30.0);
  EXPECT_DOUBLE_EQ(c.meanPabb, -3.0);
  EXPECT_EQ(c.periodHours, 0) << "no period search";
  FakePeriodSearch search;
  host_.search = &search;
  // The search is consulted on each call, with no refresh in between; its period of 0.25 day comes
  // back as 6 hours.
  c = dlg_->GetCircumstances();
  EXPECT_DOUBLE_EQ(c.periodHours, 6.0);
  EXPECT_DOUBLE_EQ(c.uncertaintyHours, 0.048);
  EXPECT_DOUBLE_EQ(c.stepHours, 0.05);
}

}  // namespace

// Stands outside the unnamed namespace, yet can use the fixture because such names stay visible
// within the same source file.
TEST_F(LightcurveDlgTest, PeriodSearchHooksTimeUnitAndSelectionsFromOtherWindows) {
  PHOTOMETRY_SET* set = AddSet({2450000.0, 2450000.1, 2450000.3}, {12.0, 12.1, 12.2});
  dlg_->FullRefresh();

  // A period set on a raw plot makes it phased (checks only); other plots stay as they are.
  dlg_->ShowPhasedIfRaw();
  EXPECT_EQ(dlg_->GetPlotType(), 1);
  EXPECT_TRUE(view_.checks["onDisplayPhased"]);
  EXPECT_FALSE(view_.checks["onDisplayRaw"]);
  EXPECT_EQ(view_.ctrl.GetTitleText(), "Raw Plot") << "no refresh yet";
  // Type 2 is neither raw nor phased, so the call below must leave it alone.
  dlg_->SetPlotType(2);
  dlg_->ShowPhasedIfRaw();
  EXPECT_EQ(dlg_->GetPlotType(), 2);

  // The period search's time unit: minutes label the raw plot as (t - t0) x 1440, and the file's
  // unit word (offset 4 of the record, after the 4-byte version) holds 1.
  dlg_->OnDisplayRawPlot();
  dlg_->ApplyTimeUnit(1);
  EXPECT_EQ(dlg_->GetTimeUnit(), 1);
  EXPECT_TRUE(view_.checks["onTimeMinutes"]);
  EXPECT_FALSE(view_.checks["onTimeHours"]);
  EXPECT_EQ(view_.ctrl.GetXAxisTitle(), "Minutes");
  EXPECT_EQ(view_.ctrl.GetXLabelScale(), 1440.0);
  const std::string bytes = testsupport::ReadBinaryFile(appData_.File("settings_lc_magnitude.dat"));
  // Checked first because the substr below throws if the file is shorter than its offset.
  ASSERT_EQ(bytes.size(), 68u);
  // The explicit length is needed: the literal starts with a zero byte, at which a plain C string
  // would end.
  EXPECT_EQ(bytes.substr(4, 8), std::string("\x00\x01\x01\x00\x01\x00\x00\x00", 8));

  // The measurements table picks entries; the planner a time near the second marker.
  dlg_->SelectPoints({set->entries[1].get()});
  const LcPointList& points = view_.ctrl.GetPoints();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ((std::vector<int>{points[0].selected, points[1].selected, points[2].selected}),
            (std::vector<int>{0, 1, 0}));
  view_.ctrl.SetMarkers({2450000.0, 2450000.1, 2450000.3});
  // MarkTime takes Unix seconds; 2440587.5 is the Julian date of 1 January 1970. The time lies
  // 0.02 day from the second marker, against 0.12 and 0.18 from the others.
  dlg_->MarkTime((2450000.12 - 2440587.5) * 86400.0);
  EXPECT_TRUE(view_.ctrl.GetMarkers()[1].selected);
  EXPECT_FALSE(view_.ctrl.GetMarkers()[0].selected);
}

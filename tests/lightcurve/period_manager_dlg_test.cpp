// The period manager's logic over real photometry sets and a real light-curve window logic, with a
// stand-in period search: the new table, the update checks, updates and their RMSEs, the models
// stored in the entries and subtracted from the curve, loads, and two periods found one after the
// other by the search engine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "lightcurve/compute_phase.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/period_manager_dlg.h"
#include "lightcurve/period_search.h"
#include "lightcurve/period_units.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/select_best_period.h"
#include "lightcurve_dlg_test_host.h"
#include "period_windows_test_host.h"
#include "photometry_dlg_test_host.h"
#include "support/photometry_test_sets.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/two_period_curve.h"

namespace period_manager_test {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kT0 = 2460000.5;

class FakePeriodManagerView : public PeriodManagerView {
 public:
  void ReloadTable() override { ++reloads; }
  void ShowSubtractMode(int32_t m) override { mode = m; }
  int reloads = 0;
  int32_t mode = -1;
};

std::vector<std::string> RowTexts(const CPeriodManagerDlg& dlg, size_t row) {
  const MyItemPeriodManager& r = dlg.Rows()[row];
  return {r.Num, r.Period, r.RMSE_Previous, r.RMSE_Current};
}

class PeriodManagerDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    photometry_ = std::make_unique<CPhotometryDlg>(phoHost_, appData_.File("auto.pho"));
    lcHost_.photometry = photometry_.get();
    lightcurve_ = std::make_unique<CLightcurveDlg>(lcHost_);
    lightcurve_->InitWindow(&lcView_);
    lightcurve_->SetPlotAllSets(true);
    host_.lightcurve = lightcurve_.get();
    host_.photometry = photometry_.get();
    host_.search = &search_;
    dlg_.OnInitDialog();
  }
  // One set of n points, dt days apart from kT0, with magnitudes shape(time in days from kT0).
  PHOTOMETRY_SET* AddCurve(int n, double dt, double (*shape)(double)) {
    std::vector<double> jds;
    for (int i = 0; i < n; ++i) jds.push_back(kT0 + i * dt);
    PHOTOMETRY_SET* set = testsupport::AddTestSet(photometry_->Sets().Sets(), jds);
    for (int i = 0; i < n; ++i) set->entries[static_cast<size_t>(i)]->magMeasured = shape(i * dt);
    lightcurve_->FullRefresh();
    return set;
  }
  // The search's solution: this period in days at this order.
  void Solve(double period, int order) {
    search_.period = period;
    search_.orderUsed = order;
  }
  const LcPointList& Points() { return *lightcurve_->GetPoints(); }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  lctest::PhoDlgTestHost phoHost_;
  std::unique_ptr<CPhotometryDlg> photometry_;
  lctest::FakeLightcurveHost lcHost_;
  lctest::FakeLightcurveView lcView_;
  std::unique_ptr<CLightcurveDlg> lightcurve_;
  lctest::FakePeriodWindowsSearch search_;
  lctest::FakePeriodWindowsHost host_;
  FakePeriodManagerView view_;
  CPeriodManagerDlg dlg_{host_, &view_};
};

// 0.25 d: a first harmonic of 0.15, a second of 0.04 and a fifth of 0.02 mag. Sampled at 20 evenly
// spaced phases the harmonics are orthogonal, so an order-2 fit leaves exactly the fifth
// (RMSE 0.02 / sqrt 2) and an order-1 fit the second and fifth (sqrt(0.04^2 + 0.02^2) / sqrt 2).
constexpr double kPeriod = 0.25;
double ThreeHarmonics(double t) {
  const double x = kTwoPi * t / kPeriod;
  return 15.0 + 0.15 * std::sin(x) + 0.04 * std::cos(2 * x) + 0.02 * std::cos(5 * x);
}
double TwoHarmonics(double t) {
  const double x = kTwoPi * t / kPeriod;
  return 15.0 + 0.15 * std::sin(x) + 0.04 * std::cos(2 * x);
}

TEST_F(PeriodManagerDlgTest, ANewManagerShowsTwoEmptySlotsAndNoSubtraction) {
  ASSERT_EQ(dlg_.Rows().size(), 2u);
  EXPECT_EQ(RowTexts(dlg_, 0), (std::vector<std::string>{"1", "---", "---", "---"}));
  EXPECT_EQ(RowTexts(dlg_, 1), (std::vector<std::string>{"2", "---", "---", "---"}));
  EXPECT_EQ(view_.mode, kSubtractNone);
  EXPECT_EQ(dlg_.GetTimeUnit(), kTimeUnitHours) << "the search window's unit";
  EXPECT_EQ(dlg_.GetSearchParamsP1().valid, 0);
  EXPECT_EQ(dlg_.GetSearchParamsP2().valid, 0);
}

TEST_F(PeriodManagerDlgTest, TheUpdateChecksRunInOrderAndChangeNothing) {
  AddCurve(40, kPeriod / 20, ThreeHarmonics);
  struct Case {
    bool lightcurve, photometry, search;
    double period;
    int order;
    const char* message;
  };
  const Case cases[] = {
      {false, false, false, kPeriod, 2, "Error: Lightcurve window not open -- please open it."},
      {true, false, false, kPeriod, 2, "Error: Photometry window not open -- please open it."},
      {true, true, false, kPeriod, 2, "Error: Period search window not open\r\nPlease conduct a period search first."},
      {true, true, true, kPeriod, 0, "Error: Invalid solution -- please conduct a period search first."},
      {true, true, true, 0.0, 2, "Error: Invalid solution -- please conduct a period search first."},
  };
  for (const Case& c : cases) {
    host_.lightcurve = c.lightcurve ? lightcurve_.get() : nullptr;
    host_.photometry = c.photometry ? photometry_.get() : nullptr;
    host_.search = c.search ? &search_ : nullptr;
    Solve(c.period, c.order);
    const size_t before = alerts_.Count();
    dlg_.UpdatePeriod(1);
    ASSERT_EQ(alerts_.Count(), before + 1) << c.message;
    EXPECT_EQ(alerts_.LastAlert(), c.message);
    EXPECT_EQ(alerts_.Alerts().back().request.style, MessageBoxStyle::kCritical);
    EXPECT_EQ(dlg_.Slots()[0].period, -1) << c.message;
    EXPECT_EQ(dlg_.GetSearchParamsP1().valid, 0) << c.message;
    EXPECT_EQ(photometry_->Sets().Sets()[0]->entries[0]->modelMag1, 0) << c.message;
  }
}

TEST_F(PeriodManagerDlgTest, UpdatesRecordPeriodRmseAndTheSearchFieldsAndStoreTheModel) {
  PHOTOMETRY_SET* set = AddCurve(40, kPeriod / 20, ThreeHarmonics);
  for (auto& e : set->entries) e->modelMag2 = 9.5;
  std::strcpy(search_.fields.start, "2.5");
  std::strcpy(search_.fields.stop, "4.5");
  search_.fields.steps = 2000;
  search_.fields.fitOrder = 2;
  Solve(kPeriod, 2);
  dlg_.UpdatePeriod(1);
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
  EXPECT_EQ(RowTexts(dlg_, 0), (std::vector<std::string>{"1", "6.000000", "---", "1.414214"}));
  EXPECT_EQ(RowTexts(dlg_, 1), (std::vector<std::string>{"2", "---", "---", "---"}));
  // The order-2 model is the curve without its fifth harmonic, at every entry; P2 stays.
  for (const auto& e : set->entries) {
    const double t = e->jd - kT0;
    EXPECT_NEAR(e->modelMag1, ThreeHarmonics(t) - 0.02 * std::cos(5 * kTwoPi * t / kPeriod), 1e-7);
    EXPECT_EQ(e->modelMag2, 9.5);
  }
  const PHOTOMETRY_PARAM& param = lightcurve_->GetPhotometryParam();
  EXPECT_EQ(param.modelFit, nullptr) << "the model goes with the update";
  EXPECT_EQ(param.modelSlot, 1);
  EXPECT_EQ(param.modelPeriod, kPeriod);
  EXPECT_EQ(param.modelEpoch, kT0);
  EXPECT_EQ(dlg_.GetSearchParamsP1().valid, 1);
  EXPECT_STREQ(dlg_.GetSearchParamsP1().start, "2.5");
  EXPECT_EQ(dlg_.GetSearchParamsP1().steps, 2000);
  EXPECT_EQ(dlg_.GetSearchParamsP2().valid, 0);

  // The second update moves the first RMSE to Previous; the table follows the search's unit.
  Solve(kPeriod, 1);
  search_.timeUnit = kTimeUnitMinutes;
  dlg_.OnUpdateP1();
  EXPECT_EQ(RowTexts(dlg_, 0), (std::vector<std::string>{"1", "360.000000", "1.414214", "3.162278"}));
}

TEST_F(PeriodManagerDlgTest, SubtractionModesRebuildTheCurveFromTheStoredModels) {
  AddCurve(40, kPeriod / 20, ThreeHarmonics);
  Solve(kPeriod, 2);
  dlg_.OnUpdateP1();
  dlg_.SetSubtractMode(kSubtractP1);
  EXPECT_EQ(view_.mode, kSubtractP1);
  EXPECT_EQ(lightcurve_->GetPhotometryParam().subtractFlags, kSubtractP1);
  ASSERT_EQ(Points().size(), 40u);
  for (const LC_POINT& p : Points()) {
    EXPECT_NEAR(p.magnitude, 0.02 * std::cos(5 * kTwoPi * (p.time - kT0) / kPeriod), 1e-7);
  }
  // P1 updated while it is subtracted is fitted to the curve itself, not to its own residuals.
  dlg_.OnUpdateP1();
  EXPECT_EQ(RowTexts(dlg_, 0), (std::vector<std::string>{"1", "6.000000", "1.414214", "1.414214"}));
  EXPECT_EQ(lightcurve_->GetPhotometryParam().subtractFlags, kSubtractP1);
  for (const LC_POINT& p : Points()) {
    EXPECT_NEAR(p.magnitude, 0.02 * std::cos(5 * kTwoPi * (p.time - kT0) / kPeriod), 1e-7);
  }
  // P2 fitted while P1 is subtracted fits the residuals: the fifth harmonic stays unmodelled.
  dlg_.OnUpdateP2();
  EXPECT_EQ(RowTexts(dlg_, 1), (std::vector<std::string>{"2", "6.000000", "---", "1.414214"}));
  dlg_.SetSubtractMode(kSubtractBoth);
  EXPECT_EQ(view_.mode, kSubtractBoth);
  for (const LC_POINT& p : Points()) {
    EXPECT_NEAR(p.magnitude, 0.02 * std::cos(5 * kTwoPi * (p.time - kT0) / kPeriod), 1e-7);
  }
  dlg_.SetSubtractMode(kSubtractNone);
  for (const LC_POINT& p : Points()) EXPECT_NEAR(p.magnitude, ThreeHarmonics(p.time - kT0), 1e-7);

  // Without the light-curve window the choice changes nothing and the boxes show no subtraction.
  host_.lightcurve = nullptr;
  dlg_.SetSubtractMode(kSubtractP2);
  EXPECT_EQ(view_.mode, kSubtractNone);
  EXPECT_EQ(lightcurve_->GetPhotometryParam().subtractFlags, kSubtractNone);
}

TEST_F(PeriodManagerDlgTest, AModelIsStoredAtAMovedPointsPlottedTime) {
  PHOTOMETRY_SET* set = AddCurve(40, kPeriod / 20, TwoHarmonics);
  // The point dragged by 0.3 of a cycle carries the curve's value at its new time.
  PHOTOMETRY_ENTRY& moved = *set->entries[7];
  moved.timeOffset = 0.3 * kPeriod;
  moved.magMeasured = TwoHarmonics(moved.jd - kT0 + moved.timeOffset);
  lightcurve_->FullRefresh();
  Solve(kPeriod, 2);
  dlg_.OnUpdateP1();
  EXPECT_EQ(RowTexts(dlg_, 0)[3], "0.000000");
  dlg_.SetSubtractMode(kSubtractP1);
  for (const LC_POINT& p : Points()) EXPECT_NEAR(p.magnitude, 0.0, 1e-7) << p.time - kT0;
}

TEST_F(PeriodManagerDlgTest, LoadingPutsAnUpdatedSlotsFieldsBack) {
  AddCurve(40, kPeriod / 20, ThreeHarmonics);
  dlg_.OnLoadP1();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Search parameters for this period have not yet been initialized.");
  EXPECT_EQ(alerts_.Alerts().back().request.style, MessageBoxStyle::kCritical);
  EXPECT_TRUE(search_.loaded.empty());

  std::strcpy(search_.fields.start, "7.25");
  std::strcpy(search_.fields.maxAmplitude, "1.500");
  search_.fields.ampThreshold = 1;
  search_.fields.fitOrder = 6;
  Solve(kPeriod, 2);
  dlg_.OnUpdateP2();
  dlg_.OnLoadP2();
  ASSERT_EQ(search_.loaded.size(), 1u);
  EXPECT_STREQ(search_.loaded[0].start, "7.25");
  EXPECT_STREQ(search_.loaded[0].maxAmplitude, "1.500");
  EXPECT_EQ(search_.loaded[0].ampThreshold, 1);
  EXPECT_EQ(search_.loaded[0].fitOrder, 6);

  // With the search window closed nothing happens, not even for an empty slot.
  host_.search = nullptr;
  const size_t alerts = alerts_.Count();
  dlg_.OnLoadP1();
  dlg_.OnLoadP2();
  EXPECT_EQ(alerts_.Count(), alerts);
  EXPECT_EQ(search_.loaded.size(), 1u);
}

// The best period of a one-thread search over the curve (hours), with its step.
double SearchHours(const LcPointList& points, double startHours, double stopHours, int steps, int order) {
  PeriodSearchRun run;
  run.start = PeriodToDays(kTimeUnitHours, startHours);
  run.stop = PeriodToDays(kTimeUnitHours, stopHours);
  run.steps = steps;
  run.fitOrder = order;
  double epoch = points.front().time;
  for (const LC_POINT& p : points) epoch = std::min(epoch, p.time);
  run.epoch = epoch;
  CPeriodSearch search;
  if (!search.Start(points, run, nullptr, nullptr)) return 0;
  search.Wait();
  const LcPointList trials = search.TakeResults();
  PeriodChoiceInput input;
  input.pointCount = points.size();
  input.fitOrder = order;
  LcPeriodList candidates;
  return PeriodFromDays(kTimeUnitHours, SelectBestPeriod(trials, input, &candidates).period);
}

TEST_F(PeriodManagerDlgTest, TwoPeriodsAreFoundOneAfterTheOtherAndBothSubtractedLeaveTheNoise) {
  testsupport::AddTwoPeriodSet(photometry_->Sets().Sets(), kT0);
  lightcurve_->FullRefresh();
  ASSERT_EQ(Points().size(), 600u);
  EXPECT_GT(testsupport::ScatterAboutMean(Points()), 0.1);

  const double step1 = 2.0 / 2000;
  const double p1 = SearchHours(Points(), 2.5, 4.5, 2000, 2);
  EXPECT_NEAR(p1, testsupport::kTwoPeriodShortHours, step1);
  Solve(PeriodToDays(kTimeUnitHours, p1), 2);
  dlg_.OnUpdateP1();
  dlg_.SetSubtractMode(kSubtractP1);

  const double step2 = 3.0 / 2000;
  const double p2 = SearchHours(Points(), 6.0, 9.0, 2000, 2);
  EXPECT_NEAR(p2, testsupport::kTwoPeriodLongHours, step2);
  Solve(PeriodToDays(kTimeUnitHours, p2), 2);
  dlg_.OnUpdateP2();
  dlg_.SetSubtractMode(kSubtractBoth);
  EXPECT_LT(testsupport::ScatterAboutMean(Points()), 0.03);
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

}  // namespace period_manager_test

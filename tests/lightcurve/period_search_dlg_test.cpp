// The period search window's logic over a light-curve window with real photometry sets and a
// stand-in window: a search that finds a generated period and hands it to the light curve, the
// amplitude limits, a search without trials, the idle, running and aborting states, the unit
// change, the search fields as the period manager keeps them, and the period typed, nudged and
// shifted by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/period_search_dlg.h"
#include "lightcurve/period_search_settings.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve_dlg_test_host.h"
#include "photometry_dlg_test_host.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/photometry_test_sets.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

constexpr double kTruePeriod = 0.15;  // days (3.6 h)

// The generated curve: two harmonics of the true period.
double CurveMagnitude(double jd) {
  const double x = 2 * M_PI * jd / kTruePeriod;
  return 15.0 + 0.2 * std::sin(x) + 0.1 * std::cos(2 * x);
}

class RecordingSearchView : public PeriodSearchView {
 public:
  void SetFieldText(PeriodSearchField field, const std::string& text) override { fields[field] = text; }
  std::string FieldText(PeriodSearchField field) const override {
    auto it = fields.find(field);
    return it != fields.end() ? it->second : std::string();
  }
  void SetFitOrderIndex(int index) override { orderIndex = index; }
  void SetTimeUnitIndex(int index) override { unitIndex = index; }
  void SetFindButton(const std::string& title, bool enabled) override {
    button = title;
    buttonEnabled = enabled;
  }
  void SetProgress(int percent) override { progress.push_back(percent); }
  void SetPhaseSlider(int value) override { slider = value; }
  void SetShiftPhaseTitle(const std::string& title) override { shiftTitle = title; }
  void SetAmpThreshold(bool checked) override { threshold = checked; }
  void SetAmpLimitsEnabled(bool enabled) override { limitsEnabled = enabled; }

  std::map<PeriodSearchField, std::string> fields;
  int orderIndex = -1, unitIndex = -1, slider = -1;
  std::string button = "Find Period", shiftTitle;
  bool buttonEnabled = true, threshold = false, limitsEnabled = false;
  std::vector<int> progress;
};

class SearchHost : public PeriodSearchHost {
 public:
  CLightcurveDlg* GetDlgLightcurve() override { return lightcurve; }
  CPeriodogramDlg* GetDlgPeriodogram() override { return nullptr; }
  CPeriodListDlg* GetDlgPeriodList() override { return nullptr; }
  CPeriodManagerDlg* GetDlgPeriodManager() override { return nullptr; }
  CCircumstancesDlg* GetDlgCircumstances() override { return nullptr; }
  void ShowWndPeriodogram() override { shown.emplace_back("WndPeriodogram"); }
  void ShowWndPeriodList() override { shown.emplace_back("WndPeriodList"); }
  int GetProcessorCount() override { return processors; }

  CLightcurveDlg* lightcurve = nullptr;
  int processors = 4;
  std::vector<std::string> shown;
};

class PeriodSearchDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    photometry_ = std::make_unique<CPhotometryDlg>(phoHost_, appData_.File("auto.pho"));
    lcHost_.photometry = photometry_.get();
    lightcurve_ = std::make_unique<CLightcurveDlg>(lcHost_);
    lightcurve_->InitWindow(&lcView_);
    lightcurve_->SetPlotAllSets(true);
    host_.lightcurve = lightcurve_.get();
  }
  void TearDown() override {
    lcHost_.search = nullptr;
    search_.reset();
    platform::DefaultPlainLoop().ProcessPending();
  }
  // Three nights of 50 points each of the generated curve, plotted.
  void PlotCurve() {
    std::vector<double> jds;
    for (int night = 0; night < 3; ++night) {
      for (int k = 0; k < 50; ++k) jds.push_back(2459000.5 + night + k * 0.004);
    }
    PHOTOMETRY_SET* set = testsupport::AddTestSet(photometry_->Sets().Sets(), jds);
    for (size_t i = 0; i < jds.size(); ++i) {
      set->entries[i]->magMeasured = CurveMagnitude(jds[i]);
      set->entries[i]->magUncertainty = 0.01;
    }
    lightcurve_->FullRefresh();
  }
  // The settings file with these range, steps, order and threads (hours).
  void WriteSettings(double start, double stop, int steps, int order, int threads) {
    SETTINGS_PERIOD_SEARCH s;
    s.start = start;
    s.stop = stop;
    s.steps = steps;
    s.fitOrder = order;
    s.threads = threads;
    ASSERT_TRUE(SavePeriodSearchSettings(appData_.File(kPeriodSearchSettingsFile), s));
  }
  void OpenSearch() {
    search_ = std::make_unique<CPeriodSearchDlg>(host_, &view_);
    lcHost_.search = search_.get();
    search_->OnInitDialog();
  }
  bool WaitIdle() {
    return platform::DefaultPlainLoop().RunUntil([this] { return !search_->IsRunning(); }, 60);
  }
  void Type(PeriodSearchField field, const std::string& text) {
    view_.fields[field] = text;
    search_->OnFieldChanged(field);
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  lctest::PhoDlgTestHost phoHost_;
  std::unique_ptr<CPhotometryDlg> photometry_;
  lctest::FakeLightcurveHost lcHost_;
  lctest::FakeLightcurveView lcView_;
  std::unique_ptr<CLightcurveDlg> lightcurve_;
  SearchHost host_;
  RecordingSearchView view_;
  std::unique_ptr<CPeriodSearchDlg> search_;
};

TEST_F(PeriodSearchDlgTest, SearchFindsTheGeneratedPeriodAndTurnsTheLightCurvePhased) {
  PlotCurve();
  WriteSettings(2.0, 6.0, 800, 2, 2);
  OpenSearch();
  EXPECT_EQ(view_.fields[PeriodSearchField::kStart], "2.000");
  EXPECT_EQ(view_.fields[PeriodSearchField::kStop], "6.000");
  EXPECT_EQ(view_.fields[PeriodSearchField::kSteps], "800");
  EXPECT_EQ(view_.fields[PeriodSearchField::kStepSize], "0.005000");
  EXPECT_EQ(view_.orderIndex, 1);
  EXPECT_EQ(view_.unitIndex, 2);
  EXPECT_EQ(view_.shiftTitle, "Shift Phase (0.00)");
  ASSERT_EQ(lightcurve_->GetPlotType(), 0);

  search_->OnFindPeriod();
  EXPECT_EQ(search_->GetState(), CPeriodSearchDlg::State::kRunning);
  EXPECT_EQ(view_.button, "Abort");
  EXPECT_TRUE(view_.buttonEnabled);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(view_.button, "Find Period");
  EXPECT_TRUE(view_.buttonEnabled);
  ASSERT_FALSE(view_.progress.empty());
  EXPECT_EQ(view_.progress.back(), 0) << "the bar is emptied at the end";
  int highest = 0;
  for (int p : view_.progress) highest = std::max(highest, p);
  EXPECT_GE(highest, 50) << "progress was shown while it ran";

  ASSERT_TRUE(search_->HasSolution());
  const double step = 0.005 / 24;
  EXPECT_NEAR(search_->GetPeriod(), kTruePeriod, step);
  EXPECT_LT(search_->GetRmse(), 1e-4);
  EXPECT_EQ(search_->GetFitOrderUsed(), 2);
  EXPECT_NEAR(search_->GetStepSize(), step, 1e-15);
  EXPECT_EQ(view_.fields[PeriodSearchField::kPeriod], "3.600000");
  EXPECT_EQ(search_->FormatPeriodText(), "Period: 3.600\xC2\xB1" "0.005 hours");
  EXPECT_EQ(search_->GetEpoch(), 2459000.5);
  EXPECT_EQ(lightcurve_->GetPlotType(), 1) << "the raw plot turned phased";

  // The search wrote its settings: version word and record, 57 bytes.
  const std::string bytes = testsupport::ReadBinaryFile(appData_.File(kPeriodSearchSettingsFile));
  ASSERT_EQ(bytes.size(), 57u);
  EXPECT_EQ(ReadLE<uint32_t>(reinterpret_cast<const uint8_t*>(bytes.data())), 0x20001u);
  EXPECT_EQ(ReadLE<int32_t>(reinterpret_cast<const uint8_t*>(bytes.data()) + 20), 800);
  EXPECT_EQ(ReadLE<int32_t>(reinterpret_cast<const uint8_t*>(bytes.data()) + 24), 2);
}

TEST_F(PeriodSearchDlgTest, SecondStartAbortLightCurveClosedAndClosingWhileRunning) {
  PlotCurve();
  // More trials than memory could hold at once: the search still starts and can be aborted.
  WriteSettings(2.0, 6.0, 2000000000, 8, 2);
  OpenSearch();

  // A second start is refused; Abort turns the button to a disabled "Aborting..." until the
  // workers have stopped.
  search_->OnFindPeriod();
  ASSERT_EQ(search_->GetState(), CPeriodSearchDlg::State::kRunning);
  search_->StartSearch();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Period search in progress -- please wait.");
  EXPECT_EQ(alerts_.Alerts().back().request.style, MessageBoxStyle::kCritical);
  search_->OnFindPeriod();
  EXPECT_EQ(search_->GetState(), CPeriodSearchDlg::State::kAborting);
  EXPECT_EQ(view_.button, "Aborting...");
  EXPECT_FALSE(view_.buttonEnabled);
  search_->OnFindPeriod();
  EXPECT_EQ(search_->GetState(), CPeriodSearchDlg::State::kAborting) << "a disabled button does nothing";
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(view_.button, "Find Period");
  EXPECT_TRUE(view_.buttonEnabled);

  // The light-curve window closed during a search: the button comes back, nothing is shown.
  search_->SetPeriod(true, 0.0, 0.0);
  search_->OnFindPeriod();
  ASSERT_EQ(search_->GetState(), CPeriodSearchDlg::State::kRunning);
  host_.lightcurve = nullptr;
  search_->OnFindPeriod();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(view_.button, "Find Period");
  EXPECT_FALSE(search_->HasSolution());
  EXPECT_EQ(search_->GetPeriod(), 0.0);

  // Closing the window while the workers run: the logic goes once they have stopped, and their
  // late messages are dropped.
  host_.lightcurve = lightcurve_.get();
  search_->OnFindPeriod();
  ASSERT_TRUE(search_->IsRunning());
  lcHost_.search = nullptr;
  search_.reset();
  platform::DefaultPlainLoop().RunFor(0.05);
}

TEST_F(PeriodSearchDlgTest, AmplitudeLimitsReadAtTheStartChooseAmongTheTurningPoints) {
  PlotCurve();
  WriteSettings(2.0, 6.0, 800, 2, 2);
  OpenSearch();
  EXPECT_FALSE(view_.limitsEnabled);
  search_->OnChkAmpThreshold(true);
  EXPECT_TRUE(view_.limitsEnabled);
  // The generated curve's amplitude is 0.45 mag: limits around it keep it, limits below it do not.
  struct Case {
    const char* low;
    const char* high;
    bool truePeriod;
  };
  for (const Case& c : {Case{"0.440", "0.460", true}, Case{"0.050", "0.300", false}}) {
    view_.fields[PeriodSearchField::kMinAmp] = c.low;
    view_.fields[PeriodSearchField::kMaxAmp] = c.high;
    search_->OnFindPeriod();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(std::fabs(search_->GetPeriod() - kTruePeriod) <= 0.005 / 24, c.truePeriod) << c.high;
    EXPECT_EQ(double{search_->GetSettings().maxAmplitude}, std::stod(c.high));
  }
}

TEST_F(PeriodSearchDlgTest, ASearchWithoutTrialsLeavesNoPeriodAndTheRawPlot) {
  PlotCurve();
  WriteSettings(2.0, 6.0, 1, 2, 2);  // fewer steps than workers: none makes a trial
  OpenSearch();
  search_->OnFindPeriod();
  ASSERT_TRUE(WaitIdle());
  EXPECT_FALSE(search_->HasSolution());
  EXPECT_EQ(search_->GetPeriod(), 0.0);
  EXPECT_TRUE(search_->GetModelCurve()->empty());
  EXPECT_EQ(lightcurve_->GetPlotType(), 0);
  EXPECT_EQ(view_.button, "Find Period");
}

TEST_F(PeriodSearchDlgTest, NoLightCurveOrAnEmptyOneStartsNothingSilently) {
  OpenSearch();
  search_->OnFindPeriod();  // an empty curve
  EXPECT_EQ(search_->GetState(), CPeriodSearchDlg::State::kIdle);
  host_.lightcurve = nullptr;
  search_->OnFindPeriod();
  EXPECT_EQ(search_->GetState(), CPeriodSearchDlg::State::kIdle);
  EXPECT_EQ(view_.button, "Find Period");
  EXPECT_EQ(alerts_.Count(), 0u);
  EXPECT_FALSE(std::filesystem::exists(appData_.File(kPeriodSearchSettingsFile))) << "saved only when a search starts";
}

TEST_F(PeriodSearchDlgTest, UnitChangeConvertsTheRangeAndTheLightCurveFollows) {
  // A settings file or a caller with a unit that has no conversion keeps the range.
  SETTINGS_PERIOD_SEARCH stored;
  stored.timeUnit = 9;
  ASSERT_TRUE(SavePeriodSearchSettings(appData_.File(kPeriodSearchSettingsFile), stored));
  OpenSearch();
  EXPECT_EQ(search_->GetTimeUnit(), 2);
  for (int unit : {-1, 6}) {
    search_->SelectTimeUnit(unit);
    search_->OnTimeUnit(unit);
    EXPECT_EQ(search_->GetTimeUnit(), 2) << unit;
    EXPECT_EQ(view_.unitIndex, 2) << unit;
  }
  EXPECT_EQ(view_.fields[PeriodSearchField::kStart], "0.500");
  EXPECT_EQ(view_.fields[PeriodSearchField::kStop], "12.000");
  search_->SelectTimeUnit(3);
  EXPECT_EQ(view_.unitIndex, 3);
  EXPECT_EQ(view_.fields[PeriodSearchField::kStart], "0.021");
  EXPECT_EQ(view_.fields[PeriodSearchField::kStop], "0.500");
  EXPECT_DOUBLE_EQ(double{search_->GetSettings().start}, 0.5 / 24) << "the full value is kept";
  EXPECT_EQ(search_->GetTimeUnit(), 3);
  EXPECT_EQ(lightcurve_->GetTimeUnit(), 3);
  EXPECT_EQ(view_.fields[PeriodSearchField::kPeriod], "0.000000") << "no period yet: the field is left";
}

TEST_F(PeriodSearchDlgTest, SearchParamsCutLongTextsAndLoadBackIntoFieldsAndMembers) {
  OpenSearch();
  const std::string longText(70, '7');
  Type(PeriodSearchField::kStart, longText);
  Type(PeriodSearchField::kStop, "9.5");
  Type(PeriodSearchField::kSteps, "1234");
  search_->OnPopUpFitOrder(5);
  PERIOD_SEARCH_PARAMS params;
  std::memset(&params, 0xAB, sizeof params);
  search_->GetSearchParams(&params);
  EXPECT_EQ(std::string(params.start), longText.substr(0, 63));
  EXPECT_STREQ(params.stop, "9.5");
  EXPECT_STREQ(params.minAmplitude, "0.050");
  EXPECT_STREQ(params.maxAmplitude, "3.000");
  EXPECT_EQ(params.valid, 1);
  EXPECT_EQ(params.ampThreshold, 0);
  EXPECT_EQ(params.steps, 1234);
  EXPECT_EQ(params.fitOrder, 6);

  search_->SetSearchParams("1.5", "3.25", 500, 3, true, "0.1", "2");
  EXPECT_EQ(view_.fields[PeriodSearchField::kStart], "1.5");
  EXPECT_EQ(view_.fields[PeriodSearchField::kStop], "3.25");
  EXPECT_EQ(view_.fields[PeriodSearchField::kSteps], "500");
  EXPECT_EQ(view_.fields[PeriodSearchField::kMinAmp], "0.1");
  EXPECT_EQ(view_.fields[PeriodSearchField::kMaxAmp], "2");
  EXPECT_EQ(view_.fields[PeriodSearchField::kStepSize], "0.003500");
  EXPECT_EQ(view_.orderIndex, 2);
  EXPECT_TRUE(view_.threshold);
  EXPECT_TRUE(view_.limitsEnabled);
  // The packed record's fields by value: a reference to one may be misaligned.
  const SETTINGS_PERIOD_SEARCH& s = search_->GetSettings();
  EXPECT_EQ(double{s.start}, 1.5);
  EXPECT_EQ(double{s.stop}, 3.25);
  EXPECT_EQ(int{s.steps}, 500);
  EXPECT_EQ(int{s.fitOrder}, 3);
  EXPECT_EQ(int{s.ampThreshold}, 1);
  EXPECT_EQ(double{s.minAmplitude}, 0.1);
  EXPECT_EQ(double{s.maxAmplitude}, 2.0);
}

TEST_F(PeriodSearchDlgTest, TypedNudgedAndShiftedPeriodsFitTheCurveAtItsEarliestPoint) {
  OpenSearch();
  host_.lightcurve = nullptr;
  Type(PeriodSearchField::kPeriod, "3.6");
  search_->NudgePeriod(0.5);
  EXPECT_FALSE(search_->HasSolution()) << "ignored without the light-curve window";
  EXPECT_EQ(search_->GetPeriod(), 0.0);

  host_.lightcurve = lightcurve_.get();
  PlotCurve();
  search_->OnPopUpFitOrder(1);
  Type(PeriodSearchField::kPeriod, "0");
  EXPECT_FALSE(search_->HasSolution());
  EXPECT_EQ(lightcurve_->GetPlotType(), 0) << "no period: the raw plot stays";

  Type(PeriodSearchField::kPeriod, "3.6");
  ASSERT_TRUE(search_->HasSolution());
  EXPECT_EQ(view_.fields[PeriodSearchField::kPeriod], "3.6") << "the typed text is not rewritten";
  EXPECT_DOUBLE_EQ(search_->GetPeriod(), kTruePeriod);
  EXPECT_LT(search_->GetRmse(), 1e-6);
  EXPECT_EQ(lightcurve_->GetPlotType(), 1);
  // The model curve over one cycle counts its phase from the curve's earliest point, as the plot does.
  const double t0 = 2459000.5;
  const LcPointList& model = *search_->GetModelCurve();
  ASSERT_EQ(model.size(), 1000u);
  for (size_t j = 0; j < model.size(); j += 50) {
    EXPECT_NEAR(model[j].time, j / 1000.0, 1e-12);
    EXPECT_NEAR(model[j].magnitude, CurveMagnitude(t0 + j / 1000.0 * kTruePeriod), 1e-6) << j;
  }
  // 0.2 sin x + 0.1 cos 2x runs from -0.3 (sin x = -1) to 0.15 (sin x = 0.5).
  EXPECT_NEAR(search_->GetAmplitude(), 0.45, 1e-5);
  EXPECT_EQ(search_->FormatAmplitudeText(), "Amp: 0.450");
  for (const LC_POINT& p : *lightcurve_->GetPoints()) EXPECT_NEAR(p.aux, CurveMagnitude(p.time), 1e-6);

  search_->NudgePeriod(0.5);
  EXPECT_DOUBLE_EQ(search_->GetPeriod(), 4.1 / 24);
  EXPECT_EQ(view_.fields[PeriodSearchField::kPeriod], "4.100000");
  EXPECT_GT(search_->GetRmse(), 0.01) << "a wrong period leaves residuals";
  search_->NudgePeriod(-0.5);
  EXPECT_NEAR(search_->GetPeriod(), kTruePeriod, 1e-12);

  search_->OnPhaseSlider(125);
  EXPECT_EQ(search_->GetPhaseShift(), 0.5);
  EXPECT_EQ(view_.shiftTitle, "Shift Phase (0.50)");
  EXPECT_NEAR(search_->GetPhaseShiftTime(), 0.5 * kTruePeriod, 1e-12);
  search_->OnPhaseSlider(250);
  EXPECT_EQ(search_->GetPhaseShiftTime(), 0.0) << "a whole cycle is no shift";
}

}  // namespace

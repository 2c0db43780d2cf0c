// The satellite plot control's and the orbit heat map's logic over recording views: start-time
// checks, UTC and offset, stepping, the controls' state, the offset label, plot types, follow the
// clock, and the heat map's slot, count range and saving.
#include "satellites/plot_sat_control_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <string>
#include <vector>

#include "core/time_utils.h"
#include "platform/main_thread.h"
#include "satellites/fake_plot_sat_viewer.h"
#include "satellites/plot_sat_heatmap_dlg.h"
#include "support/recording_message_box.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace plot_sat_control_dlg_test {

constexpr const char* kInvalidText = "Error: Invalid start date.\r\nMust be in YYYY-MM-DD HH:MM:SS";

// The fixture runs the real viewer, control and heat map logic against recording views. They find
// each other through host_, so setting one of its pointers to null stands for a closed window.
// Members are built in the order declared and destroyed in reverse: the settings folder and the
// views must come before the three logic objects that hold pointers to them.
class PlotSatControlDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.viewer = &viewer_;
    host_.control = &control_;
    host_.heatmap = &heatmap_;
    viewerView_.plot->SetHost(&viewer_);
    control_.SetClock([this] { return now_; });
    viewer_.SetClock([this] { return now_; });
    // Initialize comes after SetClock because a new record takes its start text from the clock.
    control_.Initialize();
  }
  // The reference time the viewer's queries take from the control, or -1 when refused.
  double Reference(const std::string& start) {
    // The text goes into the view's field, not into the settings, because each query reads the
    // field afresh. The value -1 marks a refusal, so no accepted case may stand for the second
    // before 1970.
    view_.start = start;
    double t = -1;
    return viewer_.GetReferenceTime(&t) ? t : -1;
  }
  SETTINGS_PLOT_SAT_CONTROL Stored() const {
    SETTINGS_PLOT_SAT_CONTROL stored;
    LoadPlotSatControlSettings(&stored, 0);
    return stored;
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  // The extra half second shows where the code drops fractions: Now mode must return 02:03:04
  // exactly.
  double now_ = static_cast<double>(MakeUnixTime(2021, 6, 1, 2, 3, 4)) + 0.5;
  testsupport::FakePlotSatViewerHost host_;
  testsupport::FakePlotSatView viewerView_;
  testsupport::FakePlotSatControlView view_;
  testsupport::FakePlotSatHeatmapView heatmapView_;
  CPlotSatDlg viewer_{&viewerView_, &host_};
  CPlotSatControlDlg control_{&view_, &host_};
  CPlotSatHeatmapDlg heatmap_{&heatmapView_, &host_};
};

TEST_F(PlotSatControlDlgTest, StartTimeChecks) {
  EXPECT_EQ(view_.start, "2021-06-01 02:03:04") << "a new record starts at now";
  EXPECT_EQ(view_.titles, PlotSatTypeTitles());
  EXPECT_EQ(view_.typeIndex, 0);
  const struct {
    const char* text;
    const char* alert;  // null: accepted
    int64_t reference;
  } cases[] = {
      {"1599-12-31 23:59:59", kInvalidText, 0},
      {"3001-01-01 00:00:00", kInvalidText, 0},
      {"1600-01-01 00:00:00", nullptr, MakeUnixTime(1600, 1, 1, 0, 0, 0)},
      {"3000-12-31 23:59:59", nullptr, MakeUnixTime(3000, 12, 31, 23, 59, 59)},
      {"2021-02-30 12:00:00", nullptr, MakeUnixTime(2021, 3, 2, 12, 0, 0)},  // rolls over into March
      {"2021/02/03 12:00:00", kInvalidText, 0},
      {"2021-02-03 12:00", kInvalidText, 0},
      {"2021-02-03 1a:00:00", nullptr, MakeUnixTime(2021, 2, 3, 1, 0, 0)},  // fields are leading numbers
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The count is taken before the call so that a refusal must add exactly one alert and an
    // accepted text none.
    const size_t alerts = alerts_.Count();
    const double reference = Reference(c.text);
    if (c.alert) {
      EXPECT_EQ(reference, -1);
      ASSERT_EQ(alerts_.Count(), alerts + 1);
      EXPECT_EQ(alerts_.LastAlert(), c.alert);
    } else {
      EXPECT_EQ(reference, static_cast<double>(c.reference));
      EXPECT_EQ(alerts_.Count(), alerts);
      // The text is stored as typed, not normalised: 2021-02-30 stays in the settings although it
      // counts as 2 March.
      EXPECT_EQ(std::string(Stored().startText), c.text) << "reading the parameters saves";
    }
  }
  // The Now mode uses the current time but still checks the text.
  control_.SetNowMode(true);
  EXPECT_EQ(Reference("2021-02-03 12:00:00"), std::floor(now_));
  EXPECT_EQ(Reference("1599-12-31 23:59:59"), -1);
}

TEST_F(PlotSatControlDlgTest, LocalTimeAtAnOffsetAndStepping) {
  control_.ToggleUTC();
  EXPECT_EQ(Stored().utc, 0) << "saved at once";
  view_.offset = "2";
  // Local time minus the offset gives UTC: 12:00 at +2 hours is 10:00.
  EXPECT_EQ(Reference("2021-06-01 12:00:00"), static_cast<double>(MakeUnixTime(2021, 6, 1, 10, 0, 0)));
  PlotSatTimeParams params;
  ASSERT_TRUE(control_.GetTimeParams(&params));
  EXPECT_EQ(params.referenceText, "2021-06-01 10:00:00");
  EXPECT_EQ(Stored().utcOffset, 2);

  // A true first argument sets the field to now and the step is 0; with false the second argument
  // is a number of seconds added to the field's own time.
  control_.StepStartTime(true, 0);
  EXPECT_EQ(view_.start, "2021-06-01 04:03:04") << "now in local time";
  control_.StepStartTime(false, -86400);
  EXPECT_EQ(view_.start, "2021-05-31 04:03:04");
  control_.StepStartTime(false, 3600);
  EXPECT_EQ(view_.start, "2021-05-31 05:03:04");
  EXPECT_EQ(std::string(control_.Settings().startText), "2021-06-01 12:00:00") << "the field only";
  view_.start = "garbage";
  control_.StepStartTime(false, 3600);
  // Unreadable text counts as the start of 1970, and the step of 3600 s is added to that. The 2
  // hour offset plays no part when the field is stepped.
  EXPECT_EQ(view_.start, "1970-01-01 01:00:00");
  control_.ToggleUTC();
  control_.StepStartTime(true, 0);
  EXPECT_EQ(view_.start, "2021-06-01 02:03:04");
}

TEST_F(PlotSatControlDlgTest, ControlStateFollowsTheFlags) {
  EXPECT_TRUE(view_.state.utc);
  EXPECT_TRUE(view_.state.utcEnabled);
  EXPECT_FALSE(view_.state.offsetEnabled) << "UTC on";
  EXPECT_TRUE(view_.state.startEnabled);
  // Animation modes have their own numbering; this 103 is unrelated to plot type 103.
  EXPECT_EQ(view_.state.animationMode, 103);
  EXPECT_TRUE(view_.state.speedsEnabled);
  control_.ToggleUTC();
  EXPECT_TRUE(view_.state.offsetEnabled);
  control_.SetNowMode(true);
  EXPECT_TRUE(view_.state.now);
  EXPECT_FALSE(view_.state.utcEnabled);
  // The offset field needs both UTC off and Now off, so Now mode disables it again here.
  EXPECT_FALSE(view_.state.offsetEnabled);
  EXPECT_FALSE(view_.state.startEnabled);
  control_.SetOrbitLength(720);
  EXPECT_EQ(view_.state.orbitLength, 720);
  EXPECT_EQ(Stored().orbitLength, 0) << "an orbit length alone is not saved";
  control_.ToggleAnimateNow();
  EXPECT_TRUE(view_.state.animateNow);
  EXPECT_FALSE(view_.state.speedsEnabled);
  EXPECT_EQ(Stored().animateNow, 1);
  EXPECT_EQ(Stored().orbitLength, 720) << "saved with the next save";
  // The viewer passes the shown time on to the control through the host, and that ends following
  // the clock.
  viewer_.ShowTime(1.6e9);
  EXPECT_FALSE(control_.IsAnimateNow()) << "showing a time stops following the clock";
  EXPECT_TRUE(view_.state.speedsEnabled);
}

TEST_F(PlotSatControlDlgTest, TimeOffsetLabels) {
  // The unit depends on the magnitude and changes only above 60 and above 3600 seconds, so exactly
  // 3600 is still 60 minutes while 3600.5 is 1.00 hours. Zero takes a plus sign.
  const std::pair<double, const char*> cases[] = {
      {-3600, "-60.00 minutes"}, {3600, "+60.00 minutes"}, {0, "+0.00 seconds"},  {3600.5, "+1.00 hours"},
      {-60, "-60.00 seconds"},   {61, "+1.02 minutes"},    {-7200, "-2.00 hours"}, {-0.25, "-0.25 seconds"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(PlotSatTimeOffsetText(x), text) << x;
  // The plot begins one hour before the reference, so the offset is fraction * span - 3600. Slider
  // 0 gives -3600 s, slider 1000 gives 82860 s or 23.02 hours, and the middle gives 39630 s or
  // 11.01 hours.
  control_.SetSpan(86460);
  view_.slider = 0;
  control_.OnSliderMoved();
  EXPECT_EQ(view_.offsetLabel, "-60.00 minutes");
  view_.slider = 1000;
  control_.OnSliderMoved();
  EXPECT_EQ(view_.offsetLabel, "+23.02 hours");
  control_.SetSliderFraction(0.5);
  EXPECT_EQ(view_.slider, 500);
  EXPECT_EQ(view_.offsetLabel, "+11.01 hours");
}

TEST_F(PlotSatControlDlgTest, PlotTypesAndTheMenu) {
  control_.SelectPlotType(103);
  EXPECT_EQ(view_.typeIndex, 3);
  EXPECT_EQ(control_.GetPlotType(), 103);
  // The plot type also sets the plot's tilt: 180 for 103 and 90 for 104.
  EXPECT_EQ(viewerView_.plot->Tilt(), 180);
  control_.SetPlotType(104);
  EXPECT_EQ(viewerView_.plot->Tilt(), 90);
  EXPECT_EQ(Stored().plotType, 104);
  EXPECT_EQ(viewer_.GetPlotKind(), 104);
  host_.viewer = nullptr;
  control_.SetPlotType(101);
  EXPECT_EQ(control_.GetPlotType(), 104) << "not stored without the viewer";
  control_.ShowTLEPropagator();
  control_.ShowSatelliteLookup();
  control_.ShowOrbitHeatmap();
  // Opening these windows goes through the host alone, so it works without the viewer.
  EXPECT_EQ(host_.shown, std::vector<std::string>({"WndTLEPropagator", "WndPlotSatLookup", "WndPlotSatHeatmap"}));
}

TEST_F(PlotSatControlDlgTest, HeatmapSlotRangeAndSaving) {
  // Four little-endian 32-bit values: the leading 0x1FFFF, then slot 2, minimum 4 and maximum 30.
  // The file must exist before Initialize reads it.
  std::vector<uint8_t> bytes = {0xFF, 0xFF, 0x01, 0x00, 2, 0, 0, 0, 4, 0, 0, 0, 30, 0, 0, 0};
  testsupport::WriteBytes(appData_.File("settings_plot_sat_heatmap.dat"), bytes);
  heatmap_.Initialize();
  EXPECT_EQ(heatmapView_.titles, std::vector<std::string>({"Slot 1", "Slot 2", "Slot 3", "Slot 4", "Slot 5"}));
  EXPECT_EQ(heatmapView_.slot, 2);
  EXPECT_EQ(heatmapView_.minSlider, 4);
  EXPECT_EQ(heatmapView_.maxSlider, 30);
  int lo = 0, hi = 0;
  viewer_.GetHeatmapCountRange(&lo, &hi);
  EXPECT_EQ(lo, 4);
  EXPECT_EQ(hi, 30);

  // Slider moves are not saved by the logic; a reset is, at once.
  heatmapView_.minSlider = 7.9;
  heatmapView_.maxSlider = 3;
  heatmap_.OnCountSlidersChanged();
  heatmap_.GetCountRange(&lo, &hi);
  // The slider's fraction is cut off, not rounded: 7.9 becomes 7.
  EXPECT_EQ(lo, 7);
  EXPECT_EQ(hi, 3) << "minimum above maximum is handed on as it is";
  SETTINGS_PLOT_SAT_HEATMAP stored;
  LoadPlotSatHeatmapSettings(&stored);
  EXPECT_EQ(stored.minCount, 4);
  heatmap_.ResetMinCount();
  heatmap_.ResetMaxCount();
  EXPECT_EQ(heatmapView_.minSlider, 1);
  EXPECT_EQ(heatmapView_.maxSlider, 10);
  LoadPlotSatHeatmapSettings(&stored);
  EXPECT_EQ(stored.minCount, 1);
  EXPECT_EQ(stored.maxCount, 10);

  // The viewer draws with 1 to 10 while the window is closed.
  host_.heatmap = nullptr;
  viewer_.GetHeatmapCountRange(&lo, &hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 10);

  // Generate asks the viewer for the stored slot + 1, and is refused while a query runs.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<int> slots;
  // The runner blocks until released, so the first query is certain to be still running when the
  // second request comes.
  host_.runner = [&](ARTSAT_QUERY& query) {
    slots.push_back(query.filterSlot);
    released.wait();
    return false;
  };
  // The heat map query takes its reference time from this field, so the text must be valid for it
  // to start.
  view_.start = "2021-06-01 00:00:00";
  heatmap_.GenerateHeatmap();
  EXPECT_TRUE(viewer_.IsQueryInProgress());
  heatmap_.GenerateHeatmap();
  EXPECT_EQ(alerts_.LastAlert(), "Error: ArtSat query in progress -- please wait.");
  release.set_value();
  // The end of a query reaches the viewer through the main loop, so the loop has to run before the
  // flag can clear.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !viewer_.IsQueryInProgress(); }, 30));
  // Slot index 2 became filter slot 3, and the single entry shows that the refused request never
  // reached the runner.
  EXPECT_EQ(slots, std::vector<int>({3}));
  heatmapView_.slot = 0;
  heatmap_.OnFilterSlotChanged();
  LoadPlotSatHeatmapSettings(&stored);
  // Unlike a slider move, a change of slot is saved at once.
  EXPECT_EQ(stored.slot, 0);
  host_.viewer = nullptr;
  heatmap_.GenerateHeatmap();
  EXPECT_EQ(slots.size(), 1u) << "nothing without the viewer";
}

}  // namespace plot_sat_control_dlg_test

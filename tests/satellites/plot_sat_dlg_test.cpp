// The satellite viewer's logic over recording views and a stand-in program: its queries (grids,
// refusals, the hand-over of hand-made results, kind 102 propagated against python3-sgp4 and ERFA,
// kind 103 through the loopback computation service, kind 104 to the list), a viewer closed while
// its query runs, the world map download from a loopback HTTPS server, options, zoom and the
// animation clock.
#include "satellites/plot_sat_dlg.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "core/message_codes.h"
#include "core/time_utils.h"
#include "platform/main_thread.h"
#include "satellites/artsat_paths.h"
#include "satellites/fake_plot_sat_viewer.h"
#include "satellites/plot_sat_time_grid.h"
#include "support/artsat_query_harness.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "support/tiff_file.h"

namespace plot_sat_dlg_test {

// Orbital elements of the ISS. Their epoch, day 312.93274306 of 2020, is 7 November at about 22:23
// UTC, less than two hours before kStart, so propagation around kStart stays close to the epoch.
const std::string kIss1 = "1 25544U 98067A   20312.93274306  .00001101  00000-0  27781-4 0  9994";
const std::string kIss2 = "2 25544  51.6471 357.1945 0001957  93.0945 269.7966 15.49392855254302";
const double kStart = 1604793600.0;  // 2020-11-08 00:00:00 UTC

// Runs the main loop until the condition holds or the time is up, and tells whether it held.
// Queries compute off the main thread and deliver through this loop, so a test that merely slept
// would never see a result.
bool Pump(const std::function<bool()>& done, double seconds = 30) {
  return platform::DefaultPlainLoop().RunUntil(done, seconds);
}

// One hand-made satellite over the query's points; revolutions turn 1 at index `turn`.
ARTSAT_POS HandMadeSatellite(const char* name, const ARTSAT_QUERY& query, size_t turn) {
  ARTSAT_POS entry;
  std::strncpy(entry.name, name, sizeof entry.name - 1);
  for (size_t i = 0; i < query.timePoints.size(); ++i) {
    ARTSAT_VIEW_POINT p{};
    // The byte turns 1 at this index and stays 1. A turn beyond the last point, such as 100000,
    // gives a track that never completes a revolution.
    p.revolutions = i >= turn ? 1 : 0;
    // Points lie on a circle of radius 7000, 0.01 radian apart. Entry i belongs to timePoints[i],
    // so the two lists must have the same length.
    p.x = 7000.0f * static_cast<float>(std::cos(i * 0.01));
    p.y = 7000.0f * static_cast<float>(std::sin(i * 0.01));
    p.z = 100;
    entry.viewPoints.push_back(p);
  }
  return entry;
}

// The fixture joins the real viewer and plot control through the fake host, with recording views
// on the outside. The harness comes first so that settings and map files land in its folder, and
// the views precede the logic that points to them. No heat map window is attached, so the viewer
// uses its count range of 1 to 10. A test sets host_.runner to replace the computation, or leaves
// it unset to propagate locally.
class PlotSatDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.viewer = &dlg_;
    host_.control = &control_;
    host_.profile.latitude = 51.48;
    host_.profile.height_in_meters = 100;
    view_.plot->SetHost(&dlg_);
    view_.plot->InitMapExtent(true);
    dlg_.SetClock([this] { return now_; });
    control_.SetClock([this] { return now_; });
    control_.Initialize();
    // Set after Initialize, which writes the clock's time into this field for a new record.
    controlView_.start = "2020-11-08 00:00:00";
  }
  // Waits for a running query to finish before the members go, so that its runner and its delivery
  // do not meet a half-destroyed fixture.
  void TearDown() override { EXPECT_TRUE(Pump([&] { return !dlg_.IsQueryInProgress(); })); }
  // A kind-102 query of the control's present settings, without its computation.
  ARTSAT_QUERY Grid(int orbitLength) {
    // The length goes to the control as well as into the grid, so that plotting stops the track by
    // the same length the time points were made for.
    control_.SetOrbitLength(orbitLength);
    ARTSAT_QUERY query;
    query.kind = kArtSatViewer;
    FillTLETimePoints(&query, kStart, orbitLength, 1);
    return query;
  }
  // The pointers belong to the plot and hold only until the next results replace its satellites;
  // fetch them again after each plotting.
  std::vector<const PLOT_SAT_POINT*> Points(size_t satellite) const {
    std::vector<const PLOT_SAT_POINT*> points;
    for (const auto& p : view_.plot->Satellites().at(satellite)->points) points.push_back(p.get());
    return points;
  }
  // Gives the sun's position a fresh plot computes for t. Comparing it with the viewer's plot
  // shows which time that plot was set to.
  double SunLongitudeAt(double t) {
    CViewPlotSat other;
    other.SetTime(t);
    return other.SubSolarLongitude();
  }

  testsupport::ArtSatQueryHarness harness_;  // application-data folder and computation service
  testsupport::RecordingMessageBox alerts_;
  // The quarter second lets a test see that a query at now uses the whole second.
  double now_ = kStart + 0.25;
  testsupport::FakePlotSatViewerHost host_;
  testsupport::FakePlotSatView view_;
  testsupport::FakePlotSatControlView controlView_;
  CPlotSatControlDlg control_{&controlView_, &host_};
  CPlotSatDlg dlg_{&view_, &host_};
};

TEST_F(PlotSatDlgTest, QueriesStartWithTheirGridsAndRefuseASecond) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<ARTSAT_QUERY> seen;
  // The runner appends from the query's thread while the test thread owns the vector, hence the
  // lock.
  std::mutex seenMutex;
  host_.runner = [&](ARTSAT_QUERY& query) {
    {
      std::lock_guard<std::mutex> lock(seenMutex);
      seen.push_back(query);
    }
    released.wait();
    return false;
  };
  dlg_.StartHeatmapQuery(2);
  EXPECT_TRUE(dlg_.IsQueryInProgress());
  EXPECT_TRUE(dlg_.IsBusy());
  EXPECT_EQ(dlg_.GetStatusText(), "Refreshing plot...");
  // Each of the three kinds is refused while the first query is blocked. The propagation alert has
  // no final full stop and the other two have one, so the texts are compared in full.
  dlg_.StartTLEQuery();
  EXPECT_EQ(alerts_.LastAlert(), "Error: ArtSat query in progress -- please wait");
  dlg_.StartHeatmapQuery(0);
  EXPECT_EQ(alerts_.LastAlert(), "Error: ArtSat query in progress -- please wait.");
  dlg_.StartLookupQuery(1, false);
  EXPECT_EQ(alerts_.LastAlert(), "Error: ArtSat query in progress -- please wait.");
  EXPECT_EQ(alerts_.Count(), 3u);
  // Once set, the shared future stays ready, so the later queries in this test pass the wait at
  // once.
  release.set_value();
  // The running flag and the busy text are cleared separately, so both are awaited.
  ASSERT_TRUE(Pump([&] { return !dlg_.IsQueryInProgress() && !dlg_.IsBusy(); }));
  EXPECT_EQ(dlg_.GetStatusText(), "");

  // The lookup at the control's start time, then at now; slot 1 is filter slot 2.
  dlg_.StartLookupQuery(1, false);
  ASSERT_TRUE(Pump([&] { return !dlg_.IsQueryInProgress(); }));
  dlg_.StartLookupQuery(4, true);
  ASSERT_TRUE(Pump([&] { return !dlg_.IsQueryInProgress(); }));
  EXPECT_FALSE(dlg_.IsBusy()) << "a lookup shows no busy text";
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].kind, kArtSatHeatMap);
  EXPECT_EQ(seen[0].filterSlot, 3) << "slot index 2";
  EXPECT_EQ(seen[0].pointCount, 600);
  EXPECT_EQ(seen[0].heatMap.size(), kHeatMapCells);
  EXPECT_EQ(seen[0].timePoints.front(), kStart);
  // Both ends of the day belong to the grid: the first of the 600 points is the start time and the
  // last lies exactly 86400 s later.
  EXPECT_EQ(seen[0].timePoints.back(), kStart + 86400);
  EXPECT_EQ(seen[1].kind, kArtSatLookup);
  EXPECT_EQ(seen[1].filterSlot, 2);
  EXPECT_EQ(seen[1].timePoints, std::vector<double>({kStart}));
  EXPECT_EQ(seen[2].filterSlot, 5);
  EXPECT_EQ(seen[2].timePoints, std::vector<double>({std::floor(now_)}));

  // A refused start time: no heat-map query, and the lookup runs at now.
  controlView_.start = "1599-01-01 00:00:00";
  // The start time is checked before anything runs, so a refusal leaves no query in progress. A
  // lookup needs just one moment and falls back to the clock.
  dlg_.StartHeatmapQuery(0);
  EXPECT_FALSE(dlg_.IsQueryInProgress());
  EXPECT_EQ(alerts_.LastAlert(), "Error: Invalid start date.\r\nMust be in YYYY-MM-DD HH:MM:SS");
  dlg_.StartLookupQuery(0, false);
  ASSERT_TRUE(Pump([&] { return !dlg_.IsQueryInProgress(); }));
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3].timePoints, std::vector<double>({std::floor(now_)}));

  // Without the plot control kinds 102 and 103 do not start.
  host_.control = nullptr;
  dlg_.StartTLEQuery();
  dlg_.StartHeatmapQuery(0);
  EXPECT_FALSE(dlg_.IsQueryInProgress());
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(PlotSatDlgTest, StepIndexOutsideTheTableGivesOneMinuteSteps) {
  // A settings record built by hand, since the control's own calls would not store such an index.
  // The four-byte value 0x20002 goes in front of the 720 bytes, and the 7 at offset 144 is read
  // back as the step index.
  std::vector<uint8_t> record(720, 0);
  const std::string text = "2020-11-08 00:00:00";
  std::copy(text.begin(), text.end(), record.begin());
  record[128] = 1;
  testsupport::PutBytesAt<int32_t>(record, 140, 100);
  testsupport::PutBytesAt<int32_t>(record, 144, 7);
  testsupport::PutBytesAt<int32_t>(record, 700, 103);
  std::vector<uint8_t> bytes(4);
  testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x20002);
  bytes.insert(bytes.end(), record.begin(), record.end());
  testsupport::WriteBytes(harness_.appData.File("settings_plot_sat_control.dat"), bytes);
  // SetUp has already initialised the control without this file; the second call makes it read the
  // record.
  control_.Initialize();
  EXPECT_EQ(control_.Settings().stepIndex, 7);
  PlotSatTimeParams params;
  ASSERT_TRUE(control_.GetTimeParams(&params));
  // The index is kept as stored, and one outside the table yields 0 minutes instead of an error.
  EXPECT_EQ(params.stepMinutes, 0);
  ARTSAT_QUERY query;
  FillTLETimePoints(&query, kStart, params.orbitLength, params.stepMinutes);
  ASSERT_EQ(query.timePoints.size(), 1502u);
  // FillTLETimePoints takes a step of 0 as one minute, so the times still advance.
  EXPECT_EQ(query.timePoints[1] - query.timePoints[0], 60);
}

TEST_F(PlotSatDlgTest, HandMadeResultsAreDrawnToTheirOrbitLength) {
  const struct {
    const char* name;
    int orbitLength;
    size_t turn;
    size_t drawn;
    // The expected counts follow from a grid that starts 60 minutes before the reference, which is
    // therefore index 60. With a length of 90 the last point drawn is index 150, so 151 points.
    // With length 0 a turn at index 100 leaves indices 0 to 99, so 100 points, and the turn itself
    // lies 40 minutes after the reference.
    double span;
  } cases[] = {
      // 90 minutes: the point 90 minutes after the reference is drawn, the next stops the track.
      {"ninety", 90, 100000, 151, 91 * 60},
      // 0: up to the last point before the revolutions byte turns 1.
      {"one revolution", 0, 100, 100, 40 * 60},
      {"one revolution, the turn before the reference", 0, 30, 30, kStart - 1800 + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ARTSAT_QUERY query = Grid(c.orbitLength);
    query.results.push_back(HandMadeSatellite("ISS (ZARYA)\r\n", query, c.turn));
    dlg_.PlotQueryResults(query);
    // Still one satellite on every pass: new results replace the earlier ones.
    ASSERT_EQ(view_.plot->Satellites().size(), 1u);
    // The line end that came with the name is trimmed.
    EXPECT_STREQ(view_.plot->Satellites()[0]->name, "ISS (ZARYA)");
    const std::vector<const PLOT_SAT_POINT*> points = Points(0);
    ASSERT_EQ(points.size(), c.drawn);
    EXPECT_EQ(points.front()->time, kStart - 3600);
    EXPECT_EQ(points.back()->time, kStart - 3600 + 60.0 * (c.drawn - 1));
    EXPECT_EQ(control_.Span(), c.span);
    if (c.drawn > 60) EXPECT_TRUE(points[60]->current);
    // The plot is set to the reference time if the track reaches index 60, otherwise to the first
    // point's time.
    EXPECT_EQ(view_.plot->SubSolarLongitude(), SunLongitudeAt(c.drawn > 60 ? kStart : kStart - 3600));
  }
  // The sub-satellite point of a drawn point is the position turned by the sidereal time.
  const PLOT_SAT_POINT* p = Points(0)[10];
  double jd = 0;
  UnixTimeToJD(&jd, p->time);
  // Longitude is the angle of the position in the equatorial plane minus Greenwich sidereal time,
  // folded into -180 to 180 degrees.
  const double lon = std::remainder((std::atan2(p->y, p->x) - eraGmst82(jd, 0)) * 180 / M_PI, 360.0);
  // The difference is folded too, as 179.99 and -179.99 are only 0.02 degrees apart.
  EXPECT_NEAR(std::remainder(p->longitude - lon, 360.0), 0, 1e-6);

  // No entries: span -1 and the plot at the first time point.
  ARTSAT_QUERY empty = Grid(0);
  dlg_.PlotQueryResults(empty);
  EXPECT_TRUE(view_.plot->Satellites().empty());
  EXPECT_EQ(control_.Span(), -1);
  EXPECT_EQ(view_.plot->SubSolarLongitude(), SunLongitudeAt(kStart - 3600));
}

TEST_F(PlotSatDlgTest, ComparisonWindowClosesUnlessTwoSatellitesArePlotted) {
  ARTSAT_QUERY query = Grid(90);
  query.results.push_back(HandMadeSatellite("A", query, 100000));
  query.results.push_back(HandMadeSatellite("B", query, 100000));
  dlg_.PlotQueryResults(query);
  EXPECT_EQ(view_.plot->Satellites().size(), 2u);
  EXPECT_EQ(host_.comparisonCloses, 0);
  // Plotting leaves the query's results in place, so A and B are still there and C makes three.
  query.results.push_back(HandMadeSatellite("C", query, 100000));
  dlg_.PlotQueryResults(query);
  EXPECT_EQ(view_.plot->Satellites().size(), 3u);
  // The window compares exactly two satellites. The plot with two left it open and the plot with
  // three asks for it to close.
  EXPECT_EQ(host_.comparisonCloses, 1);
}

TEST_F(PlotSatDlgTest, IssPropagatedLocallyMatchesSgp4AndErfa) {
  // With no runner set, the query reads this element file and propagates it in the program itself.
  // The file must be written before the query starts.
  testsupport::WriteBinaryFile(GetTLEPropagatorFilePath(), "ISS (ZARYA)\r\n" + kIss1 + "\r\n" + kIss2 + "\r\n");
  control_.SetOrbitLength(90);
  dlg_.StartTLEQuery();
  EXPECT_TRUE(dlg_.IsBusy());
  ASSERT_TRUE(Pump([&] { return !dlg_.IsQueryInProgress() && !dlg_.IsBusy(); }));
  ASSERT_EQ(view_.plot->Satellites().size(), 1u);
  EXPECT_STREQ(view_.plot->Satellites()[0]->name, "ISS (ZARYA)");
  const std::vector<const PLOT_SAT_POINT*> points = Points(0);
  // The same count as for the hand-made track: 60 minutes before the reference to 90 after it,
  // both ends included.
  ASSERT_EQ(points.size(), 151u);
  EXPECT_EQ(control_.Span(), 91 * 60);

  std::vector<std::string> args = {kIss1, kIss2};
  // The grid falls on whole seconds, so nothing is lost in the conversion to integers.
  for (const PLOT_SAT_POINT* p : points) args.push_back(std::to_string(static_cast<int64_t>(p->time)));
  const auto run = testsupport::RunPythonScript(testsupport::FixtureDir() / "satellites" / "sgp4_teme_states.py", args);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const std::vector<double> xyz = testsupport::NumbersOf(run.out);
  // The script prints x, y and z for each time in the order given, so three numbers belong to each
  // point.
  ASSERT_EQ(xyz.size(), 3 * points.size());
  double worst = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const double x = xyz[3 * i], y = xyz[3 * i + 1], z = xyz[3 * i + 2];
    double jd = 0;
    UnixTimeToJD(&jd, points[i]->time);
    // Latitude is the geocentric angle, taken straight from the position without a correction for
    // the Earth's flattening.
    const double lat = std::atan2(z, std::hypot(x, y)) * 180 / M_PI;
    const double lon = (std::atan2(y, x) - eraGmst82(jd, 0)) * 180 / M_PI;
    worst = std::max(worst, std::fabs(points[i]->latitude - lat));
    worst = std::max(worst, std::fabs(std::remainder(points[i]->longitude - lon, 360.0)));
  }
  // In degrees; 1e-4 is about 11 metres on the ground.
  EXPECT_LT(worst, 1e-4);
}

TEST_F(PlotSatDlgTest, ViewerClosedWhileItsQueryRuns) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // Atomic because the query's thread sets it while the test thread polls it.
  std::atomic<bool> computed{false};
  host_.runner = [&](ARTSAT_QUERY& query) {
    released.wait();
    query.heatMap.assign(kHeatMapCells, 1);
    computed = true;
    return true;
  };
  // This test closes its own viewer and view, as the fixture's pair has to last until TearDown.
  testsupport::FakePlotSatView view;
  auto dlg = std::make_unique<CPlotSatDlg>(&view, &host_);
  view.plot->SetHost(dlg.get());
  dlg->StartHeatmapQuery(0);
  ASSERT_TRUE(dlg->IsQueryInProgress());
  // The plot outlives the viewer here, so it must let go of its host first or it would keep a
  // pointer to a destroyed object.
  view.plot->SetHost(nullptr);
  // The viewer is destroyed while the runner is still blocked, so the result is bound to arrive
  // too late.
  dlg.reset();
  release.set_value();
  ASSERT_TRUE(Pump([&] { return computed.load(); }));
  // The delivery and the busy reset go to a viewer that no longer exists and are dropped.
  Pump([] { return false; }, 0.3);
  EXPECT_TRUE(view.plot->Satellites().empty());
}

TEST_F(PlotSatDlgTest, HeatmapFromTheComputationServiceColoursItsCells) {
  // Counts in two cells of the world map's first layer (layer 2); the other cells stay 0.
  const std::pair<int, int> cells[] = {{90, 180}, {89, 181}};
  // The answer is one four-byte value followed by a two-byte count for each heat map cell.
  std::string block(4 + 2 * kHeatMapCells, '\0');
  auto* bytes = reinterpret_cast<uint8_t*>(block.data());
  WriteLE<uint32_t>(bytes, 0x1FFFF);
  // Counts run by layer, then row, then column, with 360 columns a row: row 90, column 180 is
  // element 32580 of its layer. The counts 3 and 8 lie inside the range of 1 to 10, while the 0 of
  // the other cells lies below it and leaves the map as it was.
  WriteLE<int16_t>(bytes + 4 + 2 * (2 * kHeatMapLayerCells + 90 * 360 + 180), 3);
  WriteLE<int16_t>(bytes + 4 + 2 * (2 * kHeatMapLayerCells + 89 * 360 + 181), 8);
  harness_.service.SetResult(testsupport::ComputeResultFile(700, {block}));
  host_.runner = [&](ARTSAT_QUERY& query) { return harness_.Run(query); };

  // The heat map is drawn over the world map only: a grey one.
  RgbaBitmap map(4096, 2048);
  for (int y = 0; y < 2048; ++y)
    for (int x = 0; x < 4096; ++x) std::memcpy(map.Pixel(x, y), "\x80\x80\x80\xFF", 4);
  ASSERT_TRUE(view_.plot->SetWorldMapBitmap(std::move(map)));
  std::vector<uint8_t> before(800 * 600 * 4), after(800 * 600 * 4);
  // Taken before the query, so that any pixel that differs later was coloured by the heat map.
  view_.plot->RenderMapPixels(before.data(), 800, 600, PLOT_KIND_WORLD_MAP);
  ARTSAT_QUERY plotted = Grid(90);
  // A satellite is plotted first so that its removal by the heat map can be seen.
  plotted.results.push_back(HandMadeSatellite("A", plotted, 100000));
  dlg_.PlotQueryResults(plotted);
  dlg_.StartHeatmapQuery(0);
  ASSERT_TRUE(Pump([&] { return !dlg_.IsQueryInProgress() && !dlg_.IsBusy(); }));
  EXPECT_TRUE(harness_.Logged("ComputeArtSatPositions OK."));
  EXPECT_TRUE(view_.plot->Satellites().empty()) << "the plotted satellites are removed";
  view_.plot->RenderMapPixels(after.data(), 800, 600, PLOT_KIND_WORLD_MAP);

  std::set<std::pair<int, int>> coloured(std::begin(cells), std::end(cells));
  std::set<std::pair<int, int>> changedCells;
  size_t changed = 0, wrong = 0;
  for (int i = 0; i < 600; ++i)
    for (int j = 0; j < 800; ++j) {
      int X = 0, Y = 0;
      // Each view pixel is traced to its map pixel and then to its heat cell with the plot's own
      // functions.
      view_.plot->ViewToMap(j, i, &X, &Y);
      const std::pair<int, int> cell{view_.plot->HeatRow(Y), view_.plot->HeatColumn(PLOT_KIND_WORLD_MAP, X)};
      const size_t at = (static_cast<size_t>(i) * 800 + j) * 4;
      const bool differs = std::memcmp(&before[at], &after[at], 4) != 0;
      // Counts errors in both directions: a pixel changed outside the two cells and a pixel
      // unchanged inside them.
      if (differs != (coloured.count(cell) > 0)) ++wrong;
      if (differs) {
        ++changed;
        changedCells.insert(cell);
      }
    }
  EXPECT_EQ(wrong, 0u);
  // A cell is about 11 map pixels a side (4096 / 360), so two cells at 1x cover some 250 pixels.
  // The lower bound keeps the test from passing on a few stray ones.
  EXPECT_GT(changed, 100u);
  EXPECT_EQ(changedCells, coloured);
}

TEST_F(PlotSatDlgTest, LookupAnswerGoesToTheListAndLeavesThePlot) {
  // The service's answer: one satellite with its match record (element texts, then the designator).
  std::string block(12 + 68 + 376, '\0');
  // The block is 12 leading bytes, a 68-byte satellite entry and a 376-byte match record. It
  // starts zero-filled, and the copies below rely on that for the end of each text.
  auto* bytes = reinterpret_cast<uint8_t*>(block.data());
  WriteLE<uint32_t>(bytes, 0x1FFFF);
  WriteLE<int32_t>(bytes + 4, 1);
  WriteLE<int32_t>(bytes + 8, 1);
  std::memcpy(bytes + 12, "25544", 5);
  // The entry holds the catalogue number at its start and the name 32 bytes in.
  std::memcpy(bytes + 12 + 32, "ISS (ZARYA)", 11);
  uint8_t* record = bytes + 12 + 68;
  std::memcpy(record, "ISS (ZARYA)", 11);
  // The match record has the name at 0, the element lines at 100 and 200 and the designator at
  // 308.
  std::memcpy(record + 100, kIss1.data(), kIss1.size());
  std::memcpy(record + 200, kIss2.data(), kIss2.size());
  std::memcpy(record + 308, "98067A", 6);
  harness_.service.SetResult(testsupport::ComputeResultFile(700, {block}));
  host_.runner = [&](ARTSAT_QUERY& query) { return harness_.Run(query); };

  ARTSAT_QUERY plotted = Grid(90);
  plotted.results.push_back(HandMadeSatellite("A", plotted, 100000));
  dlg_.PlotQueryResults(plotted);
  dlg_.StartLookupQuery(0, true);
  // Waits for the list as well as the flag, because the answer reaches the host through the main
  // loop.
  ASSERT_TRUE(Pump([&] { return !dlg_.IsQueryInProgress() && !host_.listed.empty(); }));
  EXPECT_TRUE(harness_.Logged("ComputeArtSatPositions OK."));
  ASSERT_EQ(host_.listed.size(), 1u);
  ASSERT_EQ(host_.listed[0].size(), 1u);
  EXPECT_STREQ(host_.listed[0][0].name, "ISS (ZARYA)");
  ASSERT_TRUE(host_.listed[0][0].tleInfo.has_value());
  EXPECT_EQ(std::string(host_.listed[0][0].tleInfo->line1), kIss1);
  EXPECT_STREQ(host_.listed[0][0].tleInfo->designator, "98067A");
  ASSERT_EQ(view_.plot->Satellites().size(), 1u) << "the plot is left as it was";
  EXPECT_STREQ(view_.plot->Satellites()[0]->name, "A");
  EXPECT_EQ(view_.plot->Satellites()[0]->points.size(), 151u);
}

TEST_F(PlotSatDlgTest, DownloadProgressTexts) {
  // Without an address the download fails at once, yet the viewer still counts as downloading so
  // that the text remains visible.
  dlg_.LoadWorldMap();
  EXPECT_TRUE(dlg_.IsDownloading());
  EXPECT_EQ(dlg_.GetStatusText(), "Download failed.") << "no data service set";
  const std::pair<int64_t, const char*> cases[] = {
      {0, "Downloading map...0 bytes received"},         {512, "Downloading map...512 bytes received"},
      {1023, "Downloading map...1023 bytes received"},   {1024, "Downloading map...1 KB received"},
      {1048575, "Downloading map...1023 KB received"},   {1048576, "Downloading map...1 MB received"},
      {5 << 20, "Downloading map...5 MB received"},
  };
  for (const auto& [bytes, text] : cases) {
    // The message carries the number of bytes so far. The unit changes at 1024 and at 1048576 and
    // the division rounds down, so 1048575 bytes show as 1023 KB.
    dlg_.HandleMessage(MSG_DOWNLOAD_DATA, 0, bytes);
    EXPECT_EQ(dlg_.GetStatusText(), text);
  }
  // A negative count reports failure instead of progress.
  dlg_.HandleMessage(MSG_DOWNLOAD_DATA, 0, -1);
  EXPECT_EQ(dlg_.GetStatusText(), "Download failed.");
  EXPECT_TRUE(dlg_.IsDownloading()) << "the text stays on the plot";
}

TEST_F(PlotSatDlgTest, WorldMapFromTheDataService) {
  const std::string tiffPath = harness_.appData.File("served.tif");
  ASSERT_TRUE(testsupport::WriteRgbTiff(tiffPath, 16, 8, [](int x, int y, uint8_t* rgb) {
    rgb[0] = static_cast<uint8_t>(x * 16);
    rgb[1] = static_cast<uint8_t>(y * 32);
    rgb[2] = 9;
  }));
  const std::string tiff = testsupport::ReadBinaryFile(tiffPath);
  // This goes out with status 200 and an image content type, so only a check of the body itself
  // can reject it.
  std::string served = "<html>Service unavailable</html>";
  int status = 200;
  // The server answers on its own thread, so the body and status are changed under this lock.
  std::mutex servedMutex;
  testsupport::HttpsTestServer server([&](const testsupport::HttpRequest&) {
    std::lock_guard<std::mutex> lock(servedMutex);
    testsupport::HttpReply reply;
    reply.status = status;
    reply.body = served;
    reply.contentType = "image/tiff";
    return reply;
  });
  host_.worldMapUrl = server.BaseUrl() + "/1/world_map.tif";
  const std::string mapPath = CPlotSatDlg::GetWorldMapPath(false);
  EXPECT_EQ(mapPath, harness_.appData.File("plot_sat/world_map.tif"));

  // A body that is no image is not kept, and the next opening asks again.
  dlg_.LoadWorldMap();
  EXPECT_EQ(dlg_.GetStatusText(), "Starting map download...");
  ASSERT_TRUE(Pump([&] { return dlg_.GetStatusText() == "Download failed."; }));
  EXPECT_FALSE(std::filesystem::exists(mapPath));
  EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(mapPath).parent_path())) << "no temporary file left";
  {
    std::lock_guard<std::mutex> lock(servedMutex);
    status = 404;
  }
  dlg_.LoadWorldMap();
  // Starting a download replaces the old text first, so this waits for the new failure and not the
  // one before.
  ASSERT_TRUE(Pump([&] { return dlg_.GetStatusText() == "Download failed."; }));
  EXPECT_FALSE(std::filesystem::exists(mapPath));

  {
    std::lock_guard<std::mutex> lock(servedMutex);
    status = 200;
    served = tiff;
  }
  dlg_.LoadWorldMap();
  // The downloading state ends only on success; after a failure it would stay set and this wait
  // would time out.
  ASSERT_TRUE(Pump([&] { return !dlg_.IsDownloading(); }));
  EXPECT_EQ(dlg_.GetStatusText(), "");
  EXPECT_EQ(testsupport::ReadBinaryFile(mapPath), tiff);
  EXPECT_TRUE(view_.plot->IsMapLoaded());
  EXPECT_EQ(view_.plot->MapWidth(), 16);
  int x = 0, y = 0;
  dlg_.GetCentre(&x, &y);
  // Loading a map moves the centre to its middle: 16 x 8 pixels give (8, 4).
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 4);
  // One request for each call so far: the HTML body, the 404 and the picture.
  EXPECT_EQ(server.Requests().size(), 3u);
  EXPECT_EQ(server.Requests().back().target, "/1/world_map.tif");

  // A map on disk is not downloaded again.
  view_.plot = std::make_unique<CViewPlotSat>();
  view_.plot->SetHost(&dlg_);
  dlg_.LoadWorldMap();
  EXPECT_FALSE(dlg_.IsDownloading());
  EXPECT_TRUE(view_.plot->IsMapLoaded());
  EXPECT_EQ(server.Requests().size(), 3u);
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

TEST_F(PlotSatDlgTest, OptionsSaveAtOnceAndZoomSteps) {
  dlg_.LoadSettings();
  dlg_.ToggleShadow();
  dlg_.ToggleHome();
  EXPECT_EQ(view_.checks.shadow, 1);
  EXPECT_EQ(view_.checks.home, 0);
  SETTINGS_PLOT_SAT stored;
  // Read back from the file into a separate record, which shows that the toggles saved without any
  // further call.
  ASSERT_TRUE(LoadPlotSatSettings(&stored));
  EXPECT_EQ(stored.shadow, 1);
  EXPECT_EQ(stored.home, 0);
  EXPECT_TRUE(dlg_.GetOptions().shadow);
  EXPECT_FALSE(dlg_.GetOptions().home);

  // Step s gives a zoom of 2 to the power s, with the step taken modulo 32: 33 counts as 1 and
  // gives 2.
  const std::pair<int, int> zooms[] = {{0, 1}, {5, 32}, {10, 1024}, {33, 2}};
  for (const auto& [step, zoom] : zooms) {
    dlg_.SetZoomStep(step);
    EXPECT_EQ(dlg_.GetZoom(), zoom) << step;
  }
  // The label shows zoom / 32, so 1 reads 0.03125x and 32 reads 1x. A value that is no zoom step,
  // such as 3, reads ?x.
  const std::pair<int, const char*> labels[] = {{1, "Zoom Factor (0.03125x)"}, {32, "Zoom Factor (1x)"},
                                                {1024, "Zoom Factor (32x)"}, {3, "Zoom Factor (?x)"}};
  for (const auto& [zoom, text] : labels) EXPECT_EQ(PlotSatZoomLabel(zoom), text);
}

TEST_F(PlotSatDlgTest, AnimationClockFoldsItsOffsetAtModeChanges) {
  // A satellite with a point every second, its reference at kStart.
  for (int i = 0; i < 600; ++i)
    view_.plot->AddSatellitePoint(i == 0, false, i == 100, "S", 7000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kStart - 100 + i);
  // Returns the time of the point the animation has marked as current, or -1 if none is marked.
  auto currentTime = [&] {
    for (const auto& p : view_.plot->Satellites()[0]->points)
      if (p->current) return p->time;
    return -1.0;
  };
  now_ = 1000;
  // The mode is set before the reset, because a change of mode also moves the offset and the mark.
  control_.SetAnimationMode(105);  // +2
  dlg_.ResetAnimation();
  dlg_.OnAnimationTick();
  EXPECT_EQ(dlg_.AnimationMark(), 1000) << "the first tick sets the mark only";
  now_ = 1010;
  dlg_.OnAnimationTick();
  // Ten seconds since the mark at speed +2 put the plot 20 s after the reference.
  EXPECT_EQ(currentTime(), kStart + 20);
  // A new speed must not apply to time already gone by, so the change first stores the 20 s
  // reached so far and moves the mark to now.
  control_.SetAnimationMode(102);  // -1, folded at +2
  EXPECT_EQ(dlg_.AnimationOffset(), 20);
  EXPECT_EQ(dlg_.AnimationMark(), 1010);
  now_ = 1015;
  dlg_.OnAnimationTick();
  // Offset 20 plus 5 s at speed -1 gives 15.
  EXPECT_EQ(currentTime(), kStart + 15);
  EXPECT_EQ(dlg_.AnimationMark(), 1010) << "a tick never moves the mark";

  // Without the plot control a tick does nothing and the time fraction is dropped.
  host_.control = nullptr;
  now_ = 1100;
  dlg_.OnAnimationTick();
  // Had this tick counted, 90 s at speed -1 would have moved the plot to 70 s before the
  // reference.
  EXPECT_EQ(currentTime(), kStart + 15);
  controlView_.slider = 7;
  dlg_.ShowTimeFraction(0.5);
  EXPECT_EQ(controlView_.slider, 7);
  host_.control = &control_;
  dlg_.ShowTimeFraction(0.5);
  // The slider runs from 0 to 1000, so a fraction of 0.5 sets it to 500.
  EXPECT_EQ(controlView_.slider, 500);
  dlg_.ResetAnimation();
  EXPECT_EQ(dlg_.AnimationOffset(), 0);
  // A mark of 0 means not started: the next tick would set it and move nothing.
  EXPECT_EQ(dlg_.AnimationMark(), 0);
}

}  // namespace plot_sat_dlg_test

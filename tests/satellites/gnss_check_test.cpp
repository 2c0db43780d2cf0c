// The GNSS check of an IOD report: the report written from a kind-107 answer (against lines
// written by hand; the deviations from Python's statistics.stdev), the query through the loopback
// computation service, the span and count limits, a second start and a dialog destroyed while its
// query runs; and the observation pair of the satellite matching.
#include "satellites/gnss_check.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "platform/main_thread.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/report_iod_host.h"
#include "satellites/settings_report_iod.h"
#include "support/artsat_query_harness.h"
#include "support/artsat_texts_entry.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

constexpr const char* kGnssStations =
    "------ Station ------\r\n"
    "4171 XX   52.834400    6.378500   10  Observer\r\n"
    "4172 XX   51.000000    5.000000   20  Other\r\n"
    "------ IOD Lines ------\r\n";

// An IOD line of station at the time text "YYYYMMDDHHMMSSsss".
std::string GnssLine(const std::string& station, const std::string& time) {
  return "23908 96 029C   " + station + " E " + time + " 17 25 1216076+260652 37 S";
}

std::string GnssReport(const std::vector<std::string>& lines) {
  std::string text = kGnssStations;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// count lines of 4171 one second apart from 2020-03-16 19:00:00.
std::vector<std::string> SecondApartLines(int count) {
  std::vector<std::string> lines;
  for (int k = 0; k < count; ++k) {
    char time[24];
    std::snprintf(time, sizeof time, "20200316%02d%02d%02d000", 19 + k / 3600, k / 60 % 60, k % 60);
    lines.push_back(GnssLine("4171", time));
  }
  return lines;
}

// The answer of the check of observations 0, 1 and 2, out of order, with an observation 7 that
// the report does not hold: pairs of label and values entries.
const char* const kGnssAnswer[][3] = {
    {"GSAT0101 (GALILEO-PFM)", "1 37846U 11060A", "2 37846  56.0"}, {"2", "-2.5", "0.0400"},
    {"NOT FOUND", "", ""},                                          {"1", "1500.0", "0.0"},
    {"GPS BIIR-2  (PRN 13)", "1 24876U 97035A", "2 24876  55.6"},   {"0", "1.2345", "-0.0123"},
    {"X", "Y", "Z"},                                                {"7", "3.25", "0.1"},
};

// The report of that answer, written by hand; the averages and deviations of the cross-track
// values 1.2345, -2.5, 3.25 and the along-track values -0.0123, 0.04, 0.1 are those of Python's
// statistics.mean and statistics.stdev.
const char* const kGnssExpected[] = {
    "Cross-track  |  Along-track  |    Matched Satellite",
    "-------------+---------------+-------------------------------------------------",
    "   1.2345    |    -0.0123    |  [GPS BIIR-2  (PRN 13)] [1 24876U 97035A] [2 24876  55.6]",
    "     ---     |      ---      |       No matching satellite found",
    "  -2.5000    |     0.0400    |  [GSAT0101 (GALILEO-PFM)] [1 37846U 11060A] [2 37846  56.0]",
    "",
    "3 observations found (3 matched)",
    "Avg cross-track:  0.6615 +/-  2.9175\"",
    "Avg along-track (timing):  0.0426 +/-  0.0562 seconds",
    "Negative along-track errors mean your clock was 'ahead' of the actual time.",
    "In other words, the times reported in the astrometry are later than the positions",
    "that the GNSS satellites would indicate.",
    "",
    "The above output is derived from a modified version of the GNSS astrometry module.",
    "The original GNSS astrometry module can be found here:",
};

std::string ExpectedReportFile(const std::string& link) {
  std::string text;
  for (const char* line : kGnssExpected) text += std::string(line) + "\r\n";
  return text + link + "\r\n";
}

const std::vector<std::string> kThreeLines = {GnssLine("4171", "20200316192205771"),
                                              GnssLine("4171", "20200316192214555"),
                                              GnssLine("4171", "20200316192224550")};

TEST(GNSSCheckReport, LinesFromAnAnswerWrittenByHand) {
  IODObservations observations;
  std::vector<SITE_POSITION> sites;
  ASSERT_TRUE(ObservationsWithSites(GnssReport(kThreeLines), observations, sites, nullptr));
  ArtSatPosList results;
  for (const auto& texts : kGnssAnswer) results.push_back(testsupport::ArtSatTextsEntry(texts[0], texts[1], texts[2]));
  std::vector<std::string> expected(std::begin(kGnssExpected), std::end(kGnssExpected));
  expected.push_back("https://example.org/gnss");
  EXPECT_EQ(GNSSCheckReportLines(observations, results, "https://example.org/gnss"), expected);

  // An entry without texts still counts in the alternation: a values entry in a label's place is
  // not read as values, and its values partner is paired with no satellite.
  ArtSatPosList shifted = {ARTSAT_POS{}, testsupport::ArtSatTextsEntry("0", "1.5", "0.5")};
  const std::vector<std::string> lines = GNSSCheckReportLines(observations, shifted, "");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[2], "   1.5000    |     0.5000    |  [] [] []");
  EXPECT_EQ(lines[4], "3 observations found (1 matched)");
  EXPECT_EQ(lines[5], "Avg cross-track:  1.5000 +/-  0.0000\"");
}

// The IOD report dialog's host: a runner of the test's choice; counts the report windows shown.
class GnssHost : public ReportIODHost {
 public:
  CTLEPropagatorDlg* GetTLEPropagator() override { return nullptr; }
  void ShowInitialTLEWindow() override {}
  void ShowTLEResiduals(const std::string&) override {}
  ArtSatQueryRunner OnlineQueryRunner() override { return runner; }
  void ShowGNSSReport() override { ++reportsShown; }
  bool OpenFastTrackerResults() override { return false; }
  void AddObservedTrack(const OBSERVATION_PAIR&) override {}
  void ShowWindow(const std::string&) override {}
  void ConvertToIOD(CReportIODDlg&, int) override {}
  void ConvertToMPC1992(CReportIODDlg&) override {}

  ArtSatQueryRunner runner;
  int reportsShown = 0;
};

// One kind-107 texts block of the answer: head of version, count and 0 points, then per entry the
// 64 identity bytes, the group code and the three 100-byte texts with the store id.
std::string GnssAnswerFile() {
  const size_t count = std::size(kGnssAnswer);
  std::string block(12 + count * (68 + 304), '\0');
  auto* bytes = reinterpret_cast<uint8_t*>(block.data());
  WriteLE<uint32_t>(bytes, 0x1FFFF);
  WriteLE<int32_t>(bytes + 4, static_cast<int32_t>(count));
  for (size_t k = 0; k < count; ++k) {
    uint8_t* entry = bytes + 12 + k * (68 + 304);
    for (int t = 0; t < 3; ++t) std::memcpy(entry + 68 + 100 * t, kGnssAnswer[k][t], std::strlen(kGnssAnswer[k][t]));
  }
  return testsupport::ComputeResultFile(700, {block});
}

bool WaitUntilIdle(const CReportIODDlg& dlg) {
  return platform::DefaultPlainLoop().RunUntil([&] { return !dlg.IsQueryBusy(); }, 30);
}

TEST(GNSSCheckQuery, AnswerOfTheServiceBecomesTheReport) {
  testsupport::ArtSatQueryHarness harness;
  testsupport::RecordingMessageBox alerts;
  harness.service.SetResult(GnssAnswerFile());
  GnssHost host;
  host.runner = [&](ARTSAT_QUERY& query) { return harness.Run(query); };
  CReportIODDlg dlg(&host);
  dlg.SetReportText(GnssReport(kThreeLines));
  dlg.CheckGNSSObservations();
  EXPECT_TRUE(dlg.IsQueryBusy());
  ASSERT_TRUE(WaitUntilIdle(dlg));
  EXPECT_EQ(alerts.Count(), 0u) << alerts.LastAlert();
  EXPECT_EQ(testsupport::ReadBinaryFile(GetGNSSCheckFilePath()), ExpectedReportFile(""));
  EXPECT_EQ(host.reportsShown, 1);

  // The service received the report's observations and asked for the known catalogue only.
  const testsupport::UnpackedContainer unpacked = harness.Unpacked();
  EXPECT_EQ(unpacked.kind, 700u);
  ASSERT_EQ(unpacked.files.size(), 5u);
  EXPECT_EQ(unpacked.files[2], "100\r\n101\r\n100\r\n");
  EXPECT_EQ(unpacked.files[3], testsupport::ReadBinaryFile(GetTLEGenRequestFilePath()));
  EXPECT_EQ(unpacked.files[3].rfind("131071\n\r\n3\r\n###OBS###,0,0,0,", 0), 0u) << unpacked.files[3];

  // An answer without entries (a block of no satellites): the report is kept and the user told.
  std::string empty(12, '\0');
  WriteLE<uint32_t>(reinterpret_cast<uint8_t*>(empty.data()), 0x1FFFF);
  harness.service.SetResult(testsupport::ComputeResultFile(700, {empty}));
  dlg.CheckGNSSObservations();
  ASSERT_TRUE(WaitUntilIdle(dlg));
  EXPECT_EQ(alerts.LastAlert(), "Error: No results returned.");
  EXPECT_EQ(host.reportsShown, 1);

  // A failed query reports nothing beyond the service's own status lines.
  const size_t before = alerts.Count();
  harness.service.SetResult("");
  dlg.CheckGNSSObservations();
  ASSERT_TRUE(WaitUntilIdle(dlg));
  EXPECT_EQ(alerts.Count(), before);
  EXPECT_EQ(testsupport::ReadBinaryFile(GetGNSSCheckFilePath()), ExpectedReportFile(""));
}

TEST(GNSSCheckQuery, SpanAndCountLimits) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  GnssHost host;
  int queries = 0;
  host.runner = [&](ARTSAT_QUERY& query) {
    ++queries;
    EXPECT_EQ(query.kind, kArtSatGnssCheck);
    EXPECT_EQ(query.timePoints, std::vector<double>{0.0});
    EXPECT_EQ(query.pointCount, 1);
    return false;
  };
  struct Case {
    std::vector<std::string> lines;
    const char* alert;  // null: the query starts
  };
  const Case cases[] = {
      {{GnssLine("4171", "20200316192205771"), GnssLine("4171", "20200317192205771")}, nullptr},
      {{GnssLine("4171", "20200316192205771"), GnssLine("4171", "20200317192205772")},
       "Error: Observations must not span more than 1 day."},
      {SecondApartLines(1000), nullptr},
      {SecondApartLines(1001), "Error: Please provide no more than 1000 observations."},
      {{}, "Error: At least one observation is required."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.size());
    CReportIODDlg dlg(&host);
    dlg.SetReportText(GnssReport(c.lines));
    const int queriesBefore = queries;
    const size_t alertsBefore = alerts.Count();
    dlg.CheckGNSSObservations();
    ASSERT_TRUE(WaitUntilIdle(dlg));
    EXPECT_EQ(queries, queriesBefore + (c.alert == nullptr ? 1 : 0));
    EXPECT_EQ(alerts.Count(), alertsBefore + (c.alert == nullptr ? 0 : 1));
    if (c.alert != nullptr) EXPECT_EQ(alerts.LastAlert(), c.alert);
  }
}

// A runner that holds its query until released.
struct HeldRunner {
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false, released = false, finished = false;

  ArtSatQueryRunner Runner() {
    return [this](ARTSAT_QUERY& query) {
      std::unique_lock<std::mutex> lock(mutex);
      started = true;
      changed.notify_all();
      changed.wait(lock, [this] { return released; });
      query.results.push_back(testsupport::ArtSatTextsEntry("GPS", "1", "2"));
      query.results.push_back(testsupport::ArtSatTextsEntry("0", "1.0", "0.5"));
      finished = true;
      return true;
    };
  }
  // Runs the main thread's queue meanwhile: the worker's status lines wait for it.
  bool WaitFor(const bool& flag) {
    return platform::DefaultPlainLoop().RunUntil(
        [&] {
          std::lock_guard<std::mutex> lock(mutex);
          return flag;
        },
        30);
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex);
    released = true;
    changed.notify_all();
  }
};

TEST(GNSSCheckQuery, SecondStartIsRefusedAndAClosedDialogGetsNothing) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  GnssHost host;
  HeldRunner held;
  host.runner = held.Runner();
  auto dlg = std::make_unique<CReportIODDlg>(&host);
  dlg->SetReportText(GnssReport(kThreeLines));
  dlg->CheckGNSSObservations();
  ASSERT_TRUE(held.WaitFor(held.started));
  dlg->CheckGNSSObservations();
  EXPECT_EQ(alerts.LastAlert(), "Error: ArtSat query in progress -- please wait.");
  EXPECT_TRUE(dlg->IsQueryBusy());

  // The window closes while the query runs: its answer and the end message are dropped.
  dlg.reset();
  held.Release();
  ASSERT_TRUE(held.WaitFor(held.finished));
  platform::DefaultPlainLoop().RunUntil([] { return false; }, 0.2);
  EXPECT_EQ(host.reportsShown, 0);
  EXPECT_EQ(alerts.Count(), 1u);
}

TEST(ObservationPair, ConsecutiveObservationsOfOneStationClosestInTime) {
  const auto observation = [](int32_t site, double time, double ra) {
    IOD_OBSERVATION o;
    o.siteIndex = site;
    o.time = time;
    o.ra = ra;
    o.dec = ra / 10;
    o.siteLatitude = 50 + site;
    o.siteLongitude = 5 + site;
    o.siteHeight = 100 + site;
    return o;
  };
  struct Case {
    const char* name;
    IODObservations observations;
    bool found;
    double time1, time2, latitude;
  };
  const Case cases[] = {
      {"one observation: both points", {observation(0, 100, 10)}, true, 100, 100, 50},
      // By station, then time: A100-A200 (100 s) and the cross-station A200-B50 (-150 s).
      {"A100 A200 B50", {observation(0, 100, 10), observation(0, 200, 20), observation(1, 50, 30)}, true, 100, 200, 50},
      {"the first of equal intervals",
       {observation(0, 100, 10), observation(0, 130, 20), observation(0, 160, 30), observation(1, 0, 1),
        observation(1, 10, 2)},
       true, 0, 10, 51},
      {"one observation per station", {observation(0, 100, 10), observation(1, 110, 20)}, false, 0, 0, 0},
      {"none", {}, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OBSERVATION_PAIR pair;
    ASSERT_EQ(ClosestObservationPair(c.observations, &pair), c.found);
    if (!c.found) continue;
    EXPECT_EQ(pair.time1, c.time1);
    EXPECT_EQ(pair.time2, c.time2);
    EXPECT_EQ(pair.latitude, c.latitude);
    EXPECT_EQ(pair.height, c.latitude + 50);
    EXPECT_EQ(pair.ra1 / 10, pair.dec1);
    EXPECT_EQ(pair.ra2 / 10, pair.dec2);
  }
}

TEST(ObservationPair, DialogTextAndItsRefusals) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  CReportIODDlg dlg(nullptr);
  dlg.SetReportText(GnssReport({GnssLine("4172", "20200316192205000"), GnssLine("4171", "20200316192210000"),
                                GnssLine("4171", "20200316192230000"), GnssLine("4172", "20200316192206000")}));
  OBSERVATION_PAIR pair;
  ASSERT_TRUE(FindClosestObservationPair(&dlg, &pair));
  EXPECT_EQ(pair.time2 - pair.time1, 1.0);
  EXPECT_EQ(pair.latitude, 51.0);
  EXPECT_EQ(pair.height, 20.0);

  dlg.SetReportText(GnssReport({GnssLine("4171", "20200316192205000"), GnssLine("4172", "20200316192206000")}));
  EXPECT_FALSE(FindClosestObservationPair(&dlg, &pair));
  EXPECT_EQ(alerts.LastAlert(), "Error: Could not find a usable pair of observations.");
  dlg.SetReportText("no observations\r\n");
  EXPECT_FALSE(FindClosestObservationPair(&dlg, &pair));
  EXPECT_EQ(alerts.LastAlert(), "Error: At least one observation is required.");
}

}  // namespace

namespace {

TEST(GNSSCheckQuery, AReportThatCannotBeWrittenIsTold) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  std::filesystem::create_directories(GetGNSSCheckFilePath());
  GnssHost host;
  host.runner = [](ARTSAT_QUERY& query) {
    query.results.push_back(testsupport::ArtSatTextsEntry("GPS", "1", "2"));
    query.results.push_back(testsupport::ArtSatTextsEntry("0", "1.0", "0.5"));
    return true;
  };
  CReportIODDlg dlg(&host);
  dlg.SetReportText(GnssReport(kThreeLines));
  dlg.CheckGNSSObservations();
  ASSERT_TRUE(WaitUntilIdle(dlg));
  EXPECT_EQ(alerts.LastAlert(), "Error: Unable to open file for writing.");
  EXPECT_EQ(host.reportsShown, 0);
}

}  // namespace

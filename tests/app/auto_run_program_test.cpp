// The unattended run of the built program over a copy of the bundled sample dataset: the movers it
// reports against the injected truth, its output files, and the exit status of each failure.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/child_process.h"
#include "platform/file_lock.h"
#include "support/sample_truth.h"
#include "support/fits_bytes.h"
#include "support/scoped_env.h"
#include "orbits/findorb_client.h"
#include "orbits/findorb_records.h"
#include "orbits/settings_find_orb.h"
#include "support/ephemeris_bytes.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/result_file_bytes.h"
#include "reports/ades_report.h"
#include "reports/observations_file.h"
#include "reports/report_fixtures.h"
#include "support/norvex_program.h"
#include "support/python_reference.h"
#include "tracking/track_file.h"
#include "astrometry/star_catalog.h"
#include "automation/auto_run_dlg.h"
#include "automation/settings_express.h"
#include "core/output_dir_guard.h"
#include "image/img_data.h"
#include "support/demo_settings.h"
#include "support/fits_bytes.h"
#include "support/sanitized_build.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"
#include "support/tracker_search_set.h"
#include "support/vizier_stand_in.h"
#include "tracking/settings_tracker.h"

namespace {

namespace fs = std::filesystem;

fs::path SamplesDir() { return fs::path(testsupport::TestsDir()).parent_path() / "samples"; }

using testsupport::RunNorvex;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text with each `from` replaced by its `to`; a `from` that is not there fails the test.
std::string Edited(std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
  for (const auto& [from, to] : edits) {
    const size_t at = text.find(from);
    if (at == std::string::npos) {
      ADD_FAILURE() << "'" << from << "' not in the text";
      continue;
    }
    text.replace(at, from.size(), to);
  }
  return text;
}

using testsupport::MoverSkyAt;

// One observation line of an 80-column report: its time (UTC seconds) and position (degrees).
struct ReportLine {
  std::string designation;
  double unix = 0, ra = 0, dec = 0;
  std::string mag, band;  // columns 66-70 and 71
};

// The observation lines of a report; a line that cannot be read fails the test.
std::vector<ReportLine> ReadReportLines(const std::string& text) {
  std::vector<ReportLine> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 80 || line.compare(0, 5, "     ") != 0) continue;
    ReportLine r;
    r.designation = line.substr(5, 7);
    r.mag = line.substr(65, 5);
    r.band = line.substr(70, 1);
    int year = 0, month = 0, h = 0, m = 0, d = 0, am = 0;
    double day = 0, s = 0, as = 0;
    char sign = 0;
    const int got = std::sscanf(line.c_str() + 15, "%d %d %lf %d %d %lf %c%d %d %lf", &year, &month, &day, &h, &m, &s,
                                &sign, &d, &am, &as);
    EXPECT_EQ(got, 10) << line;
    if (got != 10) continue;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = static_cast<int>(day);
    r.unix = static_cast<double>(timegm(&tm)) + (day - std::floor(day)) * 86400.0;
    r.ra = (h + m / 60.0 + s / 3600.0) * 15.0;
    r.dec = (sign == '-' ? -1 : 1) * (d + am / 60.0 + as / 3600.0);
    lines.push_back(r);
  }
  return lines;
}

double SeparationArcsec(double ra1, double dec1, double ra2, double dec2) {
  const double dRa = (ra1 - ra2) * std::cos(dec1 * M_PI / 180.0);
  return std::hypot(dRa, dec1 - dec2) * 3600.0;
}

// The given lines in the run's log, in order (the Express chain from its start to the tracker, the
// steps after the search).
void ExpectLinesInOrder(const std::string& log, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& line : lines) {
    const size_t found = log.find(line, at);
    EXPECT_NE(found, std::string::npos) << "'" << line << "' missing or out of order";
    if (found != std::string::npos) at = found + line.size();
  }
}

class AutoRunProgramTest : public ::testing::Test {
 protected:
  void CopySample() {
    fs::copy(SamplesDir() / "demofield", dataset_, fs::copy_options::recursive);
    std::ofstream(temp_ / "override.txt", std::ios::binary) << testsupport::SampleOverrideText();
  }
  // The star-catalogue settings and the observatory of the demonstration run.
  void WriteSettings(const fs::path& catalogFolder) {
    std::string error;
    ASSERT_TRUE(testsupport::WriteDemoSettings(catalogFolder.string(), &error)) << error;
  }
  void ExpectCatalogueFailure(const char* reason, const char* step);
  // Runs the program over dataset_ and checks its outputs (in the folder outName beside it) against
  // the sample's truth.
  // qualityMeasured: an image evaluation ran, whose limiting magnitude, residual and FWHM the done
  // file then carries.
  void RunSampleAndExpectBothMovers(const std::string& outName = "demofield_o", bool qualityMeasured = false);
  testsupport::ScopedAppData appData_;
  testsupport::TempDir temp_;
  fs::path dataset_ = temp_ / "demofield";
};

// The sample frames with their plate solution written as plain TAN: no SIP cards, CTYPE
// RA---TAN and DEC--TAN.
void WritePlainTan(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string bytes = ReadText(entry.path());
    std::vector<std::string> cards;
    size_t at = 0;
    for (; at + 80 <= bytes.size(); at += 80) {
      const std::string card = bytes.substr(at, 80);
      if (card.compare(0, 8, "END     ") == 0) break;
      const std::string key = card.substr(0, 8);
      if (key.rfind("A_", 0) == 0 || key.rfind("B_", 0) == 0 || key.rfind("AP_", 0) == 0 || key.rfind("BP_", 0) == 0) {
        continue;
      }
      if (key == "CTYPE1  ") {
        cards.push_back(testsupport::FitsValueCard("CTYPE1", "'RA---TAN'"));
      } else if (key == "CTYPE2  ") {
        cards.push_back(testsupport::FitsValueCard("CTYPE2", "'DEC--TAN'"));
      } else {
        cards.push_back(card);
      }
    }
    const size_t data = (at / 2880 + 1) * 2880;
    testsupport::WriteBinaryFile(entry.path(), testsupport::FitsHeaderBytes(cards) + bytes.substr(data));
  }
}

TEST_F(AutoRunProgramTest, SampleRunReportsBothMoversAtTheirInjectedPositions) {
  CopySample();
  RunSampleAndExpectBothMovers();
}

// A frame solved as plain TAN is as good as one with (zero) SIP terms.
TEST_F(AutoRunProgramTest, PlainTanSampleRunsToItsReport) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the sample run itself is checked there by the first sample-run test");
  CopySample();
  WritePlainTan(dataset_);
  RunSampleAndExpectBothMovers();
}

void AutoRunProgramTest::RunSampleAndExpectBothMovers(const std::string& outName, bool qualityMeasured) {
  WriteSettings(SamplesDir() / "catalog" / "gaia_edr3");
  // Outputs of an earlier run go, a sibling that only shares the prefix stays.
  fs::create_directories(temp_ / "demofield_o");
  std::ofstream(temp_ / "demofield_o" / kOutputDirMarker) << "";
  fs::create_directories(temp_ / "demofield_2");
  const platform::ChildResult result = RunNorvex({"1", dataset_.string()});
  SCOPED_TRACE(result.err);
  SCOPED_TRACE(ReadText(temp_ / "log_norvex.txt"));
  ASSERT_TRUE(result.started) << result.error;
  ASSERT_TRUE(result.exited);
  ASSERT_EQ(result.exitStatus, 0);
  EXPECT_TRUE(fs::exists(temp_ / "demofield_2"));
  const fs::path out = temp_ / outName;
  for (const char* name : {"done.txt", "track_list_all.trk", "track_list_only_known.trk", "track_list_only_unknown.trk"}) {
    EXPECT_TRUE(fs::exists(out / name)) << name;
  }
  const std::string done = ReadText(out / "done.txt");
  EXPECT_EQ(done.rfind("Autorun complete.\r\nTrack time: ", 0), 0u) << done;
  // The log names the speeds the search covers, and the tracks are optimised before they are graded.
  const std::string log = ReadText(temp_ / "log_norvex.txt");
  EXPECT_NE(log.find("AskTrackerConfig: Motion grid: "), std::string::npos);
  ExpectLinesInOrder(log, {"HandleOptimizeTracks: Beginning track optimization...",
                           "HandleOptimizeTracks: Track optimization complete: ", "HandleConfidenceTracks: "});
  EXPECT_NE(done.find("CTR_RA=150.0"), std::string::npos) << done;
  // The frames carry no quality keywords: only an evaluation's measurements give a value.
  for (const char* key : {"LIM_MAG=", "PLT_RES=", "FWHM="}) {
    EXPECT_EQ(done.find(key) != std::string::npos, qualityMeasured) << key << "\n" << done;
  }

  std::ifstream truthFile(SamplesDir() / "demofield_truth.json");
  const nlohmann::json truth = nlohmann::json::parse(truthFile);
  // The movers' calibrated magnitudes per third of the frames from photutils and astropy.
  const platform::ChildResult reference = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "photometry" / "demo_magnitude_reference.py",
      {(SamplesDir() / "demofield").string(), (SamplesDir() / "catalog" / "gaia_edr3").string(),
       (SamplesDir() / "demofield_truth.json").string(), "3"});
  ASSERT_TRUE(reference.Succeeded()) << reference.err << reference.error;
  const nlohmann::json referenceMags = nlohmann::json::parse(reference.out);
  ObservationList all;
  int compared = 0;
  std::vector<int> hits(truth["movers"].size(), 0);
  int observations = 0;
  int threePart = 0;  // the reports carry each track's three-part tracklet ("C...") only
  for (const auto& folder : fs::directory_iterator(out / "tracks")) {
    ObservationList list;
    ASSERT_TRUE(ReadObservationsObs((folder.path() / "observations.obs").string(), list, true)) << folder.path();
    for (const ObservationPtr& obs : list) {
      ++observations;
      if (obs->trkSub[0] == 'C') ++threePart;
      ObservationPtr copy(NewObservationCopy(*obs));
      all.push_back(std::move(copy));
      // The observation stands for the middle between the mid-exposures of its first and last frame.
      const double unix = ((obs->timeFirst + obs->exposureFirst / 2) + (obs->timeLast + obs->exposureLast / 2)) / 2;
      for (size_t m = 0; m < truth["movers"].size(); ++m) {
        double ra = 0, dec = 0;
        if (!MoverSkyAt(truth["movers"][m]["frames"], unix, &ra, &dec)) continue;
        const double sep = SeparationArcsec(obs->ra, obs->dec, ra, dec);
        if (sep < 10.0) {
          EXPECT_LT(sep, 0.5) << "mover " << m << " at " << std::fixed << unix << ": " << obs->raText << " "
                              << obs->decText;
          ++hits[m];
          // A third of the twelve frames: the magnitude of the reference for that third.
          if (obs->frameLast - obs->frameFirst == 3 && obs->frameFirst % 4 == 0) {
            const double expected = referenceMags[m][obs->frameFirst / 4].get<double>();
            EXPECT_NEAR(obs->mag, expected, std::max(0.1, 2 * obs->rmsMag)) << "mover " << m << " frame "
                                                                              << obs->frameFirst;
            EXPECT_EQ(obs->flags & OBS_FLAG_NEVER_REPORT_MAG, 0);
            EXPECT_GT(obs->astrometryCount, 2);
            EXPECT_GT(obs->rmsRA, 0);
            EXPECT_LT(obs->rmsRA, 0.5);
            EXPECT_GT(obs->rmsDec, 0);
            EXPECT_LT(obs->rmsDec, 0.5);
            EXPECT_NEAR(obs->rmsFit, std::hypot(obs->rmsRA, obs->rmsDec), 1e-9);
            ++compared;
          }
        }
      }
    }
  }
  EXPECT_GE(observations, 6);
  EXPECT_GE(compared, 6);
  // The ADES report of the observations carries the astrometric and photometric columns.
  const std::string ades = FormatADESReport(all, reporttest::Setup());
  EXPECT_NE(ades.find("|rmsRA|rmsDec|rmsFit|astCat  |mag  |rmsMag|band|"), std::string::npos) << ades;
  for (size_t m = 0; m < hits.size(); ++m) EXPECT_GE(hits[m], 3) << "mover " << m << " not reported in full";

  // The report files, and the positions of the report of all tracks against the truth at the
  // reported times.
  for (const char* name : {"generated_obs_all.txt", "generated_obs_only_unknown.txt"}) {
    EXPECT_TRUE(fs::exists(out / name)) << name;
  }
  // No mover is a known object: the reports of known objects would hold no observation.
  for (const char* name : {"generated_obs_only_known.txt", "generated_obs_only_known_with_designations.txt"}) {
    EXPECT_FALSE(fs::exists(out / name)) << name;
  }
  // Nothing on the standard error of a run that went well.
  EXPECT_EQ(result.err, "");
  const std::string report = ReadText(out / "generated_obs_all.txt");
  EXPECT_NE(report.find("\r\nNET Gaia EDR3\r\n"), std::string::npos) << report;
  const std::vector<ReportLine> lines = ReadReportLines(report);
  EXPECT_EQ(lines.size(), static_cast<size_t>(threePart)) << report;
  std::vector<std::set<std::string>> reported(truth["movers"].size());
  for (const ReportLine& line : lines) {
    bool matched = false;
    for (size_t m = 0; m < truth["movers"].size(); ++m) {
      double ra = 0, dec = 0;
      if (!MoverSkyAt(truth["movers"][m]["frames"], line.unix, &ra, &dec)) continue;
      const double sep = SeparationArcsec(line.ra, line.dec, ra, dec);
      if (sep >= 10.0) continue;
      matched = true;
      EXPECT_LT(sep, 0.5) << "mover " << m << " in the report at " << std::fixed << line.unix;
      // Calibrated against the catalogue's G magnitudes.
      double mag = 0;
      EXPECT_EQ(std::sscanf(line.mag.c_str(), "%lf", &mag), 1) << "no magnitude for mover " << m;
      EXPECT_EQ(line.band, "G") << "mover " << m;
      reported[m].insert(line.designation);
    }
    EXPECT_TRUE(matched) << "a reported position that is no mover: " << line.designation << " at " << line.unix;
  }
  // Both track lists carry each mover's measured speed and position angle: the CSV list computes
  // them, the track file holds what the run stored in its tracks (the snapshots show the same).
  const auto matchesMover = [&truth](double speed, double pa) {
    return testsupport::SampleMoverWithMotion(truth, speed, pa);
  };
  std::istringstream csv(ReadText(out / "tracks_ascii_all.csv"));
  std::string row;
  std::getline(csv, row);  // header
  std::set<int> inCsv, inTrackFile;
  while (std::getline(csv, row)) {
    std::vector<std::string> fields;
    std::istringstream cells(row);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    ASSERT_GE(fields.size(), 3u) << row;
    inCsv.insert(matchesMover(std::stod(fields[1]), std::stod(fields[2])));
  }
  TrackFile trackFile;
  std::string error;
  ASSERT_TRUE(trackFile.Load((out / "track_list_all.trk").string(), error, -1)) << error;
  for (const auto& track : trackFile.GetTracks()) inTrackFile.insert(matchesMover(track->speed, track->pa));
  for (int m = 0; m < static_cast<int>(truth["movers"].size()); ++m) {
    EXPECT_EQ(inCsv.count(m), 1u) << "mover " << m << " not in the CSV track list";
    EXPECT_EQ(inTrackFile.count(m), 1u) << "mover " << m << " without its motion in the track file";
  }

  // Each mover is reported, under tracklet names of its own.
  for (size_t m = 0; m < reported.size(); ++m) EXPECT_FALSE(reported[m].empty()) << "mover " << m;
  for (const std::string& name : reported[0]) EXPECT_EQ(reported[1].count(name), 0u) << name;
}


// No override file: the saved auto-run settings are the record's defaults, which run Express
// (every step off in its own defaults) before the tracker.
TEST_F(AutoRunProgramTest, DefaultSettingsRunExpressAndThenTheTracker) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("a further whole sample run; the chain is checked step by step by test_automation");
  fs::copy(SamplesDir() / "demofield", dataset_, fs::copy_options::recursive);
  {
    CAutoRunDlg defaults;
    ASSERT_TRUE(defaults.GetSettings().performExpress);
    ASSERT_TRUE(defaults.SaveSettings());
  }
  RunSampleAndExpectBothMovers();
  ExpectLinesInOrder(ReadText(temp_ / "log_norvex.txt"),
                          {"Beginning Express mode...", "Skipping reduction...", "Skipping plate solve...",
                           "Skipping alignment...", "Skipping image evaluation...", "Express mode finished",
                           "Starting tracker..."});
}

// Express aligns the frames and evaluates them before the tracker, which then searches the aligned
// set; with clean-up on no folder is left but the dataset, its aligned set and the output folders.
TEST_F(AutoRunProgramTest, ExpressAlignmentAndEvaluationThenTheTracker) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("a further whole sample run; the chain is checked step by step by test_automation");
  CopySample();
  const std::string override = Edited(ReadText(temp_ / "override.txt"),
                                      {{"PERFORM_EXPRESS_CALIBRATION=FALSE", "PERFORM_EXPRESS_CALIBRATION=TRUE"},
                                       {"EXPR_PERFORM_ALIGN=CURRENT_VALUE", "EXPR_PERFORM_ALIGN=TRUE"},
                                       {"EXPR_PERFORM_EVAL_IMAGES=CURRENT_VALUE", "EXPR_PERFORM_EVAL_IMAGES=TRUE"}});
  std::ofstream(temp_ / "override.txt") << override;
  SETTINGS_EXPRESS express{};
  express.cleanup = true;
  ASSERT_TRUE(WriteExpressSettings(express));
  // The results go beside the images the tracker searched: the aligned set.
  RunSampleAndExpectBothMovers("demofield_a_o", true);
  const std::string log = ReadText(temp_ / "log_norvex.txt");
  ExpectLinesInOrder(log, {"Beginning Express mode...", "Performing alignment...",
                                "LoadImages: 12 images identified [OK]", "Performing image evaluation...",
                                "Express mode finished", "Starting tracker..."});
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(temp_.path())) {
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  }
  // The output folder settled before Express ran is gone again: it stayed empty.
  EXPECT_EQ(folders, (std::set<std::string>{"demofield", "demofield_2", "demofield_a", "demofield_a_o"}))
      << log;
}

// The same run with the catalogue online: a VizieR stand-in serves the stars of the sample's tree
// around the first frame as Gaia DR2 rows, and the report puts both movers where the local run
// does.
TEST_F(AutoRunProgramTest, OnlineCatalogueRunReportsTheMoversWhereTheLocalTreeDoes) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("two more sample runs; the catalogue queries are checked by the VizieR tests");
  CopySample();
  WriteSettings(SamplesDir() / "catalog" / "gaia_edr3");
  const fs::path report = temp_ / "demofield_o" / "generated_obs_all.txt";
  const platform::ChildResult local = RunNorvex({"1", dataset_.string()});
  ASSERT_TRUE(local.exited);
  ASSERT_EQ(local.exitStatus, 0) << local.err;
  const std::vector<ReportLine> localLines = ReadReportLines(ReadText(report));
  ASSERT_GE(localLines.size(), 6u);

  SETTINGS_STARCATALOG settings;
  ASSERT_TRUE(ReadStarCatalogSettings(&settings));
  CImgData frame;
  ASSERT_TRUE(frame.LoadWCSFromFile((dataset_ / "frame000.fit").string()));
  frame.SetSize(512, 512);
  frame.SetWCSValid(true);
  StarCatalog tree(nullptr);
  tree.SetSettings(settings);
  ASSERT_TRUE(tree.LoadCatalogForImages({&frame}));
  std::vector<testsupport::VizierStandInStar> rows;
  for (const CATALOG_STAR& star : tree.GetReducedStars()) rows.push_back({star.ra, star.dec, star.magnitude, 0, 0});
  ASSERT_EQ(rows.size(), 120u);
  double centerRa = 0, centerDec = 0;
  frame.GetCenterRaDec(&centerRa, &centerDec);

  settings.online = 1;
  settings.kind = kCatalogKindGaiaDR2;
  settings.bandIndex = 0;
  ASSERT_TRUE(WriteStarCatalogSettings(settings));
  testsupport::VizierStandIn server([&](const testsupport::HttpRequest&) {
    return testsupport::TextReply(200, testsupport::VizierTsvReply(rows, centerRa, centerDec));
  });
  const platform::ChildResult online = RunNorvex({"1", dataset_.string()});
  ASSERT_TRUE(online.exited);
  ASSERT_EQ(online.exitStatus, 0) << online.err;
  // The run's catalogue check and its load each query the service.
  EXPECT_GE(server.Requests().size(), 1u);
  for (const testsupport::HttpRequest& request : server.Requests()) EXPECT_EQ(request.target, "/viz-bin/asu-tsv");
  const std::vector<ReportLine> onlineLines = ReadReportLines(ReadText(report));
  ASSERT_EQ(onlineLines.size(), localLines.size());
  for (size_t i = 0; i < onlineLines.size(); ++i) {
    EXPECT_EQ(onlineLines[i].designation, localLines[i].designation);
    EXPECT_EQ(onlineLines[i].unix, localLines[i].unix);
    EXPECT_LE(SeparationArcsec(onlineLines[i].ra, onlineLines[i].dec, localLines[i].ra, localLines[i].dec), 0.01);
  }
}

// A run whose star catalogue does not load ends with status 1 before the search starts, its
// reason in the log and on the standard error, and no done file or report.
void AutoRunProgramTest::ExpectCatalogueFailure(const char* reason, const char* step) {
  const platform::ChildResult result = RunNorvex({"1", dataset_.string()});
  SCOPED_TRACE(result.err);
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 1);
  const std::string log = ReadText(temp_ / "log_norvex.txt");
  EXPECT_NE(log.find(reason), std::string::npos) << log;
  EXPECT_NE(log.find(step), std::string::npos) << log;
  EXPECT_NE(result.err.find(reason), std::string::npos);
  // Checked before the search: no tracker run was started.
  EXPECT_EQ(log.find("HandleTracker: Proceeding to start tracker..."), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(temp_ / "demofield_o" / "done.txt"));
  EXPECT_FALSE(fs::exists(temp_ / "demofield_o" / "generated_obs_all.txt"));
}

// An 80-column observation line of `designation` (7 characters) at a time (UTC seconds) and a sky
// position (degrees), station 500.
std::string Mpc80Line(const std::string& designation, double unix, double ra, double dec) {
  const auto seconds = static_cast<std::time_t>(std::floor(unix));
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  const double day = tm.tm_mday + (tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + (unix - seconds)) / 86400.0;
  const double hours = ra / 15.0;
  const double rs = (hours - std::floor(hours)) * 3600.0;
  const double ad = std::fabs(dec);
  const double ds = (ad - std::floor(ad)) * 3600.0;
  char line[128];
  std::snprintf(line, sizeof line, "     %-7s  C%04d %02d %08.5f %02d %02d %05.2f %c%02d %02d %04.1f          16.7 G      500",
                designation.c_str(), tm.tm_year + 1900, tm.tm_mon + 1, day, static_cast<int>(hours),
                static_cast<int>(rs / 60), std::fmod(rs, 60.0), dec < 0 ? '-' : '+', static_cast<int>(ad),
                static_cast<int>(ds / 60), std::fmod(ds, 60.0));
  return line;
}

double UnixToJd(double unix) { return unix / 86400.0 + 2440587.5; }

// Target observations of mover A beside the dataset, fitted by the local orbit program: a stand-in
// that answers the fit with an orbit of three residual rows and the dataset ephemeris with mover A's
// truth places and motion. The ephemeris narrows the search to mover A's motion, which the report
// then holds.
TEST_F(AutoRunProgramTest, TargetObservationsOfMoverANarrowTheSearchToIt) {
  CopySample();
  WriteSettings(SamplesDir() / "catalog" / "gaia_edr3");
  std::ifstream truthFile(SamplesDir() / "demofield_truth.json");
  const nlohmann::json truth = nlohmann::json::parse(truthFile);
  const nlohmann::json& moverA = truth["movers"][0];
  const nlohmann::json& frames = moverA["frames"];
  std::string observations;
  for (int k = 0; k < 3; ++k) {
    observations += Mpc80Line("MOVA001", frames[k]["mid_exposure_unix"].get<double>(), frames[k]["ra_deg"].get<double>(),
                              frames[k]["dec_deg"].get<double>()) + "\r\n";
  }
  testsupport::WriteBinaryFile(temp_ / "auto-run-obs-file.txt", observations);

  testsupport::FindOrbStandIn program;
  FINDORB_ORBIT orbit{};
  std::snprintf(orbit.name, sizeof orbit.name, "MOVA001");
  orbit.a = 2.5;
  orbit.e = 0.1;
  orbit.M = 10;
  std::vector<FINDORB_ONLINE_RESIDUAL> rows(3);
  for (int k = 0; k < 3; ++k) {
    rows[k].jd = UnixToJd(frames[k]["mid_exposure_unix"].get<double>());
    std::snprintf(rows[k].obs_code, sizeof rows[k].obs_code, "500");
    rows[k].ra = frames[k]["ra_deg"].get<double>();
    rows[k].dec = frames[k]["dec_deg"].get<double>();
    rows[k].mag = 16.7;
  }
  const orbittest::Bytes fit = orbittest::OrbitFitBlockOf(orbit, FINDORB_ORBIT_STATS{}, rows);
  program.SetBlockOfKind(kOrbitFitRequest, std::string(fit.begin(), fit.end()));
  std::vector<ephemerisbytes::Record> places;
  for (const auto& frame : frames) {
    ephemerisbytes::Record r;
    r.jd = UnixToJd(frame["mid_exposure_unix"].get<double>());
    r.ra = frame["ra_deg"].get<double>();
    r.dec = frame["dec_deg"].get<double>();
    r.rate = moverA["arcsec_per_minute"].get<double>();
    r.angle = moverA["position_angle_deg"].get<double>();
    places.push_back(r);
  }
  const std::vector<uint8_t> ephemeris = ephemerisbytes::BlockBytes(places);
  program.SetBlockOfKind(kEphemerisDataset, std::string(ephemeris.begin(), ephemeris.end()));
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, program.ProgramPath()));

  const platform::ChildResult result = RunNorvex({"1", dataset_.string()});
  const std::string log = ReadText(temp_ / "log_norvex.txt");
  SCOPED_TRACE(result.err);
  SCOPED_TRACE(log);
  ASSERT_TRUE(result.exited) << result.error;
  ASSERT_EQ(result.exitStatus, 0);
  ExpectLinesInOrder(log, {"HandleTracker: Waiting for orbit computation to complete...",
                           "LoadObsFile: Orbit computed; generating the dataset ephemeris...",
                           "HandleTracker: Proceeding to start tracker...",
                           "ConfigureFromAutoRun: Motion limits from the dataset ephemeris.",
                           "HandleAutoRunFinished: Auto Run completed.", "CopyObsFileToOutputDirectory: Copy OK"});
  const fs::path out = temp_ / "demofield_o";
  EXPECT_EQ(ReadText(out / "saved-obs-file.txt"), observations);
  EXPECT_TRUE(fs::exists(out / "saved-dataset-ephem.dat"));

  // Every reported position is mover A's (its three-part tracklet), within half an arcsecond of its
  // truth.
  const std::vector<ReportLine> lines = ReadReportLines(ReadText(out / "generated_obs_all.txt"));
  EXPECT_EQ(lines.size(), 3u);
  for (const ReportLine& line : lines) {
    double ra = 0, dec = 0;
    ASSERT_TRUE(MoverSkyAt(frames, line.unix, &ra, &dec)) << std::fixed << line.unix;
    EXPECT_LT(SeparationArcsec(line.ra, line.dec, ra, dec), 0.5) << std::fixed << line.unix;
  }
}

// Target observations that cannot give the run an orbit end it with status 1 and the reason, before
// any search: no local orbit program, or one whose fit gives no orbit that can be read.
TEST_F(AutoRunProgramTest, TargetObservationsWithoutAnOrbitEndTheRunWithStatusOne) {
  CopySample();
  WriteSettings(SamplesDir() / "catalog" / "gaia_edr3");
  testsupport::WriteBinaryFile(temp_ / "auto-run-obs-file.txt",
                               Mpc80Line("MOVA001", 1773543615.0, 150.0616, 19.9779) + "\r\n");
  testsupport::FindOrbStandIn program;  // its fit leaves a text, not an orbit
  const struct {
    int32_t mode;
    std::vector<std::string> lines;
  } cases[] = {
      {kFindOrbModeOnline,
       {"LoadObsFile: This feature requires local Find_Orb.",
        "LoadObsFile: Navigate to Settings->Find_Orb and specify path to Local Find_Orb.",
        "HandleTracker: LoadObsFile returned failure. [ERROR]"}},
      {kFindOrbModeLocal,
       {"HandleTracker: Waiting for orbit computation to complete...",
        "LoadObsFile: The orbit fit of the target observations gave no orbit [ERROR]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.back());
    ASSERT_TRUE(testsupport::StoreFindOrbSettings(c.mode, program.ProgramPath()));
    fs::remove(temp_ / "log_norvex.txt");
    const platform::ChildResult result = RunNorvex({"1", dataset_.string()}, 120);
    const std::string log = ReadText(temp_ / "log_norvex.txt");
    SCOPED_TRACE(log);
    ASSERT_TRUE(result.exited) << result.error;
    EXPECT_EQ(result.exitStatus, 1);
    ExpectLinesInOrder(log, c.lines);
    EXPECT_EQ(log.find("HandleTracker: Proceeding to start tracker..."), std::string::npos);
  }
}

TEST_F(AutoRunProgramTest, RunWithoutStarCatalogueSettingsEndsWithStatusOne) {
  CopySample();
  ExpectCatalogueFailure("Unable to load star catalog settings", "HandleTracker: Failed to load star catalog");
}

TEST_F(AutoRunProgramTest, RunWhoseCatalogueTreeIsMissingEndsWithStatusOne) {
  CopySample();
  WriteSettings(temp_ / "no_catalog");
  ExpectCatalogueFailure("Unable to extract stars from local Gaia EDR3 catalog",
                         "HandleTracker: Failed to load star catalog");
}

TEST_F(AutoRunProgramTest, WithoutTheTrackerTheRunGoesStraightToTheDoneFile) {
  fs::copy(SamplesDir() / "demofield", dataset_, fs::copy_options::recursive);
  std::string override = ReadText(SamplesDir() / "override.txt");
  const size_t at = override.find("RUN_TRACKER=TRUE");
  ASSERT_NE(at, std::string::npos);
  override.replace(at, 16, "RUN_TRACKER = FALSE");
  std::ofstream(temp_ / "override.txt") << override;
  const platform::ChildResult result = RunNorvex({"1", dataset_.string() + "/"});
  SCOPED_TRACE(result.err);
  ASSERT_TRUE(result.exited);
  ASSERT_EQ(result.exitStatus, 0);
  const fs::path out = temp_ / "demofield_o";
  EXPECT_FALSE(fs::exists(out / "track_list_all.trk"));
  // The values come from the first frame read from its file: the sample's centre is RA 150,
  // Dec +20 at 1.5 arcseconds per pixel, its first DATE-OBS 2026-03-15T03:00:00 UTC.
  const std::string done = ReadText(out / "done.txt");
  EXPECT_EQ(done.rfind("Autorun complete.\r\nTrack time: Not applicable.\r\nDATE_OBS=1773543600.000000\r\n", 0), 0u)
      << done;
  EXPECT_NE(done.find("\r\nPROC_TIME=0\r\n"), std::string::npos) << done;
  EXPECT_NE(done.find("\r\nPLATE_SCALE=1.49"), std::string::npos) << done;
}

TEST_F(AutoRunProgramTest, EachFailureEndsWithStatusOneAndItsReasonInTheLog) {
  fs::create_directories(temp_ / "empty");
  fs::create_directories(temp_ / "refused" / "set");
  // A refused override file (an unknown key): none of its keys apply, and with no saved settings
  // the run cannot start.
  std::ofstream(temp_ / "refused" / "override.txt") << "RUN_TRACKER=TRUE\nNO_SUCH_KEY=1\n";
  struct Case {
    std::vector<std::string> arguments;
    fs::path log;
    const char* reason;
  };
  const Case cases[] = {
      // No second copy of the log beside a folder that does not exist.
      {{"1", (temp_ / "missing").string()}, appData_.File("auto_run/log_norvex.txt"),
       "HandleCmdLine: Path must refer to a directory"},
      {{"1", (temp_ / "refused" / "set").string()}, temp_ / "refused" / "log_norvex.txt",
       "BeginProcessing: Please specify Auto Run settings.  Go to Settings -> Auto Run"},
  };
  for (const Case& c : cases) {
    const platform::ChildResult result = RunNorvex(c.arguments);
    SCOPED_TRACE(c.reason);
    SCOPED_TRACE(result.err);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(ReadText(c.log).find(c.reason), std::string::npos) << ReadText(c.log);
  }
  EXPECT_FALSE(fs::exists(temp_ / "log_norvex.txt"));
  // A folder without images, with usable settings beside it.
  fs::copy_file(SamplesDir() / "override.txt", temp_ / "override.txt");
  const platform::ChildResult result = RunNorvex({"1", (temp_ / "empty").string()});
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(ReadText(temp_ / "log_norvex.txt").find("CheckFileCount: 0 images identified; cannot proceed."),
            std::string::npos);
}

// A user's folder named as Express's resize and alignment would name theirs, holding files the
// program did not write: the run keeps it whole, says so truly, and ends at the step that would
// have emptied it, naming the folder and the way out.
TEST_F(AutoRunProgramTest, ExpressStepsKeepAUsersFolderNamedLikeTheirOutput) {
  fs::create_directories(dataset_);
  for (int i = 0; i < 11; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "frame%03i.fit", i);
    fs::copy_file(SamplesDir() / "demofield" / name, dataset_ / name);
  }
  const std::string override = Edited(ReadText(SamplesDir() / "override.txt"),
                                      {{"PERFORM_EXPRESS_CALIBRATION=FALSE", "PERFORM_EXPRESS_CALIBRATION=TRUE"},
                                       {"EXPR_PERFORM_RESIZE=CURRENT_VALUE", "EXPR_PERFORM_RESIZE=TRUE"},
                                       {"EXPR_PERFORM_ALIGN=CURRENT_VALUE", "EXPR_PERFORM_ALIGN=TRUE"}});
  std::ofstream(temp_ / "override.txt") << override;
  const fs::path users = temp_ / "demofield_c";
  fs::create_directories(users / "sub");
  std::ofstream(users / "notes.txt") << "mine";
  std::ofstream(users / "sub" / "keep.fit") << "mine too";
  const platform::ChildResult result = RunNorvex({"1", dataset_.string()}, 120);
  const std::string log = ReadText(temp_ / "log_norvex.txt");
  SCOPED_TRACE(log);
  ASSERT_TRUE(result.exited) << result.error;
  EXPECT_EQ(result.exitStatus, 1);
  ExpectLinesInOrder(log, {"CleanEnvironment: Kept '" + users.string() + "' whole",
                           "The output folder " + users.string() +
                               " holds files that Norvex did not write; it was not emptied. Choose another output "
                               "folder, or empty this one by hand.",
                           "Exit: status 1"});
  EXPECT_EQ(result.err.rfind("norvex: the unattended run failed: The output folder " + users.string() +
                                  " holds files that Norvex did not write; it was not emptied. Choose another "
                                  "output folder, or empty this one by hand. (log: ",
                              0),
            0u)
      << result.err;
  EXPECT_EQ(ReadText(users / "notes.txt"), "mine");
  EXPECT_EQ(ReadText(users / "sub" / "keep.fit"), "mine too");
  EXPECT_FALSE(fs::exists(users / kOutputDirMarker));
  EXPECT_FALSE(fs::exists(temp_ / "demofield_o" / "done.txt"));
}

// The one line an unattended failure writes on the standard error: its reason and the log file.
struct FailureLine {
  bool found = false;
  std::string reason;
  fs::path log;
};

FailureLine ReadFailureLine(const std::string& err) {
  FailureLine line;
  const std::string lead = "norvex: the unattended run failed: ";
  const size_t at = err.find(lead);
  if (at == std::string::npos) return line;
  const size_t end = err.find('\n', at);
  const std::string text = err.substr(at + lead.size(), end - at - lead.size());
  const size_t log = text.rfind(" (log: ");
  if (log == std::string::npos || text.back() != ')') return line;
  line.found = true;
  line.reason = text.substr(0, log);
  line.log = text.substr(log + 7, text.size() - log - 8);
  return line;
}

// The first `count` sample frames into `set`, with the override file beside it that runs no
// tracker: a run that only loads, counts and writes its done file.
void LayOutDatasetWithoutTracker(const fs::path& set, int count) {
  fs::create_directories(set);
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "frame%03i.fit", i);
    fs::copy_file(SamplesDir() / "demofield" / name, set / name);
  }
  std::ofstream(set.parent_path() / "override.txt")
      << Edited(ReadText(SamplesDir() / "override.txt"), {{"RUN_TRACKER=TRUE", "RUN_TRACKER=FALSE"}});
}

// Runs on datasets beside each other whose names begin alike, or differ only in case, leave each
// other's results whole: the outputs of the runs on "night_a" and "NIGHT", and a folder of an older
// run whose marker names no dataset, all stay through a run on "night".
TEST_F(AutoRunProgramTest, ARunLeavesTheResultsOfRunsOnOtherDatasetsBesideIt) {
  for (const char* name : {"night", "night_a", "NIGHT"}) LayOutDatasetWithoutTracker(temp_ / name, 3);
  const fs::path older = temp_ / "night_s_o";
  fs::create_directories(older / "tracks" / "t00000");
  std::ofstream(older / kOutputDirMarker) << "Made by Norvex for its outputs; a later run may remove what Norvex wrote here.\n";
  std::ofstream(older / "generated_obs_all.txt") << "an older run's report";
  std::ofstream(older / "tracks" / "t00000" / "observations.obs") << "an older run's track";
  for (const char* name : {"night_a", "NIGHT"}) {
    const platform::ChildResult result = RunNorvex({"1", (temp_ / name).string()}, 120);
    ASSERT_TRUE(result.exited) << result.error;
    ASSERT_EQ(result.exitStatus, 0) << name << ": " << result.err;
  }
  std::vector<std::pair<fs::path, std::string>> theirs;
  for (const auto& entry : fs::recursive_directory_iterator(temp_.path())) {
    const std::string top = fs::relative(entry.path(), temp_.path()).begin()->string();
    if (entry.is_regular_file() && (top == "night_a_o" || top == "NIGHT_o" || top == "night_s_o")) {
      theirs.emplace_back(entry.path(), ReadText(entry.path()));
    }
  }
  ASSERT_GE(theirs.size(), 7u);
  const platform::ChildResult result = RunNorvex({"1", (temp_ / "night").string()}, 120);
  ASSERT_TRUE(result.exited) << result.error;
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_TRUE(fs::is_regular_file(temp_ / "night_o" / "done.txt"));
  for (const auto& [path, text] : theirs) {
    EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(ReadText(path), text) << path;
  }
  const std::string log = ReadText(temp_ / "log_norvex.txt");
  EXPECT_NE(log.find("CleanEnvironment: Kept '" + (temp_ / "night_a_o").string() +
                     "' whole (Norvex made it for the dataset 'night_a')"),
            std::string::npos)
      << log;
}

// An output folder the program did not mark that holds files a run writes (a user's own, one of
// an older version, one whose dot-files a backup dropped) is refused before anything is written,
// with the folder and the way out; one that holds none of them becomes the run's, the user's
// files staying.
TEST_F(AutoRunProgramTest, AnUnmarkedOutputFolderHoldingARunsFilesIsRefused) {
  LayOutDatasetWithoutTracker(dataset_, 3);
  const fs::path out = temp_ / "demofield_o";
  const std::vector<std::pair<std::string, std::string>> users = {
      {"generated_obs_all.txt", "     K26E01A  C2026 03 15.12500 10 00 00.00 +20 00 00.0          18.5 G      500 edited"},
      {"tracks/t00000/observations.obs", "my measurement"},
      {"my_notes.txt", "notes"}};
  for (const auto& [name, text] : users) {
    fs::create_directories((out / name).parent_path());
    std::ofstream(out / name) << text;
  }
  const platform::ChildResult refused = RunNorvex({"1", dataset_.string()}, 120);
  ASSERT_TRUE(refused.exited) << refused.error;
  EXPECT_EQ(refused.exitStatus, 1);
  const FailureLine line = ReadFailureLine(refused.err);
  ASSERT_TRUE(line.found) << refused.err;
  EXPECT_EQ(line.reason, "CleanOutputDirectory: The output folder " + out.string() +
                             " holds 'generated_obs_all.txt', which this run would replace, and Norvex did not make "
                             "that folder (it holds no '" + kOutputDirMarker +
                             "'); nothing was written. Move the files of earlier runs out of it or empty it by hand, "
                             "then run again.");
  for (const auto& [name, text] : users) EXPECT_EQ(ReadText(out / name), text) << name;
  EXPECT_FALSE(fs::exists(out / "done.txt"));
  EXPECT_FALSE(fs::exists(out / kOutputDirMarker));

  fs::remove(out / "generated_obs_all.txt");
  fs::remove_all(out / "tracks");
  const platform::ChildResult result = RunNorvex({"1", dataset_.string()}, 120);
  ASSERT_TRUE(result.exited) << result.error;
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(ReadText(out / "my_notes.txt"), "notes");
  EXPECT_TRUE(fs::is_regular_file(out / "done.txt"));
  EXPECT_TRUE(fs::is_regular_file(out / kOutputDirMarker));
}

// Each output of a run that cannot be written (a folder in the file's place, left in a marked
// output folder) ends the run with status 1, the file and the system's reason on the standard
// error, no done file claiming a finished run and the dataset lock free: no thread waits on
// another that has left.
TEST_F(AutoRunProgramTest, EachOutputThatCannotBeWrittenEndsTheRunWithStatusOne) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("seven searches of the sample");
  fs::copy(SamplesDir() / "demofield", dataset_, fs::copy_options::recursive);
  // The speeds of the sample's movers only: a short search that still finds both.
  const std::string override = Edited(ReadText(SamplesDir() / "override.txt"),
                                      {{"LIMIT_SPEED=FALSE", "LIMIT_SPEED=TRUE"},
                                       {"SPEED_START=0.200000", "SPEED_START=2.000000"},
                                       {"SPEED_STOP=0.800000", "SPEED_STOP=6.000000"}});
  std::ofstream(temp_ / "override.txt") << override;
  WriteSettings(SamplesDir() / "catalog" / "gaia_edr3");
  const fs::path out = temp_ / "demofield_o";
  // The track lists: the first file of one writer, the last of the other.
  for (const char* name : {"tracks/t00001/observations.obs", "generated_obs_all.txt", "generated_obs_only_unknown.txt",
                           "track_list_all.trk", "tracks_ascii_only_unknown.csv", "tracks/t00000/z02_full_stack.png",
                           "done.txt"}) {
    SCOPED_TRACE(name);
    fs::remove_all(out);
    fs::create_directories(out / name);
    std::ofstream(out / kOutputDirMarker) << "";
    const platform::ChildResult result = RunNorvex({"1", dataset_.string()}, 60);
    SCOPED_TRACE(result.err);
    ASSERT_TRUE(result.started) << result.error;
    EXPECT_FALSE(result.timedOut);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("norvex: not written: '" + (out / name).string() + "' (cannot replace "),
              std::string::npos);
    EXPECT_NE(result.err.find("Is a directory"), std::string::npos);
    EXPECT_NE(result.err.find("norvex: the unattended run failed: "), std::string::npos);
    // A snapshot is the one output the run goes on without; its done file says it is incomplete.
    if (std::string(name).find(".png") != std::string::npos) {
      EXPECT_EQ(ReadText(out / "done.txt").rfind("Autorun incomplete: 1 output file(s) could not be written.\r\n", 0),
                0u);
    } else {
      EXPECT_FALSE(fs::is_regular_file(out / "done.txt"));
    }
    int holder = 0;
    std::string error;
    EXPECT_NE(platform::FileLock::TryAcquire(CAutoRunDlg::DatasetLockPath(dataset_.string()), &holder, &error), nullptr)
        << error;
  }
}

// What a run killed at any moment left goes with the next run: the folder it was making the output
// folder in, and in an output folder it had marked (or was marking) the temporary files,
// the write check and an earlier run's track folders; the user's file stays. A frame refused as
// unreadable is counted in the done file and the run's last lines.
TEST_F(AutoRunProgramTest, AKilledRunsLeftoversGoAndASkippedFrameIsCounted) {
  fs::copy(SamplesDir() / "demofield", dataset_, fs::copy_options::recursive);
  testsupport::WriteBinaryFile(dataset_ / "a_garbage.fit", std::string(5000, '\x5a'));
  std::string override = ReadText(SamplesDir() / "override.txt");
  override.replace(override.find("RUN_TRACKER=TRUE"), 16, "RUN_TRACKER=FALSE");
  std::ofstream(temp_ / "override.txt") << override;
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  const std::string dead = std::to_string(child);
  const fs::path out = temp_ / "demofield_o";

  // Killed while it made the output folder.
  const fs::path making = temp_ / ("demofield_o_.tmp-" + dead + "-0");
  fs::create_directories(making);
  std::ofstream(making / kOutputDirMarker) << "";
  platform::ChildResult result = RunNorvex({"1", dataset_.string()}, 120);
  ASSERT_TRUE(result.exited) << result.error;
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_FALSE(fs::exists(making));
  EXPECT_TRUE(fs::is_regular_file(out / kOutputDirMarker));
  const std::string done = ReadText(out / "done.txt");
  EXPECT_EQ(done.rfind("Autorun complete: 1 unreadable frame(s) skipped.\r\n", 0), 0u) << done;
  EXPECT_NE(done.find("\r\nFRAMES_SKIPPED=1\r\n"), std::string::npos) << done;
  EXPECT_NE(ReadText(temp_ / "log_norvex.txt")
                .find("HandleAutoRunFinished: Auto Run completed. 1 unreadable frame(s) skipped."),
            std::string::npos);

  // Killed while it marked the folder, and later while it wrote into it.
  fs::remove(out / kOutputDirMarker);
  const std::vector<std::string> leftovers = {
      std::string(kOutputDirMarker) + ".tmp-" + dead + "-1", "done.txt.tmp-" + dead + "-2", ".norvex-write-check",
      "tracks/t00007/observations.obs", "tracks/t00007/z02_s00.png",
      "tracks/t00007/observations.obs.tmp-" + dead + "-3"};
  for (const std::string& name : leftovers) {
    fs::create_directories((out / name).parent_path());
    std::ofstream(out / name) << "x";
  }
  std::ofstream(out / "my_notes.txt") << "mine";
  result = RunNorvex({"1", dataset_.string()}, 120);
  ASSERT_TRUE(result.exited) << result.error;
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(out / name)) << name;
  EXPECT_FALSE(fs::exists(out / "tracks" / "t00007"));
  EXPECT_EQ(ReadText(out / "my_notes.txt"), "mine");
  EXPECT_TRUE(fs::is_regular_file(out / kOutputDirMarker));
  EXPECT_EQ(ReadText(out / "done.txt").rfind("Autorun complete: 1 unreadable frame(s) skipped.\r\n", 0), 0u);
}

std::string LastLogLine(const fs::path& log) {
  std::string text = ReadText(log);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const size_t start = text.rfind('\n');
  return start == std::string::npos ? text : text.substr(start + 1);
}

size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A copy of a sample frame with one header card's text replaced by another of the same length.
void WriteEditedFrame(const fs::path& from, const fs::path& to, const std::string& card, const std::string& by) {
  std::string bytes = testsupport::ReadBinaryFile(from);
  const size_t at = bytes.find(card);
  ASSERT_NE(at, std::string::npos) << card;
  ASSERT_EQ(card.size(), by.size());
  bytes.replace(at, card.size(), by);
  testsupport::WriteBinaryFile(to, bytes);
}

// Each way an unattended run can fail ends quickly with status 1, one line on the standard error
// that names the reason and the log, the exit line last in that log, and every file of the user's
// where it was; the run goes on past frames it cannot read when enough remain.
TEST_F(AutoRunProgramTest, EachUnattendedEndNamesItsReasonAndLeavesTheUsersFiles) {
  testsupport::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
  const fs::path samples = SamplesDir() / "demofield";
  const std::string sampleOverride = ReadText(SamplesDir() / "override.txt");
  std::string noTracker = sampleOverride;
  noTracker.replace(noTracker.find("RUN_TRACKER=TRUE"), 16, "RUN_TRACKER=FALSE");
  // The catalogue tree of the sample with the tile of the field's centre missing.
  const fs::path partialCatalogue = temp_ / "partial_catalogue";
  fs::copy(SamplesDir() / "catalog", partialCatalogue, fs::copy_options::recursive);
  fs::remove(partialCatalogue / "gaia_edr3" / "de_N020" / "ra_150");

  struct Case {
    const char* name;
    // Lays out the case's dataset in `set` (its parent holds the override file) and returns the
    // star-catalogue tree of its settings (empty: none).
    std::function<fs::path(const fs::path& set)> setUp;
    int status;
    std::vector<std::string> reasons;  // texts the stderr line holds (a failure) or the log holds
    std::vector<std::string> refused;  // frames named as refused on the standard error
  };
  const auto copyFrames = [&samples](const fs::path& set, int count) {
    fs::create_directories(set);
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "frame%03i.fit", i);
      fs::copy_file(samples / name, set / name);
    }
  };
  const auto override = [](const fs::path& set, const std::string& text) {
    std::ofstream(set.parent_path() / "override.txt") << text;
  };
  const fs::path sampleCatalogue = SamplesDir() / "catalog" / "gaia_edr3";
  const Case cases[] = {
      {"missing folder", [](const fs::path&) { return fs::path(); }, 1, {"HandleCmdLine: Path must refer to a directory"}, {}},
      {"empty folder",
       [&](const fs::path& set) {
         fs::create_directories(set);
         override(set, sampleOverride);
         return sampleCatalogue;
       },
       1, {"CheckFileCount: 0 images identified; cannot proceed."}, {}},
      {"folder of pictures",
       [&](const fs::path& set) {
         fs::create_directories(set);
         for (const char* name : {"a.png", "b.png"}) std::ofstream(set / name) << "\x89PNG\r\n";
         override(set, sampleOverride);
         return sampleCatalogue;
       },
       1, {"CheckFileCount: 0 images identified; cannot proceed."}, {}},
      {"frames without a plate solution",
       [&](const fs::path& set) {
         fs::create_directories(set);
         for (int i = 0; i < 12; ++i) {
           char name[32];
           std::snprintf(name, sizeof name, "frame%03i.fit", i);
           WriteEditedFrame(samples / name, set / name, "CD1_1   =", "XD1_1   =");
         }
         override(set, sampleOverride);
         return sampleCatalogue;
       },
       1, {"HandleTracker: First image lacks WCS information [ERROR]", "frame000.fit", "Action -> Plate Solve",
           "EXPR_PERFORM_PLATE_SOLVE=TRUE"}, {}},
      {"too few frames left after the unreadable ones",
       [&](const fs::path& set) {
         copyFrames(set, 10);
         testsupport::WriteBinaryFile(set / "a_garbage.fit", std::string(5000, '\x5a'));
         testsupport::WriteBinaryFile(set / "b_empty.fit", "");
         const std::string frame = testsupport::ReadBinaryFile(samples / "frame010.fit");
         testsupport::WriteBinaryFile(set / "c_truncated.fit", frame.substr(0, frame.size() / 2));
         WriteEditedFrame(samples / "frame011.fit", set / "d_huge.fit", testsupport::FitsValueCard("NAXIS1", "512"),
                          testsupport::FitsValueCard("NAXIS1", "999999999"));
         // An exposure no camera takes would move the frame's time by 34 years.
         WriteEditedFrame(samples / "frame010.fit", set / "f_exptime.fit", "EXPTIME =                   30",
                          "EXPTIME =           2147483647");
         // A float frame of NaN only (a failed exposure or a broken conversion) measures nothing.
         std::string nan;
         for (int i = 0; i < 16 * 16; ++i) nan += std::string("\x7f\xc0\x00\x00", 4);
         using testsupport::FitsValueCard;
         const std::string header =
             testsupport::FitsHeaderBytes({FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "-32"),
                                           FitsValueCard("NAXIS", "2"), FitsValueCard("NAXIS1", "16"),
                                           FitsValueCard("NAXIS2", "16")});
         testsupport::WriteBinaryFile(set / "e_nan.fit", header + testsupport::PadToFitsBlock(nan));
         override(set, sampleOverride);
         return sampleCatalogue;
       },
       1, {"CheckFileCount: 10 image(s) identified; a minimum of 11 are needed to run the tracker"},
       {"a_garbage.fit': the file is not a FITS file", "b_empty.fit': the file is empty",
        "c_truncated.fit': the file is truncated", "d_huge.fit': the file has invalid dimensions 999999999 x 512",
        "e_nan.fit': the file has no finite pixel",
        "f_exptime.fit': the file has EXPTIME 2147483647 (0 to 86400 seconds are read)"}},
      {"an output folder that cannot be made",
       [&](const fs::path& set) {
         copyFrames(set, 12);
         std::ofstream(set.string() + "_o") << "a file of the user's where the output folder would go";
         override(set, sampleOverride);
         return sampleCatalogue;
       },
       1, {"CreateOutputDir: Unable to create the output directory"}, {}},
      {"a catalogue tree without the field's tile",
       [&](const fs::path& set) {
         copyFrames(set, 12);
         fs::create_directories(set.string() + "_o/sub");
         std::ofstream(set.string() + "_o/my_notes.txt") << "n";
         std::ofstream(set.string() + "_o/sub/keep.txt") << "k";
         override(set, sampleOverride);
         return partialCatalogue / "gaia_edr3";
       },
       1, {"HandleTracker: Failed to load star catalog", "ra_150"}, {}},
      {"a crop that leaves nothing of the frames to search",
       [&](const fs::path& set) {
         copyFrames(set, 12);
         override(set, Edited(sampleOverride, {{"CROP_AMOUNT=60", "CROP_AMOUNT=5000"}}));
         return sampleCatalogue;
       },
       1, {"AfterLoading: CROP_AMOUNT=5000 lies outside 0 to 255 for the frames of 512 x 512 pixels"}, {}},
      {"one unreadable frame among enough good ones",
       [&](const fs::path& set) {
         copyFrames(set, 12);
         testsupport::WriteBinaryFile(set / "a_garbage.fit", std::string(5000, '\x5a'));
         override(set, noTracker);
         return sampleCatalogue;
       },
       0, {"CheckFileCount: 12 image(s) identified [OK]"}, {"a_garbage.fit': the file is not a FITS file"}},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path parent = temp_ / ("case" + std::to_string(index++));
    fs::create_directories(parent);
    const fs::path set = parent / "night";
    testsupport::ScopedAppData appData;
    const fs::path catalogue = c.setUp(set);
    if (!catalogue.empty()) WriteSettings(catalogue);
    // Every file of the user's beside and below the dataset, which the run must leave alone.
    std::vector<fs::path> userFiles;
    for (const auto& entry : fs::recursive_directory_iterator(parent)) {
      if (entry.is_regular_file() && entry.path().filename() != "done.txt") userFiles.push_back(entry.path());
    }
    const platform::ChildResult result = RunNorvex({"1", set.string()});
    SCOPED_TRACE(result.err);
    ASSERT_TRUE(result.started) << result.error;
    EXPECT_FALSE(result.timedOut);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, c.status);
    for (const std::string& frame : c.refused) EXPECT_NE(result.err.find(frame), std::string::npos) << frame;
    EXPECT_EQ(CountOf(result.err, "\n"), c.refused.size() + (c.status != 0 ? 1 : 0));
    fs::path log = fs::exists(parent / "log_norvex.txt") ? parent / "log_norvex.txt" : fs::path(appData.File("auto_run/log_norvex.txt"));
    if (c.status != 0) {
      const FailureLine line = ReadFailureLine(result.err);
      ASSERT_TRUE(line.found);
      for (const std::string& reason : c.reasons) EXPECT_NE(line.reason.find(reason), std::string::npos) << reason;
      log = line.log;
      EXPECT_FALSE(fs::exists(set.string() + "_o/done.txt"));
    } else {
      const std::string text = ReadText(log);
      for (const std::string& reason : c.reasons) EXPECT_NE(text.find(reason), std::string::npos) << reason;
      EXPECT_TRUE(fs::exists(set.string() + "_o/done.txt"));
    }
    EXPECT_TRUE(fs::exists(log)) << log;
    EXPECT_NE(LastLogLine(log).find("]: Exit: status " + std::to_string(c.status)), std::string::npos)
        << LastLogLine(log);
    for (const fs::path& file : userFiles) EXPECT_TRUE(fs::exists(file)) << file;
  }
}

// The unattended run with the Z.A.Z.O. tracker over the fixture generator's frames with three
// streaking movers (in the sample's field, so that its catalogue covers them): the search runs,
// its tracks go through the satellite match, each track's hits become its observations near its
// mover's places (astropy's sky positions of the drawn pixels), the tracks go to the track files
// and the run ends with its done file and status 0.
TEST_F(AutoRunProgramTest, FastTrackerRunWritesTheTrackFileAndTheDoneFile) {
  const testsupport::SearchSetOptions o = testsupport::FastRunSetOptions(testsupport::ThreeStreakingMovers());
  testsupport::SearchTestSet set(o);
  fs::create_directories(dataset_);
  for (int k = 0; k < o.frames; ++k) fs::copy_file(set.FramePath(k), dataset_ / ("frame00" + std::to_string(k) + ".fit"));
  const std::string overrides = Edited(ReadText(SamplesDir() / "override.txt"),
                                      {{"TRACKER_TYPE_SYNTHETIC=TRUE", "TRACKER_TYPE_SYNTHETIC=FALSE"},
                                       {"TRACKER_TYPE_FAST=FALSE", "TRACKER_TYPE_FAST=TRUE"}});
  testsupport::WriteBinaryFile((temp_ / "override.txt").string(), overrides);
  WriteSettings(SamplesDir() / "catalog" / "gaia_edr3");
  SETTINGS_TRACKER tracker;
  LoadSettingsTracker(tracker);
  tracker.allowFewImages = 1;  // six frames are enough
  ASSERT_TRUE(SaveSettingsTracker(tracker));

  const platform::ChildResult result = RunNorvex({"1", dataset_.string()});
  const std::string log = ReadText(temp_ / "log_norvex.txt");
  SCOPED_TRACE(result.err);
  SCOPED_TRACE(log);
  ASSERT_TRUE(result.started) << result.error;
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_NE(log.find("HandleTracker: Tracker type=F.A.S.T"), std::string::npos);
  const fs::path out = temp_ / "demofield_o";
  EXPECT_TRUE(fs::exists(out / "done.txt"));
  TrackFile file;
  std::string error;
  ASSERT_TRUE(file.Load((out / "track_list_all.trk").string(), error, -1)) << error;
  EXPECT_EQ(file.GetVersion(), 7015u);
  int accepted = 0;
  for (const auto& t : file.GetFastTracks()) accepted += t->accepted ? 1 : 0;
  EXPECT_GE(accepted, 3) << "each mover";
  EXPECT_NE(log.find("HandleStepKnownObjects: Loading known objects..."), std::string::npos);
  // The CSV lists the dataset navigator reads: a header line, then one line per saved track.
  for (const char* name : {"tracks_ascii_all.csv", "tracks_ascii_only_known.csv", "tracks_ascii_only_unknown.csv"}) {
    EXPECT_TRUE(fs::exists(out / name)) << name;
  }
  const std::string csv = ReadText(out / "tracks_ascii_all.csv");
  size_t csvLines = 0;
  for (size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2)) ++csvLines;
  EXPECT_EQ(csvLines, file.GetFastTracks().size() + 1) << csv;

  // The movers' places in every frame, from the frame's own plate solution (FITS pixels from 1).
  std::vector<std::vector<std::pair<double, double>>> truth(static_cast<size_t>(o.frames));
  for (int k = 0; k < o.frames; ++k) {
    std::vector<std::string> args = {"forward", (dataset_ / ("frame00" + std::to_string(k) + ".fit")).string()};
    for (const auto& m : o.movers) {
      double x = 0, y = 0;
      set.MoverPosition(m, k, &x, &y);
      args.push_back(std::to_string(x + 1));
      args.push_back(std::to_string(y + 1));
    }
    const platform::ChildResult sky =
        testsupport::RunPythonScript(testsupport::FixtureDir() / "astrometry" / "wcs_reference.py", args);
    ASSERT_TRUE(sky.Succeeded()) << sky.err << sky.error;
    for (const auto& place : nlohmann::json::parse(sky.out)) truth[static_cast<size_t>(k)].emplace_back(place[0], place[1]);
  }
  // Each track's hits, one observation per hit in the hit's image, on one mover. The frames' stars
  // are not the catalogue's, so the catalogue fit of the positions can only be held to the mover's
  // neighbourhood here; the places are held to 1 arcsecond in the sample run below and against the
  // plate solution in the step's own test.
  std::vector<int> observed(o.movers.size(), 0);
  ASSERT_TRUE(fs::is_directory(out / "tracks"));
  for (const auto& folder : fs::directory_iterator(out / "tracks")) {
    ObservationList list;
    ASSERT_TRUE(ReadObservationsObs((folder.path() / "observations.obs").string(), list, true)) << folder.path();
    std::set<int> frames;
    std::set<size_t> movers;
    for (const ObservationPtr& obs : list) {
      EXPECT_EQ(obs->trkSub[0], 'C') << obs->trkSub;
      ASSERT_EQ(obs->frameFirst, obs->frameLast) << "one hit, one image";
      ASSERT_GE(obs->frameFirst, 0);
      ASSERT_LT(obs->frameFirst, o.frames);
      frames.insert(obs->frameFirst);
      double nearest = 1e9;
      size_t mover = 0;
      for (size_t m = 0; m < o.movers.size(); ++m) {
        const auto& [ra, dec] = truth[static_cast<size_t>(obs->frameFirst)][m];
        const double sep = SeparationArcsec(obs->ra, obs->dec, ra, dec);
        if (sep < nearest) {
          nearest = sep;
          mover = m;
        }
      }
      EXPECT_LT(nearest, 10.0) << folder.path() << " frame " << obs->frameFirst << ": " << obs->raText << " "
                               << obs->decText;
      movers.insert(mover);
      ++observed[mover];
    }
    EXPECT_EQ(frames.size(), list.size()) << folder.path() << ": one observation per hit";
    EXPECT_EQ(movers.size(), 1u) << folder.path();
  }
  for (size_t m = 0; m < observed.size(); ++m) EXPECT_GE(observed[m], 3) << "mover " << m;
}

// The sample run with the Z.A.Z.O. tracker chosen in the override file: each mover's track gets
// its hits as observations, one per hit in the hit's image, within 1 arcsecond of the injected
// truth at the hit's mid-exposure.
TEST_F(AutoRunProgramTest, FastTrackerSampleRunObservesTheMoversAtTheirInjectedPositions) {
  CopySample();
  const std::string overrides = Edited(ReadText(temp_ / "override.txt"),
                                      {{"TRACKER_TYPE_SYNTHETIC=TRUE", "TRACKER_TYPE_SYNTHETIC=FALSE"},
                                       {"TRACKER_TYPE_FAST=FALSE", "TRACKER_TYPE_FAST=TRUE"}});
  testsupport::WriteBinaryFile((temp_ / "override.txt").string(), overrides);
  WriteSettings(SamplesDir() / "catalog" / "gaia_edr3");
  const platform::ChildResult result = RunNorvex({"1", dataset_.string()});
  const std::string log = ReadText(temp_ / "log_norvex.txt");
  SCOPED_TRACE(log);
  ASSERT_TRUE(result.started) << result.error;
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(log.find("not available in this build"), std::string::npos);

  std::ifstream truthFile(SamplesDir() / "demofield_truth.json");
  const nlohmann::json truth = nlohmann::json::parse(truthFile);
  std::vector<int> observed(truth["movers"].size(), 0);
  const fs::path tracks = temp_ / "demofield_o" / "tracks";
  ASSERT_TRUE(fs::is_directory(tracks));
  for (const auto& folder : fs::directory_iterator(tracks)) {
    ObservationList list;
    ASSERT_TRUE(ReadObservationsObs((folder.path() / "observations.obs").string(), list, true)) << folder.path();
    std::set<int> frames;
    for (const ObservationPtr& obs : list) {
      EXPECT_EQ(obs->trkSub[0], 'C') << obs->trkSub;
      EXPECT_EQ(obs->frameFirst, obs->frameLast) << "one hit, one image";
      frames.insert(obs->frameFirst);
      const double unix = ((obs->timeFirst + obs->exposureFirst / 2) + (obs->timeLast + obs->exposureLast / 2)) / 2;
      double nearest = 1e9;
      size_t mover = 0;
      for (size_t m = 0; m < truth["movers"].size(); ++m) {
        double ra = 0, dec = 0;
        if (!MoverSkyAt(truth["movers"][m]["frames"], unix, &ra, &dec)) continue;
        const double sep = SeparationArcsec(obs->ra, obs->dec, ra, dec);
        if (sep < nearest) {
          nearest = sep;
          mover = m;
        }
      }
      EXPECT_LT(nearest, 1.0) << folder.path() << " at " << std::fixed << unix << ": " << obs->raText << " "
                              << obs->decText;
      if (nearest < 1.0) ++observed[mover];
    }
    EXPECT_EQ(frames.size(), list.size()) << folder.path() << ": one observation per hit";
  }
  // Both movers, each with every hit of its track.
  EXPECT_GE(observed[0], 5) << "mover A";
  EXPECT_GE(observed[1], 5) << "mover B";
}

}  // namespace

// The unattended run of the built program over a copy of the bundled sample dataset: the movers it
// reports against the injected truth, its output files, and the exit status of each failure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "reports/observations_file.h"
#include "tracking/track_file.h"
#include "support/demo_settings.h"
#include "support/fits_bytes.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

fs::path SamplesDir() { return fs::path(NORVEX_TESTS_DIR).parent_path() / "samples"; }

platform::ChildResult RunProgram(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = {NORVEX_PROGRAM};
  args.insert(args.end(), arguments.begin(), arguments.end());
  platform::ChildOptions options;
  options.timeoutSeconds = 1700;  // only so that a hanging program fails the test (sanitizer builds are slow)
  return platform::ChildProcess::Run(args, options);
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The mover's truth position at a time, linear between the two frames around it.
bool TruthAt(const nlohmann::json& frames, double unix, double* ra, double* dec) {
  for (size_t i = 0; i + 1 < frames.size(); ++i) {
    const double t0 = frames[i]["mid_exposure_unix"], t1 = frames[i + 1]["mid_exposure_unix"];
    if (unix < t0 - 1 || unix > t1 + 1) continue;
    const double f = (unix - t0) / (t1 - t0);
    *ra = frames[i]["ra_deg"].get<double>() + f * (frames[i + 1]["ra_deg"].get<double>() - frames[i]["ra_deg"].get<double>());
    *dec = frames[i]["dec_deg"].get<double>() + f * (frames[i + 1]["dec_deg"].get<double>() - frames[i]["dec_deg"].get<double>());
    return true;
  }
  return false;
}

// One observation line of an 80-column report: its time (UTC seconds) and position (degrees).
struct ReportLine {
  std::string designation;
  double unix = 0, ra = 0, dec = 0;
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

class AutoRunProgramTest : public ::testing::Test {
 protected:
  void CopySample() {
    fs::copy(SamplesDir() / "demofield", dataset_, fs::copy_options::recursive);
    fs::copy_file(SamplesDir() / "override.txt", temp_ / "override.txt");
  }
  // The star-catalogue settings and the observatory of the demonstration run.
  void WriteSettings(const fs::path& catalogFolder) {
    std::string error;
    ASSERT_TRUE(testsupport::WriteDemoSettings(catalogFolder.string(), &error)) << error;
  }
  void ExpectCatalogueFailure(const char* reason, const char* step);
  // Runs the program over dataset_ and checks its outputs against the sample's truth.
  void RunSampleAndExpectBothMovers();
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
  CopySample();
  WritePlainTan(dataset_);
  RunSampleAndExpectBothMovers();
}

void AutoRunProgramTest::RunSampleAndExpectBothMovers() {
  WriteSettings(SamplesDir() / "catalog" / "gaia_edr3");
  // Outputs of an earlier run go, a sibling that only shares the prefix stays.
  fs::create_directories(temp_ / "demofield_o");
  fs::create_directories(temp_ / "demofield_2");
  const platform::ChildResult result = RunProgram({"1", dataset_.string()});
  SCOPED_TRACE(result.err);
  SCOPED_TRACE(ReadText(temp_ / "log_norvex.txt"));
  ASSERT_TRUE(result.started) << result.error;
  ASSERT_TRUE(result.exited);
  ASSERT_EQ(result.exitStatus, 0);
  EXPECT_TRUE(fs::exists(temp_ / "demofield_2"));
  const fs::path out = temp_ / "demofield_o";
  for (const char* name : {"done.txt", "track_list_all.trk", "track_list_only_known.trk", "track_list_only_unknown.trk"}) {
    EXPECT_TRUE(fs::exists(out / name)) << name;
  }
  const std::string done = ReadText(out / "done.txt");
  EXPECT_EQ(done.rfind("Autorun complete.\r\nTrack time: ", 0), 0u) << done;
  // The log names the speeds the search covers.
  EXPECT_NE(ReadText(temp_ / "log_norvex.txt").find("AskTrackerConfig: Motion grid: "), std::string::npos);
  EXPECT_NE(done.find("CTR_RA=150.0"), std::string::npos) << done;

  std::ifstream truthFile(SamplesDir() / "demofield_truth.json");
  const nlohmann::json truth = nlohmann::json::parse(truthFile);
  std::vector<int> hits(truth["movers"].size(), 0);
  int observations = 0;
  int threePart = 0;  // the reports carry each track's three-part tracklet ("C...") only
  for (const auto& folder : fs::directory_iterator(out / "tracks")) {
    ObservationList list;
    ASSERT_TRUE(ReadObservationsObs((folder.path() / "observations.obs").string(), list, true)) << folder.path();
    for (const ObservationPtr& obs : list) {
      ++observations;
      if (obs->trkSub[0] == 'C') ++threePart;
      // The observation stands for the middle between the mid-exposures of its first and last frame.
      const double unix = ((obs->timeFirst + obs->exposureFirst / 2) + (obs->timeLast + obs->exposureLast / 2)) / 2;
      for (size_t m = 0; m < truth["movers"].size(); ++m) {
        double ra = 0, dec = 0;
        if (!TruthAt(truth["movers"][m]["frames"], unix, &ra, &dec)) continue;
        const double sep = SeparationArcsec(obs->ra, obs->dec, ra, dec);
        if (sep < 10.0) {
          EXPECT_LT(sep, 0.5) << "mover " << m << " at " << std::fixed << unix << ": " << obs->raText << " "
                              << obs->decText;
          ++hits[m];
        }
      }
    }
  }
  EXPECT_GE(observations, 6);
  for (size_t m = 0; m < hits.size(); ++m) EXPECT_GE(hits[m], 3) << "mover " << m << " not reported in full";

  // The report files, and the positions of the report of all tracks against the truth at the
  // reported times.
  for (const char* name : {"generated_obs_all.txt", "generated_obs_only_known.txt", "generated_obs_only_unknown.txt",
                           "generated_obs_only_known_with_designations.txt"}) {
    EXPECT_TRUE(fs::exists(out / name)) << name;
  }
  const std::string report = ReadText(out / "generated_obs_all.txt");
  EXPECT_NE(report.find("\r\nNET Gaia EDR3\r\n"), std::string::npos) << report;
  const std::vector<ReportLine> lines = ReadReportLines(report);
  EXPECT_EQ(lines.size(), static_cast<size_t>(threePart)) << report;
  std::vector<std::set<std::string>> reported(truth["movers"].size());
  for (const ReportLine& line : lines) {
    bool matched = false;
    for (size_t m = 0; m < truth["movers"].size(); ++m) {
      double ra = 0, dec = 0;
      if (!TruthAt(truth["movers"][m]["frames"], line.unix, &ra, &dec)) continue;
      const double sep = SeparationArcsec(line.ra, line.dec, ra, dec);
      if (sep >= 10.0) continue;
      matched = true;
      EXPECT_LT(sep, 0.5) << "mover " << m << " in the report at " << std::fixed << line.unix;
      reported[m].insert(line.designation);
    }
    EXPECT_TRUE(matched) << "a reported position that is no mover: " << line.designation << " at " << line.unix;
  }
  // Both track lists carry each mover's measured speed and position angle: the CSV list computes
  // them, the track file holds what the run stored in its tracks (the snapshots show the same).
  const auto matchesMover = [&truth](double speed, double pa) {
    for (size_t m = 0; m < truth["movers"].size(); ++m) {
      const double trueSpeed = truth["movers"][m]["arcsec_per_minute"].get<double>();
      const double truePA = truth["movers"][m]["position_angle_deg"].get<double>();
      if (std::abs(speed - trueSpeed) < 0.05 * trueSpeed && std::abs(pa - truePA) < 1.0) return static_cast<int>(m);
    }
    return -1;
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

// A run whose star catalogue does not load ends with status 1, its reasons in the log, and no
// done file or report.
void AutoRunProgramTest::ExpectCatalogueFailure(const char* reason, const char* step) {
  const platform::ChildResult result = RunProgram({"1", dataset_.string()});
  SCOPED_TRACE(result.err);
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 1);
  const std::string log = ReadText(temp_ / "log_norvex.txt");
  EXPECT_NE(log.find(reason), std::string::npos) << log;
  EXPECT_NE(log.find(step), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(temp_ / "demofield_o" / "done.txt"));
  EXPECT_FALSE(fs::exists(temp_ / "demofield_o" / "generated_obs_all.txt"));
}

TEST_F(AutoRunProgramTest, RunWithoutStarCatalogueSettingsEndsWithStatusOne) {
  CopySample();
  ExpectCatalogueFailure("Unable to load star catalog settings", "HandleVerify: Failed to load star catalog");
}

TEST_F(AutoRunProgramTest, RunWhoseCatalogueTreeIsMissingEndsWithStatusOne) {
  CopySample();
  WriteSettings(temp_ / "no_catalog");
  ExpectCatalogueFailure("Unable to extract stars from local Gaia EDR3 catalog",
                         "HandleCatalogLoaded: Failed to load star catalog");
}

TEST_F(AutoRunProgramTest, WithoutTheTrackerTheRunGoesStraightToTheDoneFile) {
  fs::copy(SamplesDir() / "demofield", dataset_, fs::copy_options::recursive);
  std::string override = ReadText(SamplesDir() / "override.txt");
  const size_t at = override.find("RUN_TRACKER=TRUE");
  ASSERT_NE(at, std::string::npos);
  override.replace(at, 16, "RUN_TRACKER = FALSE");
  std::ofstream(temp_ / "override.txt") << override;
  const platform::ChildResult result = RunProgram({"1", dataset_.string() + "/"});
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
      {{"1", (temp_ / "missing").string()}, temp_ / "log_norvex.txt", "HandleCmdLine: Path must refer to a directory"},
      {{"1", (temp_ / "refused" / "set").string()}, temp_ / "refused" / "log_norvex.txt",
       "BeginProcessing: Please specify Auto Run settings.  Go to Settings -> Auto Run"},
  };
  for (const Case& c : cases) {
    const platform::ChildResult result = RunProgram(c.arguments);
    SCOPED_TRACE(c.reason);
    SCOPED_TRACE(result.err);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(ReadText(c.log).find(c.reason), std::string::npos) << ReadText(c.log);
  }
  // A folder without images, with usable settings beside it.
  fs::copy_file(SamplesDir() / "override.txt", temp_ / "override.txt");
  const platform::ChildResult result = RunProgram({"1", (temp_ / "empty").string()});
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(ReadText(temp_ / "log_norvex.txt").find("CheckFileCount: 0 images identified; cannot proceed."),
            std::string::npos);
}

}  // namespace

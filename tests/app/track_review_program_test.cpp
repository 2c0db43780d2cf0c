// The command-line track review of the built program on the track file of an unattended run over a
// copy of the bundled sample, with mover A in an element file made for it: the counts that
// mode 4 appends, the failures that end it with a non-zero status, the observations and snapshots
// of mode 6, and the snapshot viewer on the run's own snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "orbits/settings_orbital_elements.h"
#include "platform/child_process.h"
#include "core/observatory_info.h"
#include "reports/mpc80_line.h"
#include "reports/obs_file_line.h"
#include "reports/observations_file.h"
#include "reports/report_host.h"
#include "review/img_dataset_track.h"
#include "review/snapshot_viewer_dlg.h"
#include "review/track_c_observations.h"
#include "review/track_viewer_dlg.h"
#include "support/demo_settings.h"
#include "support/file_bytes.h"
#include "support/norvex_program.h"
#include "support/python_reference.h"
#include "support/sample_truth.h"
#include "support/scoped_app_data.h"
#include "support/scoped_report_catalog.h"
#include "support/test_paths.h"
#include "tracking/track_file.h"
#include "ui/draw_context.h"

namespace {

namespace fs = std::filesystem;

using testsupport::RunNorvex;

double ReviewSeparationArcsec(double ra1, double dec1, double ra2, double dec2) {
  const double dRa = std::remainder(ra1 - ra2, 360.0) * std::cos(dec2 * M_PI / 180.0);
  return std::hypot(dRa, dec1 - dec2) * 3600.0;
}

// The counts of one results line ",a,b,c,d,e,f,g,h\r\n".
std::vector<int> ResultCounts(const std::string& line) {
  std::vector<int> counts;
  std::istringstream in(line);
  std::string field;
  std::getline(in, field, ',');  // the empty text before the first comma
  while (std::getline(in, field, ',')) counts.push_back(std::stoi(field));
  return counts;
}

class SnapshotFolderHost : public SnapshotViewerHost {
 public:
  explicit SnapshotFolderHost(std::string path) : path_(std::move(path)) {}
  std::string GetTrackFilePath() override { return path_; }

 private:
  std::string path_;
};

// The track viewer's hosts in these tests: an observatory for the 80-column lines, and a dataset
// navigator that has the run's folder as its current dataset.
class ReviewReportHost : public ReportHost {
 public:
  ReviewReportHost() {
    InitObservatoryInfo(observatory);
    CopyTextBounded(observatory.mpc_code, "K12", sizeof observatory.mpc_code);
  }
  const OBSERVATORY_INFO* GetObservatory(bool* defined) override {
    *defined = true;
    return &observatory;
  }
  MID_EXPOSURE_RULE GetMidExposureRule() override { return {}; }
  void CopyReportParameters(OBS_PERSONS_INVOLVED&) override {}
  void ReloadReportParameters() override {}
  bool IsUnattended() override { return true; }
  void ShowReportParameters() override {}
  OBSERVATORY_INFO observatory;
};

class ReviewTrackViewerHost : public TrackViewerHost {
 public:
  ReportHost* GetReportHost() override { return &reports; }
  CObsListADESDlg* GetObsListADES() override { return nullptr; }
  void ShowObsListADES() override {}
  bool RunLabelADESDialog(char*, char*, char*, bool) override { return false; }
  CExistingObservationsDlg* ShowExistingObservations() override { return nullptr; }
  void ShowIODReportForObs(ObservationList&) override {}
  void RequestInitialTLE(bool, bool, bool) override {}
  ReviewReportHost reports;
};

class ReviewNavigatorHost : public TrackViewerNavigatorHost {
 public:
  int GetMinConfidence() override { return 1; }
  bool HasCurrentDataset() override { return true; }
  bool UseTargetName() override { return false; }
};

// One sample run shared by the tests of this file (it takes a while).
class TrackReviewProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    shared_ = new Shared;
    Shared& s = *shared_;
    fs::copy(testsupport::SamplesDir() / "demofield", s.dataset, fs::copy_options::recursive);
    std::ofstream(s.temp / "override.txt", std::ios::binary) << testsupport::SampleOverrideText();
    std::string error;
    if (!testsupport::WriteDemoSettings((testsupport::SamplesDir() / "catalog" / "gaia_edr3").string(), &error)) {
      s.failure = "demo settings: " + error;
      return;
    }
    // Mover A as a known object: elements whose geometric place follows it (astropy).
    const platform::ChildResult elements = testsupport::RunPythonScript(
        testsupport::FixtureDir() / "review" / "mover_elements_reference.py",
        {(testsupport::SamplesDir() / "demofield_truth.json").string(), "0", "0.3"});
    if (!elements.Succeeded()) {
      s.failure = "element reference: " + elements.err + elements.error;
      return;
    }
    std::ofstream(s.appData.File("MPCORB.DAT"), std::ios::binary) << elements.out;
    SETTINGS_ORBITAL_ELEMENTS settings;
    ResetOrbitalElementsSettings(settings);
    settings.computePrecise = 0;
    SaveOrbitalElementsSettings(settings);
    const platform::ChildResult run = RunNorvex({"1", s.dataset.string()});
    s.trackFile = s.dataset.string() + "_o/track_list_all.trk";
    if (run.exitStatus != 0 || !fs::exists(s.trackFile)) s.failure = "the sample run failed: " + run.err;
  }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(shared_, nullptr);
    ASSERT_EQ(shared_->failure, "");
  }
  static nlohmann::json Truth() {
    std::ifstream in(testsupport::SamplesDir() / "demofield_truth.json");
    return nlohmann::json::parse(in);
  }

  struct Shared {
    testsupport::ScopedAppData appData;
    testsupport::TempDir temp;
    fs::path dataset = temp / "demofield";
    std::string trackFile;
    std::string failure;  // why the shared run could not be made
  };
  static Shared* shared_;
};

TrackReviewProgramTest::Shared* TrackReviewProgramTest::shared_ = nullptr;

TEST_F(TrackReviewProgramTest, ModeFourAppendsOneLineOfCountsPerRun) {
  const fs::path results = shared_->appData.File("track-results.txt");
  fs::remove(results);
  TrackFile file;
  std::string error;
  ASSERT_TRUE(file.Load(shared_->trackFile, error, -1)) << error;
  // A quoted path with a trailing separator names the file.
  const platform::ChildResult first = RunNorvex({"4", "\"" + shared_->trackFile + "/\""});
  ASSERT_EQ(first.exitStatus, 0) << first.err;
  const std::string once = testsupport::ReadBinaryFile(results);
  ASSERT_EQ(once.size() > 2 ? once.substr(once.size() - 2) : once, "\r\n") << once;
  const std::vector<int> counts = ResultCounts(once.substr(0, once.size() - 2));
  ASSERT_EQ(counts.size(), 8u) << once;
  // Every track of the file is counted once.
  int total = 0;
  for (const int count : counts) total += count;
  EXPECT_EQ(total, static_cast<int>(file.GetTracks().size())) << once;
  EXPECT_GE(total, 2) << once;  // both movers at least
  // Mover A, the one object of the element file, stands within 0.2' of its track at the moment its
  // place was computed for: it counts among known, and mover B does not.
  EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3], 1) << once;

  const platform::ChildResult second = RunNorvex({"4", shared_->trackFile});
  ASSERT_EQ(second.exitStatus, 0) << second.err;
  EXPECT_EQ(testsupport::ReadBinaryFile(results), once + once);
}

TEST_F(TrackReviewProgramTest, FailuresEndWithANonZeroStatus) {
  const fs::path results = shared_->appData.File("track-results.txt");
  fs::remove(results);
  fs::create_directories(results);  // the results file cannot be opened
  const platform::ChildResult unwritable = RunNorvex({"4", shared_->trackFile});
  EXPECT_NE(unwritable.exitStatus, 0);
  EXPECT_NE(unwritable.err.find("track-results.txt"), std::string::npos) << unwritable.err;
  fs::remove(results);

  // A track file without tracks: eight zeros, and a clean end.
  TrackFile file;
  std::string error;
  ASSERT_TRUE(file.Load(shared_->trackFile, error, -1)) << error;
  const std::string empty = shared_->dataset.string() + "_o/no_tracks.trk";
  ASSERT_TRUE(file.Save(empty, error, {})) << error;
  const platform::ChildResult none = RunNorvex({"4", empty});
  EXPECT_EQ(none.exitStatus, 0) << none.err;
  EXPECT_EQ(testsupport::ReadBinaryFile(results), ",0,0,0,0,0,0,0,0\r\n");
}

TEST_F(TrackReviewProgramTest, ModeSixWritesObservationsAndSnapshotsOfEachTrack) {
  const fs::path output = shared_->dataset.string() + "_o";
  const std::string input = testsupport::ReadBinaryFile(shared_->trackFile);
  const std::string done = testsupport::ReadBinaryFile(output / "done.txt");
  const platform::ChildResult run = RunNorvex({"6", shared_->trackFile});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  // The reviewed file and the run's done file stay; the review's lists take "-cm" names.
  EXPECT_EQ(testsupport::ReadBinaryFile(shared_->trackFile), input);
  EXPECT_EQ(testsupport::ReadBinaryFile(output / "done.txt"), done);
  EXPECT_TRUE(fs::exists(output / "track_list_all-cm.trk"));
  EXPECT_TRUE(fs::exists(output / "done-cm.txt"));
  const fs::path tracks = shared_->dataset.string() + "_o/tracks-cm";
  ASSERT_TRUE(fs::is_directory(tracks));
  const nlohmann::json truth = Truth();
  int compared = 0;
  for (const auto& folder : fs::directory_iterator(tracks)) {
    SCOPED_TRACE(folder.path().string());
    EXPECT_TRUE(fs::exists(folder.path() / "z02_s00.png"));
    EXPECT_TRUE(fs::exists(folder.path() / "z04_s02.png"));
    ObservationList list;
    ASSERT_TRUE(ReadObservationsObs((folder.path() / "observations.obs").string(), list, true));
    for (const ObservationPtr& obs : list) {
      const double unix = ((obs->timeFirst + obs->exposureFirst / 2) + (obs->timeLast + obs->exposureLast / 2)) / 2;
      for (const auto& mover : truth["movers"]) {
        double ra = 0, dec = 0;
        if (!testsupport::MoverSkyAt(mover["frames"], unix, &ra, &dec)) continue;
        const double sep = ReviewSeparationArcsec(obs->ra, obs->dec, ra, dec);
        if (sep >= 10.0) continue;
        EXPECT_LT(sep, 0.5) << obs->raText << " " << obs->decText;
        ++compared;
      }
    }
  }
  EXPECT_GE(compared, 6);
}

// The brightest 5 x 5 block within 24 pixels of a picture's centre: its light-weighted centre
// (the light above the picture's median). Trailed stars elsewhere in the stack do not count.
void BrightestSpot(const ImageSurface& picture, double* x, double* y) {
  std::vector<double> grey(static_cast<size_t>(picture.Width() * picture.Height()));
  for (int j = 0; j < picture.Height(); ++j) {
    for (int i = 0; i < picture.Width(); ++i) {
      const SurfacePixel p = picture.PixelAt(i, j);
      grey[static_cast<size_t>(j * picture.Width() + i)] = p.red + p.green + p.blue;
    }
  }
  std::vector<double> sorted = grey;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const double median = sorted[sorted.size() / 2];
  double best = -1;
  int bx = 0, by = 0;
  const int cx = picture.Width() / 2, cy = picture.Height() / 2;
  for (int j = cy - 24; j <= cy + 24; ++j) {
    for (int i = cx - 24; i <= cx + 24; ++i) {
      double sum = 0;
      for (int dj = -2; dj <= 2; ++dj) {
        for (int di = -2; di <= 2; ++di) sum += grey[static_cast<size_t>((j + dj) * picture.Width() + i + di)];
      }
      if (sum > best) best = sum, bx = i, by = j;
    }
  }
  double sx = 0, sy = 0, sw = 0;
  for (int dj = -8; dj <= 8; ++dj) {
    for (int di = -8; di <= 8; ++di) {
      const int i = bx + di, j = by + dj;
      if (i < 0 || j < 0 || i >= picture.Width() || j >= picture.Height()) continue;
      const double w = std::max(0.0, grey[static_cast<size_t>(j * picture.Width() + i)] - median);
      sx += w * i, sy += w * j, sw += w;
    }
  }
  *x = sw > 0 ? sx / sw : bx;
  *y = sw > 0 ? sy / sw : by;
}

TEST_F(TrackReviewProgramTest, SnapshotViewerShowsMoverAAtTheCentre) {
  // The run's track of mover A: its position in the first frame is the truth's.
  TrackFile file;
  std::string error;
  ASSERT_TRUE(file.Load(shared_->trackFile, error, -1)) << error;
  const nlohmann::json first = Truth()["movers"][0]["frames"][0];
  const IMG_TRACK* moverA = nullptr;
  for (const auto& track : file.GetTracks()) {
    if (std::hypot(track->x - first["x"].get<double>(), track->y - first["y"].get<double>()) < 3) moverA = track.get();
  }
  ASSERT_NE(moverA, nullptr);
  IMG_TRACK track = *moverA;
  SnapshotFolderHost host(shared_->trackFile);
  CSnapshotViewerDlg viewer(&host);
  ASSERT_TRUE(viewer.LoadTrackSnapshots(&track));
  for (int part = 0; part < 3; ++part) {
    viewer.SetCurrentIndex(part);
    viewer.OnZoom2();
    const ImageSurface* shown = viewer.GetShownSnapshot();
    ASSERT_NE(shown, nullptr);
    double x = 0, y = 0;
    BrightestSpot(*shown, &x, &y);
    EXPECT_NEAR(x, shown->Width() / 2.0, 2.0) << viewer.GetShownPath();
    EXPECT_NEAR(y, shown->Height() / 2.0, 2.0) << viewer.GetShownPath();
  }
}

TEST_F(TrackReviewProgramTest, TrackViewerShowsTheFirstTrackOfTheRunsDataset) {
  const std::string output = shared_->dataset.string() + "_o";
  // Track 1 of the run's list, unnamed, as the dataset navigator hands it over.
  std::vector<DATASET_TRACK> tracks(1);
  tracks[0].trackNo = 1;
  tracks[0].conf = 4;
  ASSERT_EQ(DatasetTrackFolder(output, 1), output + "/tracks/t00000");
  ASSERT_TRUE(fs::exists(output + "/tracks/t00000/observations.obs"));
  // This process has no controller to answer for the star-catalogue settings of the lines.
  testsupport::ScopedReportCatalog catalog(103);
  ReviewTrackViewerHost host;
  ReviewNavigatorHost navigator;
  CImgDatasetTrack img;
  CTrackViewerDlg viewer(&host);
  viewer.SetImgDatasetTrack(&img);
  viewer.SetNavigatorHost(&navigator);
  viewer.SetDataset(output, false, "", &tracks);

  EXPECT_EQ(img.GetPartCount(), 4);
  img.SetCurFrame(0);
  ImageSurface surface(128, 128);
  surface.Draw([&] { img.Draw(CurrentDrawContext(), 128, 128); });
  EXPECT_EQ(viewer.GetFrameText(), "Frame 1/4");
  ASSERT_NE(img.GetShownImage(), nullptr);
  img.ShowFullStack();
  img.NextFrame();
  EXPECT_EQ(img.GetCurFrame(), 0);
  img.SetCurFrame(3);
  img.PrevFrame();
  EXPECT_EQ(img.GetCurFrame(), 2);

  // The text: one 80-column line per "C" entry of the file, each read back near a mover.
  ObservationList stored;
  ASSERT_TRUE(ReadObservationsObs(output + "/tracks/t00000/observations.obs", stored, true));
  size_t cEntries = 0;
  for (const ObservationPtr& e : stored) cEntries += e->trkSub[0] == 'C' ? 1 : 0;
  ASSERT_GT(cEntries, 0u);
  // The run also stored the one- and two-observation sets "A" and "B", which the text leaves out.
  EXPECT_GT(stored.size(), cEntries);
  const nlohmann::json truth = Truth();
  std::istringstream text(viewer.GetOutputText());
  std::string line;
  size_t lines = 0;
  while (std::getline(text, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    ++lines;
    ASSERT_EQ(line.size(), 80u) << line;
    EXPECT_NE(line.substr(0, 12).find("C00001"), std::string::npos) << line;
    OBS_FILE_LINE record{};
    ASSERT_TRUE(ParseMPC80Line(line.c_str(), record)) << line;
    const double unix = static_cast<double>(record.unixTime) + (record.second - std::floor(record.second));
    double best = 1e9;
    for (const auto& mover : truth["movers"]) {
      double ra = 0, dec = 0;
      if (testsupport::MoverSkyAt(mover["frames"], unix, &ra, &dec)) {
        best = std::min(best, ReviewSeparationArcsec(record.ra, record.dec, ra, dec));
      }
    }
    EXPECT_LT(best, 0.5) << line;
  }
  EXPECT_EQ(lines, cEntries) << viewer.GetOutputText();
  EXPECT_EQ(viewer.GetOutputText().find("A0"), std::string::npos);
}

}  // namespace

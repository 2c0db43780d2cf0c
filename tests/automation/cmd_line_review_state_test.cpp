// The command-line track review: which command lines it takes, the path it opens, the results line
// of mode 4, the hand-over of modes 5 and 6, and the non-zero end of every failure.
#include "automation/cmd_line_review_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "orbits/obj_known.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the application behind the review: it records what it is asked and loads nothing.
// LoadStarCatalog reports only whether loading began, so a test delivers the end of it itself
// through OnCatalogLoaded.
class RecordingCmdLineReviewHost : public CmdLineReviewHost {
 public:
  // The path is recorded before the failure switch is looked at, so a test can tell a refused open
  // from one that was never requested.
  bool OpenTrackFileWithImages(const std::string& path, std::string* error) override {
    opened.push_back(path);
    if (!openFails) return true;
    *error = "no such file";
    return false;
  }
  const TrackList* GetReferenceTracks() override { return &tracks; }
  bool LoadStarCatalog() override {
    ++catalogLoads;
    return catalogStarts;
  }
  // Step and stage are packed into one number: step 7 at stage 0 is recorded as 70. The two stay
  // distinct as long as the stage is below 10.
  void PostAutoRunStepDone(int step, int stage) override { steps.push_back(step * 10 + stage); }

  std::vector<std::string> opened;
  bool openFails = false;
  bool catalogStarts = true;
  int catalogLoads = 0;
  std::vector<int> steps;
  TrackList tracks;
};

// One review with an auto-run of its own (an auto-run ends the process once), its ends recorded.
struct CmdLineReviewRig {
  explicit CmdLineReviewRig(RecordingCmdLineReviewHost* host) : review(host, &autoRun) {
    // Recording the status instead of ending the process lets a test go on after a failure. The
    // handler captures this, so a rig must stay where it was built.
    autoRun.SetExitHandler([this](int status) { exits.push_back(status); });
  }
  // Declared before the review, which is constructed with its address and is destroyed first.
  CAutoRunDlg autoRun;
  CmdLineReviewState review;
  std::vector<int> exits;
};

class CmdLineReviewStateTest : public ::testing::Test {
 protected:
  // A missing file reads as empty text, so an empty result means that no review has written a
  // line.
  std::string Results() const {
    const fs::path path = appData_.File("track-results.txt");
    return fs::exists(path) ? testsupport::ReadBinaryFile(path) : std::string();
  }
  // Members are built in this order, so the application data folder is in place before the
  // auto-run and the review exist, and outlives both.
  testsupport::ScopedAppData appData_;
  testsupport::TempDir dir_;
  RecordingCmdLineReviewHost host_;
  CmdLineReviewRig rig_{&host_};
  CAutoRunDlg& autoRun_ = rig_.autoRun;
  CmdLineReviewState& review_ = rig_.review;
  std::vector<int>& exits_ = rig_.exits;
};

TEST_F(CmdLineReviewStateTest, CommandLinesOfOtherParsersAreLeftAlone) {
  // Each line breaks one condition: exactly three arguments, a path that is not empty, and a mode
  // that is wholly one of the review's numbers, so "4x" does not pass as 4.
  const std::vector<std::vector<std::string>> lines = {
      {"norvex"},
      {"norvex", "4"},
      {"norvex", "4", ""},
      {"norvex", "7", "/data/tracks.trk"},
      {"norvex", "1", "/data/tracks.trk"},
      {"norvex", "4x", "/data/tracks.trk"},
      {"norvex", "4", "/data/tracks.trk", "extra"},
  };
  for (const auto& args : lines) {
    EXPECT_FALSE(review_.Parse(args)) << args.size();
    EXPECT_FALSE(review_.IsActive());
  }
  // A refused line must have no effect at all: nothing opened and no exit status, so another
  // parser can still take it.
  EXPECT_TRUE(host_.opened.empty());
  EXPECT_TRUE(exits_.empty());
}

TEST_F(CmdLineReviewStateTest, QuotesAndTrailingSeparatorsLeaveThePath) {
  const std::string folder = dir_.str();
  // The quotes are part of the argument's text. Inside them the path ends in a slash and a
  // backslash, and both go, which leaves "tracks.trk" as the last component.
  ASSERT_TRUE(review_.Parse({"norvex", "4", "\"" + folder + "/tracks.trk/\\\""}));
  EXPECT_TRUE(review_.IsActive());
  EXPECT_EQ(review_.GetMode(), 4);
  ASSERT_EQ(host_.opened.size(), 1u);
  EXPECT_EQ(host_.opened[0], folder + "/tracks.trk");
  // The output folder is the one that holds the track file.
  EXPECT_EQ(autoRun_.GetOutputDir(), folder);
  EXPECT_FALSE(fs::exists(dir_ / "tracks-cm"));  // mode 4 makes no observations
  EXPECT_FALSE(autoRun_.IsReviewRun());  // nor saves lists
  EXPECT_TRUE(exits_.empty());
}

TEST_F(CmdLineReviewStateTest, ObservationModesCreateTheirTracksFolder) {
  // The folder takes the track file's name without its extension plus "-cm", and Parse already
  // creates it, before Continue is called.
  ASSERT_TRUE(review_.Parse({"norvex", "6", dir_.str() + "/tracks.trk"}));
  EXPECT_TRUE(fs::is_directory(dir_ / "tracks-cm"));
}

TEST_F(CmdLineReviewStateTest, UnusablePathsEndTheProcessWithAFailure) {
  struct Case {
    std::string path;
    bool opens;  // whether the host is asked to open it
  };
  const Case cases[] = {
      {"/" + std::string(4095, 'a'), false},  // one character too long: never cut
      {"\"\"", false},                         // nothing left without its quotes
      {"//", false},
      {dir_.str() + "/missing.trk", true},     // the host cannot open it
  };
  // The host would refuse every path, so the empty opened list is what shows that the first three
  // cases fail on the path text alone.
  host_.openFails = true;
  for (const Case& c : cases) {
    host_.opened.clear();
    CmdLineReviewRig rig(&host_);
    // Parse returns true even here, because the line was recognised as a review. The failure shows
    // in exit status 1 and in the review staying inactive. An argument that is empty from the
    // start is different: Parse returns false for it.
    EXPECT_TRUE(rig.review.Parse({"norvex", "5", c.path})) << c.path.size();
    EXPECT_EQ(rig.exits, std::vector<int>{1}) << c.path.size();
    EXPECT_EQ(host_.opened.size(), c.opens ? 1u : 0u) << c.path.size();
    EXPECT_FALSE(rig.review.IsActive());
  }
  // The longest path that fits is taken.
  host_.openFails = false;
  CmdLineReviewRig rig(&host_);
  // One slash and 4094 letters make 4095 characters, the longest path taken; the first case above
  // has 4096.
  EXPECT_TRUE(rig.review.Parse({"norvex", "4", "/" + std::string(4094, 'a')}));
  EXPECT_TRUE(rig.exits.empty());
  EXPECT_TRUE(rig.review.IsActive());
}

TEST_F(CmdLineReviewStateTest, ModeFourAppendsItsCountsAndEnds) {
  OBJ_KNOWN object{};
  // Two tracks of the same known object at the same distance, differing only in confidence, so
  // each adds to a different count.
  for (int confidence : {4, 3}) {
    host_.tracks.push_back(std::make_unique<IMG_TRACK>());
    host_.tracks.back()->knownObject = &object;
    host_.tracks.back()->knownDistance = 0.1;
    host_.tracks.back()->confidence = confidence;
  }
  ASSERT_TRUE(review_.Parse({"norvex", "4", dir_.str() + "/tracks.trk"}));
  review_.Continue();
  EXPECT_EQ(exits_, std::vector<int>{0});
  EXPECT_EQ(host_.catalogLoads, 0);
  // The line starts with an empty field, followed by eight counts and CR LF. The two tracks give
  // the two ones.
  EXPECT_EQ(Results(), ",1,1,0,0,0,0,0,0\r\n");
  // A second review appends a second line.
  CmdLineReviewRig second(&host_);
  ASSERT_TRUE(second.review.Parse({"norvex", "4", dir_.str() + "/tracks.trk"}));
  second.review.Continue();
  EXPECT_EQ(second.exits, std::vector<int>{0});
  EXPECT_EQ(Results(), ",1,1,0,0,0,0,0,0\r\n,1,1,0,0,0,0,0,0\r\n");
}

TEST_F(CmdLineReviewStateTest, ATrackFileWithoutTracksGivesZerosInModeFourOnly) {
  ASSERT_TRUE(review_.Parse({"norvex", "4", dir_.str() + "/tracks.trk"}));
  review_.OnNoTracks();
  EXPECT_EQ(Results(), ",0,0,0,0,0,0,0,0\r\n");
  EXPECT_EQ(exits_, std::vector<int>{0});

  CmdLineReviewRig observations(&host_);
  ASSERT_TRUE(observations.review.Parse({"norvex", "6", dir_.str() + "/tracks.trk"}));
  // Finding no tracks is not a failure in an observation mode either: the status is 0, but the
  // results file keeps just the line of the mode 4 review above.
  observations.review.OnNoTracks();
  EXPECT_EQ(Results(), ",0,0,0,0,0,0,0,0\r\n");
  EXPECT_EQ(observations.exits, std::vector<int>{0});
}

TEST_F(CmdLineReviewStateTest, AnUnwritableResultsFileEndsWithAFailure) {
  // A folder under the results file's name makes writing fail whatever the user's permissions are.
  fs::create_directories(appData_.File("track-results.txt"));
  ASSERT_TRUE(review_.Parse({"norvex", "4", dir_.str() + "/tracks.trk"}));
  review_.Continue();
  EXPECT_EQ(exits_, std::vector<int>{1});
  const std::string log = testsupport::ReadBinaryFile(appData_.File("auto_run/log_norvex.txt"));
  EXPECT_NE(log.find("track-results.txt"), std::string::npos) << log;
}

TEST_F(CmdLineReviewStateTest, ObservationModesHandOverToTheAutoRunOnce) {
  struct Case {
    int mode;
    bool skipSnapshots;
  };
  for (const Case c : {Case{5, true}, Case{6, false}}) {
    host_.steps.clear();
    host_.catalogLoads = 0;
    CmdLineReviewRig rig(&host_);
    // Both settings start opposite to what the mode should leave, so the checks below prove that
    // the hand-over wrote them. For mode 5, skipSnapshots goes from false to true; for mode 6,
    // from true to false.
    rig.autoRun.GetSettings().skipObservations = true;
    rig.autoRun.GetSettings().skipSnapshots = !c.skipSnapshots;
    ASSERT_TRUE(rig.review.Parse({"norvex", std::to_string(c.mode), dir_.str() + "/tracks.trk"}));
    rig.review.Continue();
    EXPECT_EQ(host_.catalogLoads, 1);
    // Continue only starts the catalogue. The step is posted when the load is reported as
    // finished.
    EXPECT_TRUE(host_.steps.empty());
    rig.review.OnCatalogLoaded(true);
    // The repeated report must not post the step again: steps holds a single 70.
    rig.review.OnCatalogLoaded(true);
    EXPECT_EQ(host_.steps, std::vector<int>{70}) << c.mode;
    EXPECT_FALSE(rig.autoRun.GetSettings().skipObservations);
    EXPECT_EQ(rig.autoRun.GetSettings().skipSnapshots, c.skipSnapshots) << c.mode;
    EXPECT_TRUE(rig.autoRun.IsCmdLineRun());
    EXPECT_TRUE(rig.autoRun.IsReviewRun()) << c.mode;  // its lists and done file take "-cm" names
    EXPECT_TRUE(rig.exits.empty());
  }
  EXPECT_TRUE(Results().empty());
}

TEST_F(CmdLineReviewStateTest, ACatalogueThatDoesNotLoadEndsWithAFailure) {
  ASSERT_TRUE(review_.Parse({"norvex", "5", dir_.str() + "/tracks.trk"}));
  // Two ways to fail: here the load cannot even start, so Continue itself ends the review. Below
  // it starts and is then reported as failed.
  host_.catalogStarts = false;
  review_.Continue();
  EXPECT_EQ(exits_, std::vector<int>{1});

  host_.catalogStarts = true;
  CmdLineReviewRig rig(&host_);
  ASSERT_TRUE(rig.review.Parse({"norvex", "5", dir_.str() + "/tracks.trk"}));
  rig.review.Continue();
  rig.review.OnCatalogLoaded(false);
  EXPECT_EQ(rig.exits, std::vector<int>{1});
  EXPECT_TRUE(host_.steps.empty());
}

}  // namespace

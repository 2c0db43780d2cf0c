// The observation linker: its settings file against hand-written bytes, the matching of residual
// lines, the element file's q, the five best links, and whole runs over the orbit program's
// stand-in (pairs of a folder in both sets, equal links for 1, 2 and 4 workers, empty sets, abort,
// and the refusals of a start).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/message_codes.h"
#include "orbits/settings_find_orb.h"
#include "platform/main_thread.h"
#include "reports/obs_file_reader.h"
#include "reports/obs_linker_conf.h"
#include "reports/obs_linker_dlg.h"
#include "reports/obs_linker_eval.h"
#include "reports/obs_linker_host.h"
#include "reports/obs_linker_job.h"
#include "reports/obs_linker_view.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/linker_answers.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::AddLinkerAnswer;

// The object takes its name from the raw designation field of its first observation, leading
// blanks included, which is why later checks expect names such as "     K24A01A". A file without
// observations gives an empty name.
LINKER_OBJECT LoadLinkerObject(const std::string& path) {
  LINKER_OBJECT object;
  EXPECT_TRUE(ReadObservationFile(path, object.observations)) << path;
  object.path = path;
  object.name = object.observations.empty() ? "" : object.observations.front()->designationField;
  return object;
}

// Stands in for the program around the linker. It keeps the last result list and counts how runs
// end, so a test can tell a run that showed results from one that was stopped. The processor count
// is fixed at four unless a test changes it, which makes the worker limits independent of the
// machine.
class RecordingLinkerHost : public ObsLinkerHost {
 public:
  int GetProcessorCount() override { return processors; }
  bool SelectRepositoryFolders(std::vector<std::string>* folders) override {
    *folders = repositories;
    // False means the choice was cancelled, which here is an empty list.
    return !repositories.empty();
  }
  void ShowLinkResults(const std::vector<LinkerResult>& r) override {
    results = r;
    ++shown;
  }
  void OnRunStopped() override { ++stopped; }

  int processors = 4;
  std::vector<std::string> repositories;
  std::vector<LinkerResult> results;
  int shown = 0;
  int stopped = 0;
};

// A window that answers the folder chooser and counts its table reloads.
class ChoosingLinkerView : public ObsLinkerView {
 public:
  void ReloadFolderTables() override { ++reloads; }
  void ShowProgress(const std::string&, int) override {}
  void ShowRunning(bool) override {}
  void ShowLinkTimeout(const std::string&) override {}
  // An empty text is a cancelled chooser.
  std::string ChooseFolder() override { return folder; }
  void BringToFront() override {}
  std::string folder;
  int reloads = 0;
};

TEST(ObsLinkerConfTest, FileIsVersionWorkersAndTimeoutLittleEndian) {
  testsupport::ScopedAppData appData;
  OBS_LINKER_CONF conf;
  conf.workers = 8;
  conf.linkTimeout = 45;
  ASSERT_TRUE(SaveObsLinkerConf(conf));
  // The length is given because the bytes contain zeros, at which a plain C string would end. Read
  // in little-endian order they are the version word 0x00020000, then 8 workers, then 0x2d, which
  // is 45 seconds.
  const std::string expected("\x00\x00\x02\x00\x08\x00\x00\x00\x2d\x00\x00\x00", 12);
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("obs_linker_conf.dat")), expected);

  OBS_LINKER_CONF read;
  LoadObsLinkerConf(read);
  EXPECT_EQ(read.workers, 8);
  EXPECT_EQ(read.linkTimeout, 45);

  // Another version word, or a short file: the defaults stay.
  for (const std::string& bytes : {std::string("\x00\x00\x03\x00\x08\x00\x00\x00\x2d\x00\x00\x00", 12),
                                   std::string("\x00\x00\x02\x00\x08\x00", 6)}) {
    // The first text differs from a valid file only in its version word; the second breaks off
    // inside the worker count. In neither case may a part of the file reach the settings, so
    // workers must be 1 and not 8.
    testsupport::WriteBinaryFile(appData.File("obs_linker_conf.dat"), bytes);
    OBS_LINKER_CONF kept;
    LoadObsLinkerConf(kept);
    EXPECT_EQ(kept.workers, 1);
    EXPECT_EQ(kept.linkTimeout, 30);
  }
}

TEST(ObsLinkerEvalTest, ResidualLinesMatchWithinFiveSecondsAtTheSameStationCaseIgnored) {
  testsupport::TempDir dir;
  const LINKER_OBJECT base =
      LoadLinkerObject(testsupport::WriteLinkerObsFile(dir.path() / "a.txt", "     K24A01A", 3, 5));
  ASSERT_EQ(base.observations.size(), 3u);
  const OBS_FILE_LINE& first = *base.observations[0];
  struct Case {
    const char* what;
    int secondsOff;
    const char* station;
    double residual;
    bool matched;
    bool passes;
  };
  const Case cases[] = {
      {"same second", 0, "C51", 0.4, true, true},
      {"5 s later", 5, "C51", 0.4, true, true},
      {"5 s earlier", -5, "C51", 0.4, true, true},
      {"6 s later", 6, "C51", 0.4, false, false},
      {"station in lower case", 0, "c51", 0.4, true, true},
      {"another station", 0, "G96", 0.4, false, false},
      {"zero residuals", 0, "C51", 0.0, true, false},
  };
  // Each case works on its own copy with reset link fields, so a match from one case cannot leak
  // into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LINKER_OBJECT object = CopyLinkerObject(base);
    ResetLinkFields(object);
    // The line ends with its line feed; the parser takes the twelve columns without it.
    ResidualLines residuals;
    // The second residual is three times the first with the opposite sign. For 0.4 the pair is 0.4
    // and -1.2, and the observation must keep 1.2, the larger by absolute value.
    std::string line = testsupport::LinkerResidualLine(first.year, first.month, first.day, first.hour, first.minute,
                                                       first.second + c.secondsOff, c.station, c.residual,
                                                       -c.residual * 3);
    line.pop_back();
    ParseResidualLine(line, "TRK0001", &residuals);
    ASSERT_EQ(residuals.size(), 1u);
    // Matching and passing are separate results. One matched observation of three is enough to
    // pass, but residuals of exactly zero do not pass although the line was matched.
    EXPECT_EQ(MatchLinkerObject(object, residuals), c.passes);
    EXPECT_EQ(object.observations[0]->linkMatched != 0, c.matched);
    EXPECT_EQ(object.observations[1]->linkMatched, 0);
    if (c.matched) EXPECT_DOUBLE_EQ(object.observations[0]->linkResMax, c.residual * 3);
    // -1.0 marks an observation without a residual, so that it cannot be mistaken for a perfect
    // fit of 0.
    if (!c.matched) EXPECT_EQ(object.observations[0]->linkResMax, -1.0);
  }
}

TEST(ObsLinkerEvalTest, StatisticsUseMatchedObservationsOnly) {
  testsupport::TempDir dir;
  LINKER_OBJECT a = LoadLinkerObject(testsupport::WriteLinkerObsFile(dir.path() / "a.txt", "     K24A01A", 3, 5));
  LINKER_OBJECT b = LoadLinkerObject(testsupport::WriteLinkerObsFile(dir.path() / "b.txt", "     K24B02B", 3, 9));
  ResetLinkFields(a);
  ResetLinkFields(b);
  // A: 1.0, 3.0, unmatched; B: 0.5, 2.0, 4.0 (upper middle of an even count is not needed here).
  const double valuesA[] = {1.0, 3.0, -1.0};
  // In the list for A, -1.0 only tells the loop below to leave that observation in its reset
  // state.
  const double valuesB[] = {0.5, 2.0, 4.0};
  for (int k = 0; k < 3; ++k) {
    if (valuesA[k] >= 0) {
      a.observations[k]->linkMatched = 1;
      a.observations[k]->linkResMax = valuesA[k];
    }
    b.observations[k]->linkMatched = 1;
    b.observations[k]->linkResMax = valuesB[k];
  }
  const LINKER_LINK link = RateLinkerPair(a, b, 1.7);
  EXPECT_DOUBLE_EQ(link.Res_Median, 2.0);  // A: mean of two (2.0), B: middle (2.0)
  // The largest residual is taken over both objects: 3.0 in A, 4.0 in B. The value q is handed
  // through from the caller, and the link copies path and name from the objects.
  EXPECT_DOUBLE_EQ(link.Res_Max, 4.0);
  EXPECT_DOUBLE_EQ(link.q, 1.7);
  EXPECT_EQ(link.pathA, a.path);
  EXPECT_EQ(link.nameA, "     K24A01A");
}

TEST(ObsLinkerEvalTest, ElementFileQIsTheLastQLine) {
  testsupport::TempDir dir;
  struct Case {
    const char* text;
    double q;
  };
  // A line counts only when it starts with a small q followed by a blank, so "qq", "Q" and an
  // indented q are ignored. Later lines override earlier ones, and both kinds of line end are
  // accepted. No such line, an empty file and an absent file all give 0.
  const Case cases[] = {
      {"a 1.0\nq 1.25 AU\n", 1.25},
      {"q 1.25\r\ne 0.3\r\nq  2.5\r\n", 2.5},
      {"qq 3.0\nQ 4.0\n q\n", 0.0},
      {"", 0.0},
  };
  for (const Case& c : cases) {
    testsupport::WriteBinaryFile(dir / "elements.txt", c.text);
    EXPECT_DOUBLE_EQ(ReadLinkerElementsQ((dir / "elements.txt").string()), c.q) << c.text;
  }
  EXPECT_DOUBLE_EQ(ReadLinkerElementsQ((dir / "missing.txt").string()), 0.0);
}

// The list fills with 4, 1, 6, 3 and 7. Then 2 pushes out 7 and 5 pushes out 6, which leaves 1, 2,
// 3, 4 and 5, or P1, P5, P3, P0 and P6 in rank order.
TEST(ObsLinkerEvalTest, SevenPartnersKeepTheFiveSmallestMediansAndAnEqualNewcomerReplacesTheFifth) {
  LINKER_OBJECT b;
  const double medians[] = {4.0, 1.0, 6.0, 3.0, 7.0, 2.0, 5.0};
  for (int k = 0; k < 7; ++k) {
    LINKER_LINK link;
    link.nameA = "P" + std::to_string(k);
    link.Res_Median = medians[k];
    MergeBestLinks(b, link);
    // The limit must hold after each merge, not just at the end.
    EXPECT_LE(b.links.size(), 5u);
  }
  std::vector<LINKER_OBJECT> set;
  // The object is moved into the set, so the later merges have to go through set[0].
  set.push_back(std::move(b));
  std::vector<LinkerResult> results = CollectLinkerResults(set);
  ASSERT_EQ(results.size(), 5u);
  const char* names[] = {"P1", "P5", "P3", "P0", "P6"};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(results[k].nameA, names[k]);
    EXPECT_EQ(results[k].rank, k + 1);
  }
  LINKER_LINK equal;
  equal.nameA = "NEW";
  // Equal to the fifth median: the tie goes to the newcomer, so P6 leaves. The 5.5 below is larger
  // than the fifth and changes nothing.
  equal.Res_Median = 5.0;
  MergeBestLinks(set[0], equal);
  results = CollectLinkerResults(set);
  ASSERT_EQ(results.size(), 5u);
  EXPECT_EQ(results[4].nameA, "NEW");
  LINKER_LINK worse;
  worse.nameA = "WORSE";
  worse.Res_Median = 5.5;
  MergeBestLinks(set[0], worse);
  EXPECT_EQ(CollectLinkerResults(set)[4].nameA, "NEW");
}

TEST(ObsLinkerJobTest, ArgumentsAndListFilesAreCheckedInOrder) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir / "one");
  const std::string one = (dir / "one").string();
  const std::string mixed = (dir / "mixed.txt").string();
  const std::string missingOnly = (dir / "missing_only.txt").string();
  const std::string noList = (dir / "no_list.txt").string();
  // One existing folder between two that do not exist, with mixed line ends. Only the existing one
  // may remain in the job, and a list is refused when no folder of it is left.
  testsupport::WriteBinaryFile(mixed, (dir / "gone1").string() + "\r\n" + one + "\r\n" + (dir / "gone2").string());
  testsupport::WriteBinaryFile(missingOnly, (dir / "gone1").string() + "\n" + (dir / "gone2").string() + "\n");
  const std::string out = (dir / "out.csv").string();
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
  };
  // The program name counts as one of the seven arguments. After it come a mode number, the
  // timeout, the workers, the two list files and the output file. Letters in place of the timeout
  // are refused like 0. The accepted case uses the upper limit of 100 workers and a quoted list
  // name.
  const Case cases[] = {
      {{"norvex", "14", "30", "4", mixed, mixed}, "Error: Expected [7] arguments; [6] were supplied."},
      {{"norvex", "14", "30", "4", mixed, mixed, out, "x"}, "Error: Expected [7] arguments; [8] were supplied."},
      {{"norvex", "14", "0", "4", mixed, mixed, out}, "Link timeout must be at least 1 second"},
      {{"norvex", "14", "abc", "4", mixed, mixed, out}, "Link timeout must be at least 1 second"},
      {{"norvex", "14", "30", "0", mixed, mixed, out}, "Number of threads must be at least 1"},
      {{"norvex", "14", "30", "101", mixed, mixed, out}, "Number of threads must not exceed 100"},
      {{"norvex", "14", "30", "4", noList, mixed, out}, "Error: Unable to open [" + noList + "]"},
      {{"norvex", "14", "30", "4", mixed, missingOnly, out}, "Error: No directories listed in [" + missingOnly + "]"},
      {{"norvex", "14", "30", "4", mixed, mixed, "\"\""}, "Error: No output file given"},
      {{"norvex", "14", "30", "100", mixed, "\"" + mixed + "\"", out}, ""},
  };
  for (const Case& c : cases) {
    ObsLinkerJob job;
    std::string error;
    const bool accepted = ParseObsLinkerArgs(c.args, &job, &error);
    const std::string& expected = c.error;
    SCOPED_TRACE(expected);
    EXPECT_EQ(accepted, expected.empty());
    // The output flag is set only when everything was accepted, so a caller can tell from the job
    // alone that there is a file to write.
    EXPECT_EQ(job.hasOutput, expected.empty());
    if (!expected.empty()) {
      EXPECT_EQ(error, expected);
      // The other fields are checked for accepted arguments only.
      continue;
    }
    EXPECT_EQ(job.linkTimeout, 30);
    EXPECT_EQ(job.workers, 100) << "limited to the processors only when the run starts";
    EXPECT_EQ(job.foldersA, std::vector<std::string>{one});
    EXPECT_EQ(job.foldersB, std::vector<std::string>{one});
    EXPECT_EQ(job.listFileB, mixed) << "quotes dropped";
    EXPECT_EQ(job.outputPath, out);
  }
}

class ObsLinkerRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallLinkerAnswers(standIn_);
    ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, standIn_.ProgramPath()));
    folder_ = std::filesystem::path(objects_.str());
    // Four objects in one folder, plus a file that is no observation file and one of another type.
    for (int k = 0; k < 4; ++k) {
      char designation[16];
      std::snprintf(designation, sizeof designation, "     K24X%02dA", k);
      const std::filesystem::path path = folder_ / ("obj" + std::to_string(k) + ".txt");
      // The last argument differs per object: 3, 7, 11 and 15.
      paths_.push_back(testsupport::WriteLinkerObsFile(path, designation, 3, 3 + 4 * k));
    }
    testsupport::WriteBinaryFile(folder_ / "notes.txt", "not an observation\n");
    testsupport::WriteLinkerObsFile(folder_ / "obj9.obs", "     K24X09A", 3, 27);
    // Every ordered pair answered, each with a median of its own: 1 + a / 10 + b / 100.
    for (size_t a = 0; a < paths_.size(); ++a) {
      // The first object of a pair weighs ten times as much in the median as the second. For a
      // fixed B the partners therefore rank in file order: for object 2 they get 1.02, 1.12 and
      // 1.32. No two pairs share a median, so ranks never depend on the order in which workers
      // finish.
      for (size_t b = 0; b < paths_.size(); ++b) {
        // No answer is stored for a file paired with itself, as such a pair should not be asked
        // for.
        if (a == b) continue;
        // Pairs led by object 0 have no element text; the others report q as 1 + a, so object 1
        // gives 2.
        AddLinkerAnswer(standIn_, paths_[a], paths_[b], 1.0 + a / 10.0 + b / 100.0, 0.5,
                        a == 0 ? "" : "q " + std::to_string(1.0 + a) + "\n");
      }
    }
  }

  // Runs until the run has ended (results shown or stopped).
  bool RunToEnd(CObsLinkerDlg& dlg) {
    // Events from the workers are delivered by this loop, so a run cannot end unless the loop is
    // turning. The result is false after 120 seconds.
    return platform::DefaultPlainLoop().RunUntil([&] { return !dlg.IsRunning(); }, 120);
  }

  // Keyed by B's name, with its partners in result order. This drops the order of the objects
  // among themselves and keeps the ranking within each, which is what runs with different worker
  // counts must share.
  std::map<std::string, std::vector<std::string>> LinksByB(const std::vector<LinkerResult>& results) {
    std::map<std::string, std::vector<std::string>> links;
    for (const LinkerResult& r : results) links[r.nameB].push_back(r.nameA);
    return links;
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox boxes_;
  testsupport::FindOrbStandIn standIn_;
  testsupport::TempDir objects_;
  std::filesystem::path folder_;
  std::vector<std::string> paths_;
  RecordingLinkerHost host_;
};

TEST_F(ObsLinkerRunTest, FolderInBothSetsPairsEveryFileWithEveryOtherNeverItself) {
  CObsLinkerDlg dlg(host_);
  dlg.InitControls();
  EXPECT_EQ(dlg.GetLinkTimeoutText(), "30");
  EXPECT_EQ(dlg.GetProgressText(), "Ready.");
  // False selects set A and true selects set B, here and in the other calls with such a flag.
  dlg.AddFolders(false, {folder_.string()});
  dlg.AddFolders(true, {folder_.string()});
  ASSERT_EQ(dlg.BuildRows(false).size(), 1u);
  EXPECT_EQ(dlg.BuildRows(false)[0].NumObjects, 5);  // every ".txt" file, read or not
  ASSERT_TRUE(dlg.StartLinking());
  EXPECT_EQ(dlg.GetWorkerCount(), 4) << "a start from the window uses every processor";
  EXPECT_FALSE(dlg.StartLinking()) << "one run at a time";
  EXPECT_EQ(boxes_.LastAlert(), "Error: Processing already in progress -- please wait");
  ASSERT_TRUE(RunToEnd(dlg));
  // The one box is the refusal of the second start; the run itself must raise none.
  EXPECT_EQ(boxes_.Count(), 1u) << boxes_.LastAlert();
  // Five text files were counted, but notes.txt holds no observations and drops out on reading.
  // Four by four pairs less the four self-pairs leaves 12, and with three partners per object the
  // limit of five cuts nothing.
  ASSERT_EQ(dlg.GetObjects(false).size(), 4u);
  EXPECT_EQ(dlg.GetTotalPairs(), 12);
  ASSERT_EQ(host_.shown, 1);
  ASSERT_EQ(host_.results.size(), 12u);
  for (const LinkerResult& r : host_.results) EXPECT_NE(r.pathA, r.pathB);
  // Object 2 of set B: partners 0, 1, 3 ranked by their medians (A's residuals dominate).
  std::vector<LinkerResult> ofTwo;
  for (const LinkerResult& r : host_.results) {
    if (r.pathB == paths_[2]) ofTwo.push_back(r);
  }
  ASSERT_EQ(ofTwo.size(), 3u);
  EXPECT_EQ(ofTwo[0].pathA, paths_[0]);
  EXPECT_EQ(ofTwo[1].pathA, paths_[1]);
  EXPECT_EQ(ofTwo[2].pathA, paths_[3]);
  EXPECT_DOUBLE_EQ(ofTwo[0].median, 1.02);
  EXPECT_DOUBLE_EQ(ofTwo[0].max, 1.02);
  EXPECT_DOUBLE_EQ(ofTwo[0].q, 0.0) << "no element file: q 0";
  EXPECT_DOUBLE_EQ(ofTwo[1].q, 2.0);
  EXPECT_EQ(ofTwo[2].rank, 3);
  EXPECT_EQ(ofTwo[0].nameB, "     K24X02A");
  // rfind with position 0 tests whether the text starts this way; the seconds behind it vary.
  EXPECT_EQ(dlg.GetProgressText().rfind("Linking completed [00:", 0), 0u) << dlg.GetProgressText();
  // Bytes 4 to 7 are the worker count, so a start from the window also stores the number of
  // workers it used.
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("obs_linker_conf.dat")).substr(4, 4),
            std::string("\x04\x00\x00\x00", 4));
  // The orbit program was called with kind 600, job 0 of 1 and a sandbox of the application data.
  const std::vector<std::string> call = standIn_.Call(0);
  ASSERT_EQ(call.size(), 6u);
  EXPECT_EQ(call[1], "600");
  EXPECT_EQ(call[3], "1");
  EXPECT_EQ(call[4].rfind(appData_.dir().str() + "/findorb_thread_00", 0), 0u) << call[4];
}

TEST_F(ObsLinkerRunTest, OneTwoAndFourWorkersGiveTheSameLinks) {
  std::vector<std::map<std::string, std::vector<std::string>>> outcomes;
  for (int workers : {1, 2, 4}) {
    CObsLinkerDlg dlg(host_);
    dlg.InitControls();
    // The command line start is used since it takes the worker count as an argument, while the
    // window start takes all processors.
    ASSERT_TRUE(dlg.StartFromCommandLine(30, workers, {folder_.string()}, {folder_.string()}));
    EXPECT_EQ(dlg.GetWorkerCount(), workers);
    ASSERT_TRUE(RunToEnd(dlg));
    outcomes.push_back(LinksByB(host_.results));
  }
  // Each of the four objects must have links; otherwise three equally empty results would pass the
  // comparisons below.
  EXPECT_EQ(outcomes[0].size(), 4u);
  EXPECT_EQ(outcomes[0], outcomes[1]);
  EXPECT_EQ(outcomes[0], outcomes[2]);
}

TEST_F(ObsLinkerRunTest, CommandLineWorkersAreLimitedToTheProcessors) {
  host_.processors = 8;
  const struct {
    int asked, used;
  } cases[] = {{0, 1}, {1, 1}, {8, 8}, {100, 8}};
  // The count is raised to at least 1 and cut to the 8 processors.
  testsupport::TempDir empty;  // no pairs: each run ends at once
  for (const auto& c : cases) {
    CObsLinkerDlg dlg(host_);
    ASSERT_TRUE(dlg.StartFromCommandLine(5, c.asked, {empty.str()}, {empty.str()}));
    EXPECT_EQ(dlg.GetWorkerCount(), c.used) << c.asked;
    ASSERT_TRUE(RunToEnd(dlg));
  }
}

TEST_F(ObsLinkerRunTest, EmptySetsOpenAnEmptyResultList) {
  testsupport::TempDir empty;
  CObsLinkerDlg dlg(host_);
  dlg.AddFolders(false, {empty.str()});
  // A folder that does not exist adds no objects and does not refuse the start.
  dlg.AddFolders(true, {empty.str(), (empty / "missing").string()});
  dlg.SetLinkTimeoutText("10");
  ASSERT_TRUE(dlg.StartLinking());
  ASSERT_TRUE(RunToEnd(dlg));
  // A run without pairs is a completed run: the results are shown once, empty, and the stop
  // callback stays silent.
  EXPECT_EQ(host_.shown, 1);
  EXPECT_TRUE(host_.results.empty());
  EXPECT_EQ(host_.stopped, 0);
}

TEST_F(ObsLinkerRunTest, AbortKeepsTheLinksFoundSoFarRanked) {
  // With one worker and a second per fit the twelve pairs take at least twelve seconds, which
  // leaves time to abort after the first.
  standIn_.SetSleepSeconds(1);
  CObsLinkerDlg dlg(host_);
  ASSERT_TRUE(dlg.StartFromCommandLine(30, 1, {folder_.string()}, {folder_.string()}));
  // Abort once the first pair has been rated.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil(
      [&] { return dlg.GetProgressText().rfind("Linking objects...[", 0) == 0; }, 60));
  // While a run is active the start button's handler aborts it.
  dlg.OnStart();
  ASSERT_TRUE(RunToEnd(dlg));
  EXPECT_EQ(host_.shown, 1);
  EXPECT_GE(host_.results.size(), 1u);
  // Fewer than twelve proves that the run was cut short; the links found before that are still
  // delivered through the normal result call.
  EXPECT_LT(host_.results.size(), 12u);
  // The rank is recomputed as one plus the number of links of the same B with a smaller median.
  // This works because the medians are distinct.
  for (const LinkerResult& r : host_.results) EXPECT_EQ(r.rank, 1 + static_cast<int>(std::count_if(
      host_.results.begin(), host_.results.end(),
      [&](const LinkerResult& o) { return o.pathB == r.pathB && o.median < r.median; })));
  EXPECT_FALSE(dlg.IsRunning());
}

TEST_F(ObsLinkerRunTest, ClosingDuringARunAbortsAndWaitsForTheWorkers) {
  standIn_.SetSleepSeconds(1);
  {
    // The inner block destroys the dialog at its closing brace while a fit is still running, and
    // that destruction is what the test is about.
    CObsLinkerDlg dlg(host_);
    ASSERT_TRUE(dlg.StartFromCommandLine(30, 2, {folder_.string()}, {folder_.string()}));
    // A fit is under way (the stand-in sleeps a second before it answers).
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !standIn_.Call(0).empty(); }, 60));
  }
  // Every fit that was handed its observations had answered before the logic went.
  int handed = 0;
  for (const char* sandbox : {"findorb_thread_000", "findorb_thread_001"}) {
    // The observation file shows that a fit was handed to this sandbox, and the residual file that
    // its answer arrived. A sandbox without the first had no fit to wait for.
    if (!std::filesystem::exists(appData_.dir() / sandbox / "zobs.txt")) continue;
    ++handed;
    EXPECT_TRUE(std::filesystem::exists(appData_.dir() / sandbox / "000_resids.txt")) << sandbox;
  }
  EXPECT_GE(handed, 1);
  // The events the workers posted to the closed logic are dropped.
  platform::DefaultPlainLoop().RunFor(0.2);
  EXPECT_EQ(host_.shown, 0);
}

TEST_F(ObsLinkerRunTest, RefusedStartsSayWhyAndChangeNothing) {
  struct Case {
    const char* what;
    int mode;
    bool programThere;
    bool setA, setB;
    const char* timeout;
    const char* text;
  };
  // Each row breaks a single condition and leaves the others valid, so the expected text can only
  // come from that check.
  const Case cases[] = {
      {"online", kFindOrbModeOnline, true, true, true, "30",
       "This feature requires a local Find_Orb binary to be installed.\r\nGo to Settings->Find_Orb"},
      {"no program", kFindOrbModeLocal, false, true, true, "30",
       "The specified path to local Find_Orb does not appear to be valid.\r\nGo to Settings->Find_Orb"},
      {"no set A", kFindOrbModeLocal, true, false, true, "30",
       "Please specify at least one search directory for Set A"},
      {"no set B", kFindOrbModeLocal, true, true, false, "30",
       "Please specify at least one search directory for Set B"},
      {"letters", kFindOrbModeLocal, true, true, true, "abc", "Link timeout must be at least 1 second"},
      {"zero", kFindOrbModeLocal, true, true, true, "0", "Link timeout must be at least 1 second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(testsupport::StoreFindOrbSettings(
        c.mode, c.programThere ? standIn_.ProgramPath() : (objects_ / "missing_find_orb").string()));
    CObsLinkerDlg dlg(host_);
    if (c.setA) dlg.AddFolders(false, {folder_.string()});
    if (c.setB) dlg.AddFolders(true, {folder_.string()});
    dlg.SetLinkTimeoutText(c.timeout);
    // The message recorder lives for the whole test, so each case compares with the count before
    // its own start. Exactly one box may be added.
    const size_t before = boxes_.Count();
    EXPECT_FALSE(dlg.StartLinking());
    ASSERT_EQ(boxes_.Count(), before + 1);
    EXPECT_EQ(boxes_.Alerts().back().request.text, c.text);
    EXPECT_EQ(dlg.GetLastRefusal(), c.text);
    EXPECT_FALSE(dlg.IsRunning());
    EXPECT_EQ(dlg.GetFolders(false).size(), c.setA ? 1u : 0u);
  }
  // None of the refused starts may have saved the settings.
  EXPECT_FALSE(std::filesystem::exists(appData_.File("obs_linker_conf.dat")));
}

TEST_F(ObsLinkerRunTest, RemoveAndMoveFollowTheSelection) {
  CObsLinkerDlg dlg(host_);
  dlg.AddFolders(false, {"/a", "/b", "/c"});
  host_.repositories = {"/r1", "/r2"};
  // Called before a view is set, so adding folders has to work without one.
  dlg.AddRepository(true);
  ChoosingLinkerView view;
  dlg.SetView(&view);
  dlg.AddCustom(true);  // cancelled
  EXPECT_EQ(dlg.GetFolders(true).size(), 2u);
  view.folder = "/custom";
  dlg.AddCustom(true);
  // The cancelled choice above caused no reload; only the accepted folder did.
  EXPECT_EQ(view.reloads, 1);
  EXPECT_EQ(dlg.GetFolders(true), (std::vector<std::string>{"/r1", "/r2", "/custom"}));
  // Positions refer to the list before the move: 0 and 2 are /a and /c. They are appended to the
  // other set in their old order.
  dlg.Move(false, {0, 2});
  EXPECT_EQ(dlg.GetFolders(false), std::vector<std::string>{"/b"});
  EXPECT_EQ(dlg.GetFolders(true), (std::vector<std::string>{"/r1", "/r2", "/custom", "/a", "/c"}));
  // Removes /r2 and /a. Taking out position 1 first would shift the rest, and position 3 would
  // then hit /c, so the positions must be applied to the unchanged list.
  dlg.Remove(true, {1, 3});
  EXPECT_EQ(dlg.GetFolders(true), (std::vector<std::string>{"/r1", "/custom", "/c"}));
  // An empty selection removes nothing.
  dlg.Remove(true, {});
  EXPECT_EQ(dlg.GetFolders(true).size(), 3u);
  const std::vector<MyDirLinker> rows = dlg.BuildRows(true);
  ASSERT_EQ(rows.size(), 3u);
  // Item is the zero-based position in the folder list.
  EXPECT_EQ(rows[2].Item, 2);
  EXPECT_EQ(rows[2].Directory, "/c");
  EXPECT_EQ(rows[2].NumObjects, 0);
}

TEST_F(ObsLinkerRunTest, AModeOtherThanTheLocalProgramEndsTheRunAtTheSandboxStage) {
  // Not the online mode, so the start's check lets it through; the sandbox stage refuses it.
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(7, standIn_.ProgramPath()));
  CObsLinkerDlg dlg(host_);
  // The start itself succeeds, so the refusal comes through the running job and not through the
  // return value.
  ASSERT_TRUE(dlg.StartFromCommandLine(30, 1, {folder_.string()}, {folder_.string()}));
  ASSERT_TRUE(RunToEnd(dlg));
  EXPECT_EQ(host_.shown, 0);
  // A run that fails this way reports through the stop callback instead of showing results, yet
  // its progress line still ends with the completed text.
  EXPECT_EQ(host_.stopped, 1);
  EXPECT_EQ(boxes_.Alerts().back().request.text,
            "This operation requires a local Find_Orb installation.\r\nPlease navigate to Settings->Find_Orb to "
            "configure a local Find_Orb");
  EXPECT_FALSE(dlg.IsBusy()) << "a stopped run leaves no stage flag set";
  EXPECT_EQ(dlg.GetProgressText().rfind("Linking completed [", 0), 0u);
}

}  // namespace

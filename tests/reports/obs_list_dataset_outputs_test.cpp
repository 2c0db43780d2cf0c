// The files the observation list leaves in a dataset folder when the unattended pipeline sends
// its messages, during command-line reviews, and when writing fails.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/message_codes.h"
#include "core/user_notices.h"
#include "report_fixtures.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/observations_file.h"
#include "support/recording_message_box.h"

namespace {

namespace fs = std::filesystem;
using reporttest::Entry;
using reporttest::March5;
using reporttest::Param;

// Track 1: two unknown observations; track 2: one observation of (433), known.
struct Tracks {
  // first1 lies ten minutes after first2 but is sent before it. That tells two orders apart: the
  // track's observations.obs keeps the order of sending (01:10, then 01:00), while the reports put
  // the earlier time first.
  OBSERVATION_ENTRY first1 = Entry("A00001", March5(1, 10, 0), 18.7);
  OBSERVATION_ENTRY first2 = Entry("A00001", March5(1, 0, 0), 18.5);
  // Carries both a track name and a number, so the same observation can be written under A00002 or
  // under 00433, depending on the report.
  OBSERVATION_ENTRY second = [] {
    OBSERVATION_ENTRY e = Entry("A00002", March5(0, 30, 0), 17.9);
    std::strcpy(e.permID, "433");
    return e;
  }();
};

// The pipeline's messages, sent from a worker thread that waits for each one; without the known
// track, track 1 alone.
void SendPipelineMessages(CObsListADESDlg& list, bool withKnown = true) {
  // Shared by the two threads, hence atomic: the worker sets it after its last message has been
  // handled, and the loop below polls it.
  std::atomic<bool> done{false};
  std::thread pipeline([&] {
    Tracks t;
    list.SendMessage(MSG_OBS_ADD_ENTRY, Param(t.first1), 1);
    list.SendMessage(MSG_OBS_ADD_ENTRY, Param(t.first2), 1);
    list.SendMessage(MSG_OBS_LIST_ADES_SAVE, 0, 1);
    // The reset between the saves keeps track 1 out of track 2's file, which must hold the 00:30
    // observation alone. The reports generated later still cover both tracks, so a reset must not
    // cost them what was saved before it.
    list.SendMessage(MSG_OBS_LIST_RESET, 0, 0);
    if (withKnown) {
      list.SendMessage(MSG_OBS_ADD_ENTRY, Param(t.second), 3);
      list.SendMessage(MSG_OBS_LIST_ADES_SAVE, 0, 2);
      list.SendMessage(MSG_OBS_LIST_RESET, 0, 0);
    }
    list.SendMessage(MSG_OBS_LIST_ADES_GEN_REPORT, 0, 0);
    list.SendMessage(MSG_OBS_LIST_REFRESH, 0, 0);
    done = true;
  });
  // The messages are handled by the loop on this thread, so it has to run while the worker waits.
  // Joining first would hang, as the worker's first SendMessage could not return. An EXPECT, not
  // an ASSERT, so that join is still reached after a failure: destroying a joinable std::thread
  // terminates the process.
  EXPECT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return done.load(); }, 60));
  pipeline.join();
}

// A set, because directory_iterator gives its entries in no fixed order. It lists files and
// folders of one level and does not descend, so "tracks" shows up as a name here and its content
// needs a call of its own.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The file's text with the time of writing in its ACK line replaced by "*".
std::string ReportText(const fs::path& path) {
  std::string text;
  EXPECT_TRUE(ReadTextFile(path.string(), text)) << path;
  // Replaces up to, but not including, the line end, so the "\r\n" after ACK is still compared. A
  // report without this line comes back unchanged and then fails against the "ACK *" that Report
  // puts in.
  const size_t ack = text.find("ACK MPCReport file updated ");
  if (ack != std::string::npos) text.replace(ack, text.find("\r\n", ack) - ack, "ACK *");
  return text;
}

// The whole expected file, header to end mark, so a stray or missing line anywhere fails the
// comparison. num is the count of observation lines, for example "3" for one known and two
// unknown; lines must bring their own "\r\n".
std::string Report(const char* num, const std::string& lines) {
  return std::string(
             "COD K12\r\n"
             "CON A. N. Observer\r\n"
             "OBS A. N. Observer\r\n"
             "MEA A. N. Observer\r\n"
             "TEL 0.35-m f/2.2 reflector + CCD\r\n") +
         "NUM " + num + "\r\nACK *\r\nNET Gaia DR2\r\n" + lines + "----- end -----\r\n";
}

// The observation at 00:30, 30 / 1440 = 0.02083 of a day, under its track name, which starts in
// column 6 behind five blank columns.
const std::string kKnownTemporary =
    "     A00002   C2024 03 05.02083 10 20 30.12 +05 06 07.8          17.9 V      K12\r\n";
// The same observation under its number: 433 padded to five digits in columns 1 to 5, with the
// track name left out.
const std::string kKnownNumbered =
    "00433         C2024 03 05.02083 10 20 30.12 +05 06 07.8          17.9 V      K12\r\n";
// Earlier time first: 01:00 is 0.04167 of a day and 01:10 is 0.04861, the reverse of the order in
// which they are sent.
const std::string kUnknown =
    "     A00001   C2024 03 05.04167 10 20 30.12 +05 06 07.8          18.5 V      K12\r\n"
    "     A00001   C2024 03 05.04861 10 20 30.12 +05 06 07.8          18.7 V      K12\r\n";

// Reads the file back through the program's own reader and keeps the file's order. The tests
// compare these doubles exactly, so a time rounded on its way to disk would fail.
std::vector<double> Times(const fs::path& obsFile) {
  ObservationList read;
  EXPECT_TRUE(ReadObservationsObs(obsFile.string(), read, true)) << obsFile;
  std::vector<double> times;
  for (const auto& e : read) times.push_back(e->timeFirst);
  return times;
}

class DatasetOutputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    output_ = env_.appData().dir() / "dataset_out";
    fs::create_directory(output_);
    // Status texts land in log_, so a test can quote them word for word or demand that there were
    // none.
    SetAutoRunLogWriter([this](const std::string& text) { log_.push_back(text); });
  }
  // The check is process-wide and would outlast the fixture; clearing it keeps a later test from
  // running as unattended.
  void TearDown() override { SetUnattendedCheck(nullptr); }
  // Sets the two conditions separately: whether a run exists, with its folder and review flag, and
  // whether the program is unattended. The lambdas copy the arguments because they are called long
  // after this function has returned.
  void StartRun(bool review, bool unattended, const fs::path& output) {
    SetDatasetRunSource([review, output](DATASET_RUN& run) {
      run.outputDir = output.string();
      run.reviewActive = review;
      return true;
    });
    SetUnattendedCheck([unattended] { return unattended; });
  }

  reporttest::ControllerEnvironment env_;
  fs::path output_;
  std::vector<std::string> log_;
};

TEST_F(DatasetOutputsTest, TheUnattendedSequenceLeavesTheDatasetFiles) {
  StartRun(false, true, output_);
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  SendPipelineMessages(list);

  // Comparing whole sets also catches a file too many, such as a leftover temporary one.
  EXPECT_EQ(Names(output_), (std::set<std::string>{"tracks", "generated_obs_all.txt", "generated_obs_only_known.txt",
                                                   "generated_obs_only_unknown.txt",
                                                   "generated_obs_only_known_with_designations.txt"}));
  // The folder number is the last argument of the save message: 1 gives t00001 and 2 gives t00002.
  EXPECT_EQ(Names(output_ / "tracks"), (std::set<std::string>{"t00001", "t00002"}));
  EXPECT_EQ(Names(output_ / "tracks" / "t00001"), std::set<std::string>{"observations.obs"});
  EXPECT_EQ(Times(output_ / "tracks" / "t00001" / "observations.obs"),
            (std::vector<double>{March5(1, 10, 0), March5(1, 0, 0)}));
  EXPECT_EQ(Times(output_ / "tracks" / "t00002" / "observations.obs"), std::vector<double>{March5(0, 30, 0)});

  // Track 2 was sent last but stands first, as its 00:30 is before track 1's 01:00.
  EXPECT_EQ(ReportText(output_ / "generated_obs_all.txt"), Report("3", kKnownTemporary + kUnknown));
  EXPECT_EQ(ReportText(output_ / "generated_obs_only_known.txt"), Report("1", kKnownTemporary));
  EXPECT_EQ(ReportText(output_ / "generated_obs_only_unknown.txt"), Report("2", kUnknown));
  EXPECT_EQ(ReportText(output_ / "generated_obs_only_known_with_designations.txt"), Report("1", kKnownNumbered));
  // Generating the reports uses up the list: both the entries and the staging are empty
  // afterwards.
  EXPECT_TRUE(list.GetEntries().empty());
  EXPECT_TRUE(list.GetStaging().empty());
  EXPECT_TRUE(log_.empty());
}

// Without a known object the reports of known objects would be a header alone: they are not
// written, and the status log says so.
TEST_F(DatasetOutputsTest, AReportWithoutObservationsIsNotWritten) {
  StartRun(false, true, output_);
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  SendPipelineMessages(list, false);
  EXPECT_EQ(Names(output_), (std::set<std::string>{"tracks", "generated_obs_all.txt", "generated_obs_only_unknown.txt"}));
  EXPECT_EQ(ReportText(output_ / "generated_obs_only_unknown.txt"), Report("2", kUnknown));
  // Two reports are left out, the known objects with and without designations, yet a single line
  // is logged, and it names the first of them by its full path.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("No observations for '" + (output_ / "generated_obs_only_known.txt").string() + "'"),
            std::string::npos)
      << log_[0];
}

TEST_F(DatasetOutputsTest, ACommandLineReviewWritesItsOwnFolderAndThreeReports) {
  // A review is enough by itself: the unattended check answers false here and the files are
  // written all the same, with "-cm" in their names and without the report with designations.
  StartRun(true, false, output_);
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  SendPipelineMessages(list);
  EXPECT_EQ(Names(output_), (std::set<std::string>{"tracks-cm", "generated_obs_all-cm.txt",
                                                   "generated_obs_only_known-cm.txt",
                                                   "generated_obs_only_unknown-cm.txt"}));
  EXPECT_EQ(Names(output_ / "tracks-cm"), (std::set<std::string>{"t00001", "t00002"}));
  EXPECT_EQ(ReportText(output_ / "generated_obs_only_unknown-cm.txt"), Report("2", kUnknown));
}

TEST_F(DatasetOutputsTest, OutsideUnattendedRunsAndReviewsNothingChanges) {
  // Each case lacks one condition. In the first a run exists but is neither a review nor
  // unattended; in the second the program is unattended but the source reports no run.
  const struct {
    const char* what;
    bool autoRun, review, unattended;
  } cases[] = {{"attended run", true, false, false}, {"no auto-run object", false, true, true}};
  for (const auto& c : cases) {
    if (c.autoRun) {
      StartRun(c.review, c.unattended, output_);
    } else {
      SetDatasetRunSource([](DATASET_RUN&) { return false; });
      SetUnattendedCheck([] { return true; });
    }
    CObsListADESDlg list;
    list.SetReportHost(env_.reportHost());
    Tracks t;
    list.SendMessage(MSG_OBS_ADD_ENTRY, Param(t.first1), 1);
    list.SendMessage(MSG_OBS_LIST_ADES_SAVE, 0, 1);
    list.SendMessage(MSG_OBS_LIST_ADES_GEN_REPORT, 0, 0);
    EXPECT_TRUE(Names(output_).empty()) << c.what;
    // The entry must survive both messages: a user at the screen would otherwise lose the list
    // that an unattended run empties.
    EXPECT_EQ(list.GetEntries().size(), 1u) << c.what;
    EXPECT_EQ(list.GetStaging().size(), 1u) << c.what;
  }
}

TEST_F(DatasetOutputsTest, AFailedTrackSaveEndsTheRunWithStatusOne) {
  const fs::path blocked = env_.appData().dir() / "not_a_folder";
  // An empty regular file where the output folder should be: no folder can be created below it,
  // whatever the user's permissions, so the save fails even for root.
  ASSERT_TRUE(WriteFileAtomic(blocked.string(), {}));
  StartRun(false, true, blocked);
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  std::vector<int> exits;
  // The handler takes the place of ending the process, so the test goes on and can check that the
  // exit was asked for exactly once.
  list.SetExitHandler([&](int status) { exits.push_back(status); });
  Tracks t;
  list.SendMessage(MSG_OBS_ADD_ENTRY, Param(t.first1), 1);
  list.SendMessage(MSG_OBS_LIST_ADES_SAVE, 0, 7);
  EXPECT_EQ(exits, std::vector<int>{1});
  EXPECT_EQ(log_, (std::vector<std::string>{
                      "HandleMsgObsListADESSave: Failed to save observations for track 7",
                      "HandleMsgObsListADESSave: Path='" + blocked.string() + "/tracks/t00007/observations.obs'"}));
}

TEST_F(DatasetOutputsTest, AFailedReportFileEndsTheRunWithStatusOne) {
  // A folder bearing the report's own name makes the write fail for any user, as a file cannot
  // replace a directory.
  fs::create_directory(output_ / "generated_obs_only_known.txt");  // in the way of the second file
  StartRun(false, true, output_);
  testsupport::RecordingMessageBox box;
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  std::vector<int> exits;
  list.SetExitHandler([&](int status) { exits.push_back(status); });
  Tracks t;
  // The entry has to be a known one: with no known object the second report would be skipped as
  // empty and the blocked path would not be touched.
  list.SendMessage(MSG_OBS_ADD_ENTRY, Param(t.second), 3);
  list.SendMessage(MSG_OBS_LIST_ADES_GEN_REPORT, 0, 0);
  EXPECT_EQ(exits, std::vector<int>{1});
  EXPECT_EQ(log_, (std::vector<std::string>{
                      "HandleMsgObsListADESGenReport: Failed to generate report file",
                      "HandleMsgObsListADESGenReport: Path='" + (output_ / "generated_obs_only_known.txt").string() + "'"}));
  EXPECT_TRUE(fs::exists(output_ / "generated_obs_all.txt"));
  EXPECT_FALSE(fs::exists(output_ / "generated_obs_only_unknown.txt")) << "writing stops at the first failure";
}

}  // namespace

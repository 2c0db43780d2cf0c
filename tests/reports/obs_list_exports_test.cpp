// The observation list's CSV export and its export into an observation repository.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/file_utils.h"
#include "core/message_box.h"
#include "report_fixtures.h"
#include "reports/obs_list_ades_dlg.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"

namespace {

using testsupport::WriteBinaryFile;

namespace fs = std::filesystem;
using reporttest::Entry;
using reporttest::March5;

// Positions of the buttons counted from 0, as QueueAnswers takes them, not result codes of the
// message box.
constexpr int kAnswerYes = 0;
constexpr int kAnswerNo = 1;

std::string Text(const fs::path& path) {
  std::string text;
  EXPECT_TRUE(ReadTextFile(path.string(), text)) << path;
  return text;
}

// Lowers the largest file size this process may write, as a full disk would, even for root, to
// whom folder permissions do not apply. Writes past it fail with EFBIG instead of a signal.
class FileSizeLimit {
 public:
  // The signal is ignored in the initializer, before the body lowers the limit, because the
  // default action of SIGXFSZ ends the process.
  explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    // Lowers just the soft limit. The hard one stays as it was, since a process without privileges
    // could not raise it again and the destructor would fail to restore it.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The reverse order of the constructor: the limit goes up first, so no write can meet the low
    // limit with the default signal action back in place.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  // A copy would restore the limit a second time, perhaps while another guard still relies on its
  // own.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
};

// An entry with both a track name and the number 433. Exports write it as 00433, so entries of
// different tracks fall together under one object.
OBSERVATION_ENTRY Numbered(const char* trkSub, double t) {
  OBSERVATION_ENTRY e = Entry(trkSub, t, 18.5);
  std::strcpy(e.permID, "433");
  return e;
}

TEST(ObsListCsv, OneLinePerEntryWithTheJulianDateOfTheMidTime) {
  reporttest::ControllerEnvironment env;
  CObsListADESDlg list;
  list.SetReportHost(env.reportHost());
  OBSERVATION_ENTRY e = Entry("TR0001", March5(1, 0, 0), 18.5);
  // Four decimals, to show the rounding to three: 18.5126 becomes 18.513. The band code set next
  // must come out as the letter r, where the second entry keeps the fixture's V.
  e.mag = 18.5126;
  e.bandCode = 105;
  list.AddEntry(e, false);
  list.AddEntry(Numbered("TR0002", March5(0, 30, 0)), true);
  const fs::path path = env.appData().dir() / "list.csv";
  ASSERT_TRUE(list.ExportCsv(path.string()));
  // Julian dates from ERFA (eraDtf2d) for 2024-03-05 01:00 and 00:30 UTC.
  EXPECT_EQ(Text(path),
            "     TR0001 ,2024 03 05.04167 ,2460374.541667,10 20 30.12,+05 06 07.8,18.513,r,K12\r\n"
            "00433       ,2024 03 05.02083 ,2460374.520833,10 20 30.12,+05 06 07.8,18.500,V,K12\r\n");

  // High position precision writes the position itself (astropy: 10 20 30.120, +05 06 07.80).
  OBSERVATORY_INFO precise = reporttest::Observatory();
  // From here the text fields of the entry are no longer the source: the row gets one more decimal
  // in both coordinates, computed from the numeric position.
  precise.position_precision = 1;
  env.SetActiveProfile(precise);
  // Spoils the stored text, so a writer that still copied it would put "ignored" into the row.
  std::strcpy(list.GetEntries()[0]->raText, "ignored");
  ASSERT_TRUE(list.ExportCsv(path.string()));
  // The first 74 characters end inside the magnitude, after "18", so the check covers the
  // designation, both dates and both coordinates. That the new row stands at the very start also
  // shows that the export replaced the earlier file instead of appending to it.
  EXPECT_EQ(Text(path).substr(0, 74),
            "     TR0001 ,2024 03 05.04167 ,2460374.541667,10 20 30.120,+05 06 07.80,18");
}

TEST(ObsListCsv, TheMenuAddsTheExtensionAndOffersToOpenTheFile) {
  reporttest::ControllerEnvironment env;
  testsupport::RecordingMessageBox box;
  CObsListADESDlg list;
  list.SetReportHost(env.reportHost());
  list.AddEntry(Entry("TR0001", March5(1, 0, 0), 18.5), false);
  bool openIt = false;
  // Answers the question that follows a successful save; the Yes comes back to the caller through
  // openIt, and opening the file is left to the caller.
  box.QueueAnswers({kAnswerYes});
  ASSERT_TRUE(list.SaveToCsvFile((env.appData().dir() / "night").string(), &openIt));
  EXPECT_TRUE(openIt);
  EXPECT_TRUE(fs::exists(env.appData().dir() / "night.csv"));
  ASSERT_EQ(box.Count(), 1u);
  EXPECT_EQ(box.Alerts()[0].request.text, "CSV file saved OK\r\nWould you like to open it?");

  // The folder "none" does not exist, so the file cannot be opened. openIt is still true from the
  // call before, which makes the next check prove that a failed save sets it to false.
  EXPECT_FALSE(list.SaveToCsvFile((env.appData().dir() / "none" / "night").string(), &openIt));
  EXPECT_FALSE(openIt);
  EXPECT_EQ(box.Alerts().back().request.text, "Could not open file for writing");
}

class RepositoryExportTest : public ::testing::Test {
 protected:
  // Names the folder without creating it: the first export test relies on ExportToRepository to
  // make it. Tests that need an old file in it create it themselves.
  void SetUp() override { repo_ = env_.appData().dir() / "repo"; }
  reporttest::ControllerEnvironment env_;
  fs::path repo_;
};

TEST_F(RepositoryExportTest, WritesOneFilePerObjectWithAllItsTracks) {
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  // The two tracks of 433 are kept apart by another object's entry and run backwards in time. The
  // export must still gather them in one file, and it keeps the list's order: 02:00 (.08333)
  // before 00:30 (.02083).
  list.AddEntry(Numbered("TR0002", March5(2, 0, 0)), true);
  list.AddEntry(Entry("TR0001", March5(1, 0, 0), 18.5), false);
  list.AddEntry(Numbered("TR0003", March5(0, 30, 0)), true);
  ASSERT_TRUE(list.ExportToRepository(repo_.string()));

  std::set<std::string> names;
  for (const auto& f : fs::directory_iterator(repo_)) names.insert(f.path().filename().string());
  // The file is named after the padded number where there is one, otherwise after the track name.
  EXPECT_EQ(names, (std::set<std::string>{"00433.txt", "TR0001.txt"}));
  EXPECT_EQ(Text(repo_ / "00433.txt"),
            "00433         C2024 03 05.08333 10 20 30.12 +05 06 07.8          18.5 V      K12\r\n"
            "00433         C2024 03 05.02083 10 20 30.12 +05 06 07.8          18.5 V      K12\r\n");
}

TEST_F(RepositoryExportTest, AppendsOrOverwritesAsAnswered) {
  testsupport::RecordingMessageBox box;
  fs::create_directory(repo_);
  const std::string old = "00433         C2024 01 01.00000 10 20 30.12 +05 06 07.8          18.0 V      K12";
  const std::string line = "00433         C2024 03 05.04167 10 20 30.12 +05 06 07.8          18.5 V      K12\r\n";
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  list.AddEntry(Numbered("TR0002", March5(1, 0, 0)), true);

  // Without a line end, a plain append would run the new record into the old one. The export has
  // to put "\r\n" between them first.
  WriteBinaryFile(repo_ / "00433.txt", old);  // no line end at its end
  box.QueueAnswers({kAnswerNo});
  ASSERT_TRUE(list.ExportToRepository(repo_.string()));
  EXPECT_EQ(Text(repo_ / "00433.txt"), old + "\r\n" + line);
  ASSERT_EQ(box.Count(), 1u);
  EXPECT_EQ(box.Alerts()[0].request.caption, "Existing Observations");
  EXPECT_EQ(box.Alerts()[0].request.text, "Overwrite existing observations?");

  // A second No appends the same line again: the export does not look for duplicates. An answer is
  // queued before each export because the question returns whenever the file exists.
  box.QueueAnswers({kAnswerNo});
  ASSERT_TRUE(list.ExportToRepository(repo_.string()));
  EXPECT_EQ(Text(repo_ / "00433.txt"), old + "\r\n" + line + line);

  box.QueueAnswers({kAnswerYes});
  ASSERT_TRUE(list.ExportToRepository(repo_.string()));
  EXPECT_EQ(Text(repo_ / "00433.txt"), line);
}

TEST_F(RepositoryExportTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  fs::create_directory(repo_);
  // Two records of 80 columns plus "\r\n" make 164 bytes, and the new line takes 82. An append
  // therefore needs 246 bytes but gets 184, and an overwrite needs 82 but gets 20.
  const std::string old = "00433         C2024 01 01.00000 10 20 30.12 +05 06 07.8          18.0 V      K12\r\n"
                          "00433         C2024 01 02.00000 10 20 30.12 +05 06 07.8          18.0 V      K12\r\n";
  const std::string line = "00433         C2024 03 05.04167 10 20 30.12 +05 06 07.8          18.5 V      K12\r\n";
  struct Case {
    const char* what;
    int answer;
    rlim_t limit;  // room for part of the new line only
  };
  const Case cases[] = {
      {"append", kAnswerNo, old.size() + 20},
      {"overwrite", kAnswerYes, 20},
  };
  for (const Case& c : cases) {
    // Written before the limit is lowered, and anew for each case, so both start from the same
    // complete file.
    WriteBinaryFile(repo_ / "00433.txt", old);
    testsupport::RecordingMessageBox box;
    CObsListADESDlg list;
    list.SetReportHost(env_.reportHost());
    list.AddEntry(Numbered("TR0002", March5(1, 0, 0)), true);
    box.QueueAnswers({c.answer});
    // Starts as true, so the check below cannot pass on the initial value.
    bool exported = true;
    {
      // The inner block keeps the limit to the export alone. It counts for the whole process, so
      // test output sent to a file could otherwise be cut off as well.
      FileSizeLimit full(c.limit);
      exported = list.ExportToRepository(repo_.string());
    }
    EXPECT_FALSE(exported) << c.what;
    // Writing in place would leave 20 bytes of the new line behind an append, or 20 bytes in all
    // after an overwrite. The old content survives only if the new file is completed before it
    // takes the old one's place.
    EXPECT_EQ(Text(repo_ / "00433.txt"), old) << c.what;
    std::set<std::string> names;
    for (const auto& f : fs::directory_iterator(repo_)) names.insert(f.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"00433.txt"}) << c.what << ": no temporary file is left";
    // The question comes first and the error second.
    ASSERT_EQ(box.Count(), 2u) << c.what;
    EXPECT_EQ(box.Alerts()[1].request.text, "Could not open file for writing") << c.what;
    EXPECT_EQ(box.Alerts()[1].request.style, MessageBoxStyle::kCritical) << c.what;
  }

  // The same append with the limit lifted succeeds, so the failures above came from the limit and
  // left nothing behind that blocks a later export. The old file ends with a line end this time,
  // and no extra one is added.
  testsupport::RecordingMessageBox box;
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  list.AddEntry(Numbered("TR0002", March5(1, 0, 0)), true);
  box.QueueAnswers({kAnswerNo});
  ASSERT_TRUE(list.ExportToRepository(repo_.string()));
  EXPECT_EQ(Text(repo_ / "00433.txt"), old + line);
}

TEST_F(RepositoryExportTest, ADesignationCannotLeadOutOfTheRepository) {
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  OBSERVATION_ENTRY e = Entry("TR0001", March5(1, 0, 0), 18.5);
  // provID goes before the track name in naming the file. Its dots and slashes each become an
  // underscore: "../../" turns into six of them, followed by the x.
  std::strcpy(e.provID, "../../x");
  list.AddEntry(e, false);
  ASSERT_TRUE(list.ExportToRepository(repo_.string()));
  std::set<std::string> names;
  for (const auto& f : fs::directory_iterator(repo_)) names.insert(f.path().filename().string());
  EXPECT_EQ(names, std::set<std::string>{"______x.txt"});
  // Where the raw name would have led: two levels up from the repository is the parent of the
  // test's own data folder.
  EXPECT_FALSE(fs::exists(env_.appData().dir().path().parent_path() / "x.txt"));
}

TEST(RepositoryExport, NeedsAnObservatoryProfile) {
  // The false leaves out the observatory profile. The export then refuses with a message and
  // returns false, although the list has an entry to write.
  reporttest::ControllerEnvironment noProfile(false);
  testsupport::RecordingMessageBox box;
  CObsListADESDlg list;
  list.SetReportHost(noProfile.reportHost());
  list.AddEntry(Entry("TR0001", March5(1, 0, 0), 18.5), false);
  EXPECT_FALSE(list.ExportToRepository((noProfile.appData().dir() / "repo").string()));
  ASSERT_EQ(box.Count(), 1u);
  EXPECT_EQ(box.Alerts()[0].request.text, "Please specify observatory settings in Settings->Observatory");
}

}  // namespace

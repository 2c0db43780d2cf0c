// The existing-observations window's logic on files: saving with the append rule, the observer's
// own observations removed from a download, refusals that keep the text, and the orbit fits.
#include "reports/existing_observations_dlg.h"

#include <gtest/gtest.h>

#include <string>

#include "core/message_codes.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_client.h"
#include "reports/existing_observations_dlg_host.h"
#include "reports/mpc80_file.h"
#include "reports/selected_observations.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Stands in for the window's text box. Tests assign `text` directly to play what the user typed or
// loaded, call the dialog, then read `text` back to see whether it was replaced or kept.
class FakeView : public ExistingObservationsView {
 public:
  std::string GetText() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
  void AppendText(const std::string& t) override { text += t; }
  void SetAutoTruncate(bool on) override { autoTruncate = on; }
  void OpenFileInTextEditor(const std::string& path) override { opened.push_back(path); }
  std::string text;
  bool autoTruncate = false;
  std::vector<std::string> opened;
};

// Stands in for the program around the dialog: it records orbit jobs and results instead of
// running anything, and answers the remaining requests with a refusal or a null window.
class FakeHost : public ExistingObservationsDlgHost {
 public:
  // Keeps a copy because the job itself is freed when this call returns; the tests examine `jobs`
  // afterwards. Returning true tells the dialog that the job was taken.
  bool QueueOrbitFitJob(std::unique_ptr<ORBIT_FIT_JOB> job) override {
    jobs.push_back(*job);
    return true;
  }
  void ShowFindOrbResult(std::unique_ptr<ORBIT_FIT_JOB> job) override { shownResults.push_back(job->resultWindow); }
  // Plays a user who enters 2016 SK99. Only the second buffer is filled, with at most 49
  // characters and the ending zero.
  bool RunLabelADESDialog(char*, char* provID, char*) override {
    std::snprintf(provID, 50, "%s", "2016 SK99");
    return true;
  }
  bool IsObsListOpen() override { return listOpen; }
  bool StartLocalResiduals(const std::string&, const std::string&, int32_t, CWnd*) override { return false; }
  bool SelectRepository(int, std::string*) override { return false; }
  bool RunObjectNamePrompt(std::string*) override { return false; }
  void ShowRepositoryView(const std::string&) override {}
  CExistingObservations* ObservationDownloader() override { return nullptr; }
  CStatusDownloadObsDlg* OpenDownloadStatus() override { return nullptr; }
  CStatusDownloadObsDlg* DownloadStatus() override { return nullptr; }
  void HideDownloadStatus() override {}
  CWnd* ObjectRepositoriesWindow() override { return nullptr; }
  std::vector<ORBIT_FIT_JOB> jobs;
  std::vector<int32_t> shownResults;
  bool listOpen = true;
};

// An MPC line of K16S99K at 2022-12-25 plus dayFraction (six decimals) from station stn.
std::string Line(const char* dayFraction, const char* stn) {
  // The line must come to exactly 80 columns, so dayFraction needs six characters and stn three:
  // 26 columns up to the decimal point, 6 for the fraction, 12 each for right ascension and
  // declination, then 24 that end with the station.
  return std::string("     K16S99K 1C2022 12 25.") + dayFraction + "08 32 36.283+17 10 35.94         21.98GV     " + stn +
         "\r\n";
}

class ExistingObservationsDlgTest : public ::testing::Test {
 protected:
  // The body runs after all members exist, so the scoped data folder and the alert recorder are in
  // place before the dialog initialises. dlg_ is declared last because it holds on to host_ and
  // view_, and is therefore destroyed first.
  ExistingObservationsDlgTest() { dlg_.OnInitDialog(); }
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  FakeView view_;
  FakeHost host_;
  CExistingObservationsDlg dlg_{host_, view_};
};

TEST_F(ExistingObservationsDlgTest, SaveDropsTheLastLineEndAndAppendsAfterALineBreak) {
  struct Case {
    const char* before;  // nullptr: no file
    const char* text;
    bool append;
    const char* after;
  } cases[] = {
      {nullptr, "A\r\nB\n", false, "A\r\nB"},
      {nullptr, "A\r\nB\r\n", true, "A\r\nB"},
      {"X", "B\n", true, "XB"},            // fewer than two bytes: no break
      {"XY", "B", true, "XY\r\nB"},        // no CR LF at the end: one first
      {"XY\r\n", "B", true, "XY\r\nB"},    // already ends with one
      {"XY\n", "B", true, "XY\n\r\nB"},
      {"old text", "B", false, "B"},
  };
  for (const Case& c : cases) {
    const std::string path = appData_.File("save.txt");
    // Each case reuses the same path, so the previous result has to go; otherwise the "no file"
    // cases would append to it.
    std::remove(path.c_str());
    if (c.before) testsupport::WriteBinaryFile(path, c.before);
    view_.text = c.text;
    ASSERT_TRUE(dlg_.SaveText(path, c.append));
    EXPECT_EQ(testsupport::ReadBinaryFile(path), c.after) << c.text;
  }
  // The folder does not exist, so the file cannot be opened, and the failure is reported through
  // the return value.
  view_.text = "x";
  EXPECT_FALSE(dlg_.SaveText(appData_.File("missing/folder/save.txt"), false));
}

TEST_F(ExistingObservationsDlgTest, OwnObservationsWithinAnHourAreRemovedFromTheDownload) {
  testsupport::WriteBinaryFile(appData_.File(kSelectedObservationsFile), Line("000000", "G96"));
  testsupport::WriteBinaryFile(appData_.File(kExistingObsResultFile),
                               Line("041667", "G96") +   // 3600 s: removed
                                   Line("041679", "G96") +  // 3601 s: kept
                                   Line("041667", "J95") +  // another station: kept
                                   Line("958333", "G96"));  // 23 hours later: kept
  dlg_.ShowDownloadedObservations(9);
  // Kept lines stay in file order, and the shown text ends with one extra line feed.
  EXPECT_EQ(view_.text, Line("041679", "G96") + Line("041667", "J95") + Line("958333", "G96") + "\n");

  // Without the observation list nothing is removed.
  testsupport::WriteBinaryFile(appData_.File(kExistingObsResultFile), Line("041667", "G96"));
  // The file with the observer's own observations is still there, so the closed list alone
  // explains why the matching line now stays.
  host_.listOpen = false;
  dlg_.ShowDownloadedObservations(9);
  EXPECT_EQ(view_.text, Line("041667", "G96") + "\n");
}

TEST_F(ExistingObservationsDlgTest, TextWithoutEightyColumnLinesIsRefusedAndKept) {
  const std::string ades = "# version=2017\npermID|provID|stn\n|2023 MQ5|J95\n";
  view_.text = ades;
  EXPECT_FALSE(dlg_.TruncateOlderThan(1));
  EXPECT_FALSE(dlg_.UseCommonDesignation(""));
  // Exactly one alert per refused call; this also ensures that the loop below has something to
  // check.
  ASSERT_EQ(alerts_.Count(), 2u);
  for (const auto& alert : alerts_.Alerts()) {
    EXPECT_EQ(alert.request.caption, "Error");
    EXPECT_EQ(alert.request.text,
              "This function requires that the observations be in MPC1992 format\r\nYou can convert the images via "
              "the Convert menu");
  }
  EXPECT_EQ(view_.text, ades);
  // The opposite mismatch: 80-column text offered to the function that expects ADES.
  view_.text = Line("000000", "G96");
  EXPECT_FALSE(dlg_.ConvertAdesToMpc1992());
  EXPECT_EQ(alerts_.Alerts().back().request.text,
            "The observations do not appear to be formatted to the ADES (PSV) standard");
  EXPECT_EQ(view_.text, Line("000000", "G96"));
}

TEST_F(ExistingObservationsDlgTest, CustomDesignationReplacesEveryDesignationField) {
  view_.text = Line("000000", "G96") + Line("041667", "J95");
  dlg_.UseCustomDesignation();
  ObsFileLineList list;
  ASSERT_TRUE(ReadMPC1992File(appData_.File("common_designation_output.txt"), list));
  ASSERT_EQ(list.size(), 2u);
  // The field is 12 columns wide: five blanks, then the packed form of 2016 SK99. 2016 becomes
  // K16, S stays, the cycle count 99 follows and K closes it, giving K16S99K.
  for (const auto& record : list) EXPECT_STREQ(record->designationField, "     K16S99K");
  EXPECT_EQ(view_.text.substr(0, 12), "     K16S99K");
}

TEST_F(ExistingObservationsDlgTest, ComputeOrbitSavesTheTextAndRoutesTheResult) {
  view_.text = Line("000000", "G96") + Line("041667", "G96");
  dlg_.OnAutoTruncate();  // on by default: now off
  EXPECT_FALSE(view_.autoTruncate);
  dlg_.OnComputeOrbit();
  ASSERT_EQ(host_.jobs.size(), 1u);
  EXPECT_EQ(host_.jobs[0].resultWindow, 1);
  EXPECT_EQ(host_.jobs[0].fileNumber, -1);
  EXPECT_TRUE(host_.jobs[0].useFlags.empty());
  EXPECT_EQ(host_.jobs[0].window.Get(), &dlg_);
  // Cuts the final CR LF, two bytes, as SaveText does.
  const std::string saved = view_.text.substr(0, view_.text.size() - 2);
  EXPECT_EQ(testsupport::ReadBinaryFile(host_.jobs[0].observationsPath), saved) << "without the last line end";

  auto job = std::make_unique<ORBIT_FIT_JOB>();
  job->resultWindow = 1;
  // Release hands the job over to the message, as a finished fit would arrive. The dialog passes
  // it on by its resultWindow, here 1.
  dlg_.HandleMessage(MSG_FINDORB_RESULT, kOrbitFitRequest, MessagePayload::Object(std::move(job)).Release());
  EXPECT_EQ(host_.shownResults, std::vector<int32_t>{1});

  // The flag is stored and read back by the next window.
  CExistingObservationsDlg next(host_, view_);
  // dlg_ is still alive here, so the flag must have been stored while that window was open and not
  // on its destruction.
  next.OnInitDialog();
  EXPECT_EQ(next.Settings().autoTruncate, 0);
}

}  // namespace

// The list's quality analysis against a stand-in host that plays the published-observations
// download and the local orbit fit: one block of residual rows per track, the quality window after
// the last track or at once after an abort, the failed starts with their status-log texts, and the
// refusals before anything starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/app_data_paths.h"
#include "core/message_codes.h"
#include "core/progress_residuals_dlg.h"
#include "orbits/settings_find_orb.h"
#include "report_fixtures.h"
#include "reports/download_designation.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/obs_list_host.h"
#include "list_host_without_partners.h"
#include "reports/report_sources.h"
#include "reports/selected_observations.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"

namespace {

using reporttest::Entry;
using reporttest::March5;

constexpr int64_t kQaDay = 86400;

// Fixed residuals, so a written row can be compared as text: they appear as -0.500000 and
// 0.750000.
FINDORB_RESIDUAL_LINE QaResidual(int64_t time, const char* station) {
  return reporttest::ResidualAt(time, station, -0.5, 0.75);
}

// A fit around a track at t: the own row at t and `near` rows of another station within days.
ResidualLines FitAround(int64_t t, int near) {
  ResidualLines fit{QaResidual(t, "K12")};
  for (int i = 1; i <= near; ++i) fit.push_back(QaResidual(t + (i % 2 ? 1 : -1) * i * kQaDay / 2, "703"));
  return fit;
}

// Plays the existing-observations object: records every download and fit it is asked for.
class QualityHost : public ListHostWithoutPartners {
 public:
  void ShowWindowByName(const char* name) override { shown.emplace_back(name); }
  bool HasExistingObservations() override { return existing; }
  // Records the request and returns at once. The download's end is not signalled from here; the
  // test sends that message itself, which lets it look at the list between two steps.
  bool BeginObservationDownload(const std::string& designation, int tag, bool neocp, bool followChanges,
                                CWnd* receiver) override {
    downloads.push_back(designation);
    EXPECT_EQ(tag, kObsActionQualityTrack);
    EXPECT_FALSE(neocp);
    EXPECT_FALSE(followChanges);
    EXPECT_NE(receiver, nullptr);
    return true;
  }
  bool ComputeOrbitLocally(const std::string& trackId, CWnd* list) override {
    fits.push_back(trackId);
    EXPECT_NE(list, nullptr);
    // Chooses the fit by track, and the list fetches it later through GetLastFitResiduals. A track
    // the test gave no fit gets an empty one, and the next fit overwrites this one.
    residuals = fitsByTrack[trackId];
    return true;
  }
  const ResidualLines* GetLastFitResiduals() override { return &residuals; }
  CProgressResidualsDlg* GetProgressResiduals(bool fresh) override {
    // Counts just the fresh openings, one per started analysis; later requests get the same window
    // and keep its abort flag.
    if (fresh) ++freshOpens;
    return &progress;
  }
  void HideProgressResiduals() override { ++hides; }
  // Puts back the abort flag and the existing-observations answer as well as the records, so a
  // test can run several analyses. The fits per track are kept.
  void Clear() {
    existing = true;
    progress.SetAborting(false);
    freshOpens = hides = 0;
    shown.clear();
    downloads.clear();
    fits.clear();
  }

  bool existing = true;
  std::map<std::string, ResidualLines> fitsByTrack;
  ResidualLines residuals;
  CProgressResidualsDlg progress;
  int freshOpens = 0, hides = 0;
  std::vector<std::string> shown, downloads, fits;
};

class QualityAnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string program = env_.appData().File("find_orb");
    // The analysis checks that the configured program exists before it starts, so a file has to be
    // there. It is not run, as the host plays the fit.
    testsupport::WriteBinaryFile(program, "#!/bin/sh\n");
    ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, program));
    list_.SetReportHost(env_.reportHost());
    list_.SetListHost(&host_);
  }
  // Three tracks: TA (two entries, named by provID), TB (one, numbered), TC (one, unnamed).
  void AddThreeTracks() {
    // Only the first of TA's two entries gets a provID, so the track's designation has to be found
    // from it. The added "(test)" and the blank and parentheses around 433 must be gone when the
    // download is asked for.
    OBSERVATION_ENTRY a1 = Entry("TA", March5(1, 0, 0), 18), a2 = Entry("TA", March5(1, 20, 0), 18);
    std::snprintf(a1.provID, sizeof a1.provID, "2024 AB (test)");
    OBSERVATION_ENTRY b = Entry("TB", March5(3, 0, 0), 18);
    std::snprintf(b.permID, sizeof b.permID, " (433)");
    list_.AddEntry(a1, false);
    list_.AddEntry(a2, false);
    list_.AddEntry(b, false);
    list_.AddEntry(Entry("TC", March5(5, 0, 0), 18), false);
    list_.RefreshTable();
  }
  // Delivers the messages of one track: its download (success or not) and, after a success, the
  // end of its fit.
  void FinishTrack(bool downloaded = true) {
    // The first number is the success flag, the second the tag that was given to the download. The
    // end of a fit is sent after a success only: a failed download starts no fit, and the list
    // moves on by itself.
    list_.HandleMessage(MSG_OBS_DOWNLOADED, downloaded ? 1 : 0, kObsActionQualityTrack);
    if (downloaded) list_.HandleMessage(MSG_QUALITY_NEXT, 0, 0);
  }
  std::string AppFile(const char* name) const { return testsupport::ReadBinaryFile(env_.appData().File(name)); }
  // The "flag,track" prefixes of the residual file, one per block of equal prefixes.
  std::vector<std::string> ResidualBlocks() const {
    std::vector<std::string> blocks;
    const std::string text = AppFile("qa_resids.txt");
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      const std::string line = text.substr(at, end - at);
      // The flag is one character and its comma the second, so the search from position 2 finds
      // the comma behind the track: "1,TB,T..." gives "1,TB".
      const std::string prefix = line.substr(0, line.find(',', 2));
      // Joins just neighbouring rows with equal prefixes. Rows of two tracks mixed together would
      // show as repeated blocks and fail the comparison.
      if (blocks.empty() || blocks.back() != prefix) blocks.push_back(prefix);
      at = end == std::string::npos ? text.size() : end + 2;
    }
    return blocks;
  }
  static size_t CountLines(const std::string& text, const std::string& prefix) {
    size_t n = 0;
    for (size_t at = 0; (at = text.find(prefix, at)) != std::string::npos; at += prefix.size()) {
      // Counts a match at the start of a line only. "1," also occurs inside rows, for instance at
      // the end of the right ascension in "10 20 30.1,+05".
      if (at == 0 || text.compare(at - 2, 2, "\r\n") == 0) ++n;
    }
    return n;
  }

  // The list comes last and so is destroyed first, while the environment and the host it points to
  // still exist.
  reporttest::ControllerEnvironment env_;
  testsupport::RecordingMessageBox boxes_;
  testsupport::RecordingStatusSink status_;
  QualityHost host_;
  CObsListADESDlg list_;
};

TEST_F(QualityAnalysisTest, ThreeTracksWriteOneBlockEachAndOpenTheQualityWindowAfterTheThird) {
  AddThreeTracks();
  const int64_t ta = static_cast<int64_t>(March5(1, 0, 0)), tb = static_cast<int64_t>(March5(3, 0, 0));
  host_.fitsByTrack["TA"] = FitAround(ta, 30);
  host_.fitsByTrack["TB"] = FitAround(tb, 30);
  host_.fitsByTrack["TC"] = FitAround(static_cast<int64_t>(March5(5, 0, 0)), 30);
  // Rows of an earlier analysis, which must be gone as soon as the new one starts, before any fit
  // has ended.
  testsupport::WriteBinaryFile(env_.appData().File("qa_resids.txt"), "old rows\r\n");

  // No answer is queued, and the recording box then takes the question as agreed to, so the
  // analysis runs.
  list_.StartQualityAnalysis();
  ASSERT_EQ(boxes_.Count(), 1u) << "only the question";
  EXPECT_EQ(host_.freshOpens, 1);
  EXPECT_EQ(AppFile("qa_resids.txt"), "") << "emptied at the start";
  EXPECT_EQ(list_.GetQualityState().trackCount, 3);
  // One download at a time: the next track waits until this one's fit has ended.
  EXPECT_EQ(host_.downloads, (std::vector<std::string>{"2024 AB"}));
  // Halfway between the track's 01:00 and 01:20.
  EXPECT_EQ(list_.GetQualityTrackMidTime(), static_cast<int64_t>(March5(1, 10, 0)));
  const std::string selected = AppFile(kSelectedObservationsFile);
  // The file is rewritten for the track in hand. Its lines are those of 01:00 (.04167) and 01:20
  // (.05556), with nothing from TB or TC.
  EXPECT_EQ(std::count(selected.begin(), selected.end(), '\n'), 2) << "only the track's own lines: " << selected;
  EXPECT_NE(selected.find("C2024 03 05.04167 "), std::string::npos) << selected;
  EXPECT_NE(selected.find("C2024 03 05.05556 "), std::string::npos) << selected;

  FinishTrack();
  EXPECT_EQ(host_.downloads, (std::vector<std::string>{"2024 AB", "433"}));
  EXPECT_EQ(list_.GetQualityTrackMidTime(), tb);
  EXPECT_TRUE(host_.shown.empty());
  FinishTrack();
  // A track without a designation is not skipped: its download is asked for with an empty name,
  // and its fit runs like the others.
  EXPECT_EQ(host_.downloads.back(), "") << "no permID or provID";
  EXPECT_TRUE(host_.shown.empty()) << "not before the third track's fit has ended";
  EXPECT_FALSE(list_.IsQualityDone());
  FinishTrack();

  EXPECT_EQ(host_.fits, (std::vector<std::string>{"TA", "TB", "TC"}));
  // Within a block the track's own row comes first with flag 1, followed by the fit's other rows
  // with flag 0.
  EXPECT_EQ(ResidualBlocks(), (std::vector<std::string>{"1,TA", "0,TA", "1,TB", "0,TB", "1,TC", "0,TC"}));
  const std::string rows = AppFile("qa_resids.txt");
  EXPECT_EQ(CountLines(rows, "1,"), 3u);
  // Three tracks with 30 other rows each.
  EXPECT_EQ(CountLines(rows, "0,"), 90u);
  EXPECT_NE(rows.find("1,TB,T" + std::to_string(tb) + ",10 20 30.1,+05 06 07,-0.500000,0.750000,K12\r\n"),
            std::string::npos);
  EXPECT_EQ(host_.shown, (std::vector<std::string>{"WndQualityAnalysis"}));
  EXPECT_EQ(host_.hides, 1);
  EXPECT_TRUE(list_.IsQualityDone());
  // The index has passed the last track, 0 to 2, and equals trackCount.
  EXPECT_EQ(list_.GetQualityState().trackIndex, 3);
  EXPECT_EQ(status_.Count(), 0u);
}

TEST_F(QualityAnalysisTest, AbortAfterTheFirstTrackOpensTheQualityWindowAtOnce) {
  AddThreeTracks();
  host_.fitsByTrack["TA"] = FitAround(static_cast<int64_t>(March5(1, 0, 0)), 30);
  list_.StartQualityAnalysis();
  // Cancelled while TA is under way. The flag is looked at between tracks, so TA still finishes
  // and its block is written, but TB's download is never asked for.
  host_.progress.OnCancel();
  FinishTrack();
  EXPECT_EQ(host_.downloads.size(), 1u);
  EXPECT_EQ(ResidualBlocks(), (std::vector<std::string>{"1,TA", "0,TA"}));
  EXPECT_EQ(host_.shown, (std::vector<std::string>{"WndQualityAnalysis"}));
  EXPECT_EQ(host_.hides, 1);
  EXPECT_FALSE(list_.IsQualityDone()) << "an aborted analysis does not colour the rows";
}

TEST_F(QualityAnalysisTest, AFailedDownloadMovesOnToTheNextTrackWithoutRows) {
  AddThreeTracks();
  host_.fitsByTrack["TB"] = FitAround(static_cast<int64_t>(March5(3, 0, 0)), 30);
  list_.StartQualityAnalysis();
  // TA's download fails: no fit and no rows, but TB's download starts straight away, which makes
  // two.
  FinishTrack(false);
  EXPECT_EQ(host_.downloads.size(), 2u);
  EXPECT_TRUE(host_.fits.empty());
  FinishTrack();
  FinishTrack(false);
  EXPECT_EQ(ResidualBlocks(), (std::vector<std::string>{"1,TB", "0,TB"}));
  EXPECT_EQ(host_.shown, (std::vector<std::string>{"WndQualityAnalysis"})) << "a failed last download ends it";
  // Unlike an abort, failed downloads still count as a finished analysis, even though TA and TC
  // have no rows.
  EXPECT_TRUE(list_.IsQualityDone());
}

TEST_F(QualityAnalysisTest, AFitWithTenNearRowsIsWrittenWithTheHundredNearest) {
  const int64_t t = static_cast<int64_t>(March5(1, 0, 0));
  list_.AddEntry(Entry("TA", March5(1, 0, 0), 18), false);
  list_.RefreshTable();
  // Ten rows within five days, five on each side, joined by 60 far ones per side from 40 days on
  // in steps of 100 seconds. That is 120 far rows, more than the file takes.
  ResidualLines fit = FitAround(t, 10);
  for (int i = 1; i <= 60; ++i) {
    fit.push_back(QaResidual(t - 40 * kQaDay - i * 100, "F51"));
    fit.push_back(QaResidual(t + 40 * kQaDay + i * 100, "F51"));
  }
  host_.fitsByTrack["TA"] = fit;
  list_.StartQualityAnalysis();
  FinishTrack();
  const std::string rows = AppFile("qa_resids.txt");
  EXPECT_EQ(CountLines(rows, "1,TA,"), 1u);
  // Fifty before and fifty after the track; its own row is counted apart. Each side takes its 5
  // near rows and the 45 closest far ones, so the far row at 100 seconds is in and the one at 5000
  // seconds, the fiftieth, is out.
  EXPECT_EQ(CountLines(rows, "0,TA,"), 100u);
  EXPECT_NE(rows.find("0,TA,T" + std::to_string(t - 40 * kQaDay - 100) + ","), std::string::npos);
  EXPECT_EQ(rows.find("0,TA,T" + std::to_string(t - 40 * kQaDay - 5000) + ","), std::string::npos)
      << "only the 50 nearest before the track";
  EXPECT_EQ(host_.shown, (std::vector<std::string>{"WndQualityAnalysis"}));
}

TEST_F(QualityAnalysisTest, AFailedStartWritesItsStatusTextAndStopsWithTheProgressWindowOpen) {
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    const char* status;
  };
  // The order matters for the last case: its folder stays in the way of the selected-observations
  // file and would make any case after it fail with the wrong text. What the others break is put
  // back by Clear or at the end of the loop.
  const Case cases[] = {
      {"no star catalogue",
       [] { SetReportCatalogSource([](REPORT_CATALOG_SETTINGS&) { return false; }); },
       "AnalyzeQuality(0): Star catalog settings not initialized."},
      {"no existing observations", [this] { host_.existing = false; },
       "AnalyzeQuality(2): Could not get existing observations object"},
      {"no observatory", [this] { list_.SetReportHost(nullptr); },
       "AnalyzeQuality(4): Please specify Observatory information (Settings->Observatory)"},
      {"selected-observations file not writable",
       [this] { std::filesystem::create_directory(env_.appData().File(kSelectedObservationsFile)); },
       "AnalyzeQuality(3): Could not open file for writing"},
  };
  for (const Case& c : cases) {
    // The list is filled anew for each case; without this the tracks would pile up.
    list_.GetEntries().clear();
    AddThreeTracks();
    host_.Clear();
    // The sink keeps its lines across cases, so the new one is found by the count from before.
    const size_t linesBefore = status_.Count();
    c.breakIt();
    list_.StartQualityAnalysis();
    const auto lines = status_.Lines();
    ASSERT_EQ(lines.size(), linesBefore + 1) << c.name;
    EXPECT_EQ(lines.back().text, c.status) << c.name;
    EXPECT_TRUE(lines.back().wantTimestamp) << c.name;
    EXPECT_TRUE(host_.downloads.empty()) << c.name;
    EXPECT_EQ(host_.hides, 0) << c.name << ": the progress window stays open";
    EXPECT_TRUE(host_.shown.empty()) << c.name;
    // boxes_ also collects over the cases, one question each. c refers into the array, so its
    // distance from the start is the case's index, and the count expected is that plus one.
    EXPECT_EQ(boxes_.Count(), static_cast<size_t>(&c - cases + 1)) << c.name << ": only the question";
    list_.SetReportHost(env_.reportHost());
    SetReportCatalogSource([](REPORT_CATALOG_SETTINGS& s) {
      s.catalogCode = 103;
      s.defaultCodes = {108, 101, 103};
      return true;
    });
  }
}

TEST_F(QualityAnalysisTest, WithNoTrackLeftTheAnalysisEndsAtOnce) {
  // Nothing is downloaded, so no message will come to end the analysis: the start itself has to
  // hide the progress window and open the quality window.
  list_.StartQualityAnalysis();  // an empty list
  EXPECT_TRUE(host_.downloads.empty());
  EXPECT_EQ(host_.shown, (std::vector<std::string>{"WndQualityAnalysis"}));
  EXPECT_EQ(host_.hides, 1);

  // The tracks still to come deleted while the first is fitted: it ends after that fit.
  host_.Clear();
  AddThreeTracks();
  host_.fitsByTrack["TA"] = FitAround(static_cast<int64_t>(March5(1, 0, 0)), 30);
  list_.StartQualityAnalysis();
  // One entry each for TB and TC. The count of three tracks was taken at the start, so the end
  // must depend on which tracks are still in the list.
  EXPECT_EQ(list_.DeleteTrackObservations("TB") + list_.DeleteTrackObservations("TC"), 2);
  FinishTrack();
  EXPECT_EQ(host_.downloads.size(), 1u);
  EXPECT_EQ(ResidualBlocks(), (std::vector<std::string>{"1,TA", "0,TA"}));
  EXPECT_EQ(host_.shown, (std::vector<std::string>{"WndQualityAnalysis"}));
  EXPECT_TRUE(list_.IsQualityDone());
}

TEST(EntryDownloadDesignation, PermIDWithADesignationCharElseProvIDCutAtItsParenthesis) {
  struct Case {
    const char* permID;
    const char* provID;
    const char* want;
  };
  // Blanks and parentheses are dropped from permID, and "( )" leaves nothing, so provID is used.
  // provID is cut at a parenthesis that follows a blank, together with that blank; "2024 AB(x)"
  // has none before it and stays whole.
  const Case cases[] = {
      {" (433)\t", "1898 DQ", "433"},
      {"~0AbC", "", "~0AbC"},
      {"( )", "2024 AB (test)", "2024 AB"},
      {"", "C/2020 F3 (NEOWISE)", "C/2020 F3"},
      {"", "2024 AB(x)", "2024 AB(x)"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    OBSERVATION_ENTRY e = Entry("T1", March5(1, 0, 0), 18);
    std::snprintf(e.permID, sizeof e.permID, "%s", c.permID);
    std::snprintf(e.provID, sizeof e.provID, "%s", c.provID);
    EXPECT_EQ(EntryDownloadDesignation(e), c.want) << c.permID << "/" << c.provID;
  }
  EXPECT_EQ(StripBlanksAndParens(" a\tb\r\n(c) "), "abc");
  // Blanks, hyphens, parentheses and slashes do not make a designation by themselves.
  EXPECT_FALSE(HasDesignationChar(" -()/"));
}

TEST_F(QualityAnalysisTest, RefusalsComeBeforeAnythingStarts) {
  // With tracks in the list, the missing downloads below come from the refusal and not from an
  // empty list.
  AddThreeTracks();
  struct Case {
    const char* name;
    int32_t mode;
    std::string path;
    int answer;  // button of the question: 0 "Yes", 1 "No"
    const char* refusal;  // null: the question is the only alert
  };
  // In the first two cases the single alert is the refusal itself, so the settings are checked
  // before the question is asked and the queued Yes is not needed. In the third the settings are
  // valid and the No stops the start.
  const Case cases[] = {
      {"online fitter", kFindOrbModeOnline, env_.appData().File("find_orb"), 0,
       "This feature requires a local Find_Orb binary to be installed.\r\nGo to Settings->Find_Orb"},
      {"missing program", kFindOrbModeLocal, env_.appData().File("gone"), 0,
       "The specified path to the Find_Orb binary does not appear to be valid.\r\nGo to Settings->Find_Orb"},
      {"declined", kFindOrbModeLocal, env_.appData().File("find_orb"), 1, nullptr},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(testsupport::StoreFindOrbSettings(c.mode, c.path));
    // A box of its own for each case hides the fixture's, so the count starts at zero and an
    // unused answer does not reach the next case.
    testsupport::RecordingMessageBox boxes;
    boxes.QueueAnswers({c.answer});
    list_.StartQualityAnalysis();
    ASSERT_EQ(boxes.Count(), 1u) << c.name;
    const MessageBoxRequest alert = boxes.Alerts()[0].request;
    if (c.refusal) {
      EXPECT_EQ(alert.text, c.refusal) << c.name;
    } else {
      EXPECT_EQ(alert.style, MessageBoxStyle::kYesNo) << c.name;
    }
    EXPECT_EQ(host_.freshOpens, 0) << c.name;
    EXPECT_TRUE(host_.downloads.empty()) << c.name;
  }
}

}  // namespace

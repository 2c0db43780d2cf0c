// The JPL Horizons query against a loopback HTTPS stand-in of the service, which checks the form
// parts and answers with real replies: attaching to the image list, an error reply, the record
// choice and its repeated query, the major-body lookup and a query refused while one runs.
#include "orbits/jpl_interface_dlg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "core/time_utils.h"
#include "image/horizons_target_name.h"
#include "image/jpl_ephemeris_reply.h"
#include "orbits/session_planner_dlg.h"
#include "planner_fields_view.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/held_main_posts.h"
#include "support/https_test_server.h"
#include "support/multipart_body.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// Stands for the window's controls: what a test sets here is what the dialog reads, and what the
// dialog writes can be read back. The log only grows, so tests remember a position in it to tell
// new lines from old.
class FakeJplView : public JplInterfaceView {
 public:
  int GetTargetTypeIndex() const override { return type; }
  void SelectTargetType(int t) override { type = t; }
  std::string GetTargetText() const override { return target; }
  void SetTargetText(const std::string& text) override { target = text; }
  void SetHistoryItems(const std::vector<std::string>& texts) override { history = texts; }
  std::string GetTleText() const override { return tle; }
  void SetTleMode(bool on) override { tleMode = on; }
  void AppendLog(const std::string& text, bool) override { log += text; }

  // The tests that set no type run with 3, which turns the target 73P into the command DES=73P;
  // whereas 2 puts NAME= before it.
  int type = 3;
  std::string target, tle, log;
  std::vector<std::string> history;
  bool tleMode = false;
};

class FakeJplHost : public JplInterfaceHost {
 public:
  // The observer is filled in even when none is reported; the return value alone tells the dialog
  // whether there is an observatory. The height is 420 metres and appears in the job as 0.420000.
  bool GetObserver(JPL_JOB_OBSERVER* observer) override {
    *observer = {"Home", 48.5, 9.25, 420};
    return hasObservatory;
  }
  std::vector<double> GetImageTimes() override { return imageTimes; }
  void AttachEphemeris(const std::string& path) override { attached.push_back(path); }
  std::string GetHorizonsHost() override { return host; }
  // Keeps the order of the calls, with + for shown and - for hidden, so that a test can see a
  // window being hidden before it is shown again.
  void ShowJplWindow(const char* name, bool show) override { windows.push_back(std::string(name) + (show ? "+" : "-")); }

  bool hasObservatory = true;
  std::vector<double> imageTimes;
  std::vector<std::string> attached, windows;
  std::string host;
};

std::string HorizonsFile(const char* name) {
  return testsupport::ReadBinaryFile(testsupport::SharedDataDir() / "horizons" / name);
}

// An answer in which the service offers a choice instead of an ephemeris: two records for the same
// comet, told apart by number and epoch.
const char* kRecordTableReply =
    " JPL/DASTCOM            Small-body Index Search Results\n"
    "\n"
    "    RECORD #  EPOCH-YR  >MATCH DESIG<  PRIMARY DESIG  (NAME, code)\n"
    "    --------  --------  -------------  -------------  -------------------------\n"
    "    90000700    1995    73P            73P             Schwassmann-Wachmann 3\n"
    "    90000701    2006    73P            73P-B           Schwassmann-Wachmann 3\n"
    "\n";

class JplInterfaceDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The thread that runs the test plays the main thread, on whose loop the replies are handled.
    platform::MarkMainThread();
    host_.host = server_.Host();
  }

  // The stand-in: the parts "format" = "text" and "input" = a job, answered by reply(job).
  testsupport::HttpReply Answer(const testsupport::HttpRequest& request) {
    const auto type = request.headers.find("content-type");
    const auto parts = testsupport::ParseMultipart(type == request.headers.end() ? "" : type->second, request.body);
    // The test of parts must come before its size and elements are used, since a body that does
    // not parse gives no list. The order of the two parts counts as well: format first, then
    // input.
    if (request.target != "/api/horizons_file.api" || !parts || parts->size() != 2 || (*parts)[0].name != "format" ||
        (*parts)[0].data != "text" || (*parts)[1].name != "input") {
      return testsupport::TextReply(400, "bad request");
    }
    // The lock covers both the list and the call of reply_, as requests come in outside the test's
    // own flow. A reply function must therefore not call Jobs(), which takes the same mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back((*parts)[1].data);
    return testsupport::TextReply(200, reply_(jobs_.back()));
  }

  // Until the request that started after logMark_ has ended with its "Ready." line (an older
  // "Ready." would end the wait too early).
  bool RunUntilIdle(CJPLInterfaceDlg& dlg) {
    // Both conditions are needed: the dialog is free again and its closing line stands behind the
    // mark. The result is false when the time runs out first.
    return platform::DefaultPlainLoop().RunUntil(
        [&] { return !dlg.IsBusy() && view_.log.find("Ready.\r\n", logMark_) != std::string::npos; }, 30);
  }

  std::vector<std::string> Jobs() {
    // Returns a copy made under the lock, so a test can look through the jobs while the server may
    // still add one.
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_;
  }

  testsupport::ScopedAppData appData_;
  std::mutex mutex_;
  std::vector<std::string> jobs_;
  std::function<std::string(const std::string&)> reply_;
  // Declared after the mutex, the jobs and the reply function, which its handler uses. They thus
  // exist before the first request can come in and, as members are destroyed in reverse order,
  // outlive the server.
  testsupport::HttpsTestServer server_{[this](const testsupport::HttpRequest& r) { return Answer(r); }};
  FakeJplView view_;
  FakeJplHost host_;
  size_t logMark_ = 0;
};

TEST_F(JplInterfaceDlgTest, AttachToDatasetSendsTheJobAndAttachesTheReply) {
  NORVEX_REQUIRE_SHARED_DATA();
  reply_ = [](const std::string&) { return HorizonsFile("ceres_ephemerides_single.txt"); };
  CJPLInterfaceDlg dlg(&view_, &host_);
  dlg.Init();
  view_.type = 2;
  view_.target = "Ceres";
  // Midnight at the start of 2000 in Unix seconds, which the job below must show as the Julian
  // date 2451544.500000.
  host_.imageTimes = {946684800};
  // Taken after Init(), so that whatever it logged lies before the mark.
  logMark_ = view_.log.size();
  dlg.AttachToDataset();
  EXPECT_TRUE(dlg.IsBusy());
  // The second call comes while the first request still runs: it must only log a line, and the job
  // count below shows that nothing was sent for it.
  dlg.AttachToDataset();
  EXPECT_NE(view_.log.find("Query in progress -- please wait."), std::string::npos);
  ASSERT_TRUE(RunUntilIdle(dlg)) << view_.log;
  ASSERT_EQ(Jobs().size(), 1u) << "the refused query sent nothing";
  // The job is compared whole because order and line ends belong to it. Longitude comes before
  // latitude in SITE_COORD, and the height is in kilometres.
  EXPECT_EQ(Jobs()[0],
            "!$$SOF\r\nCOMMAND='NAME=Ceres;'\r\nOBJ_DATA='NO'\r\nMAKE_EPHEM='YES'\r\nTABLE_TYPE='OBSERVER'\r\n"
            "CSV_FORMAT=YES\r\nANG_FORMAT=DEG\r\nCENTER='coord@399'\r\nCOORD_TYPE=GEODETIC\r\n"
            "SITE_COORD='9.250000,48.500000,0.420000'\r\nTLIST_TYPE=JD\r\nTLIST= '2451544.500000'\r\n"
            "QUANTITIES='1,4,9,10,19,20,27,43,47'\r\n!$$EOF\r\n");
  // The text sent is also kept in a file, byte for byte.
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("upload_jpl_horizons.txt")), Jobs()[0]);
  ASSERT_EQ(host_.attached.size(), 1u);
  std::vector<LINE_EPHEMERIS> lines;
  ASSERT_TRUE(ReadJplEphemerisReply(host_.attached[0], JPL_REPLY_OPTIONS{}, nullptr, 100, 100, lines));
  ASSERT_EQ(lines.size(), 1u);
  // The line read from the attached reply carries the time of the image that was asked for, which
  // closes the circle from image to ephemeris.
  EXPECT_EQ(lines[0].time, 946684800);
  EXPECT_NE(view_.log.find("Response received:"), std::string::npos);
  EXPECT_NE(view_.log.find("Target body name: 1 Ceres"), std::string::npos) << "the reply is shown whole";
  bool found = false;
  std::string designation, name;
  ReadStoredCometName(&found, &designation, &name);
  EXPECT_EQ(designation, "1 Ceres (A801 AA)");
  EXPECT_EQ(view_.history, (std::vector<std::string>{"Ceres"}));
}

// The reply received but not yet read on the main thread: the request still runs, so a second one
// cannot start and have its reply taken for the first.
TEST_F(JplInterfaceDlgTest, ARequestRunsUntilItsReplyIsRead) {
  NORVEX_REQUIRE_SHARED_DATA();
  reply_ = [](const std::string&) { return HorizonsFile("ceres_ephemerides_single.txt"); };
  CJPLInterfaceDlg dlg(&view_, &host_);
  dlg.Init();
  view_.type = 2;
  view_.target = "Ceres";
  host_.imageTimes = {946684800};
  logMark_ = view_.log.size();
  {
    // Holds back what is posted to the main loop, which makes the short moment between the arrival
    // of the reply and its handling last as long as the test needs.
    testsupport::HeldMainPosts held(&platform::DefaultPlainLoop());
    dlg.AttachToDataset();
    // The connection line has to be seen first, so that the post waited for next is the one that
    // ends the reply and not an earlier one.
    ASSERT_TRUE(held.RunUntil([&] { return view_.log.find("Connecting to [", logMark_) != std::string::npos; }, 30))
        << view_.log;
    ASSERT_TRUE(held.WaitForPost(30)) << "the reply's end";
    // The reply is there but its post has not run, so the dialog must still count as busy and turn
    // the second query away.
    EXPECT_TRUE(dlg.IsBusy());
    dlg.AttachToDataset();
    EXPECT_NE(view_.log.find("Query in progress -- please wait.", logMark_), std::string::npos) << view_.log;
    // Now the held post may run, and only with it does the request end.
    ASSERT_TRUE(held.RunUntil([&] { return !dlg.IsBusy(); }, 30));
  }
  EXPECT_NE(view_.log.find("Ready.\r\n", logMark_), std::string::npos) << view_.log;
  EXPECT_EQ(Jobs().size(), 1u) << "the refused query sent nothing";
  EXPECT_EQ(host_.attached.size(), 1u);
}

TEST_F(JplInterfaceDlgTest, ErrorReplyIsLoggedAndAttachesNothing) {
  NORVEX_REQUIRE_SHARED_DATA();
  reply_ = [](const std::string&) { return HorizonsFile("tlist_error.txt"); };
  CJPLInterfaceDlg dlg(&view_, &host_);
  dlg.Init();
  view_.type = 1;
  view_.target = "499";
  host_.imageTimes = {946684800, 946688400};
  logMark_ = view_.log.size();
  dlg.AttachToDataset();
  ASSERT_TRUE(RunUntilIdle(dlg));
  // The reply file is still handed to the host. It is the reader that finds no ephemeris lines in
  // it, so nothing reaches the images.
  ASSERT_EQ(host_.attached.size(), 1u);
  std::vector<LINE_EPHEMERIS> lines;
  ReadJplEphemerisReply(host_.attached[0], JPL_REPLY_OPTIONS{}, nullptr, 100, 100, lines);
  EXPECT_TRUE(lines.empty());
  const std::string error = HorizonsFile("tlist_error.txt");
  EXPECT_NE(view_.log.find(error.substr(0, 200)), std::string::npos);
}

TEST_F(JplInterfaceDlgTest, RecordTableOpensTheChoiceAndTheChosenRecordRepeatsTheQuery) {
  NORVEX_REQUIRE_SHARED_DATA();
  // The answer depends on the command: the chosen record number gets an ephemeris, every other job
  // the table. Only a rightly built second job can therefore end in an ephemeris.
  reply_ = [](const std::string& job) {
    return job.find("COMMAND='90000701;;'") != std::string::npos ? HorizonsFile("ceres_ephemerides_range.txt")
                                                                   : std::string(kRecordTableReply);
  };
  CJPLInterfaceDlg dlg(&view_, &host_);
  dlg.Init();
  view_.type = 3;
  view_.target = "73P";
  logMark_ = view_.log.size();
  dlg.CheckObject();
  // Waits for the records themselves, since they are what the next steps use.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !dlg.GetRecords().empty(); }, 30));
  // The choice window is hidden when the query starts and shown once the table has been read.
  EXPECT_EQ(host_.windows, (std::vector<std::string>{"WndJPLSelectRecord-", "WndJPLSelectRecord+"}));
  ASSERT_EQ(dlg.GetRecords().size(), 2u);
  EXPECT_TRUE(host_.attached.empty());
  const std::string firstJob = Jobs().at(0);
  EXPECT_NE(firstJob.find("COMMAND='DES=73P;'\r\n"), std::string::npos);
  EXPECT_NE(firstJob.find("STEP_SIZE='60min'"), std::string::npos);

  // The first query has logged its lines by now; without a new mark its closing line could end the
  // wait for the second.
  logMark_ = view_.log.size();
  dlg.OnRecordSelected(dlg.GetRecords()[1].recordNumber);
  ASSERT_TRUE(RunUntilIdle(dlg));
  ASSERT_EQ(Jobs().size(), 2u);
  const std::string secondJob = Jobs()[1];
  EXPECT_NE(secondJob.find("COMMAND='90000701;;'\r\n"), std::string::npos) << secondJob;
  // The remembered times come again.
  EXPECT_EQ(secondJob.substr(secondJob.find("START_TIME")), firstJob.substr(firstJob.find("START_TIME")));
  // The choice also changes the view: the type goes from 3 to 1, and the list is emptied.
  EXPECT_EQ(view_.type, 1);
  EXPECT_TRUE(dlg.GetRecords().empty());

  // A record number that is not all digits never reaches the job.
  const size_t jobs = Jobs().size();
  // The text holds a quote and a line break, which end a value and a line in the job, so it would
  // read there as a COMMAND and a separate CENTER setting.
  dlg.OnRecordSelected("1'\r\nCENTER='500");
  EXPECT_FALSE(dlg.IsBusy());
  EXPECT_EQ(Jobs().size(), jobs);
}

TEST_F(JplInterfaceDlgTest, MajorBodyLookupAndTheRefusals) {
  reply_ = [](const std::string&) { return std::string("major bodies\n"); };
  testsupport::RecordingMessageBox alerts;
  CJPLInterfaceDlg dlg(&view_, &host_);
  dlg.Init();
  logMark_ = view_.log.size();
  dlg.QueryMajorBodies();
  ASSERT_TRUE(RunUntilIdle(dlg));
  // The lookup needs neither observer nor times, so its job is the command between the two frame
  // lines.
  EXPECT_EQ(Jobs().at(0), "!$$SOF\r\nCOMMAND='MB'\r\n!$$EOF\r\n");
  EXPECT_EQ(host_.windows.back(), "WndJPLMajorBody+");

  // No images for kind 1, no observatory, the planner.
  view_.target = "Ceres";
  // Missing images are reported in the log, whereas the two refusals below open a message box.
  dlg.AttachToDataset();
  EXPECT_NE(view_.log.find("Dataset must contain at least one image."), std::string::npos);
  host_.hasObservatory = false;
  dlg.CheckObject();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Please specify Observatory information\r\nSettings->Observatory");
  // The observatory is still missing here, yet the alert is about the planner: its absence is
  // noticed first.
  dlg.AttachToSessionPlanner();
  ASSERT_EQ(alerts.Count(), 2u);
  EXPECT_EQ(alerts.Alerts()[1].request.text, "Session planner not opened.\r\nGo to Tools->Session Planner");
  // Still the one job of the lookup: none of the three refusals sent anything.
  EXPECT_EQ(Jobs().size(), 1u);

  // Body numbers may be negative; the sign is kept in the target text, and the type becomes 0.
  dlg.ApplyMajorBody(-82);
  EXPECT_EQ(view_.target, "-82");
  EXPECT_EQ(view_.type, 0);
}

// The planner's fields as typed, for the attach test.
// The planner's observing window of the attach tests: 2022-06-10, one day in 10-minute steps.
class PlannerFields : public orbittest::PlannerFieldsView {
 public:
  // The stop lies 24 hours after the start. No step is among these fields, while the job is
  // expected to ask for 10min.
  PlannerFields() {
    fields = {{PlannerField::kStart, "2022-06-10 00:00:00"}, {PlannerField::kStop, "2022-06-11 00:00:00"},
              {PlannerField::kHourOffset, "0"}};
  }
};

TEST_F(JplInterfaceDlgTest, AttachToOpenPlannerQueriesItsWindowAndLoadsTheReply) {
  reply_ = [](const std::string&) {
    // The later row comes first, so the check of the row times at the end shows that the planner
    // sorts what it loads.
    return std::string("$$SOE\n 2022-Jun-10 12:00, , ,101.7,26.7,\n 2022-Jun-10 06:00, , ,101.6,26.8,\n$$EOE\n");
  };
  testsupport::RecordingMessageBox alerts;
  PlannerFields fields;
  // The dialog is never given the planner: that one exists is enough for the attach to find it.
  // Without it the same call ends in the alert seen in the test above.
  CSessionPlannerDlg planner(&fields, nullptr);
  CJPLInterfaceDlg dlg(&view_, &host_);
  dlg.Init();
  view_.target = "Ceres";
  dlg.AttachToSessionPlanner();
  ASSERT_TRUE(RunUntilIdle(dlg));
  EXPECT_EQ(alerts.Count(), 0u);
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_NE(Jobs()[0].find("START_TIME='2022-06-10 00:00:00'"), std::string::npos) << Jobs()[0];
  EXPECT_NE(Jobs()[0].find("STEP_SIZE='10min'"), std::string::npos) << Jobs()[0];
  ASSERT_EQ(planner.Rows().size(), 2u);
  EXPECT_LT(planner.Rows()[0].time, planner.Rows()[1].time);
}

}  // namespace

namespace {

TEST_F(JplInterfaceDlgTest, PlannerTimeListReplacesRangeAndImagesAndStaysAfterTheReply) {
  reply_ = [](const std::string&) {
    return std::string("$$SOE\n 2022-Jun-10 12:00, , ,101.7,26.7,\n 2022-Jun-10 06:00, , ,101.6,26.8,\n$$EOE\n");
  };
  testsupport::RecordingMessageBox alerts;
  PlannerFields fields;
  CSessionPlannerDlg planner(&fields, nullptr);
  std::vector<double> jds;
  // Nine dates, 0.01 day or 14.4 minutes apart, fill two lines of four and leave one over, so the
  // job must have three TLIST lines, the last with a single date.
  for (int i = 0; i < 9; ++i) jds.push_back(2459740.5 + 0.01 * i);
  planner.SetTimeList(jds);
  CJPLInterfaceDlg dlg(&view_, &host_);
  dlg.Init();
  view_.target = "Ceres";
  const std::string expected =
      "TLIST_TYPE=JD\r\n"
      "TLIST= '2459740.500000' '2459740.510000' '2459740.520000' '2459740.530000'\r\n"
      "TLIST= '2459740.540000' '2459740.550000' '2459740.560000' '2459740.570000'\r\n"
      "TLIST= '2459740.580000'\r\n";

  dlg.AttachToSessionPlanner();
  ASSERT_TRUE(RunUntilIdle(dlg));
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_NE(Jobs()[0].find(expected), std::string::npos) << Jobs()[0];
  // The list takes the place of the window: the start time in the planner's fields must not appear
  // beside it.
  EXPECT_EQ(Jobs()[0].find("START_TIME"), std::string::npos) << Jobs()[0];
  // The reply's two rows replace the nine of the list, but the list mode stays on, so the next
  // query asks for these two times.
  ASSERT_EQ(planner.Rows().size(), 2u);
  EXPECT_TRUE(planner.IsTimeListMode()) << "the next query still uses the rows' times";

  // The dataset attach takes the planner's rows too, even without images; these are now the
  // reply's two rows.
  logMark_ = view_.log.size();
  // Neither a start nor a stop is given and the host has no images, so the planner's rows are the
  // only source of times left.
  dlg.Query(1, "", "", 0, false);
  ASSERT_TRUE(RunUntilIdle(dlg));
  ASSERT_EQ(Jobs().size(), 2u);
  double first = 0, second = 0;
  UnixTimeToJD(&first, planner.Rows()[0].time);
  UnixTimeToJD(&second, planner.Rows()[1].time);
  char dates[128];
  // Built from the rows as loaded, through the same conversion and with six decimals as in the
  // job, so the expected text follows the planner's order.
  std::snprintf(dates, sizeof dates, "TLIST_TYPE=JD\r\nTLIST= '%f' '%f'\r\n", first, second);
  EXPECT_NE(Jobs()[1].find(dates), std::string::npos) << Jobs()[1];
  // Searches the whole log, as the refusal for missing images must not have come up in either
  // query.
  EXPECT_EQ(view_.log.find("Dataset must contain at least one image."), std::string::npos);
  EXPECT_EQ(alerts.Count(), 0u);
}

}  // namespace

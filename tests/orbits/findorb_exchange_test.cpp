// The online run against a loopback computation service over HTTPS: the header form, the queue and
// done-file polling with a fake clock, the result download and each failure's status line.
#include "orbits/findorb_exchange.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>

#include "core/file_extract.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/loopback_http_server.h"
#include "support/multipart_body.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using testsupport::HttpReply;
using testsupport::HttpRequest;
using testsupport::TextReply;

// What the stand-in service answers: the upload reply, then the queue and done answers in turn
// (the last one repeats), then the result.
struct ServiceScript {
  // The bracketed text is the request's receipt: its r17-k9 turns up as a path segment in the
  // queue and result requests. The same text without brackets ends a run before any poll.
  std::string uploadReply = "[r17-k9]\n";
  int uploadStatus = 200;
  // One waiting answer, then a 0 that repeats, so a default run logs one waiting line before it
  // moves on to the solve check.
  std::deque<HttpReply> queue{TextReply(200, "3\n"), TextReply(200, "0\n")};
  // A 404 means that the done file does not exist yet, which the run takes as work in progress and
  // not as an error.
  std::deque<HttpReply> done{TextReply(404, ""), TextReply(200, "done\n")};
  HttpReply result = TextReply(200, "");
};

// Runs the real exchange against a scripted server, with the clock, the sleep, the status log and
// the message box replaced by members of the fixture. A test edits script_ or env_, calls Run(),
// then checks lines_, boxes_ and the requests the server recorded.
class FindOrbExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<testsupport::HttpsTestServer>([this](const HttpRequest& r) { return Handle(r); });
    env_.host = server_->Host();
    env_.username = "observer";
    env_.password = "s3cret_pw";
    env_.workFolder = dir_.str();
    env_.observatoryCode = "K88";
    env_.observatoryLat = -33.25;
    env_.observatoryLon = 20.5;
    env_.processorCount = 8;
    env_.physicalMemoryKiB = 16384;
    // Takes the same lock as Logged() and LastLine(), so a line is never added while they search
    // the list.
    env_.status = [this](const std::string& s) {
      std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back(s);
    };
    env_.errorBox = [this](const std::string& s) { boxes_.push_back(s); };
    env_.now = [this] { return clock_; };
    // Sleeping only moves the fake clock, so the thirty-second limits are reached without real
    // waiting. Without this step, time would stand still and a poll that never gets its answer
    // would not run out.
    env_.sleep = [this](double s) { clock_ += s; };
    testsupport::WriteBinaryFile(env_.WorkFile(kFindOrbRequestGz), "request bytes");
    // A gzip result that holds "RESULT".
    const std::string plain = dir_.str() + "/result_plain";
    testsupport::WriteBinaryFile(plain, "RESULT");
    // The packed copy is read back from the same path with .gz added, so this has to succeed
    // before the script's result can be filled.
    ASSERT_TRUE(FileExtract::CompressFile(plain));
    script_.result = TextReply(200, testsupport::ReadBinaryFile(plain + ".gz"));
  }

  // Answers by path alone. The upload is matched whole, the queue by its prefix, and the done file
  // and the result by their endings, because the receipt stands in the middle of those paths. A
  // path that fits none gets a 500, so a wrongly built address makes the run fail instead of
  // passing unnoticed.
  HttpReply Handle(const HttpRequest& r) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (r.target == "/upload_request_findorb.php") return TextReply(script_.uploadStatus, script_.uploadReply);
    // Hands out the answers in order and keeps the last one for good: {3, 0} gives 3, 0, 0 and so
    // on. The list must hold at least one reply, as front() on an empty deque is undefined.
    auto next = [](std::deque<HttpReply>& q) {
      HttpReply reply = q.front();
      if (q.size() > 1) q.pop_front();
      return reply;
    };
    if (r.target.starts_with("/solve_findorb_queue/")) return next(script_.queue);
    if (r.target.ends_with("/done_combined_solution.txt")) return next(script_.done);
    if (r.target.ends_with("/combined_output.dat.gz")) return script_.result;
    return TextReply(500, "unexpected");
  }

  // Builds a new exchange from env_ on each call, so changes a test makes to env_ or script_
  // between two runs take effect. What the server has recorded, the clock and the logs carry over
  // from one run to the next.
  bool Run() {
    FINDORB_REQUEST_INFO info;
    info.objectName = "(433) Eros";
    info.objectCount = 1;
    info.timeCount = 12;
    info.kind = 100;
    // The form's first_jd field counts seconds from 1970 and not days: 1.5 * 86400 = 129600, the
    // value the form test expects.
    info.firstJd = 2440587.5 + 1.5;  // 1.5 days after 1970-01-01
    return FindOrbExchange(env_).Run(info);
  }

  // The whole line must match, so a message with text added before or after it does not count.
  bool Logged(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
  }
  // Gives an empty string when nothing was logged, so a comparison with an expected line fails
  // cleanly where back() on an empty list would be undefined.
  std::string LastLine() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.empty() ? "" : lines_.back();
  }

  testsupport::ScopedAppData appData_;
  testsupport::TempDir dir_;
  // Guards script_, which the server's handler reads and shortens, and lines_, which the status
  // callback fills.
  std::mutex mutex_;
  ServiceScript script_;
  std::vector<std::string> lines_, boxes_;
  // The start value is arbitrary; the timing test subtracts it to get the time a run has waited.
  double clock_ = 1000;
  FindOrbServiceEnv env_;
  // Declared last so that it is destroyed first: its handler uses mutex_ and script_ through the
  // fixture's pointer, and both must still exist while a request can arrive.
  std::unique_ptr<testsupport::HttpsTestServer> server_;
};

TEST_F(FindOrbExchangeTest, WholeRunSendsTheFormInOrderAndUnpacksTheResult) {
  ASSERT_TRUE(Run());
  EXPECT_EQ(testsupport::ReadBinaryFile(dir_.str() + "/online_findorb_result.dat"), "RESULT");

  // The list is in order of arrival: index 0 is the upload and index 1 the first queue check.
  const auto requests = server_->Requests();
  ASSERT_FALSE(requests.empty());
  const auto parts = testsupport::ParseMultipart(requests[0].headers.at("content-type"), requests[0].body);
  ASSERT_TRUE(parts.has_value());
  std::vector<std::pair<std::string, std::string>> fields;
  for (const auto& p : *parts) {
    // The uploaded file is the part with a file name; leaving it out keeps only the plain form
    // fields for the comparison.
    if (p.fileName.empty()) fields.emplace_back(p.name, p.data);
  }
  // Comparing vectors checks the order of the fields as well as their values. The site's
  // coordinates are sent with six decimals, so -33.25 becomes -33.250000.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"username", "observer"}, {"password", "s3cret_pw"}, {"os_name", "Linux"}, {"num_procs", "8"},
      {"physical_mem", "16384"}, {"norvex_version", "13890"}, {"obs_code", "K88"},
      {"obs_lat", "-33.250000"}, {"obs_lon", "20.500000"}, {"obj_name", "(433) Eros"}, {"num_objs", "1"},
      {"num_jd", "12"}, {"first_jd", "129600.000000"}, {"req_type", "100"}, {"submit", "Upload File"}};
  EXPECT_EQ(fields, expected);

  // Queue code 3, then 0; the done file after one 404; each with its line, and the ids in the paths.
  EXPECT_TRUE(Logged("Waiting on 3 request(s) to complete..."));
  EXPECT_TRUE(Logged("CheckQueueStatus: Solving has now started."));
  EXPECT_TRUE(Logged("CheckSolveStatus: Solving still in progress..."));
  EXPECT_TRUE(Logged("CheckSolveStatus: A solution has been found"));
  EXPECT_TRUE(Logged("Solution file downloaded OK"));
  EXPECT_EQ(requests[1].target, "/solve_findorb_queue/r17-k9");
  EXPECT_EQ(requests.back().target, "/solve_findorb_results/r17-k9/combined_output.dat.gz");
  // The password never reaches the status log.
  for (const auto& line : lines_) EXPECT_EQ(line.find("s3cret_pw"), std::string::npos) << line;
}

// Each code logs its own reason first and the general failure line last, so both are checked. A
// code without a meaning of its own, here -2, is quoted in brackets.
TEST_F(FindOrbExchangeTest, QueueFailuresEndTheRunWithTheirLines) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"-2", "CheckQueueStatus: Received unrecognized queue code: [-2]"},
      {"-3", "CheckQueueStatus: Blacklisted."},
      {"-4", "CheckQueueStatus: Too many requests in the past 1 min."},
      {"-5", "CheckQueueStatus: Too many requests in the past 15 min."},
      {"-6", "CheckQueueStatus: Too many requests in the past 1 hour."},
  };
  for (const auto& [code, line] : cases) {
    // A single reply repeats, so the code is the answer however often the queue is asked.
    script_.queue = {TextReply(200, code + "\n")};
    // Without this, a line left by the case before could satisfy the check for this one.
    lines_.clear();
    EXPECT_FALSE(Run()) << code;
    EXPECT_TRUE(Logged(line)) << code;
    EXPECT_EQ(LastLine(), "CheckQueueStatus failed.") << code;
  }
}

TEST_F(FindOrbExchangeTest, EndsOnNoSolutionBadReplyAndMissingResult) {
  script_.done = {TextReply(200, "NoSolution\n")};
  EXPECT_FALSE(Run());
  EXPECT_TRUE(Logged("CheckSolveStatus: No solution found"));
  EXPECT_EQ(LastLine(), "CheckSolveStatus failed.");

  // The reply "ok" also counts as solved, as "done" does in the full run, so this run gets as far
  // as the download. The queue needs no reset: the first run used up the 3 and left the repeating
  // 0.
  script_.done = {TextReply(200, "ok\n")};
  script_.result = TextReply(404, "");
  lines_.clear();
  EXPECT_FALSE(Run());
  EXPECT_TRUE(Logged("RetrieveSolution: Unable to download solution file"));
  EXPECT_EQ(LastLine(), "RetrieveSolution failed.");

  // A reply without brackets fails before any poll.
  script_.uploadReply = "r17-k9\n";
  lines_.clear();
  // The server's record grows over all runs of the test, so only the difference tells what the
  // next run sends.
  const size_t before = server_->Requests().size();
  EXPECT_FALSE(Run());
  // The one added request is the upload itself. Its status was 200, so the last line comes from
  // the queue check and not from the upload.
  EXPECT_EQ(server_->Requests().size(), before + 1);
  EXPECT_EQ(LastLine(), "CheckQueueStatus failed.");
}

TEST_F(FindOrbExchangeTest, PollingGivesUpAfterThirtySeconds) {
  script_.queue = {TextReply(200, "3\n")};
  EXPECT_FALSE(Run());
  EXPECT_TRUE(Logged("CheckQueueStatus: Local wait time expired; no solution"));
  // Only sleeps move the clock, so the difference is the time spent polling: it must pass 30
  // seconds but overshoot by less than 3.
  EXPECT_GT(clock_ - 1000, 30);
  EXPECT_LT(clock_ - 1000, 33);

  // The 0 ends the queue wait at once, so the wait that runs out here is the one for the done
  // file.
  script_.queue = {TextReply(200, "0\n")};
  script_.done = {TextReply(404, "")};
  lines_.clear();
  EXPECT_FALSE(Run());
  EXPECT_TRUE(Logged("CheckSolveStatus: Local wait time expired; no solution"));
}

TEST_F(FindOrbExchangeTest, WithoutAccountNothingIsSent) {
  // The user name stays set: a missing password alone is enough to stop the run, and it does so
  // before any request goes out.
  env_.password.clear();
  EXPECT_FALSE(Run());
  EXPECT_TRUE(server_->Requests().empty());
  EXPECT_TRUE(std::any_of(lines_.begin(), lines_.end(),
                          [](const std::string& l) { return l.find("password is not set") != std::string::npos; }));
  EXPECT_EQ(LastLine(), "Failed to upload request file");
  // The user who asked is told why in a box, with the window that sets it.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "The computation service's password is not set.\r\nEnter it in Settings->Find_Orb.");
}

TEST_F(FindOrbExchangeTest, UploadErrorShowsABox) {
  // The body is still a valid receipt, so it is the status alone that makes the upload fail.
  script_.uploadStatus = 503;
  EXPECT_FALSE(Run());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(LastLine(), "Failed to upload request file");
}

// A run that fails because the service did not answer, or answered what cannot be read, ends with
// one box naming the service, its host and what to do; the service's own verdicts stay status lines.
TEST_F(FindOrbExchangeTest, AServiceFailureEndsTheRunWithOneBoxThatSaysWhatToDo) {
  // The host is read from the running server, because the text of each box has to name the address
  // that was really tried.
  const std::string head = "The orbit computation service at " + server_->Host() + " ";
  const std::string remedy =
      ".\r\nTo use another host, set the environment variable NORVEX_FINDORB_HOST to its name (host or "
      "host:port) before starting the program, or choose the local Find_Orb program in Settings->Find_Orb.";
  struct Case {
    const char* name;
    // Changes only what the case is about; the rest of the script stays that of a good run.
    std::function<void(ServiceScript&)> script;
    std::string box;  // empty: none
  };
  const std::vector<Case> cases = {
      {"upload refused", [](ServiceScript& s) { s.uploadStatus = 503; },
       head + "answered the upload with HTTP status 503" + remedy},
      {"no receipt", [](ServiceScript& s) { s.uploadReply = "<html>busy</html>\n"; },
       head + "answered the upload with something other than a request receipt (first line: \"<html>busy</html>\")" +
           remedy},
      {"queue fails", [](ServiceScript& s) { s.queue = {TextReply(500, "")}; },
       head + "answered the queue check with HTTP status 500" + remedy},
      {"queue never moves", [](ServiceScript& s) { s.queue = {TextReply(200, "3\n")}; },
       head + "did not start the request within 30 seconds" + remedy},
      {"solve fails", [](ServiceScript& s) { s.done = {TextReply(502, "")}; },
       head + "answered the solve check with HTTP status 502" + remedy},
      {"result missing", [](ServiceScript& s) { s.result = TextReply(404, ""); },
       head + "answered the result download with HTTP status 404" + remedy},
      {"result not gzip", [](ServiceScript& s) { s.result = TextReply(200, "plain text"); }, ""},
      {"no solution", [](ServiceScript& s) { s.done = {TextReply(200, "NoSolution\n")}; }, ""},
      {"blacklisted", [](ServiceScript& s) { s.queue = {TextReply(200, "-3\n")}; }, ""},
  };
  // Copied after SetUp, so it holds the packed result too. Each case has to start from this copy,
  // because a run removes answers from the queue and done lists.
  const ServiceScript good = script_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      script_ = good;
      c.script(script_);
    }
    boxes_.clear();
    EXPECT_FALSE(Run());
    // This case has to be tested before the empty-box branch: its box text is empty in the table
    // because the reason in parentheses is not fixed there, not because no box is expected. Only
    // the start of the box is compared.
    if (std::string(c.name) == "result not gzip") {
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_EQ(boxes_[0].rfind(head + "sent a result file that does not unpack (", 0), 0u) << boxes_[0];
    } else if (c.box.empty()) {
      // The streamed front() is evaluated only when the check fails, and then the list has at
      // least one entry.
      EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    } else {
      EXPECT_EQ(boxes_, std::vector<std::string>{c.box});
    }
  }
}

// A service that cannot be reached: the box says so with the transfer's reason; satellite work,
// which no local program does, is pointed at the host setting alone.
TEST_F(FindOrbExchangeTest, AnUnreachableServiceNamesTheHostTried) {
  // Nothing listens on this port, so the connection itself fails and there is no HTTP status to
  // report.
  env_.host = "127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort());
  FINDORB_REQUEST_INFO info;
  info.kind = kFindOrbSatelliteKind;
  EXPECT_FALSE(FindOrbExchange(env_).Run(info));
  ASSERT_EQ(boxes_.size(), 1u);
  // Finding the text with rfind from position 0 is a test for a prefix. The transfer's reason,
  // which can differ between systems, lies between this prefix and the ending checked next.
  EXPECT_EQ(boxes_[0].rfind("The orbit computation service at " + env_.host + " did not answer the upload (", 0), 0u)
      << boxes_[0];
  EXPECT_TRUE(boxes_[0].ends_with(").\r\nTo use another host, set the environment variable NORVEX_FINDORB_HOST to "
                                  "its name (host or host:port) before starting the program."))
      << boxes_[0];
  EXPECT_EQ(LastLine(), "Failed to upload request file");
}

// A slash or question mark in an id would otherwise start a new path segment or a query, so they
// become %2F and %3F. The two dots can stay, since without slashes around them they do not form a
// segment. The ids are joined by a hyphen.
TEST(FindOrbExchangePaths, ReplyIdsStayOneSegment) {
  EXPECT_EQ(FindOrbExchange::RequestPath("/solve_findorb_queue/", "a/../b", "k?x", ""),
            "/solve_findorb_queue/a%2F..%2Fb-k%3Fx");
}

TEST(FindOrbAccountFile, IsOwnerOnlyAndRoundTrips) {
  testsupport::ScopedAppData appData;
  std::string user, pass, error;
  // With no file written yet the read has to report failure instead of an empty account.
  EXPECT_FALSE(ReadFindOrbAccount(&user, &pass, &error));
  ASSERT_TRUE(WriteFindOrbAccount("me", "pw", &error)) << error;
  struct stat st {};
  ASSERT_EQ(::stat(appData.File(kFindOrbAccountFile).c_str(), &st), 0);
  // st_mode also holds the file type, so the mask keeps just the permission bits; 0600 is read and
  // write for the owner and nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_TRUE(ReadFindOrbAccount(&user, &pass, &error));
  EXPECT_EQ(user, "me");
  EXPECT_EQ(pass, "pw");
}

}  // namespace

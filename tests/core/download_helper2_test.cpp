/*
 * Runs downloads against a local HTTPS server and checks what the notified window receives.
 * DownloadFileAsync does the transfer off the main thread, and its messages reach the window while
 * the test runs the main loop. A message with wParam 0 and a count in lParam is progress, a
 * nonzero wParam carries the finished buffer with its size in lParam, and wParam 0 with lParam -1
 * is a failure. The window records these messages, and the fixture waits for one of the two final
 * kinds.
 */
#include "core/download_helper2.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/message_codes.h"
#include "platform/main_thread.h"
#include "support/https_test_server.h"

using testsupport::HttpReply;
using testsupport::HttpRequest;

namespace {

// Three MiB of varying bytes, so lost or misplaced blocks show. The first byte is 0, which would
// cut short a copy that treats the body as a C string.
std::string LargeBody() {
  std::string s(3 << 20, '\0');
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>((i * 2654435761u) >> 11);
  return s;
}

HttpReply DownloadRoute(const HttpRequest& r) {
  static const std::string large = LargeBody();
  if (r.target == "/large.bin") return {200, large, "application/octet-stream", {}};
  if (r.target == "/empty.bin") return {200, "", "application/octet-stream", {}};
  if (r.target == "/a%20b.txt") return {200, "spaced", "text/plain", {}};
  return {404, "<html>Not Found</html>", "text/html", {}};
}

struct DownloadMessage {
  int64_t wParam;
  int64_t lParam;
  std::string body;  // completion: the delivered bytes
  bool onMainThread;
};

// Records MSG_DOWNLOAD_DATA and takes over the completion buffer.
class DownloadWnd : public CWnd {
 public:
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override {
    if (code != MSG_DOWNLOAD_DATA) return;
    DownloadMessage m{wParam, lParam, {}, platform::IsMainThread()};
    if (wParam != 0) {
      // Ownership passes to this local, which frees the buffer at the end of the block; the body
      // is copied out first, by the length in lParam.
      const auto buffer = TakeMessageText(wParam);
      m.body.assign(buffer.get(), static_cast<size_t>(lParam));
    }
    messages.push_back(std::move(m));
  }
  bool Finished() const { return !messages.empty() && (messages.back().wParam != 0 || messages.back().lParam == -1); }
  std::vector<DownloadMessage> messages;
};

class DownloadHelperTest : public ::testing::Test {
 protected:
  DownloadHelperTest() : server_(DownloadRoute) {
    platform::MarkMainThread();
    // Clears work left in the shared loop, so that a test starts without messages from an earlier
    // one.
    loop().ProcessPending();
  }
  static platform::PlainLoop& loop() { return platform::DefaultPlainLoop(); }
  // Starts the download to wnd_ and runs the main loop until its final message.
  void Download(const std::string& path, const char* hdrValue = "", const char* hdrField = "") {
    // The header value comes before the header name.
    ASSERT_TRUE(DownloadFileAsync(&wnd_, (server_.BaseUrl() + path).c_str(), hdrValue, hdrField));
    ASSERT_TRUE(loop().RunUntil([&] { return wnd_.Finished(); }, 60));
  }

  testsupport::HttpsTestServer server_;
  DownloadWnd wnd_;
};

}  // namespace

TEST_F(DownloadHelperTest, ProgressAtMostOncePerClockSecond) {
  struct Step {
    int64_t second;
    int64_t received;
    bool reported;
  };
  const Step steps[] = {
      {1000, 10, true},    // the first block always reports
      {1000, 20, false},   {1000, 30, false},
      {1001, 40, true},    {1001, 50, false},
      {1004, 60, true},    // a gap of seconds gives one report
      {1003, 70, false},   // a clock that steps back reports nothing
      {1005, 80, true},
  };
  size_t at = 0;
  // The clock reads the step that at currently points to. The loop below advances that same
  // variable, so no real time passes.
  DownloadHelper2 helper([&] { return steps[at].second; });
  helper.SetWndNotify(WndHandle(&wnd_));
  helper.DidReceiveResponse(80);
  std::vector<int64_t> expected;
  for (at = 0; at < std::size(steps); ++at) {
    helper.DidReceiveBytes(steps[at].received);
    if (steps[at].reported) expected.push_back(steps[at].received);
  }
  std::vector<int64_t> reported;
  // No loop runs in this test: sent from the main thread, the reports are already in the window.
  for (const auto& m : wnd_.messages) {
    EXPECT_EQ(m.wParam, 0);
    reported.push_back(m.lParam);
  }
  EXPECT_EQ(reported, expected);
  EXPECT_EQ(helper.ExpectedContentLength(), 80);
}

TEST_F(DownloadHelperTest, LargeBodyArrivesWholeAfterProgress) {
  Download("/large.bin", "k-123", "X-Api-Key");
  const auto& m = wnd_.messages;
  ASSERT_GE(m.size(), 2u);
  const DownloadMessage& done = m.back();
  EXPECT_NE(done.wParam, 0);
  EXPECT_EQ(done.lParam, static_cast<int64_t>(LargeBody().size()));
  EXPECT_TRUE(done.body == LargeBody());
  int64_t previous = 0;
  for (size_t i = 0; i + 1 < m.size(); ++i) {
    EXPECT_EQ(m[i].wParam, 0);
    // Strictly rising from 0, so an empty or repeated progress report fails.
    EXPECT_GT(m[i].lParam, previous);
    EXPECT_LE(m[i].lParam, done.lParam);
    previous = m[i].lParam;
  }
  for (const auto& msg : m) EXPECT_TRUE(msg.onMainThread);
  EXPECT_EQ(server_.Requests().back().headers.at("x-api-key"), "k-123");
}

TEST_F(DownloadHelperTest, EmptyBodyCompletesWithANonNullBuffer) {
  Download("/empty.bin");
  ASSERT_EQ(wnd_.messages.size(), 1u);
  EXPECT_NE(wnd_.messages[0].wParam, 0);
  EXPECT_EQ(wnd_.messages[0].lParam, 0);
}

TEST_F(DownloadHelperTest, TheUrlIsPercentEscaped) {
  Download("/a b.txt");
  EXPECT_EQ(wnd_.messages.back().body, "spaced");
}

TEST_F(DownloadHelperTest, ErrorPageAndNoConnectionAreFailures) {
  Download("/missing.bin");
  ASSERT_FALSE(wnd_.messages.empty());
  EXPECT_EQ(wnd_.messages.back().wParam, 0);
  EXPECT_EQ(wnd_.messages.back().lParam, -1);
  for (const auto& m : wnd_.messages) EXPECT_EQ(m.wParam, 0) << "an error page is never delivered as data";

  // Finished looks at the last message, so the old failure would end the next wait at once.
  wnd_.messages.clear();
  const std::string refused = "https://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/x";
  ASSERT_TRUE(DownloadFileAsync(&wnd_, refused.c_str(), "", ""));
  ASSERT_TRUE(loop().RunUntil([&] { return wnd_.Finished(); }, 60));
  ASSERT_EQ(wnd_.messages.size(), 1u);
  EXPECT_EQ(wnd_.messages[0].lParam, -1);
}

TEST_F(DownloadHelperTest, HeaderWithALineBreakFailsWithoutARequest) {
  Download("/empty.bin", "v\r\nX-Evil: 1", "X-Api-Key");
  EXPECT_EQ(wnd_.messages.back().lParam, -1);
  // The failure is reported before anything reaches the server.
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(DownloadHelperTest, DownloadForAClosedWindowIsDroppedAndFreed) {
  auto wnd = std::make_unique<DownloadWnd>();
  const WndHandle handle(wnd.get());
  // The handle is made while the window exists and outlives it, so the completion has no receiver.
  wnd.reset();
  const std::string url = server_.BaseUrl() + "/large.bin";
  // Runs on a worker as DownloadFileAsync does, while the main loop runs; the undelivered
  // completion buffer must be freed (the leak checker of the sanitizer build watches this).
  std::atomic<bool> done{false};
  std::thread worker([&] {
    DownloadHelper2 helper;
    helper.DownloadFile(url, handle, "", "");
    done = true;
  });
  // A failed EXPECT continues, so join is still reached; destroying a joinable thread would end
  // the program.
  EXPECT_TRUE(loop().RunUntil([&] { return done.load(); }, 60));
  worker.join();
  // Shows that the transfer really ran and was not skipped because the window was gone.
  EXPECT_EQ(server_.Requests().size(), 1u);
}

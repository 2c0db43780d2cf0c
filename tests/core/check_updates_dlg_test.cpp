/*
 * Runs the update check against a local HTTPS server and checks what reaches the log view, the
 * status log and the saved response file. Serve sets the reply, StartUpdateCheck begins the
 * download, and the test thread then runs the plain loop until the dialog is no longer busy.
 * Environment overrides send the dialog to the test server and a temporary data folder.
 * RecordingView stores a log line as stamp, text and line end, which StampedLines takes apart.
 */
#include "core/check_updates_dlg.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "core/message_codes.h"
#include "core/service_hosts.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/recording_status_sink.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

using testsupport::HttpReply;
using testsupport::HttpRequest;

namespace {

using testsupport::ReadBinaryFile;

// True for "[YYYY/MM/DD hh:mm:ss]: ".
bool IsTimeStamp(const std::string& text) {
  const std::string pattern = "[9999/99/99 99:99:99]: ";
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // A 9 in the pattern stands for any digit; other characters must match exactly. The cast is
    // needed because isdigit is undefined for negative char values.
    if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i]) return false;
  }
  return true;
}

// The log view: keeps every text appended and counts the scrolls.
class RecordingView : public CheckUpdatesView {
 public:
  void AddText(const std::string& text) override { texts.push_back(text); }
  void ScrollToBottom() override { ++scrolls; }
  // The time-stamped lines: each is a stamp, the text and "\r\n"; returns the texts.
  std::vector<std::string> StampedLines() const {
    std::vector<std::string> lines;
    EXPECT_EQ(texts.size() % 3, 0u);
    for (size_t i = 0; i + 2 < texts.size(); i += 3) {
      EXPECT_TRUE(IsTimeStamp(texts[i])) << texts[i];
      EXPECT_EQ(texts[i + 2], "\r\n");
      lines.push_back(texts[i + 1]);
    }
    // Each stamped line is expected to scroll the view once.
    EXPECT_EQ(scrolls, static_cast<int>(lines.size()));
    return lines;
  }
  std::vector<std::string> texts;
  int scrolls = 0;
};

class CheckUpdatesTest : public ::testing::Test {
 protected:
  CheckUpdatesTest()
      : server_([this](const HttpRequest& r) { return Reply(r); }),
        appData_("NORVEX_APPDATA", dir_.str()),
        host_("NORVEX_DOWNLOAD_HOST", server_.Host()) {
    platform::MarkMainThread();
    // Clears work left on the shared loop by an earlier test, so it cannot run during this one.
    loop().ProcessPending();
  }
  static platform::PlainLoop& loop() { return platform::DefaultPlainLoop(); }

  HttpReply Reply(const HttpRequest& r) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Any other path gets a 404, so a wrong request address shows up as a failed download.
    if (r.target != "/version/latest_version_macintosh.txt") return {404, "<html>Not Found</html>", "text/html", {}};
    return {status_, versionFile_, "text/plain", {}};
  }
  void Serve(int status, const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    versionFile_ = file;
  }
  // Runs one check the way the window does and waits for its outcome.
  void RunCheck(CCheckUpdatesDlg& dlg, const testsupport::RecordingStatusSink& status) {
    dlg.StartUpdateCheck();
    EXPECT_TRUE(dlg.IsBusy());
    // The loop has to run here for the outcome to be delivered; the second wait covers output that
    // arrives after the busy state ends, and the last call drains what is still queued.
    EXPECT_TRUE(loop().RunUntil([&] { return !dlg.IsBusy(); }, 60));
    loop().RunUntil([&] { return !view_.texts.empty() || status.Count() > 0; }, 10);
    loop().ProcessPending();
  }

  // Order matters: appData_ is built from dir_ and host_ from server_, so each override must be
  // declared after its source.
  testsupport::HttpsTestServer server_;
  testsupport::TempDir dir_;
  testsupport::ScopedEnv appData_;
  testsupport::ScopedEnv host_;
  RecordingView view_;
  std::mutex mutex_;  // guards status_ and versionFile_
  int status_ = 200;
  std::string versionFile_;
};

}  // namespace

TEST_F(CheckUpdatesTest, VerdictOnTheLatestBuildNumber) {
  const std::string current = "Current version=[13.8.9]";
  const std::string newer = "A newer version is available.";
  const std::string visit = std::string("Please visit ") + kProductWebSite + " for more details.";
  const std::string upToDate = "Current installed version is up-to-date.";
  struct Case {
    std::string file;
    std::vector<std::string> lines;
  };
  // The verdict rests on the second line: 13891 is newer although its version name equals the
  // current one, while 13890 is up to date. A missing or non-numeric build number counts as up to
  // date, and a 300-character name is cut to 254.
  const Case cases[] = {
      {"13.9.0\n13900\n", {current, " Latest version=[13.9.0]", newer, visit}},
      {"13.8.9\r\n13891\r\n", {current, " Latest version=[13.8.9]", newer, visit}},
      {"13.8.8\n13890\n", {current, " Latest version=[13.8.8]", upToDate}},
      {"14.0 beta\nbeta\n", {current, " Latest version=[14.0 beta]", upToDate}},
      {"13.9.0", {current, " Latest version=[13.9.0]", upToDate}},
      {std::string(300, 'v') + "\n13950\n", {current, " Latest version=[" + std::string(254, 'v') + "]", newer, visit}},
  };
  for (const auto& c : cases) {
    Serve(200, c.file);
    view_ = RecordingView();
    testsupport::RecordingStatusSink status;
    CCheckUpdatesDlg dlg(&view_);
    EXPECT_EQ(std::string(dlg.Host()), server_.Host());
    RunCheck(dlg, status);
    EXPECT_EQ(view_.StampedLines(), c.lines) << c.file;
    EXPECT_EQ(status.Count(), 0u);
    EXPECT_EQ(ReadBinaryFile(dir_ / "response_version_info.txt"), c.file);
  }
  EXPECT_EQ(server_.Requests().back().headers.at("user-agent"), "Mozilla/5.0 (Windows NT 10.0; Win64; x64)");
}

TEST_F(CheckUpdatesTest, FailedDownloadGoesToTheStatusLogAndKeepsThePreviousFile) {
  // Stands for the result of an earlier check, which the 404 page must not overwrite.
  std::ofstream(dir_ / "response_version_info.txt") << "13.8.0\n13800\n";
  Serve(404, "<html>Not Found</html>");
  testsupport::RecordingStatusSink status;
  CCheckUpdatesDlg dlg(&view_);
  RunCheck(dlg, status);
  const auto lines = status.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "DownloadVersionInfo: Failed to download file.");
  EXPECT_TRUE(lines[0].wantTimestamp);
  EXPECT_TRUE(view_.texts.empty());
  EXPECT_EQ(ReadBinaryFile(dir_ / "response_version_info.txt"), "13.8.0\n13800\n");
}

TEST_F(CheckUpdatesTest, MissingResponseFileAndPlainLogText) {
  CCheckUpdatesDlg dlg(&view_);
  // Called with no download, so the fresh data folder holds no response file.
  dlg.ShowVersionInfo();
  EXPECT_EQ(view_.StampedLines(), std::vector<std::string>{"Unable to open response file."});
  view_ = RecordingView();
  // Text sent this way gets no stamp, line end or scroll.
  dlg.SendMessage(MSG_LOG_TEXT, MessagePayload::Text("as is"), 1);
  EXPECT_EQ(view_.texts, std::vector<std::string>{"as is"});
  EXPECT_EQ(view_.scrolls, 0);
}

TEST_F(CheckUpdatesTest, WindowClosedBeforeTheDownloadEndsGetsNothing) {
  Serve(200, "13.9.0\n13900\n");
  auto dlg = std::make_unique<CCheckUpdatesDlg>(&view_);
  dlg->StartUpdateCheck();
  dlg.reset();
  // The worker finishes on its own; its posted result is dropped.
  EXPECT_TRUE(loop().RunUntil([&] { return std::filesystem::exists(dir_ / "response_version_info.txt"); }, 60));
  // Gives a late result time to arrive; an immediate check could pass before it was delivered.
  loop().RunFor(0.2);
  EXPECT_TRUE(view_.texts.empty());
}

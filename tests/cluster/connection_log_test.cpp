// The connection log: its file per node index, the rotation at 2 MiB, the cut of long texts, the
// lines dropped while a search runs, and the bounds of the queue of posted lines and of the view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>

#include "cluster/connection_log.h"
#include "cluster/connection_log_dlg.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

namespace fs = std::filesystem;

struct LogTestHost : ConnectionLogHost {
  bool IsTrackingActive() const override { return tracking; }
  int GetNodeIndex() const override { return node; }
  bool tracking = false;
  int node = -1;
};

TEST(ConnectionLog, EachInstanceWritesItsOwnFileWithStampedLines) {
  testsupport::ScopedAppData appData;
  LogTestHost host;
  host.node = 7;
  CConnectionLogDlg node(&host);
  node.AddLine("Listening on port 4500...");
  const fs::path nodeLog = appData.dir() / "worker_node" / "node_00007" / "log.txt";
  const std::regex form(R"(\[\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}\]: Listening on port 4500\.\.\.\r\n)");
  EXPECT_TRUE(std::regex_match(testsupport::ReadBinaryFile(nodeLog), form)) << testsupport::ReadBinaryFile(nodeLog);

  LogTestHost master;
  CConnectionLogDlg controller(&master);
  controller.AddLine("one");
  EXPECT_NE(testsupport::ReadBinaryFile(appData.dir() / "worker_node" / "log.txt").find("]: one\r\n"), std::string::npos);

  host.tracking = true;
  node.AddLine("while searching");
  EXPECT_EQ(testsupport::ReadBinaryFile(nodeLog).find("while searching"), std::string::npos);
}

TEST(ConnectionLog, AFileAbove2MiBIsArchivedBeforeTheNextLine) {
  testsupport::ScopedAppData appData;
  LogTestHost host;
  host.node = 7;
  CConnectionLogDlg log(&host);
  const fs::path folder = appData.dir() / "worker_node" / "node_00007";
  fs::create_directories(folder);
  for (uintmax_t size : {uintmax_t{2097152}, uintmax_t{2097153}}) {
    std::ofstream(folder / "log_archived.txt") << "older archive";
    std::ofstream(folder / "log.txt", std::ios::binary) << std::string(size, 'a');
    log.AddLine("next");
    const uintmax_t logSize = fs::file_size(folder / "log.txt");
    if (size == 2097152) {
      EXPECT_GT(logSize, size) << "exactly 2 MiB is appended to";
      EXPECT_EQ(testsupport::ReadBinaryFile(folder / "log_archived.txt"), "older archive");
    } else {
      EXPECT_LT(logSize, 100u) << "one byte more starts a new file";
      EXPECT_EQ(fs::file_size(folder / "log_archived.txt"), size);
    }
  }
}

TEST(ConnectionLog, PostedTextsAreCutTo1023Characters) {
  std::vector<std::string> lines;
  SetConnectionLogSink([&lines](std::unique_ptr<char[]> text) { lines.emplace_back(text.get()); });
  PostConnectionLog(std::string(1500, 'q'));
  PostConnectionLog("short");
  SetConnectionLogSink(nullptr);
  PostConnectionLog("dropped without a sink");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(1023, 'q'));
  EXPECT_EQ(lines[1], "short");
}

TEST(ConnectionLog, AQueuedSinkHoldsABoundedNumberOfLinesAndCountsTheRest) {
  std::vector<std::string> lines;
  SetConnectionLogSink([&lines](std::unique_ptr<char[]> text) { lines.emplace_back(text.get()); },
                       ConnectionLogDelivery::kQueued);
  for (size_t k = 0; k < kConnectionLogMaxQueued + 250; ++k) PostConnectionLog("Accepted connection from 127.0.0.1");
  EXPECT_EQ(lines.size(), kConnectionLogMaxQueued) << "none arrived yet: the rest is dropped";
  EXPECT_EQ(ConnectionLogLineArrived(), 250u) << "one line arrived: one place is free";
  PostConnectionLog("one place came free");
  PostConnectionLog("no second one");
  ASSERT_EQ(lines.size(), kConnectionLogMaxQueued + 1);
  EXPECT_EQ(lines.back(), "one place came free");
  EXPECT_EQ(ConnectionLogLineArrived(), 1u) << "counted since the last arrival";

  // A direct sink takes every line.
  lines.clear();
  SetConnectionLogSink([&lines](std::unique_ptr<char[]> text) { lines.emplace_back(text.get()); });
  for (size_t k = 0; k < kConnectionLogMaxQueued + 5; ++k) PostConnectionLog("x");
  SetConnectionLogSink(nullptr);
  EXPECT_EQ(lines.size(), kConnectionLogMaxQueued + 5);
}

struct RecordingLogView : ConnectionLogView {
  void AddLogText(const std::string& text) override { shown.push_back(text); }
  void ScrollLogToBottom() override {}
  void RemoveOldestLogLine() override { shown.erase(shown.begin()); }
  void ShowDroppedLogLines(uint64_t count) override { dropped = count; }
  std::vector<std::string> shown;
  uint64_t dropped = 0;
};

TEST(ConnectionLog, TheViewKeepsTheNewestLinesAndTheFileKeepsAll) {
  testsupport::ScopedAppData appData;
  LogTestHost host;
  RecordingLogView view;
  CConnectionLogDlg log(&host);
  log.SetView(&view);
  for (size_t k = 0; k < kConnectionLogViewLines; ++k) log.AddLine("line " + std::to_string(k));
  EXPECT_EQ(view.dropped, 0u);
  log.AddLine("two\nparts");
  for (size_t k = 0; k < 2; ++k) log.AddLine("newest " + std::to_string(k));
  ASSERT_EQ(view.shown.size(), kConnectionLogViewLines);
  EXPECT_EQ(view.dropped, 3u);
  EXPECT_TRUE(view.shown.front().ends_with("]: line 3\r\n")) << view.shown.front();
  EXPECT_TRUE(view.shown.back().ends_with("]: newest 1\r\n"));
  EXPECT_TRUE(view.shown[kConnectionLogViewLines - 3].ends_with("]: two parts\r\n")) << "one line in the view";
  const std::string file = testsupport::ReadBinaryFile(appData.dir() / "worker_node" / "log.txt");
  EXPECT_NE(file.find("]: line 0\r\n"), std::string::npos);
  EXPECT_NE(file.find("]: two\nparts\r\n"), std::string::npos) << "the file keeps the text as it came";

  // A line that arrives through the queue after lines were dropped is followed by their count.
  SetConnectionLogSink([](std::unique_ptr<char[]>) {}, ConnectionLogDelivery::kQueued);
  for (size_t k = 0; k < kConnectionLogMaxQueued + 7; ++k) PostConnectionLog("flood");
  log.AddPostedLine("flood");
  log.AddPostedLine("flood");
  SetConnectionLogSink(nullptr);
  ASSERT_GE(view.shown.size(), 3u);
  EXPECT_TRUE(view.shown[view.shown.size() - 2].ends_with(
      "]: 7 lines were dropped: they came faster than the log could record them\r\n"))
      << view.shown[view.shown.size() - 2];
  EXPECT_TRUE(view.shown.back().ends_with("]: flood\r\n"));
}

}  // namespace

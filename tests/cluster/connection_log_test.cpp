// The connection log: its file per node index, the rotation at 2 MiB, the cut of long texts and
// the lines dropped while a search runs.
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

}  // namespace

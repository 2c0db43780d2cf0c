// The auto-run log: line format, both copies, and the restart of a file that has grown too large.
#include "automation/auto_run_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "automation/auto_run_dlg.h"
#include "support/fits_bytes.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

TEST(AutoRunLog, LineFormat) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 3;
  t.tm_min = 4;
  t.tm_sec = 9;
  EXPECT_EQ(FormatAutoRunLogLine("Done 100% %s", t), "[2026/03/05 03:04:09]: Done 100% %s\r\n");
}

TEST(AutoRunLog, BothCopiesGetTheLine) {
  testsupport::ScopedAppData appData;
  testsupport::TempDir parent;
  CAutoRunDlg dlg;
  dlg.SetParentDir(parent.str());
  dlg.WriteLog("HandleCmdLine: Path='x'");
  dlg.WriteLog("second");
  const std::regex line(R"(\[\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}\]: HandleCmdLine: Path='x'\r\n\[[^\]]+\]: second\r\n)");
  EXPECT_TRUE(std::regex_match(testsupport::ReadBinaryFile(appData.File("auto_run/log_norvex.txt")), line));
  EXPECT_TRUE(std::regex_match(testsupport::ReadBinaryFile(parent / "log_norvex.txt"), line));
}

TEST(AutoRunLog, FileBeyondTheLimitStartsAgain) {
  testsupport::TempDir dir;
  const std::string path = (dir / "log_norvex.txt").string();
  struct Case {
    size_t size;
    bool restarted;
  };
  const Case cases[] = {{2097151, false}, {2097152, true}};
  for (const Case& c : cases) {
    testsupport::WriteBinaryFile(path, std::string(c.size, 'x'));
    AppendAutoRunLogLine(path, "line\r\n");
    EXPECT_EQ(fs::file_size(path), c.restarted ? 6u : c.size + 6) << c.size;
  }
  AppendAutoRunLogLine((dir / "missing" / "log.txt").string(), "line\r\n");  // skipped silently
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace

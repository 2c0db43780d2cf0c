// The auto-run log: line format, both copies, and the restart of a file that has grown too large.
#include "automation/auto_run_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <string>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "support/fits_bytes.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

TEST(AutoRunLog, LineFormat) {
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so month 2 must print as 03; the one-digit fields
  // check the zero padding.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 3;
  t.tm_min = 4;
  t.tm_sec = 9;
  // The percent signs must come through unchanged, which fails if the message is ever used as a
  // format string.
  EXPECT_EQ(FormatAutoRunLogLine("Done 100% %s", t), "[2026/03/05 03:04:09]: Done 100% %s\r\n");
}

// True when text is "[dddd/dd/dd dd:dd:dd]: " + t + CR LF for each t in turn.
bool IsStampedLines(const std::string& text, const std::vector<std::string>& texts) {
  // A 'd' here stands for any digit; every other character must match itself.
  const std::string pattern = "[dddd/dd/dd dd:dd:dd]: ";
  size_t at = 0;
  for (const std::string& t : texts) {
    // Keeps text[at + i] in range below, and at within text for the compare, which would throw
    // beyond the end.
    if (text.size() < at + pattern.size()) return false;
    for (size_t i = 0; i < pattern.size(); ++i) {
      const char c = text[at + i];
      if (pattern[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != pattern[i]) return false;
    }
    at += pattern.size();
    // compare stops at the end of text, so a cut-off last line is unequal rather than an overrun.
    if (text.compare(at, t.size() + 2, t + "\r\n") != 0) return false;
    at += t.size() + 2;
  }
  return at == text.size();
}

TEST(AutoRunLog, BothCopiesGetTheLine) {
  testsupport::ScopedAppData appData;
  testsupport::TempDir parent;
  CAutoRunDlg dlg;
  dlg.SetParentDir(parent.str());
  dlg.WriteLog("HandleCmdLine: Path='x'");
  dlg.WriteLog("second");
  const std::vector<std::string> texts = {"HandleCmdLine: Path='x'", "second"};
  EXPECT_TRUE(IsStampedLines(testsupport::ReadBinaryFile(appData.File("auto_run/log_norvex.txt")), texts));
  EXPECT_TRUE(IsStampedLines(testsupport::ReadBinaryFile(parent / "log_norvex.txt"), texts));
  // Guards the helper itself: a valid stamp with the wrong message must not match.
  EXPECT_FALSE(IsStampedLines("[2026/03/05 03:04:09]: other\r\n", {"second"}));
}

TEST(AutoRunLog, FileBeyondTheLimitStartsAgain) {
  testsupport::TempDir dir;
  const std::string path = (dir / "log_norvex.txt").string();
  struct Case {
    size_t size;
    bool restarted;
  };
  // The size before the append decides: 2097151 bytes grow to 2097157, while 2097152 (2 MiB)
  // leaves only the 6 new bytes.
  const Case cases[] = {{2097151, false}, {2097152, true}};
  for (const Case& c : cases) {
    testsupport::WriteBinaryFile(path, std::string(c.size, 'x'));
    AppendAutoRunLogLine(path, "line\r\n");
    EXPECT_EQ(fs::file_size(path), c.restarted ? 6u : c.size + 6) << c.size;
  }
  std::string error;
  EXPECT_FALSE(AppendAutoRunLogLine((dir / "missing" / "log.txt").string(), "line\r\n", &error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A full disk lets the file open and fails the write itself: the line is reported as not written.
TEST(AutoRunLog, AFullDiskIsAFailedLine) {
  std::string error;
  // Six bytes fit in a stream buffer, so with buffered output the error may surface only at flush
  // or close.
  EXPECT_FALSE(AppendAutoRunLogLine("/dev/full", "line\r\n", &error));
  EXPECT_EQ(error, "No space left on device");
}

}  // namespace

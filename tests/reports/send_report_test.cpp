// Report submission: the settings record against bytes placed by its table, the target tables, the
// observation-line tests on real files, the duplicate check over an archive tree, the archive
// names, and whole submissions against a loopback HTTPS stand-in of the Center.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "reports/report_archive.h"
#include "reports/report_sources.h"
#include "reports/report_submission.h"
#include "reports/send_report_targets.h"
#include "reports/settings_send_report.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/multipart_body.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::HttpReply;
using testsupport::HttpRequest;

namespace {

// Binary mode keeps the carriage return on every platform, and one is then removed from the end of
// a line. A last line without a line end is still returned. A file that cannot be opened gives an
// empty list, so a loop over it checks nothing.
std::vector<std::string> LinesOfFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Directory order is unspecified, so the paths are sorted to keep failures in the same order on
// each run. The extension is compared exactly, case included.
std::vector<fs::path> SharedFiles(const char* folder, const char* ext) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(testsupport::SharedDataDir() / folder)) {
    if (e.path().extension() == ext) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// 2024-03-05 14:07:09 local time.
std::time_t LocalTime(int y, int mo, int d, int h, int mi, int s) {
  std::tm t{};
  // std::tm counts years from 1900 and months from zero: 2024 becomes 124 and March becomes 2.
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  // -1 lets mktime decide whether daylight saving applies. A fixed 0 would shift summer times by
  // an hour in zones that use it.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Neither sample carries a line end, so each test adds the one it wants to exercise.
constexpr const char* kMpcLine = "     K24E01A  C2024 03 05.59027 10 12 34.56 +12 34 56.7          18.4 G      J95";
constexpr const char* kAdesLine =
    "       |2024 EA1   |        |            | CCD|J95 |2024-03-05T14:09:59.00Z|153.14400  |+12.58242  |";

}  // namespace

TEST(SendReportSettings, RecordMatchesBytesPlacedByTheTable) {
  testsupport::ScopedAppData appData;
  // Four bytes of version come before the record of 2632. Offsets below are relative to the
  // record: two texts of 1024 bytes, then three 4-byte integers from 2048 on. The 572 bytes after
  // them stay zero.
  std::vector<uint8_t> bytes(4 + 2632, 0);
  const uint32_t version = 0x20000;
  std::memcpy(bytes.data(), &version, 4);
  std::memcpy(bytes.data() + 4 + 0, "me@example.org", 14);
  std::memcpy(bytes.data() + 4 + 1024, "NEOCP", 5);
  const int32_t mpcRow = 3, adesRow = 7, mode = 1;
  std::memcpy(bytes.data() + 4 + 2048, &mpcRow, 4);
  std::memcpy(bytes.data() + 4 + 2052, &adesRow, 4);
  std::memcpy(bytes.data() + 4 + 2056, &mode, 4);
  testsupport::WriteBytes(appData.File("settings_send_report.dat"), bytes);

  SETTINGS_SEND_REPORT s;
  ASSERT_TRUE(ReadSendReportSettings(s));
  EXPECT_STREQ(s.ack_email, "me@example.org");
  EXPECT_STREQ(s.ack_message, "NEOCP");
  EXPECT_EQ(s.target_mpc1992, 3);
  EXPECT_EQ(s.target_ades, 7);
  EXPECT_EQ(s.mode, 1);

  // The saved file must equal the original bytes, so the reserved area has to be written as zeros
  // whatever the structure holds in memory.
  s.reserved[10] = 0x55;  // never written
  // Without removing the old file, a write that did nothing would pass by leaving it in place.
  fs::remove(appData.File("settings_send_report.dat"));
  ASSERT_TRUE(WriteSendReportSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(appData.File("settings_send_report.dat")), bytes);
}

TEST(SendReportSettings, ForeignVersionOrMissingFileLeavesZeros) {
  testsupport::ScopedAppData appData;
  SETTINGS_SEND_REPORT s;
  // Filling the structure first proves that the zeros come from the reader and not from fresh
  // memory.
  std::memset(&s, 0x7f, sizeof s);
  EXPECT_FALSE(ReadSendReportSettings(s));
  EXPECT_EQ(s.ack_email[0], 0);
  EXPECT_EQ(s.mode, 0);
  // The size is right and the contents are not zero, so the version is the only ground for
  // refusal, and nothing of the record may reach the structure.
  std::vector<uint8_t> bytes(4 + 2632, 0x41);
  const uint32_t other = 0x20001;
  std::memcpy(bytes.data(), &other, 4);
  testsupport::WriteBytes(appData.File("settings_send_report.dat"), bytes);
  EXPECT_FALSE(ReadSendReportSettings(s));
  EXPECT_EQ(s.ack_message[0], 0);
  EXPECT_EQ(s.target_ades, 0);
}

// The text in the list and the message sent are separate: row 4 shows "New NEO (not on NEOCP)" but
// sends "NEO CANDIDATE". Several rows share an object type, and a row outside the table falls back
// to "unclassified".
TEST(SendReportTargets, AdesRowsGiveTheirObjTypeAndMessage) {
  const struct {
    int row;
    const char* item;
    const char* message;
    const char* objType;
  } cases[] = {
      {1, "NEOCP", "NEOCP", "neocp"},
      {2, "PCCP", "PCCP", "neocp"},
      {4, "New NEO (not on NEOCP)", "NEO CANDIDATE", "neo candidate"},
      {6, "New Comet (not on PCCP)", "NEW COMET", "new comet"},
      {7, "Known TNO", "Known TNO", "tno"},
      {8, "Known MBA", "Known MBA", "unclassified"},
      {9, "New (other)", "New (other)", "unclassified"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    std::string message;
    ASSERT_TRUE(SendReportTargetMessage(REPORT_FORMAT_ADES, c.row, 0, message));
    EXPECT_EQ(message, c.message);
    EXPECT_STREQ(SendReportTargetItem(REPORT_FORMAT_ADES, c.row), c.item);
    EXPECT_STREQ(GetADESObjType(c.row), c.objType);
  }
  EXPECT_STREQ(GetADESObjType(10), "unclassified");
  EXPECT_STREQ(GetADESObjType(-1), "unclassified");
  std::string kept = "kept";
  // A row outside the table is refused and the caller's string is left alone, so the return value
  // must be checked before the message is used.
  EXPECT_FALSE(SendReportTargetMessage(REPORT_FORMAT_MPC1992, 10, 0, kept));
  EXPECT_EQ(kept, "kept");
  EXPECT_STREQ(SendReportTargetItem(REPORT_FORMAT_MPC1992, 3), "NEW NEO (NEO CANDIDATE)");
}

// Row 0 alone is tested with a real time, because its message contains one. It is written in local
// time with zero padding, so hour 4 reads "04", and building the input with LocalTime makes the
// result the same in every time zone.
TEST(SendReportTargets, UnclassifiedRowGivesTheDatedMessage) {
  std::string message;
  ASSERT_TRUE(SendReportTargetMessage(REPORT_FORMAT_MPC1992, 0, LocalTime(2024, 3, 5, 4, 7, 9), message));
  EXPECT_EQ(message, "MPCReport file updated 2024.03.05 04:07:09");
}

TEST(ObservationLines, MpcTestHoldsForEveryObservationOfTheRealFiles) {
  NORVEX_REQUIRE_SHARED_DATA();
  int headerLines = 0;
  for (const fs::path& path : SharedFiles("mpc80", ".obs")) {
    const bool withHeader = path.filename().string().find("J38") != std::string::npos;
    for (const std::string& line : LinesOfFile(path)) {
      // Header lines are told apart without the function under test: two capitals, a letter or
      // digit, then a blank, as in "COD J95". The search for "C20" keeps out observations, where
      // the C stands directly before the year. The rule is applied only to files with J38 in their
      // name.
      const bool isHeader = withHeader && line.size() >= 4 && line[3] == ' ' && std::isupper(line[0]) &&
                            std::isupper(line[1]) && std::isalnum(line[2]) && line.find("C20") == std::string::npos;
      if (isHeader) {
        ++headerLines;
        EXPECT_FALSE(IsMPCObservationLine(line)) << path << ": " << line;
      } else {
        EXPECT_TRUE(IsMPCObservationLine(line)) << path << ": " << line;
      }
    }
  }
  // Guards the classification itself: if no line were taken for a header, the negative branch
  // would never run and the loop would still pass.
  EXPECT_EQ(headerLines, 8);
}

TEST(ObservationLines, AdesTestHoldsForDataRowsOnly) {
  NORVEX_REQUIRE_SHARED_DATA();
  for (const fs::path& path : SharedFiles("ades", ".psv")) {
    int dataRows = 0;
    for (const std::string& line : LinesOfFile(path)) {
      // Everything that is not a comment, a record header or the column-name row counts as data,
      // blank lines included, so each of those must be recognised.
      const bool header = line.starts_with("#") || line.starts_with("!") || line.find("obsTime") != std::string::npos;
      EXPECT_EQ(IsADESObservationLine(line), !header) << path << ": " << line;
      dataRows += header ? 0 : 1;
    }
    // A file in which every line looked like a header would otherwise pass without testing any
    // data row.
    EXPECT_GT(dataRows, 0) << path;
  }
}

// The MPC test needs the date up to its decimal point, which takes 26 characters, and blanks
// between year, month and day. The ADES test needs hyphens in the date, the T and both colons, but
// accepts the time wherever it stands in the line.
TEST(ObservationLines, ShortAndMalformedLines) {
  const struct {
    const char* line;
    bool mpc;
    bool ades;
  } cases[] = {
      {kMpcLine, true, false},
      {"     K24E01A  C2024 03 05.", true, false},
      {"     K24E01A  C2024 03 05", false, false},  // 25 characters
      {"     K24E01A  C2024-03 05.59027", false, false},
      {kAdesLine, false, true},
      {"2024-03-05T14:09:59", false, true},  // colon at 16 is the first possible place
      {"2024-03-05T14:0959", false, false},
      {"2024-03-05 14:09:59", false, false},
      {"obsTime 2024/03/05T14:09:59", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsMPCObservationLine(c.line), c.mpc) << c.line;
    EXPECT_EQ(IsADESObservationLine(c.line), c.ades) << c.line;
  }
}

// Only year/month/file is searched, the layout in which reports are archived. The same observation
// placed one level higher or one level lower does not count.
TEST(ReportDuplicates, OnlyFilesThreeLevelsDeepCount) {
  testsupport::TempDir archive;
  const std::string report = std::string("COD J95\r\n") + kMpcLine + "\r\n";
  fs::create_directories(archive / "2024" / "03" / "deeper");
  testsupport::WriteBinaryFile(archive / "2024" / "other.txt", std::string(kMpcLine) + "\r\n");
  testsupport::WriteBinaryFile(archive / "2024" / "03" / "deeper" / "x.txt", std::string(kMpcLine) + "\r\n");
  // This file shares the header line with the report. Header lines are not observations, so a
  // shared one must not make a duplicate.
  testsupport::WriteBinaryFile(archive / "2024" / "03" / "2024-03-01_000000.txt", "COD J95\r\n");
  EXPECT_FALSE(IsPossibleDuplicate(report, archive.str()));  // two deep, four deep, header only
  // The file's name and extension play no part in the search, and a bare line feed here still
  // matches the CR LF in the report.
  testsupport::WriteBinaryFile(archive / "2024" / "03" / ".hidden", std::string("x\n") + kMpcLine + "\n");
  EXPECT_TRUE(IsPossibleDuplicate(report, archive.str()));
  // A report without an observation line cannot be a duplicate, even though the archive now holds
  // this very header.
  EXPECT_FALSE(IsPossibleDuplicate("COD J95\r\n", archive.str()));
  EXPECT_FALSE(IsPossibleDuplicate(report, (archive / "missing").string()));
}

TEST(ReportDuplicates, AdesLineMatchesInAnyFormat) {
  testsupport::TempDir archive;
  fs::create_directories(archive / "2024" / "03");
  // The archived line ends the file without a line break and must still be compared.
  testsupport::WriteBinaryFile(archive / "2024" / "03" / "a.txt", std::string("# version=2017\n") + kAdesLine);
  EXPECT_TRUE(IsPossibleDuplicate(std::string(kAdesLine) + "\r\n", archive.str()));
  // A single trailing blank is enough to make the lines differ; nothing is trimmed except the line
  // end.
  EXPECT_FALSE(IsPossibleDuplicate(std::string(kAdesLine) + " \r\n", archive.str()));  // byte for byte
}

// The time gives both the folders and the name, so two reports in one second ask for the same
// path. The later one gets another name in the same month folder and the earlier one is not
// overwritten. A CR LF is added to each text.
TEST(ReportArchive, SameSecondGetsItsOwnFile) {
  testsupport::TempDir dir;
  const std::time_t now = LocalTime(2024, 11, 30, 8, 0, 0);
  std::string first, second, error;
  ASSERT_TRUE(ArchiveReportText(dir.str(), "first", now, first, error)) << error;
  ASSERT_TRUE(ArchiveReportText(dir.str(), "second", now, second, error)) << error;
  EXPECT_EQ(fs::path(first), dir / "2024" / "11" / "2024-11-30_080000.txt");
  EXPECT_NE(first, second);
  EXPECT_EQ(fs::path(second).parent_path(), dir / "2024" / "11");
  EXPECT_EQ(testsupport::ReadBinaryFile(first), "first\r\n");
  EXPECT_EQ(testsupport::ReadBinaryFile(second), "second\r\n");
}

TEST(ReportArchive, UncreatableFolderIsAnError) {
  testsupport::TempDir dir;
  // A plain file stands where the archive's root should be, so no year folder can be created below
  // it.
  testsupport::WriteBinaryFile(dir / "plainfile", "x");
  std::string path, error;
  EXPECT_FALSE(ArchiveReportText((dir / "plainfile").string(), "r", std::time(nullptr), path, error));
  EXPECT_FALSE(error.empty());
}

// Fields keep the order given and the report always comes last as "source". The line break before
// each boundary belongs to the boundary, which is why "R\r\n" is followed by a second one: the
// receiver gets the report back with its own line end intact.
TEST(ReportSubmissionBody, AdesFieldsThenSourceAndClosingLine) {
  std::string body;
  ASSERT_TRUE(BuildSubmissionBody({{"ack", "NEOCP"}, {"ac2", "a@b.c"}, {"obj_type", "neocp"}}, "R\r\n", body));
  const std::string b = kSendReportBoundary;
  EXPECT_EQ(body, "--" + b + "\r\nContent-Disposition: form-data; name=\"ack\"\r\n\r\nNEOCP\r\n" + "--" + b +
                      "\r\nContent-Disposition: form-data; name=\"ac2\"\r\n\r\na@b.c\r\n" + "--" + b +
                      "\r\nContent-Disposition: form-data; name=\"obj_type\"\r\n\r\nneocp\r\n" + "--" + b +
                      "\r\nContent-Disposition: form-data; name=\"source\"\r\n\r\nR\r\n\r\n" + "--" + b + "--\r\n");
  // A line break in a field name would end the part's header line early, so the body is refused.
  EXPECT_FALSE(BuildSubmissionBody({{"a\r\nb", "x"}}, "R", body));
}

// Mode 1 adds "_test" to the path of either format, and an unknown format gives an empty path. In
// a reply the phrase alone is not enough: some text must follow "Submission ID is ".
TEST(ReportSubmissionBody, RemotePathsAndReplies) {
  EXPECT_EQ(SubmissionRemotePath(REPORT_FORMAT_MPC1992, 0), "/submit_obs");
  EXPECT_EQ(SubmissionRemotePath(REPORT_FORMAT_MPC1992, 1), "/submit_obs_test");
  EXPECT_EQ(SubmissionRemotePath(REPORT_FORMAT_ADES, 0), "/submit_psv");
  EXPECT_EQ(SubmissionRemotePath(REPORT_FORMAT_ADES, 1), "/submit_psv_test");
  EXPECT_EQ(SubmissionRemotePath(-1, 0), "");
  EXPECT_TRUE(ReplyNamesSubmissionId("Thank you. Submission ID is 2024-03-05T14:12:01.123_0000AbCd"));
  EXPECT_FALSE(ReplyNamesSubmissionId("Error: no observations found."));
  EXPECT_FALSE(ReplyNamesSubmissionId("Submission ID is "));
}

// A carriage return is added only where a line feed lacks one, so text that is already converted
// passes unchanged and a second conversion does no harm. A lone carriage return is not treated as
// a line end.
TEST(ReportSubmissionBody, LineEndsBecomeCrLf) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"a\nb\n", "a\r\nb\r\n"}, {"a\r\nb", "a\r\nb"}, {"\n\n", "\r\n\r\n"}, {"", ""}, {"a\rb", "a\rb"}};
  for (const auto& c : cases) EXPECT_EQ(WithCrLfLineEnds(c.in), c.out) << c.in;
}

namespace {

// The Center's stand-in: its reply depends on the path's last word.
HttpReply CenterStandIn(const HttpRequest& r) {
  if (r.target.find("fail500") != std::string::npos) return {500, "oops", "text/plain", {}};
  if (r.target.find("refuse") != std::string::npos) return {200, "Error: bad line 3", "text/plain", {}};
  return {200, "Thank you. Submission ID is 2024-03-05T14:12:01.123_0000AbCd\n", "text/plain", {}};
}

// GoogleTest builds a new fixture for each test, so the request list and the archive folder start
// empty. Job prepares a submission and Run carries it out against the local server; the remaining
// helpers inspect what was sent, logged and archived.
class ReportSubmissionTest : public ::testing::Test {
 protected:
  ReportSubmissionTest() : server_(CenterStandIn) {}

  // The job is taken by value, so setting the archive folder does not touch the caller's copy. The
  // log is cleared first and therefore holds the latest run only. Stamped texts become whole lines
  // opening with "[] ", while the others are appended raw.
  ReportSubmissionResult Run(ReportSubmissionJob job) {
    job.archiveDir = archive_.str();
    log_.clear();
    return SubmitReport(job, now_, [this](const std::string& text, bool stamped) {
      log_ += stamped ? "[] " + text + "\n" : text;
    });
  }
  // report_ is copied here, so a test that wants another report must change it before calling Job.
  ReportSubmissionJob Job(int format, int mode, const std::string& hostSuffix = "") {
    ReportSubmissionJob job;
    job.format = format;
    job.mode = mode;
    job.host = server_.Host() + hostSuffix;
    job.reportText = report_;
    return job;
  }
  // "name<TAB>hex" per part, as Python's own multipart parser reads the last request.
  std::string PythonParts() const {
    // Needs at least one request; back() on an empty list is undefined.
    const auto req = server_.Requests().back();
    const fs::path body = archive_ / "body.bin";
    testsupport::WriteBinaryFile(body, req.body);
    const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "reports" / "multipart_fields.py",
                                                {req.headers.at("content-type"), body.string()});
    // The body was stored in the archive folder, so leaving it there would add one to
    // ArchivedFiles.
    fs::remove(body);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    return r.out;
  }
  // Hex keeps tabs and line breaks inside a report from being taken for the separators of the
  // script's output. The loop variable is unsigned because a negative char would index outside the
  // digit table.
  static std::string HexOf(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) out += FormatHexByte(c);
    return out;
  }
  static std::string FormatHexByte(unsigned char c) {
    static const char* digits = "0123456789abcdef";
    // The high four bits come first: 0x0d gives "0d".
    return {digits[c >> 4], digits[c & 15]};
  }
  // If parsing fails, the expectation is recorded and an empty list returned, so the caller's
  // check of the count stops the test before any part is indexed.
  std::vector<testsupport::MultipartPart> Parts() const {
    const auto req = server_.Requests().back();
    auto parts = testsupport::ParseMultipart(req.headers.at("content-type"), req.body);
    EXPECT_TRUE(parts.has_value());
    return parts.value_or(std::vector<testsupport::MultipartPart>{});
  }
  size_t ArchivedFiles() const {
    size_t n = 0;
    if (!fs::exists(archive_.path())) return 0;
    // The year and month folders are visited too, so only regular files are counted.
    for (const auto& e : fs::recursive_directory_iterator(archive_.path())) n += e.is_regular_file() ? 1 : 0;
    return n;
  }

  testsupport::HttpsTestServer server_;
  testsupport::TempDir archive_;
  std::string log_;
  std::time_t now_ = LocalTime(2024, 3, 5, 14, 7, 9);
  std::string report_ = std::string("# version=2017\r\n") + kAdesLine + "\r\n";
};

}  // namespace

// Normal mode with an accepted reply is the one combination that archives. The parts are read by
// two independent parsers, so an error shared by the sender and the C++ parser would still show up
// in Python's result.
TEST_F(ReportSubmissionTest, AdesNormalWithIdIsArchived) {
  ReportSubmissionJob job = Job(REPORT_FORMAT_ADES, 0);
  job.fields = {{"ack", "NEOCP"}, {"ac2", "me@example.org"}, {"obj_type", "neocp"}};
  const ReportSubmissionResult r = Run(job);
  EXPECT_TRUE(r.succeeded);
  ASSERT_TRUE(r.archived) << log_;
  EXPECT_EQ(server_.Requests().back().target, "/submit_psv");
  const auto parts = Parts();
  ASSERT_EQ(parts.size(), 4u);
  const std::pair<std::string, std::string> expected[] = {
      {"ack", "NEOCP"}, {"ac2", "me@example.org"}, {"obj_type", "neocp"}, {"source", report_}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(parts[i].name, expected[i].first);
    EXPECT_EQ(parts[i].data, expected[i].second);
  }
  std::string pythonExpected;
  for (const auto& [name, value] : expected) pythonExpected += name + "\t" + HexOf(value) + "\n";
  EXPECT_EQ(PythonParts(), pythonExpected);
  // The archive adds its CR LF even though the report already ends with one.
  EXPECT_EQ(testsupport::ReadBinaryFile(r.archivePath), report_ + "\r\n");
  EXPECT_NE(log_.find("Response received:"), std::string::npos);
  EXPECT_NE(log_.find("Remote path=[/submit_psv]"), std::string::npos);
  // The full body is logged in test mode, not in normal mode.
  EXPECT_EQ(log_.find("Content to send:"), std::string::npos);
}

// The request itself succeeds with status 200. The missing submission ID alone makes it a failure,
// so nothing is archived, and the reply is logged so that the user can read the reason.
TEST_F(ReportSubmissionTest, ReplyWithoutIdIsAFailure) {
  const ReportSubmissionResult r = Run(Job(REPORT_FORMAT_ADES, 0, "/refuse"));
  EXPECT_FALSE(r.succeeded);
  EXPECT_FALSE(r.archived);
  EXPECT_EQ(ArchivedFiles(), 0u);
  EXPECT_NE(log_.find("Error: bad line 3"), std::string::npos);
}

// The job has no fields, so "source" is the only part. Test mode counts an accepted reply as
// success but keeps no copy, since nothing was really submitted.
TEST_F(ReportSubmissionTest, MpcTestModeSendsSourceAloneAndArchivesNothing) {
  const ReportSubmissionResult r = Run(Job(REPORT_FORMAT_MPC1992, 1));
  EXPECT_TRUE(r.succeeded);
  EXPECT_FALSE(r.archived);
  EXPECT_EQ(ArchivedFiles(), 0u);
  EXPECT_EQ(server_.Requests().back().target, "/submit_obs_test");
  const auto parts = Parts();
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].name, "source");
  EXPECT_NE(log_.find("Content to send:\n" + server_.Requests().back().body + "\r\n"), std::string::npos);
}

// An HTTP error status also counts as a failure, and the log must show the status text for the
// address used.
TEST_F(ReportSubmissionTest, Status500LogsTheResponseLine) {
  const ReportSubmissionResult r = Run(Job(REPORT_FORMAT_ADES, 0, "/fail500"));
  EXPECT_FALSE(r.succeeded);
  EXPECT_EQ(ArchivedFiles(), 0u);
  EXPECT_NE(log_.find(testsupport::StatusText(5, 500, server_.Host() + "/fail500")), std::string::npos) << log_;
}

// now_ does not change between the two runs, so both reports compete for the same file name, this
// time through the whole submission.
TEST_F(ReportSubmissionTest, TwoArchivesInOneSecondKeepBoth) {
  const ReportSubmissionResult a = Run(Job(REPORT_FORMAT_ADES, 0));
  report_ = "second report";
  const ReportSubmissionResult b = Run(Job(REPORT_FORMAT_ADES, 0));
  ASSERT_TRUE(a.archived && b.archived);
  EXPECT_EQ(ArchivedFiles(), 2u);
  EXPECT_NE(testsupport::ReadBinaryFile(a.archivePath), testsupport::ReadBinaryFile(b.archivePath));
}

// Both faults are found before any connection is made, which the empty request list at the end
// proves for the two runs together. Each log search sees only its own run.
TEST_F(ReportSubmissionTest, EmptyReportOrUnknownFormatSendsNothing) {
  report_.clear();
  EXPECT_FALSE(Run(Job(REPORT_FORMAT_ADES, 0)).succeeded);
  EXPECT_NE(log_.find("Error: No report returned."), std::string::npos);
  report_ = "x";
  EXPECT_FALSE(Run(Job(7, 0)).succeeded);
  EXPECT_NE(log_.find("Unrecognized report format: [7]"), std::string::npos);
  EXPECT_TRUE(server_.Requests().empty());
}

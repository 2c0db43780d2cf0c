// The standard fields: the list files against a struct.pack writer, the field-list and photometry
// page parsing, request paths, the stars' place on an image, the nearest star, and a whole update
// against a loopback HTTPS stand-in of the services.
#include "transforms/standard_fields_dlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/message_box.h"
#include "image/wcs_solution.h"
#include "platform/main_thread.h"
#include "support/catalog_field.h"
#include "support/file_bytes.h"
#include "support/held_main_posts.h"
#include "support/https_test_server.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"
#include "transforms/std_field_parse.h"

namespace {

using testsupport::HttpReply;
using testsupport::HttpRequest;

// Writes both list files into the test's data folder through a Python script, so the reader is
// checked against bytes the C++ writer did not produce. The version is handed over as text. The
// ASSERT leaves just this helper on failure; the calling test goes on.
void WriteListsWithPython(const testsupport::ScopedAppData& appData, const char* version = "0x20001") {
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "transforms" / "std_field_lists.py",
                                              {appData.File(kStdFieldListFile), appData.File(kStdStarListFile), version});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
}

TEST(StdFieldLists, ReadTheFilesOfAStructPackWriterAndWriteThemBackByteForByte) {
  testsupport::ScopedAppData appData;
  WriteListsWithPython(appData);
  const std::vector<STD_FIELD_ITEM> fields = LoadStdFieldList();
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_STREQ(fields[0].id, "SA98");
  EXPECT_STREQ(fields[0].name, "Landolt SA 98");
  // Exact comparison is right here: the files hold binary doubles, so no rounding through text
  // comes in between.
  EXPECT_EQ(fields[0].ra, 102.9);
  EXPECT_EQ(fields[0].dec, -0.3);
  EXPECT_EQ(fields[1].fov, 43.4);
  EXPECT_EQ(fields[0].count, 120);
  EXPECT_EQ(fields[0].actual, 118);
  const std::vector<STD_FIELD_STAR> stars = LoadStdStarList();
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_STREQ(stars[0].auid, "000-BBC-123");
  EXPECT_STREQ(stars[0].label, "118");
  EXPECT_STREQ(stars[1].fieldName, "M 67");
  EXPECT_EQ(stars[0].magU, -99);
  EXPECT_EQ(stars[0].magB, 12.5);
  EXPECT_EQ(stars[0].magR, 11.71);
  EXPECT_EQ(stars[0].magI, 11.4);
  EXPECT_EQ(stars[0].errB, 0.012);
  EXPECT_EQ(stars[0].errI, 0.015);
  EXPECT_EQ(stars[1].dec, 11.79);

  // The Python bytes are taken before saving, because the save functions write to the same two
  // files.
  const std::string fieldBytes = testsupport::ReadBinaryFile(appData.File(kStdFieldListFile));
  const std::string starBytes = testsupport::ReadBinaryFile(appData.File(kStdStarListFile));
  ASSERT_TRUE(SaveStdFieldList(fields));
  ASSERT_TRUE(SaveStdStarList(stars));
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File(kStdFieldListFile)), fieldBytes);
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File(kStdStarListFile)), starBytes);
}

TEST(StdFieldLists, AnotherVersionOrACutFileGivesWhatIsThere) {
  testsupport::ScopedAppData appData;
  WriteListsWithPython(appData, "0x20000");
  EXPECT_TRUE(LoadStdFieldList().empty());
  EXPECT_TRUE(LoadStdStarList().empty());
  WriteListsWithPython(appData);
  std::string bytes = testsupport::ReadBinaryFile(appData.File(kStdStarListFile));
  // Leaves the 8-byte header, one whole 384-byte star record and 100 bytes of the second. The
  // partial record is dropped and the first is kept, so the load gives one star.
  bytes.resize(8 + 384 + 100);
  testsupport::WriteBinaryFile(appData.File(kStdStarListFile), bytes);
  EXPECT_EQ(LoadStdStarList().size(), 1u);
  // A missing file is seeded from the resources: a valid, empty list.
  std::filesystem::remove(appData.File(kStdFieldListFile));
  SeedStdFieldListFile();
  // The length is given explicitly because the bytes contain nulls, at which a plain literal would
  // stop. The first four are the version 0x20001 in little-endian order, the other four a count of
  // zero.
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File(kStdFieldListFile)), std::string("\x01\x00\x02\x00\0\0\0\0", 8));
}

// Builds one record with no space or line break between the elements, the form the parser asks
// for. The texts go in unescaped.
std::string FieldXml(const std::string& id, const std::string& name, const std::string& ra, const std::string& dec,
                     const std::string& fov, const std::string& count) {
  return "<StandardField><Id>" + id + "</Id><Name>" + name + "</Name><RA>" + ra + "</RA><Dec>" + dec +
         "</Dec><Fov>" + fov + "</Fov><Count>" + count + "</Count></StandardField>";
}

TEST(StdFieldParse, FieldListNeedsTheExactTagSequences) {
  const std::string two = "<StandardFields>" + FieldXml("SA98", "Landolt SA 98", "102.9", "-0.3", "30", "120") +
                          FieldXml("M67", "M 67", "132.825", "11.8", "43.4", "60") + "</StandardFields>";
  std::vector<STD_FIELD_ITEM> fields = ParseFieldList(two);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_STREQ(fields[1].id, "M67");
  EXPECT_STREQ(fields[1].name, "M 67");
  EXPECT_EQ(fields[1].ra, 132.825);
  EXPECT_EQ(fields[1].dec, 11.8);
  EXPECT_EQ(fields[1].fov, 43.4);
  EXPECT_EQ(fields[1].count, 60);
  // The announced count comes from the list, while the number of stars received stays 0 until the
  // field's photometry page is parsed.
  EXPECT_EQ(fields[1].actual, 0);

  // Tag names match in any letter case, and the first text counts although its closing
  // StandardField tag is absent. A line break or a single space between two elements is enough to
  // lose the record. A record broken off after RA is skipped without harming the complete one
  // before it.
  const struct {
    std::string text;
    size_t count;
  } cases[] = {
      {"<standardfield><ID>a</id><NAME>b</name><ra>1</ra><dec>2</dec><fov>3</fov><count>4</count>", 1},
      {"<StandardField>\n<Id>a</Id>\n<Name>b</Name>\n<RA>1</RA>\n<Dec>2</Dec>\n<Fov>3</Fov>\n<Count>4</Count>", 0},
      {"<StandardField><Id>a</Id> <Name>b</Name><RA>1</RA><Dec>2</Dec><Fov>3</Fov><Count>4</Count>", 0},
      {FieldXml("a", "b", "1", "2", "3", "4") + "<StandardField><Id>c</Id><Name>d</Name><RA>1</RA>", 1},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFieldList(c.text).size(), c.count) << c.text;

  // Texts longer than the record's fields are cut to them.
  fields = ParseFieldList(FieldXml(std::string(100, 'i'), std::string(300, 'n'), "1", "2", "3", "4"));
  ASSERT_EQ(fields.size(), 1u);
  // One byte of each text field is kept for the terminator, so 100 characters become 63 here and
  // 300 become 255 for the name.
  EXPECT_EQ(std::string(fields[0].id), std::string(63, 'i'));
  EXPECT_EQ(std::string(fields[0].name), std::string(255, 'n'));
}

TEST(StdFieldParse, Cells) {
  // The degrees are read from between square brackets and the sexagesimal text before them is
  // ignored. If either bracket is missing the result is 0, not an error.
  const struct {
    const char* cell;
    double degrees;
  } degrees[] = {{"06:51:48.96 [102.95400&deg;]", 102.954}, {"[-0.21&deg;]", -0.21}, {"-00:12:36 -0.21&deg;", 0},
                 {"[12.5", 0}};
  for (const auto& c : degrees) EXPECT_DOUBLE_EQ(ParseDegreesCell(c.cell), c.degrees) << c.cell;
  // The opening parenthesis decides whether there is a magnitude: "12.345" alone gives -99 for
  // both values. With it but without the closing one, as in "12.345 (0.012", the magnitude is kept
  // and just the error becomes -99.
  const struct {
    const char* cell;
    double mag, err;
  } mags[] = {{"12.345 (0.012)", 12.345, 0.012}, {"12.345", -99, -99}, {"12.345 (0.012", 12.345, -99},
              {"&mdash;", -99, -99}, {"9.8 (0.1)", 9.8, 0.1}};
  for (const auto& c : mags) {
    double mag = 0, err = 0;
    ParseMagnitudeCell(c.cell, &mag, &err);
    EXPECT_DOUBLE_EQ(mag, c.mag) << c.cell;
    EXPECT_DOUBLE_EQ(err, c.err) << c.cell;
  }
}

// Builds a table row of the photometry page with a fixed column order; the caller varies the AUID,
// the label and the V cell. A smaller cell count cuts columns from the right. It must not exceed
// 10, the length of the array.
std::string Row(const std::string& auid, const std::string& label, const std::string& v, int cells = 10) {
  const std::string all[] = {auid,           "06:51:48.96 [102.95400&deg;]", "-00:12:36 [-0.21000&deg;]",
                             label,          "&mdash;",                      "12.500 (0.012)",
                             v,              "0.500 (0.014)",                "11.710 (0.010)",
                             "11.400 (0.015)"};
  std::string row = "<tr>";
  for (int i = 0; i < cells; ++i) row += "<td>" + all[i] + "</td>";
  return row + "</tr>";
}

// The third row has nine cells, so reading stops there: neither it nor the complete row for 121
// becomes a star. The page still counts as parsed, with the two stars before the short row kept
// and counted.
TEST(StdFieldParse, PhotometryRowsAndANineCellRowEndsThePage) {
  STD_FIELD_ITEM field = NewStdField();
  // The field's id and name are copied into its stars, which is what the checks on fieldId and
  // fieldName below look at.
  std::strcpy(field.id, "SA98");
  std::strcpy(field.name, "Landolt SA 98");
  std::vector<STD_FIELD_STAR> stars;
  const std::string page = "<table><thead><tr><th>AUID</th></tr></thead><tbody>" +
                           Row("000-BBC-123", "<strong>118</strong>", "12.000 (0.008)") +
                           Row("000-BBC-124", "119", "13.100") + Row("000-BBC-125", "120", "9.0 (0.1)", 9) +
                           Row("000-BBC-126", "121", "10.0 (0.1)") + "</tbody></table>";
  EXPECT_TRUE(ParseFieldPhotometry(page, field, stars));
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(field.actual, 2);
  const STD_FIELD_STAR& s = stars[0];
  EXPECT_STREQ(s.fieldId, "SA98");
  EXPECT_STREQ(s.fieldName, "Landolt SA 98");
  EXPECT_STREQ(s.auid, "000-BBC-123");
  EXPECT_STREQ(s.label, "118");
  EXPECT_DOUBLE_EQ(s.ra, 102.954);
  EXPECT_DOUBLE_EQ(s.dec, -0.21);
  EXPECT_EQ(s.magU, -99);
  EXPECT_EQ(s.errU, -99);
  EXPECT_DOUBLE_EQ(s.magB, 12.5);
  EXPECT_DOUBLE_EQ(s.errB, 0.012);
  EXPECT_DOUBLE_EQ(s.magV, 12.0);
  EXPECT_DOUBLE_EQ(s.errV, 0.008);
  // R comes from the ninth cell: the 0.500 in the eighth, between V and R, must not shift the
  // columns after it.
  EXPECT_DOUBLE_EQ(s.magR, 11.71);
  EXPECT_DOUBLE_EQ(s.magI, 11.4);
  EXPECT_DOUBLE_EQ(s.errI, 0.015);
  EXPECT_EQ(s.onImage, 0);
  EXPECT_STREQ(stars[1].label, "119");
  // The cell "13.100" has no error in parentheses, so the magnitude is refused as well, yet the
  // star itself stays in the list.
  EXPECT_EQ(stars[1].magV, -99);

  // Rows after the table's end are not read; a page without a table reads nothing.
  stars.clear();
  // Back to zero, so the last check shows that neither of the next two pages counted a star.
  field.actual = 0;
  // An empty table body is a valid page with no stars and returns true. The same row without any
  // table body returns false, which lets a caller tell an empty field from a wrong page.
  EXPECT_TRUE(ParseFieldPhotometry("<tbody></tbody>" + Row("x", "1", "1 (1)"), field, stars));
  EXPECT_TRUE(stars.empty());
  EXPECT_FALSE(ParseFieldPhotometry(Row("x", "1", "1 (1)"), field, stars));
  EXPECT_EQ(field.actual, 0);
}

// Coordinates are written with six decimals and the field of view is rounded to a whole number:
// 43.4 becomes 43 and 29.6 becomes 30. The declinations -0.3 and 0 come with limit 16.0 and north
// down, 11.8 with limit 14.5 and north up.
TEST(StdFieldParse, RequestPaths) {
  const struct {
    double ra, dec, fov;
    const char* tail;
  } cases[] = {
      {102.9, -0.3, 43, "ra=102.900000&dec=-0.300000&fov=43&maglimit=16.0&special=std_field&all=on&north=down&east=right"},
      {132.825, 11.8, 43.4, "ra=132.825000&dec=11.800000&fov=43&maglimit=14.5&special=std_field&all=on&north=up&east=left"},
      {10, 0, 29.6, "ra=10.000000&dec=0.000000&fov=30&maglimit=16.0&special=std_field&all=on&north=down&east=right"},
  };
  for (const auto& c : cases) {
    STD_FIELD_ITEM field = NewStdField();
    field.ra = c.ra;
    field.dec = c.dec;
    field.fov = c.fov;
    EXPECT_EQ(FieldPhotometryPath(field), std::string("/vsp/photometry/?title=NGC+1252&") + c.tail);
  }
}

TEST(StdFieldLocate, TheRightEdgeAndTheNearestStar) {
  const int width = 100, height = 80;
  // For a width of 100 the right limit falls between 99.4, still on the image, and 99.5, already
  // off it. On the left, -0.4 is accepted and -1.6 is not.
  const struct {
    double x;
    bool on;
  } cases[] = {{width - 0.5, false}, {width - 0.6, true}, {-0.4, true}, {50, true}, {-1.6, false}};
  for (const auto& c : cases) {
    // The star stands at the reference point, so its pixel is exactly the reference pixel.
    WCS_SOLUTION wcs = testsupport::CatalogTanPlate(width, height, 150, 20, 2.0);
    wcs.CRPIX1 = c.x;
    wcs.CRPIX2 = 30;
    std::vector<STD_FIELD_STAR> stars(1, NewStdStar());
    // This gives a right ascension of -210 degrees for a plate centred at 150, the same direction
    // one turn away.
    stars[0].ra = wcs.CRVAL1 - 360;  // brought back into 0..360 before the projection
    stars[0].dec = wcs.CRVAL2;
    LocateStdStars(stars, &wcs, width, height);
    EXPECT_EQ(stars[0].onImage, c.on ? 1 : 0) << c.x;
    // The position equals CRPIX1 with no offset of one, and a star off the image gets 0 for both
    // coordinates instead of its projected place.
    EXPECT_NEAR(stars[0].x, c.on ? c.x : 0, 1e-9) << c.x;
    EXPECT_NEAR(stars[0].y, c.on ? 30 : 0, 1e-9) << c.x;
    // Without a solution the flag is cleared too, so a star marked by the call before does not
    // keep a stale place.
    LocateStdStars(stars, nullptr, width, height);
    EXPECT_EQ(stars[0].onImage, 0);
  }

  // Pixel scale 2: within five pixels is 10 arcseconds.
  std::vector<STD_FIELD_STAR> near(3, NewStdStar());
  // All three stars share the searched right ascension, so the distances are plain declination
  // offsets: 10.1 arcseconds, just outside the limit, and 9.9 on either side of the point. Of the
  // last two the earlier one is expected.
  near[0].ra = 150;
  near[0].dec = 20 + 10.1 / 3600;
  near[1].ra = 150;
  near[1].dec = 20 - 9.9 / 3600;
  near[2].ra = 150;
  near[2].dec = 20 + 9.9 / 3600;
  // The result points into the vector passed in, so it is valid only as long as that vector is
  // neither changed nor destroyed.
  EXPECT_EQ(FindNearestStdStar(near, 150, 20, 2), &near[1]);
  // Leaves just the star at 10.1 arcseconds: the nearest one is still refused when it lies beyond
  // the limit.
  near.erase(near.begin() + 1, near.end());
  EXPECT_EQ(FindNearestStdStar(near, 150, 20, 2), nullptr);
  EXPECT_EQ(FindNearestStdStar({}, 150, 20, 2), nullptr);
}

// The window's controls, recorded.
class RecordingView : public StandardFieldsView {
 public:
  // Pieces are joined as they arrive and never cleared, so the log spans all updates of a test and
  // is searched, not compared whole.
  void AppendLogText(const std::string& text) override { log += text; }
  void ReloadFieldTable() override { ++tableReloads; }
  void SetTimerAnimation() override { ++timers; }
  std::string log;
  int tableReloads = 0;
  int timers = 0;
};

class NoImageHost : public StandardFieldsHost {
 public:
  // Reports that no solved image is open and leaves the output arguments unset, so the updates run
  // without placing stars.
  bool GetFirstImageSolution(WCS_SOLUTION*, int*, int*) override { return false; }
  void RefreshImageViewer() override {}
  void ShowWndStandardStars() override {}
};

// The announced counts, 3 and 2, differ from the 2 and 1 usable stars on the pages served below.
// That lets the tests tell received stars from announced ones.
const std::string kFieldList = "<StandardFields>" + FieldXml("SA98", "Landolt SA 98", "102.9", "-0.3", "43", "3") +
                               FieldXml("M67", "M 67", "132.825", "11.8", "43.4", "2") + "</StandardFields>";

class StdFieldUpdateTest : public ::testing::Test {
 protected:
  // The server is built first because its host goes into the environment variable that sends the
  // dialog's requests to it.
  StdFieldUpdateTest()
      : server_([this](const HttpRequest& r) { return Reply(r); }), host_("NORVEX_AAVSO_HOST", server_.Host()) {
    platform::MarkMainThread();
    // The loop is shared by the whole process, so posts left over from an earlier test are run off
    // before this one starts.
    loop().ProcessPending();
  }
  static platform::PlainLoop& loop() { return platform::DefaultPlainLoop(); }

  // Chooses the reply by the request target: the list path, then the right ascension of either
  // field, and 404 for anything else. A wrongly built field path therefore ends up as a failed
  // download.
  HttpReply Reply(const HttpRequest& r) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (r.target == kStdFieldListPath) return {listStatus_, listReply_, "text/xml", {}};
    if (r.target.find("ra=102.900000") != std::string::npos)
      return {200, "<tbody>" + Row("000-BBC-123", "<strong>118</strong>", "12.000 (0.008)") + Row("000-BBC-124", "119", "13.100") + "</tbody>", "text/html", {}};
    if (r.target.find("ra=132.825000") != std::string::npos) {
      HttpReply reply{200, "<tbody>" + Row("000-BCD-456", "105", "12.300 (0.010)") + "</tbody>", "text/html", {}};
      if (holdLastPage_) {
        reply.sendFirst = 10;
        reply.pause = [this] {
          // Runs after Reply has returned, so the mutex is not held while it waits. The 3000
          // sleeps of 10 ms bound the wait to about 30 seconds, so a test that fails before the
          // release cannot block the server for good.
          for (int i = 0; i < 3000 && !releaseLastPage_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        };
      }
      return reply;
    }
    return {404, "Not Found", "text/plain", {}};
  }
  std::vector<std::string> Targets() const {
    std::vector<std::string> targets;
    for (const auto& r : server_.Requests()) targets.push_back(r.target);
    return targets;
  }
  // Runs an update to its end (the field table rebuilt after the pages, or the log's last line).
  void RunUpdate(CStandardFieldsDlg& dlg, RecordingView& view, const std::string& lastLine) {
    // Taken before the start, so table reloads from Init or an earlier update do not end the wait.
    const int reloads = view.tableReloads;
    dlg.LoadStdFields();
    // The log keeps the lines of earlier updates, so lastLine must be one not logged before;
    // otherwise the wait ends at once. The limit of 60 seconds is not checked here, and a timeout
    // shows in the caller's expectations.
    loop().RunUntil([&] { return view.tableReloads > reloads || view.log.find(lastLine) != std::string::npos; }, 60);
    loop().ProcessPending();
  }

  testsupport::ScopedAppData appData_;
  testsupport::HttpsTestServer server_;
  testsupport::ScopedEnv host_;
  std::mutex mutex_;  // guards the replies
  int listStatus_ = 200;
  // The last field page waits for the release while held.
  std::atomic<bool> holdLastPage_{false};
  // Atomic because the test sets it while the server's paused reply is polling it.
  std::atomic<bool> releaseLastPage_{false};
  std::string listReply_ = kFieldList;
  RecordingView view_;
  NoImageHost imageHost_;
};

TEST_F(StdFieldUpdateTest, AnUpdateFillsBothFilesAndADeclinedOneLeavesThemByteForByte) {
  testsupport::RecordingMessageBox alerts;
  CStandardFieldsDlg dlg(&view_, &imageHost_);
  dlg.Init();
  loop().ProcessPending();
  EXPECT_NE(view_.log.find("]: Number of fields loaded=[0]\r\n"), std::string::npos) << view_.log;
  EXPECT_NE(view_.log.find("Total number of stars loaded=[0]"), std::string::npos);
  EXPECT_EQ(view_.timers, 1);

  // Yes to the warning and to the replacement.
  alerts.QueueAnswers({0, 0});
  RunUpdate(dlg, view_, "Fields and stars have been updated");
  // The list comes first, then one page per field in list order, with nothing requested twice.
  EXPECT_EQ(Targets(), (std::vector<std::string>{
                           kStdFieldListPath,
                           "/vsp/photometry/?title=NGC+1252&ra=102.900000&dec=-0.300000&fov=43&maglimit=16.0&special="
                           "std_field&all=on&north=down&east=right",
                           "/vsp/photometry/?title=NGC+1252&ra=132.825000&dec=11.800000&fov=43&maglimit=14.5&special="
                           "std_field&all=on&north=up&east=left"}));
  const auto shown = alerts.Alerts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].request.caption, "Warning");
  EXPECT_EQ(shown[0].request.text, "Are you sure you wish to replace the existing standard fields?");
  EXPECT_EQ(shown[1].request.caption, "Confirm");
  // The old totals are 0 because Init found empty lists. The new total of 3 adds the stars
  // received, 2 and 1, not the announced 3 and 2.
  EXPECT_EQ(shown[1].request.text,
            "Old list contains [0] fields and [0] total stars\r\nNew list contains [2] fields and [3] total "
            "stars\r\nProceed with replacement?");
  for (const char* line : {"Received [2] standard fields", "Downloading field 1/2 ([SA98]: [Landolt SA 98])...",
                           "....[2] stars received (Total stars=[2])", "....[1] stars received (Total stars=[3])",
                           "Fields and stars have been updated and saved to disk."})
    EXPECT_NE(view_.log.find(line), std::string::npos) << line << "\n" << view_.log;
  EXPECT_EQ(dlg.SavedFields().size(), 2u);
  EXPECT_EQ(dlg.SavedFields()[0].actual, 2);
  ASSERT_EQ(dlg.GetStars().size(), 3u);
  // Stars are appended field by field, so the third is the single star of M 67.
  EXPECT_STREQ(dlg.GetStars()[2].auid, "000-BCD-456");
  EXPECT_EQ(LoadStdFieldList().size(), 2u);
  EXPECT_EQ(LoadStdStarList().size(), 3u);
  EXPECT_EQ(view_.timers, 2);

  // A second update declined at the end: both files stay as they are.
  const std::string fields = testsupport::ReadBinaryFile(appData_.File(kStdFieldListFile));
  const std::string stars = testsupport::ReadBinaryFile(appData_.File(kStdStarListFile));
  // Answer 0 accepts the warning and 1 declines the replacement, so the whole download runs before
  // its result is thrown away.
  alerts.QueueAnswers({0, 1});
  // "never" does not occur in the log, which leaves the table reload as the sign that the pages
  // are done.
  RunUpdate(dlg, view_, "never");
  EXPECT_EQ(alerts.Count(), 4u);
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File(kStdFieldListFile)), fields);
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File(kStdStarListFile)), stars);
  EXPECT_EQ(dlg.GetStars().size(), 3u);
  EXPECT_EQ(view_.timers, 3);
}

// The field list downloaded but its end message not yet handled: the update still runs, so a second
// one cannot start and rewrite the list before it is read.
TEST_F(StdFieldUpdateTest, TheListDownloadRunsUntilItsListIsRead) {
  testsupport::RecordingMessageBox alerts;
  CStandardFieldsDlg dlg(&view_, &imageHost_);
  dlg.Init();
  loop().ProcessPending();
  alerts.QueueAnswers({0, 0});
  {
    // While this object lives, messages posted to the main loop are held back. That freezes the
    // update in the moment between the end of the list download and the reading of the list.
    testsupport::HeldMainPosts held(&loop());
    dlg.LoadStdFields();
    ASSERT_TRUE(held.WaitForPost(30)) << "the list's end message";
    EXPECT_TRUE(dlg.IsUpdating());
    dlg.LoadStdFields();
    EXPECT_NE(view_.log.find("LoadStdFields: Operation in progress -- please wait"), std::string::npos) << view_.log;
    // The busy check comes before the warning. A second warning would also have used up the answer
    // meant for the confirmation.
    EXPECT_EQ(alerts.Count(), 1u) << "no second warning";
    ASSERT_TRUE(held.RunUntil(
        [&] { return view_.log.find("Fields and stars have been updated") != std::string::npos; }, 60))
        << view_.log;
  }
  EXPECT_FALSE(dlg.IsUpdating());
  EXPECT_EQ(Targets().size(), 3u) << "the list once and its two fields";
  EXPECT_EQ(LoadStdStarList().size(), 3u);
}

TEST_F(StdFieldUpdateTest, FailuresEndTheUpdateWithTheirLines) {
  testsupport::RecordingMessageBox alerts;
  CStandardFieldsDlg dlg(&view_, &imageHost_);
  dlg.Init();
  // No to the warning: nothing is requested.
  alerts.QueueAnswers({1});
  dlg.LoadStdFields();
  // The warning is asked before any network access, so declining it leaves the server without a
  // single request.
  EXPECT_TRUE(Targets().empty());
  // A reply whose elements are on separate lines.
  listReply_ = "<StandardField>\n<Id>SA98</Id>\n<Name>x</Name>\n<RA>1</RA>\n<Dec>2</Dec>\n<Fov>3</Fov>\n<Count>4</Count>";
  // The download succeeds but the line breaks make the parser find no fields, so the update stops
  // before any page is requested. No answer is queued for this start; getting past the warning
  // rests on the message box recorder's default.
  RunUpdate(dlg, view_, "Update aborted.");
  EXPECT_NE(view_.log.find("Error: No standard fields could be identified in the returned data."), std::string::npos);
  // The field list cannot be had.
  listStatus_ = 500;
  RunUpdate(dlg, view_, "DownloadListStdFields: Unable to download file.");
  EXPECT_NE(view_.log.find("DownloadListStdFields: Unable to download file."), std::string::npos);
  EXPECT_FALSE(dlg.IsUpdating());
  // One list request from each of the two updates that were let through, and no field page from
  // either.
  EXPECT_EQ(Targets().size(), 2u);
}

// The window closes while its field pages are downloading: the download ends on its own and
// delivers nothing. A second start during the download is refused.
TEST_F(StdFieldUpdateTest, ClosingDuringAnUpdate) {
  testsupport::RecordingMessageBox alerts;
  // Set before the update starts, so that the reply for the second field is certain to be held.
  holdLastPage_ = true;
  auto dlg = std::make_unique<CStandardFieldsDlg>(&view_, &imageHost_);
  dlg->Init();
  alerts.QueueAnswers({0, 0});
  dlg->LoadStdFields();
  // The last page is on its way: the field downloads are busy.
  ASSERT_TRUE(loop().RunUntil([&] { return Targets().size() == 3; }, 60));
  dlg->LoadStdFields();
  loop().ProcessPending();
  EXPECT_NE(view_.log.find("LoadStdFields: Operation in progress -- please wait"), std::string::npos);
  EXPECT_EQ(alerts.Count(), 1u);
  // The dialog is destroyed while the page is still held. Releasing the page first could let the
  // update finish and would no longer test the closing.
  dlg.reset();
  releaseLastPage_ = true;
  // Gives the released download time to end and to post whatever it would post; the loop then runs
  // those messages with the dialog already gone.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  loop().ProcessPending();
  EXPECT_EQ(alerts.Count(), 1u) << "no confirmation for a closed window";
  // The first field's two stars had been received by then, but nothing reaches the file without
  // the confirmation.
  EXPECT_TRUE(LoadStdStarList().empty());
}

}  // namespace

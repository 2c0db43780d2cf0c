// CSV form of the track list: header variants, row layout, quoting with the formula guard, the
// quote-aware reader, progress lines and the failure of a file that cannot be created.
#include "review/track_list_csv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "orbits/obj_known.h"
#include "support/recording_status_sink.h"
#include "support/test_paths.h"
#include "track_navigator_test_host.h"

namespace {

// Binary mode keeps the "\r\n" row ends as written, so a comparison against an exact string also
// checks the line endings. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The zero fill leaves knownObject null and measured at 0, so a test sets only what it is about.
// Rates are seconds per pixel, so 1e9 on both axes stands for a track that practically does not
// move.
IMG_TRACK MakeTrack(int x, int y, double quality, int confidence) {
  IMG_TRACK t;
  std::memset(&t, 0, sizeof t);
  t.x = x;
  t.y = y;
  t.quality = quality;
  t.confidence = confidence;
  t.xRateStart = t.xRateEnd = 1e9;
  t.yRateStart = t.yRateEnd = 1e9;
  return t;
}

// Each copy stops one byte short of the field, so longer text is cut instead of running over the
// end.
OBJ_KNOWN MakeObject(const char* number, const char* name) {
  OBJ_KNOWN o = MakeZeroObjKnown();
  std::strncpy(o.number, number, sizeof o.number - 1);
  std::strncpy(o.name, name, sizeof o.name - 1);
  return o;
}

TEST(TrackListCsv, HeaderFollowsTheColumnSettingsAndTheCaller) {
  const struct {
    uint8_t flux, end, autoRun;
    bool fromMenu;
    const char* header;
  } cases[] = {
      {0, 0, 0, true, "track_no,calcSpeed,calcPA,obj_num,obj_name,obj_dist,X,Y,qual,conf\r\n"},
      {0, 1, 0, true, "track_no,calcSpeed,calcPA,obj_num,obj_name,obj_dist,X,Y,qual,conf,X2,Y2\r\n"},
      {1, 1, 0, true,
       "track_no,calcSpeed,calcPA,obj_num,obj_name,obj_dist,X,Y,qual,conf,X2,Y2,snr1,flux1,snr2,flux2,snr3,flux3\r\n"},
      {1, 0, 0, true, "track_no,calcSpeed,calcPA,obj_num,obj_name,obj_dist,X,Y,qual,conf,snr1,flux1,snr2,flux2,snr3,flux3\r\n"},
      // an unattended export ignores the optional columns unless they apply to auto-runs
      {1, 1, 0, false, "track_no,calcSpeed,calcPA,obj_num,obj_name,obj_dist,X,Y,qual,conf\r\n"},
      {0, 1, 1, false, "track_no,calcSpeed,calcPA,obj_num,obj_name,obj_dist,X,Y,qual,conf,X2,Y2\r\n"},
  };
  for (const auto& c : cases) {
    // Fresh settings for each case, so no column choice carries over from the case before.
    SETTINGS_TRACK_NAVIGATOR s;
    InitSettingsTrackNavigator(s);
    s.includeFlux = c.flux;
    s.includeTrackEnd = c.end;
    s.applyInAutoRun = c.autoRun;
    // The header depends on both the settings and the caller: with flux and end set but
    // applyInAutoRun at 0, the menu gets all 18 columns and an unattended run only the first 10.
    // The uint8_t values are cast to int because they would otherwise print as characters.
    EXPECT_EQ(TrackCsvHeader(TrackCsvColumns(s, c.fromMenu)), c.header) << int(c.flux) << int(c.end) << c.fromMenu;
  }
}

// The guard is an apostrophe put inside the quotes when the text starts with =, +, - or @. Quotes
// within the text are doubled, and leading blanks are kept.
TEST(TrackListCsv, TextFieldsAreQuotedAndGuardedAgainstFormulas) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"2024 AB1", "\"2024 AB1\""},
      {"Say \"hi\"", "\"Say \"\"hi\"\"\""},
      {"a,b", "\"a,b\""},
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"+1", "\"'+1\""},
      {"-2", "\"'-2\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"", "\"\""},
      {"  (433)", "\"  (433)\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CsvTextField(c.text), c.field) << c.text;
    // Appending a row end makes the field a complete one-field line. For empty text that line is
    // just a pair of quotes, which must still read as one empty field and not as no field.
    const auto lines = ParseCsvText(std::string(CsvTextField(c.text)) + "\r\n");
    ASSERT_EQ(lines.size(), 1u) << c.text;
    ASSERT_EQ(lines[0].size(), 1u) << c.text;
    // The reader undoes only the quoting, so the apostrophe is still there: "+1" comes back as
    // "'+1" until UnguardCsvText takes it off.
    EXPECT_EQ(UnguardCsvText(lines[0][0]), c.text);
  }
}

TEST(TrackListCsv, ReaderHandlesQuotedCommasQuotesAndLineBreaks) {
  // Mixes both row ends, "\r\n" and "\n", with a line break inside quotes that belongs to the
  // field. The final row end must not open a fourth, empty line.
  const auto lines = ParseCsvText("a,\"b,c\",\"d\"\"e\"\r\n,,\"x\r\ny\"\n1,2\r\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"a", "b,c", "d\"e"}));
  EXPECT_EQ(lines[1], (std::vector<std::string>{"", "", "x\r\ny"}));
  EXPECT_EQ(lines[2], (std::vector<std::string>{"1", "2"}));
}

TEST(TrackListCsv, RowsWithoutReferenceImageLeaveSpeedAndObjectEmpty) {
  IMG_TRACK unmatched = MakeTrack(120, 340, 12.5, 3);
  TRACK_CSV_CONTEXT context;
  // Index 0 is written as track number 1. The five empty fields after it are speed, PA and the
  // object's number, name and distance.
  EXPECT_EQ(TrackCsvRow(unmatched, context, 0, {}), "1,,,,,,120,340,12.500000,3\r\n");

  // X and Y are the table's position even once grading measured another one
  IMG_TRACK graded = MakeTrack(120, 340, 1.0, 4);
  graded.measured = 1;
  graded.measuredX = 118;
  graded.measuredY = 337;
  EXPECT_EQ(TrackCsvRow(graded, context, 4, {}), "5,,,,,,120,340,1.000000,4\r\n");

  OBJ_KNOWN object = MakeObject("     (433)", "Eros, \"the\" -one");
  IMG_TRACK matched = MakeTrack(7, 8, 0.25, 0);
  matched.knownObject = &object;
  matched.knownDistance = 0.75;
  // The object columns are filled although speed and PA stay empty, as the context still has no
  // reference image. The minus in the name gets no apostrophe because it is not the first
  // character.
  EXPECT_EQ(TrackCsvRow(matched, context, 1, {}),
            "2,,,\"     (433)\",\"Eros, \"\"the\"\" -one\",0.750000,7,8,0.250000,0\r\n");

  OBJ_KNOWN formula = MakeObject("", "=cmd|' /C calc'!A0");
  matched.knownObject = &formula;
  const auto fields = ParseCsvText(TrackCsvRow(matched, context, 1, {}));
  ASSERT_EQ(fields.size(), 1u);
  // The count is asserted before field 4, the object name, is read; a shorter row would otherwise
  // be indexed past its end.
  ASSERT_EQ(fields[0].size(), 10u);
  EXPECT_EQ(fields[0][4], "'=cmd|' /C calc'!A0");  // shown as text, not evaluated
}

TEST(TrackListCsv, SpeedComesFromTheMotionAndThePixelScale) {
  testsupport::NavigatorTestHost host;
  host.SolveImage(150.0, 20.0);  // 1" per pixel
  // one pixel per 30 s along x, none along y: 2 px/min = 2"/min
  IMG_TRACK t = MakeTrack(500, 400, 1.0, 0);
  t.xRateStart = t.xRateEnd = 30;
  TRACK_CSV_CONTEXT context;
  // The reference image is what fills the speed and PA fields; the rows written without one leave
  // both empty.
  context.reference = &host.image;
  const auto lines = ParseCsvText(TrackCsvRow(t, context, 0, {}));
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 10u);
  EXPECT_NEAR(std::stod(lines[0][1]), 2.0, 0.01);
  EXPECT_FALSE(lines[0][2].empty());
}

TEST(TrackListCsv, EndPositionAndFluxColumns) {
  // 30 s per pixel along x, -60 s per pixel along y, constant, over 600 s: +20 and -10 pixels.
  IMG_TRACK t = MakeTrack(100, 200, 2.0, 2);
  t.xRateStart = t.xRateEnd = 30;
  t.yRateStart = t.yRateEnd = -60;
  TRACK_CSV_CONTEXT context;
  context.imageTimes = {1000, 1300, 1600};
  // Fixed results in place of a measurement, scaled by k so that a swapped aperture shows up. SNR
  // is written with two decimals and flux rounded to a whole number: k = 2 gives 5.00 and 2000.8,
  // written as 2001.
  context.measureFlux = [](const IMG_TRACK&, int k, double* flux, double* snr) {
    *flux = 1000.4 * k;
    *snr = 2.5 * k;
    return true;
  };
  // The end position is the start plus the elapsed time over the rate: 100 + 600 / 30 = 120 and
  // 200 + 600 / -60 = 190. Both columns come before the flux ones, and each SNR comes before its
  // flux.
  EXPECT_EQ(TrackCsvRow(t, context, 0, {true, true}),
            "1,,,,,,100,200,2.000000,2,120,190,2.50,1000,5.00,2001,7.50,3001\r\n");
}

TEST(TrackListCsv, WritesHeaderAndRowsAndReadsThemBack) {
  testsupport::TempDir dir;
  const std::string path = (dir / "tracks.csv").string();
  IMG_TRACK a = MakeTrack(1, 2, 3.0, 1), b = MakeTrack(4, 5, 6.0, 2);
  OBJ_KNOWN object = MakeObject("K24A01B", "+ tricky, \"name\"");
  b.knownObject = &object;
  b.knownDistance = 1.5;
  ASSERT_TRUE(WriteTrackCSV(path, {&a, &b}, {}, {}));
  std::vector<std::vector<std::string>> lines;
  ASSERT_TRUE(ReadCsvFile(path, &lines));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 10u);
  EXPECT_EQ(lines[1][0], "1");
  EXPECT_EQ(lines[2][0], "2");
  EXPECT_EQ(lines[2][3], "K24A01B");
  // The name starts with a plus, so the file holds it with the apostrophe, which has to come off
  // before comparing.
  EXPECT_EQ(UnguardCsvText(lines[2][4]), "+ tricky, \"name\"");
  EXPECT_EQ(lines[2][6], "4");

  // an empty list writes the header alone
  ASSERT_TRUE(WriteTrackCSV(path, {}, {}, {}));
  // Writing to the same path replaces the earlier three lines; nothing is appended.
  EXPECT_EQ(ReadAll(path), "track_no,calcSpeed,calcPA,obj_num,obj_name,obj_dist,X,Y,qual,conf\r\n");
}

TEST(TrackListCsv, FileThatCannotBeCreatedFailsAndLeavesNothing) {
  testsupport::TempDir dir;
  // The folder "missing" is never created, so opening the file fails. The last check also shows
  // that the export does not create the folder itself.
  const std::filesystem::path path = dir / "missing" / "tracks.csv";
  IMG_TRACK a = MakeTrack(1, 2, 3.0, 1);
  EXPECT_FALSE(WriteTrackCSV(path.string(), {&a}, {}, {}));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(TrackListCsv, FluxExportReportsProgressAndCompletion) {
  testsupport::TempDir dir;
  testsupport::RecordingStatusSink sink;
  std::vector<IMG_TRACK> tracks(4, MakeTrack(1, 1, 1.0, 0));
  std::vector<IMG_TRACK*> list;
  // These pointers stay valid only because the vector has its full size already; adding a track
  // later could move the elements.
  for (auto& t : tracks) list.push_back(&t);
  // The percentage is the row index over the row count, so the last of four rows reports 75 and
  // never 100. The completion line follows it as a message of its own.
  ASSERT_TRUE(WriteTrackCSV((dir / "f.csv").string(), list, {}, {false, true}));
  // after rows 0..3: p = 0, 25, 50, 75; reported while the last value is 0 or p grew by 3 or more
  const std::vector<std::string> expected = {"Exporting...0.0%", "Exporting...25.0%", "Exporting...50.0%",
                                             "Exporting...75.0%", "Export complete."};
  std::vector<std::string> texts;
  for (const auto& line : sink.Lines()) texts.push_back(line.text);
  EXPECT_EQ(texts, expected);
}

}  // namespace

// The comparison-star file: its bytes, the round trip through the active list, the element form's
// rules (capital tags, element order, optional Gaia bands, 16-bit values, cut texts) and the line
// form, and an import that cannot read its file.
#include "photometry/comp_star_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "astrometry/catalog_star_list.h"
#include "photometry/comp_stars_active_dlg.h"
#include "photometry/comp_stars_test_host.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Tests the comparison-star text from three sides: FormatCompStarFile against literal text,
// ParseCompStarFile on edited copies of one block, and export and import through the dialog.
// PanelView stands in for the window and answers the file choosers with the path a test has set. A
// parse gives stars, a chart id and a problem text; when there is a problem the stars are empty,
// and the dialog shows the text in an alert and keeps its list. Most block cases are cut from
// kFullBody by searching for exact element texts, so an edit there has to be followed in the
// tests.
class PanelView : public CompStarsActiveView {
 public:
  std::optional<std::string> exportPath, importPath;
  void RowsReloaded(int) override {}
  std::optional<std::string> ChooseExportPath() override { return exportPath; }
  std::optional<std::string> ChooseImportPath() override { return importPath; }
  CGraphCompStarCtrl* Graph() override { return nullptr; }
  std::vector<int> SelectedRows() override { return {}; }
  void UpdateMenuCheckboxes() override {}
};

// Fills the fields that the file carries under other names: reserved0 is written as inst_mag,
// work[1] as flux and kind as idx_catalog.
CATALOG_STAR Star(const char* name, const char* label, double ra, double dec, double mag, uint16_t flags) {
  CATALOG_STAR s = MakeCatalogStar();
  std::strcpy(s.name, name);
  std::strcpy(s.label, label);
  s.ra = ra;
  s.dec = dec;
  s.magnitude = mag;
  s.reserved0 = -7.25;
  s.work[1] = 81234.5;
  // Each slot gets its own value, for example 10000 + 111 * 9 = 10999 for slot 9, so two bands
  // written in the wrong order would show.
  for (int slot = 0; slot < kCatalogSlotCount; ++slot) s.bandMag[slot] = static_cast<uint16_t>(10000 + 111 * slot);
  s.kind = 3;
  s.flags = flags;
  return s;
}

// One block as the file holds it, with the given tags in the given order.
std::string Block(const std::string& body) { return "<comp_star>\r\n" + body + "</comp_star>\r\n\r\n"; }

// The bands hold 1 to 12 in file order, so the value in a slot tells which element it came from:
// mag_GG is 10 and belongs in slot 9. The flags value is above 65535 on purpose, to test the cut
// to 16 bits.
const char* kFullBody =
    "<ident>000-BBC-123</ident>\r\n<label>120</label>\r\n<ra>10.5</ra>\r\n<dec>-20.25</dec>\r\n"
    "<inst_mag>-8.5</inst_mag>\r\n<default_mag>12.0</default_mag>\r\n<flux>1000</flux>\r\n"
    "<mag_U>1</mag_U>\r\n<mag_B>2</mag_B>\r\n<mag_V>3</mag_V>\r\n<mag_R>4</mag_R>\r\n<mag_I>5</mag_I>\r\n"
    "<mag_SG>6</mag_SG>\r\n<mag_SR>7</mag_SR>\r\n<mag_SI>8</mag_SI>\r\n<mag_SZ>9</mag_SZ>\r\n<mag_GG>10</mag_GG>\r\n"
    "<mag_RP>11</mag_RP>\r\n<mag_BP>12</mag_BP>\r\n<idx_catalog>2</idx_catalog>\r\n<flags>65664</flags>\r\n";

class CompStarFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    dlg_.SetWnd(&view_);
  }
  testsupport::RecordingMessageBox alerts_;
  testsupport::ScopedAppData appData_;
  phototest::CompStarsTestHost host_;
  PanelView view_;
  // Declared after the host and the view, so it is destroyed before the two objects it points to.
  CCompStarsActiveDlg dlg_{&host_};
};

// The twenty-four lines are the opening tag, 21 elements, the closing tag and the blank line. The
// line numbers in the problem texts of a later test rest on this count.
TEST_F(CompStarFileTest, TheFileHoldsTheChartLineThenOneBlockOfTwentyFourLinesPerStar) {
  CatalogStarList stars = {Star("000-BBC-123", "120", 10.5, -20.25, 12, 0x83)};
  // Shows that a zero band is still written as an element, although the reader also accepts a
  // block without mag_RP and mag_BP.
  stars[0].bandMag[10] = 0;
  const std::string text = FormatCompStarFile("X12345ABC", stars);
  const std::string expected =
      "<aavso_chart_id>X12345ABC</aavso_chart_id>\r\n<comp_star>\r\n<ident>000-BBC-123</ident>\r\n"
      "<label>120</label>\r\n<ra>10.500000</ra>\r\n<dec>-20.250000</dec>\r\n<inst_mag>-7.250000</inst_mag>\r\n"
      "<default_mag>12.000000</default_mag>\r\n<flux>81234.500000</flux>\r\n<mag_U>10000</mag_U>\r\n"
      "<mag_B>10111</mag_B>\r\n<mag_V>10222</mag_V>\r\n<mag_R>10333</mag_R>\r\n<mag_I>10444</mag_I>\r\n"
      "<mag_SG>10555</mag_SG>\r\n<mag_SR>10666</mag_SR>\r\n<mag_SI>10777</mag_SI>\r\n<mag_SZ>10888</mag_SZ>\r\n"
      "<mag_GG>10999</mag_GG>\r\n<mag_RP>0</mag_RP>\r\n<mag_BP>11221</mag_BP>\r\n<idx_catalog>3</idx_catalog>\r\n"
      "<flags>131</flags>\r\n</comp_star>\r\n\r\n";
  EXPECT_EQ(text, expected);
  // With neither a chart id nor stars the text is empty; no chart element without content is
  // written.
  EXPECT_EQ(FormatCompStarFile("", {}), "");
}

TEST_F(CompStarFileTest, ExportThenImportKeepsOrderCheckStarsAndChartId) {
  // The first position needs all six decimals of the file to survive. The third star has empty
  // texts, which must not make its block unreadable, and the flags differ so that the check star
  // (0x83) can be told from the others.
  const CATALOG_STAR stars[] = {Star("A", "a", 10.000001, 20, 11.5, 0x3), Star("B", "bb", 10.1, 20.1, 12.5, 0x83),
                                Star("", "", 10.2, -0.5, 13.25, 0x203)};
  for (const CATALOG_STAR& s : stars) dlg_.AppendCopy(s);
  dlg_.chartId = "X12345ABC";
  view_.exportPath = appData_.File("list.txt");
  dlg_.ExportList();

  CCompStarsActiveDlg other(&host_);
  other.SetWnd(&view_);
  // A different id beforehand, so that the import has to replace it and not merely leave it alone.
  other.chartId = "OLD";
  view_.importPath = view_.exportPath;
  other.ImportList();
  EXPECT_EQ(other.chartId, "X12345ABC");
  CatalogStarRefs refs;
  ASSERT_EQ(other.GetCount(), 3u);
  const CompStarList copy = other.GetCompStarList();
  // Comparing by index is what tests the order; a list with the same stars rearranged would fail.
  for (size_t i = 0; i < 3; ++i) {
    const CATALOG_STAR& got = copy[i].star;
    EXPECT_STREQ(got.name, stars[i].name);
    EXPECT_STREQ(got.label, stars[i].label);
    EXPECT_DOUBLE_EQ(got.ra, stars[i].ra);
    EXPECT_DOUBLE_EQ(got.magnitude, stars[i].magnitude);
    EXPECT_EQ(got.flags, stars[i].flags);
    EXPECT_EQ(got.kind, 3);
    EXPECT_EQ(std::memcmp(got.bandMag, stars[i].bandMag, sizeof got.bandMag), 0);
  }
  // No question was asked either: the importing list was empty, whereas an import into a filled
  // list asks before it resets.
  EXPECT_TRUE(alerts_.Alerts().empty());
}

TEST_F(CompStarFileTest, ElementFormRules) {
  std::string longIdent(40, 'Z');
  std::string noGaia = kFullBody;
  // Takes out both elements in one go, which works because they stand next to each other in
  // kFullBody.
  noGaia.replace(noGaia.find("<mag_RP>"), std::strlen("<mag_RP>11</mag_RP>\r\n<mag_BP>12</mag_BP>\r\n"), "");
  std::string swapped = kFullBody;
  swapped.replace(0, std::strlen("<ident>000-BBC-123</ident>\r\n<label>120</label>\r\n"),
                  "<label>120</label>\r\n<ident>000-BBC-123</ident>\r\n");
  std::string noFlags = kFullBody;
  noFlags.replace(noFlags.find("<flags>"), std::strlen("<flags>65664</flags>\r\n"), "");
  std::string longTexts = kFullBody;
  // The ident is the first element, so its text begins right after the opening tag and no search
  // is needed.
  longTexts.replace(std::strlen("<ident>"), std::strlen("000-BBC-123"), longIdent);
  std::string upper = kFullBody;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF. The values pass through unchanged, as they hold no lower-case letters.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The checks after the loop pick cases by position (1, 3 and 5), so a new case belongs at the
  // end.
  struct Case {
    const char* what;
    std::string text;
    size_t stars;
  } cases[] = {
      {"complete block", Block(kFullBody), 1},
      {"capital tags", "<AAVSO_CHART_ID>C1</AAVSO_CHART_ID>\r\n" + Block(upper), 1},
      {"label before ident", Block(swapped), 0},
      {"RP and BP left out", Block(noGaia), 1},
      {"no flags, then a good block", Block(noFlags) + Block(kFullBody), 1},
      {"texts longer than their fields", "<aavso_chart_id>" + std::string(300, 'c') + "</aavso_chart_id>" +
                                             Block(longTexts), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CompStarFileContent content = ParseCompStarFile(c.text);
    ASSERT_EQ(content.stars.size(), c.stars);
    // Expected even for blocks without a chart line: for this form the flag does not depend on the
    // id being present. The line form gives false.
    EXPECT_TRUE(content.hasChartId);
    // The case with label before ident has no star to look at, and stars[0] would be out of range.
    if (c.stars == 0) continue;
    const CATALOG_STAR& s = content.stars[0];
    EXPECT_EQ(s.flags, 128);  // 65536 + 128: a check star
    EXPECT_DOUBLE_EQ(s.ra, 10.5);
    EXPECT_DOUBLE_EQ(s.dec, -20.25);
    EXPECT_DOUBLE_EQ(s.magnitude, 12.0);
    EXPECT_EQ(s.bandMag[9], 10);
    EXPECT_EQ(s.kind, 2);
  }
  EXPECT_EQ(ParseCompStarFile(cases[1].text).chartId, "C1");
  // A band left out of the block reads as 0, the same value that an explicit zero element gives.
  EXPECT_EQ(ParseCompStarFile(cases[3].text).stars[0].bandMag[10], 0);
  EXPECT_EQ(ParseCompStarFile(cases[3].text).stars[0].bandMag[11], 0);
  const CompStarFileContent cut = ParseCompStarFile(cases[5].text);
  // Forty letters are cut to 23, and the name still ends with its null.
  EXPECT_EQ(std::string(cut.stars[0].name), std::string(23, 'Z'));
  // The 300 characters given are cut to 255.
  EXPECT_EQ(cut.chartId.size(), 255u);
}

// The stars are numbered in their keys, and reading ends at the first key not found. Without the
// MAG of star 1 the result is therefore no stars at all, although star 2 is complete.
TEST_F(CompStarFileTest, LineFormReadsStarsUntilAKeyIsMissing) {
  const std::string two =
      "header\r\nCOMPSTAR_001_RA: 150.25\r\nCOMPSTAR_001_DE: -5.5\r\nCOMPSTAR_001_MAG: 12.125\r\n"
      "COMPSTAR_001_BMINUSV: 0.6\r\nCOMPSTAR_001_VMINUSR: 0.3\r\nCOMPSTAR_002_RA: 151\r\nCOMPSTAR_002_DE: -6\r\n"
      "COMPSTAR_002_MAG: 13\r\nCOMPSTAR_002_BMINUSV: 0.1\r\nCOMPSTAR_002_VMINUSR: 0.2\r\n";
  std::string noMag = two;
  noMag.erase(noMag.find("COMPSTAR_001_MAG"), std::strlen("COMPSTAR_001_MAG: 12.125\r\n"));
  std::string lower = two;
  // The 15 is the length of COMPSTAR_001_RA. Unlike the tags of the element form, these keys must
  // match in case.
  lower.replace(lower.find("COMPSTAR_001_RA"), 15, "compstar_001_ra");
  struct Case {
    const char* what;
    std::string text;
    size_t stars;
  } cases[] = {{"two stars", two, 2}, {"star 1 without MAG", noMag, 0}, {"lower-case first key", lower, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CompStarFileContent content = ParseCompStarFile(c.text);
    EXPECT_FALSE(content.hasChartId);
    ASSERT_EQ(content.stars.size(), c.stars);
  }
  const CompStarFileContent content = ParseCompStarFile(two);
  EXPECT_DOUBLE_EQ(content.stars[0].ra, 150.25);
  EXPECT_DOUBLE_EQ(content.stars[0].dec, -5.5);
  EXPECT_DOUBLE_EQ(content.stars[0].magnitude, 12.125);
  // The line form has no key for flags, so this value is set by the reader.
  EXPECT_EQ(content.stars[0].flags, 0x203);
  EXPECT_EQ(content.stars[0].name[0], '\0');
  // Slot 2 is the V band. The MAG value goes to magnitude and is not copied into the band.
  EXPECT_EQ(content.stars[1].bandMag[2], 0);
}

// A value that is no number, a position off the sky or a NaN refuses the file, naming the star and
// its line; the list the user had stays.
TEST_F(CompStarFileTest, ValuesThatAreNoNumbersOrOffTheSkyRefuseTheFileNamingTheStar) {
  // The text to replace must occur in kFullBody exactly; if it did not, find would return npos and
  // replace would throw.
  const auto with = [](const std::string& from, const std::string& to) {
    std::string body = kFullBody;
    body.replace(body.find(from), from.size(), to);
    return body;
  };
  const std::string lines =
      "header\r\nCOMPSTAR_001_RA: 150.25\r\nCOMPSTAR_001_DE: -5.5\r\nCOMPSTAR_001_MAG: 12.125\r\n"
      "COMPSTAR_001_BMINUSV: 0.6\r\nCOMPSTAR_001_VMINUSR: 0.3\r\nCOMPSTAR_002_RA: 151\r\nCOMPSTAR_002_DE: %s\r\n";
  const auto lineForm = [&lines](const char* dec) {
    std::string text = lines;
    text.replace(text.find("%s"), 2, dec);
    return text;
  };
  struct Case {
    const char* what;
    std::string text;
    std::string problem;
  } cases[] = {
      {"ra 999", Block(kFullBody) + Block(with("<ra>10.5</ra>", "<ra>999</ra>")),
       "star 2 (line 25): ra '999' lies outside 0 to 360"},
      {"dec -500", Block(with("<dec>-20.25</dec>", "<dec>-500</dec>")), "star 1 (line 1): dec '-500' lies outside -90 to 90"},
      {"NaN ra", Block(with("<ra>10.5</ra>", "<ra>nan</ra>")), "star 1 (line 1): ra 'nan' is not a number"},
      {"magnitude abc", Block(with("<default_mag>12.0</default_mag>", "<default_mag>abc</default_mag>")),
       "star 1 (line 1): default_mag 'abc' is not a number"},
      {"flags 12x", Block(with("<flags>65664</flags>", "<flags>12x</flags>")),
       "star 1 (line 1): flags '12x' is not a whole number"},
      {"line form dec -500", lineForm("-500"), "star 2 (line 8): DE '-500' lies outside -90 to 90"},
      {"line form dec NaN", lineForm("NaN"), "star 2 (line 8): DE 'NaN' is not a number"},
      {"line form dec empty", lineForm(""), "star 2 (line 8): DE '' is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CompStarFileContent content = ParseCompStarFile(c.text);
    EXPECT_EQ(content.problem, c.problem);
    // One bad value costs the whole file: in the first case star 1 is good and is dropped as well.
    EXPECT_TRUE(content.stars.empty());
  }
  // The same values within their ranges are read.
  EXPECT_EQ(ParseCompStarFile(Block(with("<ra>10.5</ra>", "<ra> 360 </ra>"))).stars.size(), 1u);
  // The limit itself is allowed. Star 2 has no MAG here, which ends the reading but is no problem
  // to report.
  EXPECT_EQ(ParseCompStarFile(lineForm("-90")).problem, "");

  // A star in the list beforehand, so that the failed read has something it could lose.
  dlg_.AppendCopy(Star("A", "a", 1, 2, 3, 0));
  testsupport::WriteBinaryFile(appData_.File("bad.txt"), cases[0].text);
  EXPECT_FALSE(dlg_.ReadCompStarFile(appData_.File("bad.txt")));
  EXPECT_EQ(dlg_.GetCount(), 1u) << "the list the user had stays";
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Unable to read the comparison stars of '" + appData_.File("bad.txt") +
                                                  "': star 2 (line 25): ra '999' lies outside 0 to 360");
}

// With no block in the file, the chart line alone does not make it the element form. It is read as
// a line form without stars, which succeeds and empties the list but leaves the chart id alone.
TEST_F(CompStarFileTest, AnEmptyListWithAChartIdReadsBackAsTheLineForm) {
  dlg_.chartId = "X1";
  ASSERT_TRUE(dlg_.WriteCompStarFile(appData_.File("empty.txt")));
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("empty.txt")), "<aavso_chart_id>X1</aavso_chart_id>\r\n");
  // Differs from the X1 in the file, so the check below tells which of the two ids survived.
  dlg_.chartId = "CURRENT";
  dlg_.AppendCopy(Star("A", "a", 1, 2, 3, 0));
  ASSERT_TRUE(dlg_.ReadCompStarFile(appData_.File("empty.txt")));
  EXPECT_EQ(dlg_.GetCount(), 0u);
  EXPECT_EQ(dlg_.chartId, "CURRENT");
}

// Goes through three ways to refuse: a file that is not there, a No to the question, and a job
// that is running. The list keeps its one star after each.
TEST_F(CompStarFileTest, ImportLosesNothingWhenTheFileCannotBeReadOrTheAnswerIsNo) {
  dlg_.AppendCopy(Star("A", "a", 1, 2, 3, 0));
  dlg_.chartId = "KEEP";
  EXPECT_FALSE(dlg_.ReadCompStarFile(appData_.File("missing.txt")));
  EXPECT_EQ(dlg_.GetCount(), 1u);
  EXPECT_EQ(dlg_.chartId, "KEEP");

  testsupport::WriteBinaryFile(appData_.File("other.txt"), Block(kFullBody));
  view_.importPath = appData_.File("other.txt");
  alerts_.QueueAnswers({1});  // "No"
  dlg_.ImportList();
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "This will reset the current list.\r\nProceed?");
  EXPECT_EQ(dlg_.GetCount(), 1u);

  // The file is one that can be read, so the busy job is the only reason for the refusal.
  dlg_.BeginBusyJob();
  EXPECT_FALSE(dlg_.ReadCompStarFile(appData_.File("other.txt")));
  dlg_.EndBusyJob();
  EXPECT_EQ(dlg_.GetCount(), 1u);
}

TEST_F(CompStarFileTest, AnExportThatCannotBeWrittenSaysSo) {
  dlg_.AppendCopy(Star("A", "a", 1, 2, 3, 0));
  // The folders in this path do not exist, and the writer is expected to report that instead of
  // creating them.
  EXPECT_FALSE(dlg_.WriteCompStarFile(appData_.File("no/such/folder/list.txt")));
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Unable to open file for writing.");
}

}  // namespace

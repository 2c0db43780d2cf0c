// The ALCDEF reader over small files laid out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "lightcurve/alcdef_reader.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

using testsupport::TempDir;

// The text always goes to the same file name, so in a loop each case replaces the file of the one
// before. The read is checked with EXPECT_TRUE because gtest's ASSERT macros return without a
// value and cannot stand in a function that returns one; after a failed read the caller still gets
// the list.
AlcdefBlockList ReadText(const TempDir& dir, const std::string& text) {
  const auto path = dir / "lc.txt";
  testsupport::WriteBinaryFile(path, text);
  AlcdefBlockList blocks;
  EXPECT_TRUE(ReadAlcdefFile(path.string(), &blocks));
  return blocks;
}

TEST(AlcdefReaderTest, MissingFileIsFalseAndEmptiesTheList) {
  TempDir dir;
  AlcdefBlockList blocks;
  // The list starts with a block in it, since an empty one would pass the last check even if the
  // reader never touched it.
  blocks.push_back(std::make_unique<ALCDEF_BLOCK>());
  EXPECT_FALSE(ReadAlcdefFile((dir / "absent.txt").string(), &blocks));
  EXPECT_TRUE(blocks.empty());
}

// One-block files and what they leave in the block.
TEST(AlcdefReaderTest, LineRules) {
  // The body follows a STARTMETADATA line that the loop adds, and check gets the one block that
  // results. The name only labels failures.
  struct Case {
    const char* name;
    std::string body;  // lines after STARTMETADATA
    std::function<void(const ALCDEF_BLOCK&)> check;
  };
  const Case cases[] = {
      {"lower-case key", "filter=V\n", [](const ALCDEF_BLOCK& b) { EXPECT_STREQ(b.meta.filter, "V"); }},
      {"leading blanks skipped", "  FILTER=V\n", [](const ALCDEF_BLOCK& b) { EXPECT_STREQ(b.meta.filter, "V"); }},
      {"blank before = is part of the key", "FILTER =V\n", [](const ALCDEF_BLOCK& b) { EXPECT_STREQ(b.meta.filter, ""); }},
      {"blank after = is kept", "FILTER= V\n", [](const ALCDEF_BLOCK& b) { EXPECT_STREQ(b.meta.filter, " V"); }},
      {"nine characters fit", "FILTER=123456789\n", [](const ALCDEF_BLOCK& b) { EXPECT_STREQ(b.meta.filter, "123456789"); }},
      {"ten characters refused, earlier kept", "FILTER=R\nFILTER=1234567890\n",
       [](const ALCDEF_BLOCK& b) { EXPECT_STREQ(b.meta.filter, "R"); }},
      {"later valid line wins", "FILTER=R\nFILTER=V\n", [](const ALCDEF_BLOCK& b) { EXPECT_STREQ(b.meta.filter, "V"); }},
      {"flag word ignores case", "REVISEDDATA=true\n", [](const ALCDEF_BLOCK& b) { EXPECT_EQ(b.meta.revisedData, 1); }},
      {"other word leaves the flag", "ALLOWSHARING=TRUE\nALLOWSHARING=yes\n",
       [](const ALCDEF_BLOCK& b) { EXPECT_EQ(b.meta.allowSharing, 1); }},
      {"enumeration words", "EXPJD=mid\nSTANDARD=TRANSFORMED\nLTCAPP=POINT\nLTCTYPE=LIGHTTIME\nREDUCEDMAGS=AVERAGE\n",
       [](const ALCDEF_BLOCK& b) {
         // These literals pin the stored number of each word: AVERAGE is 1 and POINT is 2, and
         // TRANSFORMED is 2. The lower-case "mid" shows that enumeration words, like keys, match
         // in either case.
         EXPECT_EQ(b.meta.expJd, 1);
         EXPECT_EQ(b.meta.standard, 2);
         EXPECT_EQ(b.meta.ltcApp, 2);
         EXPECT_EQ(b.meta.ltcType, 1);
         EXPECT_EQ(b.meta.reducedMags, 1);
       }},
      {"date bounds are 20 months and 50 days", "SESSIONDATE=2020-15-40\n",
       [](const ALCDEF_BLOCK& b) {
         // The parts are stored as read, with no check against a calendar, so month 15 and day 40
         // come through unchanged.
         EXPECT_EQ(b.meta.sessionYear, 2020);
         EXPECT_EQ(b.meta.sessionMonth, 15);
         EXPECT_EQ(b.meta.sessionDay, 40);
       }},
      {"year 999 refused", "SESSIONDATE=2020-01-02\nSESSIONDATE=0999-01-02\n",
       [](const ALCDEF_BLOCK& b) { EXPECT_EQ(b.meta.sessionYear, 2020); }},
      {"date read by position", "SESSIONDATE=2020-1-5\n", [](const ALCDEF_BLOCK& b) { EXPECT_EQ(b.meta.sessionYear, 0); }},
      {"session time and Julian date", "SESSIONDATE=2000-01-01\nSESSIONTIME=12:00:00\n",
       [](const ALCDEF_BLOCK& b) {
         EXPECT_EQ(b.meta.sessionHour, 12);
         // Julian days begin at noon, so 12:00 on this date is a whole number. Neighbouring
         // doubles of this size lie about 5e-10 apart, so the tolerance allows only a step or two
         // of rounding.
         EXPECT_NEAR(b.meta.sessionJd, 2451545.0, 1e-9);
       }},
      {"numbers and present flags", "PHASE=+13.54\nLTCDAYS=-0.006465\nEXPOSURE=60\nOBSLONGITUDE=abc\n",
       [](const ALCDEF_BLOCK& b) {
         // The flag tells a phase that was read from one that was never given, which a phase of 0
         // could not. A leading plus sign is accepted, text such as "abc" leaves the longitude at
         // 0, and without a PABL line its flag stays 0.
         EXPECT_EQ(b.meta.hasPhase, 1);
         EXPECT_DOUBLE_EQ(b.meta.phase, 13.54);
         EXPECT_DOUBLE_EQ(b.meta.ltcDays, -0.006465);
         EXPECT_EQ(b.meta.exposure, 60);
         EXPECT_EQ(b.meta.obsLongitude, 0.0);
         EXPECT_EQ(b.meta.hasPabl, 0);
       }},
      {"two observers lines", "OBSERVERS=A\nOBSERVERS=B\n",
       [](const ALCDEF_BLOCK& b) { EXPECT_STREQ(b.meta.observers, "OBSERVERS=A\r\nOBSERVERS=B"); }},
      {"data fields", "DATA=1|2\nDATA=1|2|3|4\nDATA=5||0.1\nDATA=6|7|\n",
       [](const ALCDEF_BLOCK& b) {
         // Two of the four lines count. 1|2 lacks its third field and 5||0.1 its magnitude, while
         // 1|2|3|4 gives its first three values and 6|7| is kept with an error of 0.
         ASSERT_EQ(b.points.size(), 2u) << "a missing magnitude is no 0";
         EXPECT_EQ(b.points[0].jd, 1.0);
         EXPECT_EQ(b.points[0].magErr, 3.0);
         EXPECT_EQ(b.points[1].mag, 7.0);
         EXPECT_EQ(b.points[1].magErr, 0.0) << "an empty error is unknown";
       }},
      {"delimiter changes only later lines", "DATA=1|2|3\nDELIMITER=SEMIC\nDATA=4|5|6\nDATA=7;8;9\n",
       [](const ALCDEF_BLOCK& b) {
         ASSERT_EQ(b.points.size(), 2u);
         EXPECT_EQ(b.points[1].jd, 7.0);
       }},
      {"tab delimiter", "DELIMITER=TAB\nDATA=1\t2\t3\n", [](const ALCDEF_BLOCK& b) { ASSERT_EQ(b.points.size(), 1u); }},
      {"comparison-star keys ignored", "COMPNAME1=x\nEQUINOX=J2000.0\nOBJECTRA=\n",
       [](const ALCDEF_BLOCK& b) { EXPECT_STREQ(b.meta.objectRa, ""); }},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AlcdefBlockList blocks = ReadText(dir, "STARTMETADATA\n" + c.body);
    // The check indexes the first block, so a wrong count has to stop here. ASSERT leaves the
    // whole test, and the cases after a failing one do not run.
    ASSERT_EQ(blocks.size(), 1u);
    c.check(*blocks[0]);
  }
}

// A DATA line whose numbers are no numbers gives no point and is named by its line; a number key
// whose value is no number stays unset.
TEST(AlcdefReaderTest, DataLinesThatAreNoNumbersAreLeftOutAndNamed) {
  TempDir dir;
  const auto path = dir / "lc.txt";
  testsupport::WriteBinaryFile(path, "STARTMETADATA\nPHASE=abc\nDATA=abc\nDATA=2458495.69|+7.69|+0.004\n"
                                     "DATA=2458495.70|x7.6|+0.004\nDATA=2458495.71|+7.65|nan\nDATA=2458495.72|+7.70|+0.005\n");
  AlcdefBlockList blocks;
  std::vector<std::string> problems;
  ASSERT_TRUE(ReadAlcdefFile(path.string(), &blocks, &problems));
  ASSERT_EQ(blocks.size(), 1u);
  // Of the five DATA lines only the second and the last hold three numbers, and the bad ones
  // between them do not stop the reading.
  ASSERT_EQ(blocks[0]->points.size(), 2u);
  EXPECT_EQ(blocks[0]->points[1].mag, 7.70);
  EXPECT_EQ(blocks[0]->meta.hasPhase, 0);
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "line 3: DATA=abc: the date 'abc' is not a number",
                          "line 5: DATA=2458495.70|x7.6|+0.004: the magnitude 'x7.6' is not a number",
                          "line 6: DATA=2458495.71|+7.65|nan: the magnitude error 'nan' is not a number",
                      }));
}

TEST(AlcdefReaderTest, BlockBoundaries) {
  TempDir dir;
  // Data before the first block is dropped; a block runs to the next STARTMETADATA.
  AlcdefBlockList blocks = ReadText(dir,
                                    "DATA=1|1|1\nstartmetadata\nDATA=2|2|2\nENDMETADATA\nSTARTMETADATA=x\n"
                                    "DATA=3|3|3\nSTARTMETADATA \nDATA=4|4|4\nSTARTMETADATA\nDATA=5|5|5\n");
  // The lower-case startmetadata opens a block, but STARTMETADATA=x and STARTMETADATA with a
  // trailing blank do not, and ENDMETADATA does not close one. Points 2, 3 and 4 therefore all
  // land in the first block and only 5 in the second.
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0]->points.size(), 3u);
  EXPECT_EQ(blocks[1]->points.size(), 1u);
  // No STARTMETADATA: true with no blocks.
  EXPECT_TRUE(ReadText(dir, "DATA=1|1|1\n").empty());
}

TEST(AlcdefReaderTest, LongLineIsReadAsTwoPieces) {
  TempDir dir;
  // 4,094 characters fill one piece; the rest is a line of its own and here a valid key line.
  std::string line = "COMMENT=" + std::string(4094 - 8, 'x') + "FILTER=V";
  // The padding puts the F of FILTER exactly at the start of the second piece. With one x fewer
  // that piece would read "ILTER=V", with one more "xFILTER=V", and neither is a known key.
  const AlcdefBlockList blocks = ReadText(dir, "STARTMETADATA\n" + line + "\n");
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_STREQ(blocks[0]->meta.filter, "V");
  EXPECT_STREQ(blocks[0]->meta.comment, "");  // the first piece's value is over the limit
}

TEST(AlcdefReaderTest, LineStoresNeverOverflowTheirFields) {
  TempDir dir;
  // Stored texts of exactly 1,023 and 2,047 characters still take a line, and a 255-character line
  // then would run past both fields: it is dropped whole.
  std::string text = "STARTMETADATA\n";
  // Stored lines keep their key and are joined by CR LF. Three observers lines of 10 + 255
  // characters with two joins make 799; a join and the next line of 10 + 212 bring that to 1,023.
  // For the comments, 7 x 263 + 6 x 2 = 1,853, and 2 + 8 + 184 more make 2,047.
  for (int i = 0; i < 3; ++i) text += "OBSERVERS=" + std::string(255, 'o') + "\n";
  text += "OBSERVERS=" + std::string(212, 'o') + "\n";
  for (int i = 0; i < 7; ++i) text += "COMMENT=" + std::string(255, 'c') + "\n";
  text += "COMMENT=" + std::string(184, 'c') + "\n";
  // The capital letters mark the lines that must be dropped, so that even a part of one can be
  // told from the text stored before.
  text += "OBSERVERS=" + std::string(255, 'O') + "\nCOMMENT=" + std::string(255, 'C') + "\n";
  const AlcdefBlockList blocks = ReadText(dir, text);
  ASSERT_EQ(blocks.size(), 1u);
  const ALCDEF_METADATA& m = blocks[0]->meta;
  // strnlen stops at the end of the field, so a missing terminator gives a wrong length here
  // instead of a read past the field.
  EXPECT_EQ(strnlen(m.observers, sizeof m.observers), 1023u);
  EXPECT_EQ(strnlen(m.comment, sizeof m.comment), 2047u);
  EXPECT_EQ(std::string(m.observers).find("=O"), std::string::npos);
  // A copy that ran on into these bytes would leave letters in them.
  for (const uint8_t b : m.reserved0) ASSERT_EQ(b, 0);
}

TEST(AlcdefReaderTest, CarriageReturnOnlyFileIsReadInPieces) {
  TempDir dir;
  const AlcdefBlockList blocks = ReadText(dir, "STARTMETADATA\rFILTER=V\rDATA=1|2|3\r");
  // One piece holding the whole file, cut at its first CR.
  ASSERT_EQ(blocks.size(), 1u);
  // The text before the first CR is STARTMETADATA, which is why there is a block at all. The
  // filter and the data stand behind the cut and are not read.
  EXPECT_STREQ(blocks[0]->meta.filter, "");
  EXPECT_TRUE(blocks[0]->points.empty());
}

TEST(AlcdefReaderTest, VeryLongDataValueIsReadSafely) {
  TempDir dir;
  // The line is 3,512 characters long, below the 4,094 of one piece, so the long numbers reach the
  // number parsing whole. The error of 3 shows that the field after both of them is still found.
  const std::string data = "DATA=0." + std::string(3000, '1') + "|0." + std::string(500, '2') + "|3\n";
  const AlcdefBlockList blocks = ReadText(dir, "STARTMETADATA\n" + data);
  ASSERT_EQ(blocks.size(), 1u);
  ASSERT_EQ(blocks[0]->points.size(), 1u);
  EXPECT_EQ(blocks[0]->points[0].magErr, 3.0);
}

}  // namespace

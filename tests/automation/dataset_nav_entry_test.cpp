// The processed-dataset reader against hand-made output folders: review status from "done.txt" and
// "status.txt", the CSV track lists (quoted commas, short lines, unnamed objects, class counts),
// the known/unknown counts per minimum confidence, and the field centre from the observations.
#include "automation/dataset_nav_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using testsupport::WriteBinaryFile;

// Ten column names, and a data row needs ten fields too: the nine-field row of track 2 in the
// track list test is dropped.
constexpr const char* kCsvHeader = "track_no,calcSpeed,calcPA,obj_num,obj_name,obj_dist,X,Y,score,conf\r\n";

// One 80-column observation at (RA hours/minutes, Dec degrees) on 2024-01-15.5.
std::string NavObsLine(int raH, int raM, int decDeg) {
  // The text fills exactly 80 columns. The 96 bytes leave room for the terminator, and snprintf
  // cuts a longer line short instead of running past the buffer.
  char line[96];
  // %+03d keeps the sign and two digits, so 10 becomes "+10" and the fields after it stay in their
  // fixed columns.
  std::snprintf(line, sizeof line, "     K24A01A  C2024 01 15.50000 %02d %02d 00.00 %+03d 00 00.0          18.5 V      500",
                raH, raM, decDeg);
  return std::string(line) + "\n";
}

// gtest builds a new fixture for each test, so each one starts with an empty temporary folder. The
// tests put their files into one output folder, M31_o, and load it with LoadDatasetEntry.
class DatasetNavEntryTest : public ::testing::Test {
 protected:
  fs::path Folder() {
    const fs::path f = dir_ / "M31_o";
    // Succeeds when the folder already exists, and makes it again after a loop has removed it.
    fs::create_directories(f);
    return f;
  }
  testsupport::TempDir dir_;
};

TEST_F(DatasetNavEntryTest, ReviewStatusFromDoneAndStatusFiles) {
  struct Case {
    bool done;
    const char* status;  // null: no status file
    int expected;
  };
  // The code 24 gives 2 and 23 gives 1, the latter even without a done file. The unknown code 7
  // counts for nothing, so the done file decides: 1 with it, 0 without. The last row shows that
  // the line ending is optional.
  const Case cases[] = {{true, "24\r\n", 2}, {false, "23\r\n", 1}, {true, "7\r\n", 1},   {false, "7\r\n", 0},
                        {true, nullptr, 1},  {false, nullptr, 0},  {true, "24", 2}};
  for (const Case& c : cases) {
    // Removes the files of the case before. Without this the fourth case would still find the
    // third one's done.txt and read 1 instead of 0.
    fs::remove_all(dir_ / "M31_o");
    const fs::path f = Folder();
    if (c.done) WriteBinaryFile(f / "done.txt", "");  // an empty done file still marks it ready
    if (c.status) WriteBinaryFile(f / "status.txt", c.status);
    const auto e = LoadDatasetEntry(f.string());
    EXPECT_EQ(e->status, c.expected) << c.done << " " << (c.status ? c.status : "none");
    EXPECT_EQ(e->path, f.string());
  }
  // Only done.txt and a reviewed status: no counts.
  const auto e = LoadDatasetEntry((dir_ / "M31_o").string());
  // The folder is as the last case left it, with no track lists. Neither count can be worked out,
  // so both flags must stay false.
  UpdateKnownUnknown(*e, 1);
  EXPECT_FALSE(e->knownValid);
  EXPECT_FALSE(e->unknownValid);
}

// The text mixes in lines that must not disturb the rest: one without an equals sign, an unknown
// key with two of them, a repeated key and a lower-case key.
TEST_F(DatasetNavEntryTest, SummaryKeysAndLastValueWins) {
  const fs::path f = Folder();
  WriteBinaryFile(f / "done.txt",
                  "Run finished\r\nDATE_OBS=1705320000.5\r\nWIDTH_ARCMIN=30.5\r\nHEIGHT_ARCMIN=20\r\nDIAG_ARCMIN=36.6\r\n"
                  "PROC_TIME=125\r\nPLT_RES=1.25\r\nLIM_MAG=20.5\r\nFWHM=2.75\r\nFWHM=3.5\r\nTAR_NAME=K24A01A\r\n"
                  "T_OBS_ID=1234\r\nFAST_TRACKER=YES\r\nOBSERVER=someone\r\nfwhm=9\r\nCTR_RA=12.5\r\nCTR_DE=-5x\r\n"
                  "LIM_MAG=abc\r\nA=B=C\r\n");
  const auto e = LoadDatasetEntry(f.string());
  EXPECT_EQ(e->status, 1);
  EXPECT_DOUBLE_EQ(e->dateObs, 1705320000.5);
  EXPECT_DOUBLE_EQ(e->widthArcmin, 30.5);
  EXPECT_DOUBLE_EQ(e->heightArcmin, 20);
  EXPECT_DOUBLE_EQ(e->diagArcmin, 36.6);
  EXPECT_EQ(e->procTime, 125);
  EXPECT_DOUBLE_EQ(e->plateRes, 1.25);
  // FWHM comes as 2.75 and then 3.5, and the later line wins. The still later fwhm=9 is ignored
  // because keys are case-sensitive.
  EXPECT_DOUBLE_EQ(e->fwhm, 3.5);
  EXPECT_EQ(e->limMag, 0);  // malformed numbers read as 0
  // The flag says that the key was present, not that its number was good. Here "abc" has replaced
  // the earlier 20.5 with 0 and the flag is still set.
  EXPECT_TRUE(e->hasLimMag);
  EXPECT_EQ(e->targetName, "K24A01A");
  EXPECT_EQ(e->obsId, 1234);
  EXPECT_TRUE(e->hasObsId);
  EXPECT_TRUE(e->fastTracker);
  EXPECT_DOUBLE_EQ(e->centreRa, 12.5);
  // Reading stops at the first character that is not part of the number, so "-5x" gives -5.
  EXPECT_DOUBLE_EQ(e->centreDec, -5);
  EXPECT_TRUE(e->hasDateObs && e->hasWidth && e->hasHeight && e->hasDiag && e->hasProcTime && e->hasPlateRes &&
              e->hasFwhm && e->hasCentreRa && e->hasCentreDec);
}

TEST_F(DatasetNavEntryTest, TrackListFieldsQuotesShortLinesAndUnnamedObjects) {
  const fs::path f = Folder();
  WriteBinaryFile(f / "tracks_ascii_all.csv",
                  std::string(kCsvHeader) +
                      "1,2.5,90.0,\"a,b\",\"Ceres\",1.0,10,20,5.5,2\r\n"
                      "2,3.5,180.0,,,,10,20,5.5\r\n"            // nine fields: skipped
                      "3,4.5,270.0,\" - \",\"..\",0,10,20,5.5,4\r\n"
                      "4,1.0,45.0,12345,,0,10,20,5.5,2\r\n");
  const auto e = LoadDatasetEntry(f.string());
  const auto& list = e->trackLists[0];
  // An assertion, because the lines below index three elements and would read past a shorter list.
  ASSERT_EQ(list.size(), 3u);
  // Highest class first, stable within a class.
  EXPECT_EQ(list[0].trackNo, 3);
  // A number of " - " and a name of ".." both count as missing. They are shown as "---" and leave
  // the track unknown.
  EXPECT_EQ(list[0].objNumber, "---");
  EXPECT_EQ(list[0].objName, "---");
  EXPECT_FALSE(list[0].known);
  EXPECT_EQ(list[0].conf, 4);
  EXPECT_EQ(list[1].trackNo, 1);
  // The comma inside the quotes belongs to the field. Splitting there would give this row eleven
  // fields and shift the later ones.
  EXPECT_EQ(list[1].objNumber, "a,b");
  EXPECT_EQ(list[1].objName, "Ceres");
  EXPECT_TRUE(list[1].known);
  EXPECT_DOUBLE_EQ(list[1].speed, 2.5);
  EXPECT_DOUBLE_EQ(list[1].pa, 90.0);
  EXPECT_EQ(list[2].trackNo, 4);
  EXPECT_EQ(list[2].objNumber, "12345");
  EXPECT_EQ(list[2].objName, "---");
  EXPECT_TRUE(list[2].known);  // a number alone names an object
  // The first index runs down from the highest class, as 4 minus the class: class 4 is at 0 and
  // class 2 at 2. The second index picks the list, here the one of all tracks.
  EXPECT_EQ(e->confCounts[0][0], 1);
  EXPECT_EQ(e->confCounts[2][0], 2);
  // No track has class 1, yet its flag is set because the file was read. That tells a count of
  // zero from a list that is not there, as in the next line.
  EXPECT_TRUE(e->listLoaded[3][0]);
  EXPECT_FALSE(e->listLoaded[0][1]);
}

TEST_F(DatasetNavEntryTest, KnownAndUnknownCountsPerMinimumConfidence) {
  const fs::path f = Folder();
  // Builds a list with one row per given class. The other fields are fillers, since the counts
  // depend on the last column.
  auto rows = [](std::initializer_list<int> classes) {
    std::string text = kCsvHeader;
    int n = 1;
    for (int c : classes) text += std::to_string(n++) + ",1,1,X,Y,0,0,0,0," + std::to_string(c) + "\r\n";
    return text;
  };
  WriteBinaryFile(f / "tracks_ascii_only_known.csv", rows({4, 3, 3, 1}));
  WriteBinaryFile(f / "tracks_ascii_only_unknown.csv", rows({2, 2}));
  const auto e = LoadDatasetEntry(f.string());
  struct Case {
    int level, known, unknown;
  };
  // A level counts the tracks of that class and above. Of the known classes 4, 3, 3, 1, level 3
  // takes three and level 1 all four. Both unknown tracks have class 2, so they appear from level
  // 2 down. Level 5 lies above every row and gives two valid zeros.
  for (const Case& c : {Case{4, 1, 0}, Case{3, 3, 0}, Case{2, 3, 2}, Case{1, 4, 2}, Case{5, 0, 0}}) {
    // The same entry is used for all levels, in no sorted order, so each call has to count afresh
    // and not add to the last result.
    UpdateKnownUnknown(*e, c.level);
    EXPECT_TRUE(e->knownValid);
    EXPECT_TRUE(e->unknownValid);
    EXPECT_EQ(e->knownCount, c.known) << c.level;
    EXPECT_EQ(e->unknownCount, c.unknown) << c.level;
  }
}

TEST_F(DatasetNavEntryTest, FieldCentreAcrossZeroAndAcross180) {
  struct Case {
    int h1, m1, h2, m2;
    double ra;
  };
  // 350/10 wraps through 0; 170/190 does not; two low values; two high values.
  for (const Case& c : {Case{23, 20, 0, 40, 0}, Case{11, 20, 12, 40, 180}, Case{1, 0, 3, 0, 30},
                        Case{20, 0, 22, 0, 315}}) {
    fs::remove_all(dir_ / "M31_o");
    const fs::path f = Folder();
    // 23h 20m is 350° and 0h 40m is 10°. A plain mean would give 180°, the opposite side of the
    // sky, where the centre is 0°.
    WriteBinaryFile(f / "generated_obs_all.txt", NavObsLine(c.h1, c.m1, 10) + NavObsLine(c.h2, c.m2, 20));
    const auto e = LoadDatasetEntry(f.string());
    ASSERT_TRUE(e->hasCentreRa && e->hasCentreDec);
    // Folds both values into -180 to 180 before comparing. A centre of 359.9999999 becomes
    // -0.0000001 and so matches an expected 0, where a direct comparison would be off by almost
    // 360.
    EXPECT_NEAR(std::fmod(e->centreRa + 180, 360) - 180, std::fmod(c.ra + 180, 360) - 180, 1e-6) << c.ra;
    EXPECT_NEAR(e->centreDec, 15, 1e-6);
    EXPECT_TRUE(e->hasDateObs);  // from the first observation
    // Noon UTC on 2024-01-15 in Unix seconds, from the day fraction .50000 of the line.
    EXPECT_EQ(e->dateObs, 1705320000);
  }
}

TEST_F(DatasetNavEntryTest, SummaryCentreKeepsTheObservationsUnread) {
  const fs::path f = Folder();
  WriteBinaryFile(f / "done.txt", "CTR_RA=100\nCTR_DE=20\n");
  // This observation lies at 350°, +10°, far from the summary's 100°, +20°, so any use of it would
  // show in the centre.
  WriteBinaryFile(f / "generated_obs_all.txt", NavObsLine(23, 20, 10));
  const auto e = LoadDatasetEntry(f.string());
  EXPECT_DOUBLE_EQ(e->centreRa, 100);
  EXPECT_DOUBLE_EQ(e->centreDec, 20);
  EXPECT_FALSE(e->hasDateObs);  // the observations were not read
}

TEST_F(DatasetNavEntryTest, WritesTheStatusFile) {
  const fs::path f = Folder();
  auto e = LoadDatasetEntry(f.string());
  // The codes written here are the ones the reader turns back into the same status: 24 for 2 and
  // 23 for 1. Status 0 is written as a plain 0.
  for (const auto& [status, text] : {std::pair{2, "24\r\n"}, std::pair{1, "23\r\n"}, std::pair{0, "0\r\n"}}) {
    e->status = status;
    WriteStatusFile(*e);
    EXPECT_EQ(testsupport::ReadBinaryFile(f / "status.txt"), text);
  }
  // The parent folder does not exist either. The write must fail without creating it, which the
  // last check confirms.
  e->path = (dir_ / "missing" / "X_o").string();
  WriteStatusFile(*e);  // skipped silently
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace

// CSV lists and track files of Z.A.Z.O. tracks: the bytes of the lists, written by hand from the
// column table, the split into known and unknown tracks, and track files read back.
#include "review/fast_track_exports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "orbits/obj_known.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"
#include "tracking/track_file.h"

namespace {

using testsupport::ReadBinaryFile;

// The line break is part of the constant, so an export without rows must equal this text alone,
// and the expected rows are appended to it directly. Ten columns mean nine separating commas per
// row; a track without a match leaves columns four to six empty, which shows as four commas in a
// row after the angle.
constexpr const char* kFastCsvHeader = "track_no,calcSpeed,calcPA,obj_num,obj_name,obj_dist,X,Y,score,conf\r\n";

std::unique_ptr<FAST_TRACK> ExportTrack(float speed, float pa, int x, int y, float score, int confidence) {
  auto t = std::make_unique<FAST_TRACK>();
  // Every byte is cleared, which leaves the match pointers null, so a new track counts as unknown
  // until a test attaches something. The round trip test also compares whole records with memcmp,
  // so stray bytes would matter there.
  std::memset(t.get(), 0, sizeof(FAST_TRACK));
  t->speed = speed;
  t->pa = pa;
  t->startX = x;
  t->startY = y;
  t->score = score;
  t->confidence = confidence;
  // The hit arrays stay zero unless a test fills them; the CSV tests don't need them, because no
  // column shows hits.
  t->hitCount = 3;
  return t;
}

OBJ_KNOWN ExportKnownObject(const char* number, const char* name) {
  // The zeroed object together with the length limit of size minus one keeps both texts
  // terminated, even when strncpy cuts a long one.
  OBJ_KNOWN object{};
  std::strncpy(object.number, number, sizeof object.number - 1);
  std::strncpy(object.name, name, sizeof object.name - 1);
  return object;
}

// A satellite match: its texts and a candidate list whose best entry is `separation` away.
void ExportSatelliteMatch(FAST_TRACK& track, const char* number, const char* name, float separation) {
  // The track receives newly made texts and a list from plain new. Nothing here deletes them; they
  // stay with the track until TearDown passes the whole list to ClearFastTrackList.
  track.satNumber = NewFastTrackText(number);
  track.satName = NewFastTrackText(name);
  auto* list = new FastSatCandidateList(1);
  (*list)[0].separation = separation;
  track.satCandidates = list;
}

class FastTrackExportsTest : public ::testing::Test {
 protected:
  // The known objects are locals of the test bodies and no longer exist when this runs, so
  // clearing the list must not read through knownObject.
  void TearDown() override { ClearFastTrackList(tracks_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  testsupport::TempDir dir_;
  FastTrackList tracks_;
};

TEST_F(FastTrackExportsTest, LinesFollowTheColumnTable) {
  OBJ_KNOWN ceres = ExportKnownObject("     (1)", "Ceres");
  // The fractions used here are sums of powers of two, exact as floats, so the six printed
  // decimals can be compared as text without a tolerance.
  tracks_.push_back(ExportTrack(12.5f, 270.25f, 100, 200, 45000.5f, 4));
  // The angle 999 and the X of -1 are outside the usual ranges on purpose: the expected row
  // carries both unchanged.
  tracks_.push_back(ExportTrack(3.0f, 999.0f, -1, 0, 0.0f, 1));
  // The number has leading blanks, and the expected field keeps them inside its quotes.
  tracks_.back()->knownObject = &ceres;
  tracks_.back()->knownObjectDistance = 1.25f;
  // Matched with a satellite and a known object: the satellite is written.
  tracks_.push_back(ExportTrack(1200.0f, 45.0f, 7, 8, 16000.0f, 2));
  tracks_.back()->knownObject = &ceres;
  // The two distances differ so that the row shows which match supplied it: 0.5 belongs to the
  // object, 0.0625 to the satellite, and 0.062500 is expected.
  tracks_.back()->knownObjectDistance = 0.5f;
  ExportSatelliteMatch(*tracks_.back(), "25544", "ISS (ZARYA)", 0.0625f);
  // A satellite whose candidate list is gone: distance 0.
  tracks_.push_back(ExportTrack(1.0f, 2.0f, 3, 4, 5.0f, 3));
  tracks_.back()->satNumber = NewFastTrackText("37820");
  tracks_.back()->satName = NewFastTrackText("TIANGONG 1");

  // The limit -1 lets all four tracks through; a limit of 2 is tried further down.
  ASSERT_TRUE(WriteFastTrackCsvFiles(tracks_, Path("all.csv"), Path("known.csv"), Path("unknown.csv"), -1));
  // The files are read as raw bytes, so the CR LF endings are part of the comparison.
  EXPECT_EQ(ReadBinaryFile(Path("all.csv")),
            std::string(kFastCsvHeader) +
                "1,12.500000,270.250000,,,,100,200,45000.500000,4\r\n"
                "2,3.000000,999.000000,\"     (1)\",\"Ceres\",1.250000,-1,0,0.000000,1\r\n"
                "3,1200.000000,45.000000,\"25544\",\"ISS (ZARYA)\",0.062500,7,8,16000.000000,2\r\n"
                "4,1.000000,2.000000,\"37820\",\"TIANGONG 1\",0.000000,3,4,5.000000,3\r\n");
  // Each list numbers its own lines.
  EXPECT_EQ(ReadBinaryFile(Path("known.csv")),
            std::string(kFastCsvHeader) +
                "1,3.000000,999.000000,\"     (1)\",\"Ceres\",1.250000,-1,0,0.000000,1\r\n"
                "2,1200.000000,45.000000,\"25544\",\"ISS (ZARYA)\",0.062500,7,8,16000.000000,2\r\n"
                "3,1.000000,2.000000,\"37820\",\"TIANGONG 1\",0.000000,3,4,5.000000,3\r\n");
  // Track 1 alone has neither a known object nor satellite texts. Track 4 counts as known although
  // its candidate list is null, so the texts are enough for the split.
  EXPECT_EQ(ReadBinaryFile(Path("unknown.csv")),
            std::string(kFastCsvHeader) + "1,12.500000,270.250000,,,,100,200,45000.500000,4\r\n");
}

TEST_F(FastTrackExportsTest, NamesWithQuotesStayOneField) {
  // Quotes inside a name are doubled and the whole field is quoted, so The "Rock" becomes "The
  // ""Rock""" in the row.
  OBJ_KNOWN odd = ExportKnownObject("2001 AB", "The \"Rock\"");
  tracks_.push_back(ExportTrack(1.0f, 2.0f, 3, 4, 5.0f, 1));
  tracks_.back()->knownObject = &odd;
  ASSERT_TRUE(WriteFastTrackCsvFiles(tracks_, Path("q.csv"), "", "", -1));
  EXPECT_EQ(ReadBinaryFile(Path("q.csv")),
            std::string(kFastCsvHeader) + "1,1.000000,2.000000,\"2001 AB\",\"The \"\"Rock\"\"\",0.000000,3,4,5.000000,1\r\n");
}

TEST_F(FastTrackExportsTest, EmptyListAndCountLimit) {
  ASSERT_TRUE(WriteFastTrackCsvFiles(tracks_, Path("a.csv"), Path("k.csv"), Path("u.csv"), -1));
  // Without tracks the export still succeeds and leaves the header in each of the three files.
  for (const char* name : {"a.csv", "k.csv", "u.csv"}) EXPECT_EQ(ReadBinaryFile(Path(name)), kFastCsvHeader) << name;

  // Five tracks, the third matched; the first two only.
  OBJ_KNOWN vesta = ExportKnownObject("     (4)", "Vesta");
  // Speed and position grow with the index, so each row can be traced back to its track.
  for (int i = 0; i < 5; ++i) tracks_.push_back(ExportTrack(1.0f + i, 0.0f, i, i, 0.0f, 1));
  tracks_[2]->knownObject = &vesta;
  // The limit counts tracks of the input list, before the split. With 2 the matched third track is
  // not reached, so the known list stays at its header; a limit counted per list would have let it
  // in.
  ASSERT_TRUE(WriteFastTrackCsvFiles(tracks_, Path("a.csv"), Path("k.csv"), Path("u.csv"), 2));
  const std::string two = std::string(kFastCsvHeader) + "1,1.000000,0.000000,,,,0,0,0.000000,1\r\n" +
                          "2,2.000000,0.000000,,,,1,1,0.000000,1\r\n";
  EXPECT_EQ(ReadBinaryFile(Path("a.csv")), two);
  EXPECT_EQ(ReadBinaryFile(Path("k.csv")), kFastCsvHeader);
  EXPECT_EQ(ReadBinaryFile(Path("u.csv")), two);
}

TEST_F(FastTrackExportsTest, AFileThatCannotBeWrittenStopsTheExport) {
  tracks_.push_back(ExportTrack(1.0f, 2.0f, 3, 4, 5.0f, 1));
  // The parent folders don't exist and the export is expected to fail rather than create them. The
  // known list is the second of the three paths, which leaves one file before and one after the
  // failure.
  const std::string missing = (dir_ / "no" / "such" / "known.csv").string();
  EXPECT_FALSE(WriteFastTrackCsvFiles(tracks_, Path("a.csv"), missing, Path("u.csv"), -1));
  // The file before it stays; the one after it is not written.
  EXPECT_EQ(ReadBinaryFile(Path("a.csv")), std::string(kFastCsvHeader) + "1,1.000000,2.000000,,,,3,4,5.000000,1\r\n");
  EXPECT_FALSE(std::filesystem::exists(Path("u.csv")));
}

TEST_F(FastTrackExportsTest, TrackFilesReadBackEqual) {
  CImgData first;
  first.SetSize(640, 480);
  // Time, exposure, thresholds and sensitivity all have different values, so two fields swapped
  // between writer and reader would be noticed.
  first.SetTimeStamp(1364186530.25, 2.5);
  first.SetThreshold(1234);
  first.SetMinThreshold(567);
  first.SetSensitivity(3);
  WCS_SOLUTION* wcs = first.GetWCS();
  // Just a few fields are set below; clearing first gives the others a defined value.
  WcsClear(wcs);
  wcs->CRPIX1 = 320.5;
  wcs->CRVAL1 = 150.125;
  wcs->CRVAL2 = -12.5;
  wcs->CD1_1 = wcs->CD2_2 = -2.5e-4;
  first.SetWCSValid(true);

  OBJ_KNOWN pallas = ExportKnownObject("     (2)", "Pallas");
  for (int i = 0; i < 3; ++i) {
    tracks_.push_back(ExportTrack(10.0f * i, 5.0f * i, 10 * i, 20 * i, 1000.0f * i, 1 + i));
    // One value in each of two hit arrays, at different indices, checks that the arrays keep their
    // places in the record.
    tracks_.back()->hitRA[0] = 150.0 + i;
    tracks_.back()->hitX[1] = 12.5f + i;
  }
  // Track 1 gets a known object and track 2 a satellite, while track 0 stays unmatched. This gives
  // the index lists {1, 2} and {0} expected below.
  tracks_[1]->knownObject = &pallas;
  ExportSatelliteMatch(*tracks_[2], "25544", "ISS (ZARYA)", 0.5f);

  FastTrackFileSave save;
  save.pathAll = Path("all.trk");
  save.pathKnown = Path("known.trk");
  save.pathUnknown = Path("unknown.trk");
  save.imageCount = 3;
  save.imageFileNames = {"a.fits", "b.fits", "c.fits"};
  save.checksum = 0xC0FFEE11;
  std::string error;
  ASSERT_TRUE(SaveFastTrackFiles(tracks_, first, save, &error)) << error;

  struct Expected {
    const char* name;
    // Indices into tracks_, in the order in which the file should hold them.
    std::vector<size_t> tracks;
  };
  for (const Expected& e : {Expected{"all.trk", {0, 1, 2}}, Expected{"known.trk", {1, 2}}, Expected{"unknown.trk", {0}}}) {
    SCOPED_TRACE(e.name);
    TrackFile loaded;
    ASSERT_TRUE(loaded.Load(Path(e.name), error, 3)) << error;
    EXPECT_EQ(loaded.GetVersion(), 7015u);
    EXPECT_EQ(loaded.GetWidth(), 640u);
    EXPECT_EQ(loaded.GetHeight(), 480u);
    EXPECT_EQ(loaded.GetStartTime(), 1364186530.25);
    EXPECT_EQ(loaded.GetExposure(), 2.5);
    EXPECT_EQ(loaded.GetThreshold(), 1234);
    EXPECT_EQ(loaded.GetMinThreshold(), 567);
    EXPECT_EQ(loaded.GetSensitivity(), 3);
    EXPECT_EQ(loaded.GetChecksum(), 0xC0FFEE11u);
    EXPECT_EQ(loaded.GetFileNames(), save.imageFileNames);
    ASSERT_NE(loaded.GetWCS(), nullptr);
    EXPECT_EQ(loaded.GetWCS()->CRVAL1, 150.125);
    // This has to stop the test on a mismatch, because the loop below indexes the loaded tracks by
    // the expected count.
    ASSERT_EQ(loaded.GetFastTracks().size(), e.tracks.size());
    for (size_t k = 0; k < e.tracks.size(); ++k) {
      // Tracks 1 and 2 hold addresses that mean nothing in a file, so the expected record is the
      // form without references and not the track itself.
      const FAST_TRACK stored = FastTrackWithoutReferences(*tracks_[e.tracks[k]]);
      // Comparing all bytes also covers fields that no test names, including ones added to
      // FAST_TRACK later.
      EXPECT_EQ(std::memcmp(loaded.GetFastTracks()[k].get(), &stored, sizeof stored), 0) << "track " << k;
    }
  }
}

TEST_F(FastTrackExportsTest, TrackFileFailureHasTheWritersText) {
  CImgData first;
  FastTrackFileSave save;
  // The folder is not created, so opening the file fails, and the writer's own wording has to
  // reach the caller unchanged.
  save.pathAll = (dir_ / "missing" / "all.trk").string();
  std::string error;
  EXPECT_FALSE(SaveFastTrackFiles(tracks_, first, save, &error));
  EXPECT_EQ(error, "Unable to open file for writing");
}

}  // namespace

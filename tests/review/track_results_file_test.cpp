// The counts of a reviewed track list and the line appended to the results file.
#include "review/track_results_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "orbits/obj_known.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

struct TrackResultCase {
  bool matched;
  double distanceArcmin;
  int confidence;
  size_t expectedClass;
};

TEST(TrackResultsFile, CountsEachTrackByMatchDistanceAndConfidence) {
  OBJ_KNOWN object{};
  // The expected slot is 0 to 3 for a match closer than 0.2 arcmin and 4 to 7 for the rest; within
  // each half, confidence 4, 3, 2 and anything else take the places in that order. A match at
  // exactly 0.2 with confidence 3 thus lands in 4 + 1 = 5, and an out-of-range confidence of 7
  // counts with the lowest, in slot 3.
  const TrackResultCase cases[] = {
      {true, 0.19, 4, 0},   {true, 0.0, 3, 1},     {true, 0.1999, 2, 2}, {true, 0.05, 1, 3},
      {true, 0.05, 0, 3},   {true, 0.2, 4, 4},     {true, 0.2, 3, 5},    {true, 5.0, 2, 6},
      {false, 0.0, 4, 4},   {false, 1e9, 2, 6},    {false, 0.1, 0, 7},   {true, 0.19, 7, 3},
  };
  for (const TrackResultCase& c : cases) {
    TrackList tracks;
    tracks.push_back(std::make_unique<IMG_TRACK>());
    tracks.back()->knownObject = c.matched ? &object : nullptr;
    tracks.back()->knownDistance = c.distanceArcmin;
    tracks.back()->confidence = c.confidence;
    TrackResultCounts expected{};
    expected[c.expectedClass] = 1;
    EXPECT_EQ(CountTrackResults(tracks), expected)
        << "matched " << c.matched << " at " << c.distanceArcmin << "' confidence " << c.confidence;
  }
}

TEST(TrackResultsFile, CountsAddUpOverAList) {
  OBJ_KNOWN object{};
  TrackList tracks;
  // The two tracks of confidence 4 are matched at 0.01 and share slot 0; the unmatched 2, 0 and 3
  // go to slots 6, 7 and 5.
  for (int confidence : {4, 4, 2, 0, 3}) {
    tracks.push_back(std::make_unique<IMG_TRACK>());
    tracks.back()->knownObject = confidence == 4 ? &object : nullptr;
    tracks.back()->knownDistance = confidence == 4 ? 0.01 : 1e9;
    tracks.back()->confidence = confidence;
  }
  // A null entry must be skipped: the expected counts still add up to the five real tracks.
  tracks.push_back(nullptr);
  EXPECT_EQ(CountTrackResults(tracks), (TrackResultCounts{2, 0, 0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(TrackResultsLine(CountTrackResults(tracks)), ",2,0,0,0,0,1,1,1\r\n");
  EXPECT_EQ(TrackResultsLine(CountTrackResults(TrackList{})), ",0,0,0,0,0,0,0,0\r\n");
}

TEST(TrackResultsFile, AppendsOneLinePerCallInTheAppDataFolder) {
  testsupport::ScopedAppData appData;
  const std::string path = TrackResultsPath();
  EXPECT_EQ(path, appData.File("track-results.txt"));
  std::string error;
  ASSERT_TRUE(AppendTrackResults(path, TrackResultCounts{1, 2, 3, 4, 5, 6, 7, 8}, &error)) << error;
  // The second call must leave the first line in place. The file is read as bytes so that the CRLF
  // line ends are compared too.
  ASSERT_TRUE(AppendTrackResults(path, TrackResultCounts{}, &error)) << error;
  EXPECT_EQ(testsupport::ReadBinaryFile(path), ",1,2,3,4,5,6,7,8\r\n,0,0,0,0,0,0,0,0\r\n");
}

TEST(TrackResultsFile, AnUnwritableFileIsReported) {
  testsupport::TempDir dir;
  std::string error;
  // A folder in the file's place cannot be opened for appending.
  std::filesystem::create_directories(dir / "track-results.txt");
  EXPECT_FALSE(AppendTrackResults((dir / "track-results.txt").string(), TrackResultCounts{}, &error));
  // The message has to name the file, not just say that something failed.
  EXPECT_NE(error.find("track-results.txt"), std::string::npos) << error;
}

}  // namespace

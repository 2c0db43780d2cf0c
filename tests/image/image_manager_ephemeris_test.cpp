// The image list's dataset ephemeris: lines from each source placed through the first file's plate
// solution, given to the entries by nearest mid-exposure time, kept over a refresh, the notice
// when nothing was made, and the dataset file loaded from beside a track file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/ephemeris_bytes.h"
#include "image/ephemeris_files.h"
#include "image/image_manager_dlg.h"
#include "image/jpl_ephemeris_reply.h"
#include "platform/main_thread.h"
#include "support/fits_bytes.h"
#include "support/recording_message_box.h"
#include "support/solved_frame.h"
#include "support/test_paths.h"

namespace {

constexpr double kT0 = 1709618828;  // 2024-03-05T06:07:08 UTC

class ImageManagerEphemerisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    WriteFirstFile();
  }

  // A 100 x 80 frame at kT0 with a plate solution.
  void WriteFirstFile() { testsupport::WriteSolvedFrame(dir_ / "first.fits", Plate()); }
  static testsupport::SolvedFrame Plate() {
    testsupport::SolvedFrame plate;
    plate.width = 100;
    plate.height = 80;
    plate.start = kT0;
    plate.exposure = 60;
    return plate;
  }

  // The first entry is the file; the others have no file, so a refresh keeps their times.
  void AddEntries(const std::vector<double>& offsets) {
    for (size_t i = 0; i < offsets.size(); ++i) {
      auto entry = std::make_unique<IMG_MGR_ENTRY>();
      entry->path = i == 0 ? (dir_ / "first.fits").string() : (dir_ / ("e" + std::to_string(i))).string();
      entry->obsTime = kT0 + offsets[i];
      entry->exposure = 60;
      list_.AddEntry(std::move(entry));
    }
  }

  static void SkyOf(double x, double y, double* ra, double* dec) {
    testsupport::SolvedFrameSkyOf(Plate(), x, y, ra, dec);
  }

  static SATELLITE_EPHEMERIS_POINT Point(double dt, double x, double y, bool eclipsed) {
    SATELLITE_EPHEMERIS_POINT p;
    p.time = kT0 + dt;
    SkyOf(x, y, &p.ra, &p.dec);
    p.motionRate = 120.5f;
    p.motionPA = 45.25f;
    p.elevation = 30.5f;
    p.eclipsed = eclipsed;
    return p;
  }

  const LINE_EPHEMERIS* EntryLine(int i) const { return list_.GetEntry(i)->ephemeris.get(); }

  testsupport::TempDir dir_;
  testsupport::RecordingMessageBox alerts_;
  CImageManagerDlg list_;
};

TEST_F(ImageManagerEphemerisTest, SatellitePointsAreSortedPlacedAndGivenToTheNearestEntries) {
  // Mid-exposure times (start + 30 s): 0, 60, 180, 500 s after kT0.
  AddEntries({-30, 30, 150, 470});
  // Two propagation results, out of time order.
  const std::vector<std::vector<SATELLITE_EPHEMERIS_POINT>> points = {
      {Point(240, 150.5, 20, false)}, {Point(0, 10, 5, false), Point(120, 60, 70.25, true)}};
  list_.GenerateEphemeris("", EPH_SOURCE_SATELLITE, &points);

  EXPECT_EQ(list_.GetEphemerisColumnTitle(), "EPH_VIS");
  const auto& lines = list_.GetDatasetEphemeris();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].time, kT0);
  EXPECT_EQ(lines[1].time, kT0 + 120);
  EXPECT_EQ(lines[2].time, kT0 + 240);
  EXPECT_NEAR(lines[1].pixelX, 60, 1e-6);
  EXPECT_NEAR(lines[1].pixelY, 70.25, 1e-6);
  EXPECT_EQ(lines[1].inImage, EPH_IN_IMAGE_INSIDE);
  EXPECT_EQ(lines[2].inImage, EPH_IN_IMAGE_OUTSIDE);  // x = 150.5 in a 100-pixel-wide image
  EXPECT_EQ(lines[0].magVis, 1.0);
  EXPECT_EQ(lines[1].magVis, 0.0) << "eclipsed";
  EXPECT_EQ(lines[0].motionRate, 120.5);
  // Entry 1 lies 60 s from lines 0 and 1: the earlier. Entry 2 lies 60 s from lines 1 and 2.
  const double expected[] = {kT0, kT0, kT0 + 120, kT0 + 240};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(EntryLine(i), nullptr) << i;
    EXPECT_EQ(EntryLine(i)->time, expected[i]) << i;
  }
  double rate = 0, angle = 0, x = 0, y = 0;
  ASSERT_TRUE(list_.GetEntryEphemeris(-1, &rate, &angle, &x, &y));
  EXPECT_EQ(rate, 120.5);
  EXPECT_EQ(angle, 45.25);
  EXPECT_NEAR(x, 150.5, 1e-6);
  EXPECT_FALSE(list_.GetEntryEphemeris(4, &rate, &angle, nullptr, nullptr));
  EXPECT_EQ(rate, 0);
  EXPECT_EQ(angle, 0);

  // A refresh keeps each listed file's line; a file added later has none.
  auto extra = std::make_unique<IMG_MGR_ENTRY>();
  extra->path = (dir_ / "late").string();
  extra->obsTime = kT0 + 1000;
  extra->ephemeris = std::make_shared<LINE_EPHEMERIS>(lines[0]);
  list_.AddEntry(std::move(extra));
  list_.RefreshEntries();
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(EntryLine(i), nullptr) << i;
    EXPECT_EQ(EntryLine(i)->time, expected[i]) << i;
  }
  EXPECT_EQ(EntryLine(4), nullptr);
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(ImageManagerEphemerisTest, OrbitFitFileWithoutLinesGivesTheNoticeAndTheEntriesLoseTheirLines) {
  AddEntries({0, 60});
  ephemerisbytes::Record record;
  record.jd = 2440587.5 + kT0 / 86400;
  SkyOf(40, 30, &record.ra, &record.dec);
  const auto block = ephemerisbytes::BlockBytes({record});
  const auto good = ephemerisbytes::FileBytes(100, 1, static_cast<uint32_t>(block.size()), {block});
  testsupport::WriteBinaryFile(dir_ / "fit.dat", std::string(good.begin(), good.end()));
  list_.GenerateEphemeris((dir_ / "fit.dat").string(), EPH_SOURCE_ORBIT_FIT);
  EXPECT_EQ(list_.GetEphemerisColumnTitle(), "EPH_MAG");
  ASSERT_EQ(list_.GetDatasetEphemeris().size(), 1u);
  EXPECT_NEAR(list_.GetDatasetEphemeris()[0].pixelX, 40, 1e-6);
  EXPECT_NEAR(list_.GetDatasetEphemeris()[0].pixelY, 30, 1e-6);
  ASSERT_NE(EntryLine(1), nullptr);

  // A file that cannot be opened: no notice, the dataset list stays.
  list_.GenerateEphemeris((dir_ / "missing.dat").string(), EPH_SOURCE_ORBIT_FIT);
  EXPECT_EQ(alerts_.Count(), 0u);
  EXPECT_EQ(list_.GetDatasetEphemeris().size(), 1u);

  // A file of another type makes no line.
  const auto foreign = ephemerisbytes::FileBytes(99, 1, static_cast<uint32_t>(block.size()), {block});
  testsupport::WriteBinaryFile(dir_ / "foreign.dat", std::string(foreign.begin(), foreign.end()));
  list_.GenerateEphemeris((dir_ / "foreign.dat").string(), EPH_SOURCE_ORBIT_FIT);
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Info");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "No ephemeris was generated.");
  EXPECT_EQ(alerts_.Alerts()[0].request.style, MessageBoxStyle::kInfo);
  EXPECT_TRUE(list_.GetDatasetEphemeris().empty());
  EXPECT_NE(EntryLine(1), nullptr) << "entries keep their lines until the next refresh";
  list_.RefreshEntries();
  EXPECT_EQ(EntryLine(0), nullptr);
  EXPECT_EQ(EntryLine(1), nullptr);
}

TEST_F(ImageManagerEphemerisTest, JplReplyLinesWithDateAndQuantitiesBecomeLines) {
  AddEntries({0});
  double ra = 0, dec = 0;
  SkyOf(25, 15, &ra, &dec);
  char quantities[400];
  std::snprintf(quantities, sizeof quantities,
                ", , ,%.9f,%.9f,120.5,35.25,18.3,3.1,95.0,1.6023,0.5,0.7512,-2.0,71.25,250.5,21.75,152.5,1.25,"
                "2.875,97.5,60.0",
                ra, dec);
  const std::string reply = std::string("header text\n$$SOE\n") + " 2024-Mar-05 06:07:38.500" + quantities + "\n" +
                            " 2024-Mar-05 06:08:38.500, , ,n.a.,n.a.\n" + " 2024-Mar-05 06:09" + quantities + "\n" +
                            "$$EOE\n";
  testsupport::WriteBinaryFile(dir_ / "reply.txt", reply);
  list_.GenerateEphemeris((dir_ / "reply.txt").string(), EPH_SOURCE_JPL);
  // Every line whose time reads is a line; "n.a." reads 0.
  ASSERT_EQ(list_.GetDatasetEphemeris().size(), 3u);
  EXPECT_EQ(list_.GetDatasetEphemeris()[1].ra, 0);
  EXPECT_EQ(list_.GetDatasetEphemeris()[2].time, kT0 + 112);
  const LINE_EPHEMERIS& line = list_.GetDatasetEphemeris()[0];
  EXPECT_EQ(line.time, kT0 + 30.5);
  // The reply gives RA and Dec to 1e-9 degrees, a few millionths of a pixel.
  EXPECT_NEAR(line.pixelX, 25, 1e-4);
  EXPECT_NEAR(line.pixelY, 15, 1e-4);
  EXPECT_EQ(line.azimuth, 120.5);
  EXPECT_EQ(line.elevation, 35.25);
  EXPECT_EQ(line.magVis, 18.3);
  EXPECT_EQ(line.r, 1.6023);
  EXPECT_EQ(line.delta, 0.7512);
  EXPECT_EQ(line.psAng, 71.25);
  EXPECT_EQ(line.psAMV, 250.5);
  EXPECT_EQ(line.phase, 21.75);
  EXPECT_EQ(line.pabLon, 152.5);
  EXPECT_EQ(line.pabLat, 1.25);
  EXPECT_EQ(line.motionRate, 2.875);
  EXPECT_EQ(line.motionPA, 97.5);
  EXPECT_EQ(list_.GetEphemerisColumnTitle(), "EPH_MAG");

  // A reply none of whose lines parses gives the notice.
  testsupport::WriteBinaryFile(dir_ / "empty.txt", "$$SOE\n 2024-MAR-05 06:07, , ,1,2\n$$EOE\n");
  list_.GenerateEphemeris((dir_ / "empty.txt").string(), EPH_SOURCE_JPL);
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "No ephemeris was generated.");
}

TEST(JplReplyDate, FixedColumnsHoldTheDate) {
  struct Case {
    const char* line;
    bool ok;
    double t;
  };
  const Case cases[] = {
      {" 2024-Mar-05 06:07:08.250, ...", true, kT0 + 0.25},
      {" 2024-Mar-05 06:07:08, ...", true, kT0},
      {" 2024-Mar-05 06:07:08.2x0", true, kT0},  // milliseconds only when all three are digits
      {" 2024-Mar-05 06:07:08.25", true, kT0},
      {" 2024-Mar-05 06:07:08,250", true, kT0},  // milliseconds only after a '.'
      // A minute-only time lends no digits of the next column to the seconds or milliseconds.
      {" 2024-Mar-05 06:07, ...", true, kT0 - 8},
      {" 2024-Mar-05 06:07, 2459740.500000000", true, kT0 - 8},
      {" 2024-Mar-05 06:07", true, kT0 - 8},
      {" 2024-MAR-05 06:07:08", false, 0},
      {" 1600-Jan-01 00:00:00", true, -11676096000.0},
      {" 3000-Jan-01 00:00:00", true, 32503680000.0},
      {" 1599-Mar-05 06:07:08", false, 0},
      {" 3001-Mar-05 06:07:08", false, 0},
      {" 2024-Mxr-05 06:07:08", false, 0},
      {" 2024-Mar-00 06:07:08", false, 0},
      {" 2024-Mar-32 06:07:08", false, 0},
      {"2024-Mar-05 06:07:08.250", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    double t = -1;
    EXPECT_EQ(ParseHorizonsLineTime(c.line, &t), c.ok) << c.line;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(t, c.t) << c.line;
    }
  }
}

TEST_F(ImageManagerEphemerisTest, DatasetEphemerisBesideATrackFileIsLoadedAndInterpolated) {
  AddEntries({-30, 570});  // mid-exposure 0 and 600 s after kT0
  std::vector<LINE_EPHEMERIS> saved(2);
  saved[0].time = kT0;
  saved[0].ra = 150;
  saved[0].pixelX = 10;
  saved[1].time = kT0 + 600;
  saved[1].ra = 150.1;
  saved[1].pixelX = 70;
  ASSERT_TRUE(WriteDatasetEphemeris(DatasetEphemerisPath(dir_.str()), saved, nullptr));
  EXPECT_FALSE(list_.LoadDatasetEphemeris((dir_ / "sub" / "run.trk").string())) << "no file in that folder";
  EXPECT_TRUE(list_.GetDatasetEphemeris().empty());
  ASSERT_TRUE(list_.LoadDatasetEphemeris((dir_ / "run.trk").string()));
  ASSERT_EQ(list_.GetDatasetEphemeris().size(), 2u);
  ASSERT_NE(EntryLine(1), nullptr);
  EXPECT_EQ(EntryLine(1)->pixelX, 70);
  LINE_EPHEMERIS out{};
  ASSERT_TRUE(list_.InterpolateEphemeris(kT0 - 3600, &out));
  EXPECT_EQ(out.pixelX, 10) << "before the first line: that line";
  // At 270 s: A is the line nearest 210 s (0 s), B the line nearest 330 s (600 s); w = 1 - 270 / 600.
  ASSERT_TRUE(list_.InterpolateEphemeris(kT0 + 270, &out));
  EXPECT_NEAR(out.pixelX, 10 * 0.55 + 70 * 0.45, 1e-9);
}

}  // namespace

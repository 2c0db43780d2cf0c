/*
 * Exercises the injection of artificial targets into images, from the settings file through the
 * motion rates to the drawn stamps and their removal. TestTarget draws a grid of stamps into the
 * pixels in place and fills one list of records per image; RemoveTestTargets needs that same list
 * to put the old pixels back. Stamp height scales with the noise of the surrounding sky, so tests
 * that look at drawn pixels need a sky with some spread. Such tests keep a copy or a formula of
 * the sky and compare against it afterwards.
 */
#include "tracking/test_target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "image/img_data.h"
#include "support/fits_bytes.h"
#include "support/scoped_app_data.h"
#include "support/test_target_motion.h"
#include "support/tracker_search_set.h"

namespace {

using testsupport::SearchSetOptions;
using testsupport::SearchTestSet;

// The callback from Fn holds a pointer to this object, so the object must outlive it and stay in
// place. Lines pile up over several calls, so a test that checks the exact messages needs a fresh
// object.
struct StatusLines {
  std::vector<std::string> lines;
  TargetStatusFn Fn() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
};

// An image object over a plane of its own, with a time and a plate-solution flag.
struct PlainImage {
  // The image works directly on this vector: tests read drawn targets back from it. It must
  // therefore not be resized after construction, nor the struct copied. Declared before the image,
  // it is also destroyed after it.
  std::vector<uint16_t> pixels;
  CImgData image;
  PlainImage(int w, int h, double time, uint16_t sky = 1000) : pixels(static_cast<size_t>(w) * h, sky) {
    image.SetSize(w, h);
    image.SetPixels(pixels.data());
    image.SetObsTime(time);
    image.SetWCSValid(true);
  }
};

TEST_TARGET_SETTINGS PixelMotion(int px, int py) { return testsupport::PixelMotionTargets(px, py); }

// Name T at the call: it sets how many bytes are written, in the machine's own byte order. The
// string must already reach offset + sizeof(T), as nothing here grows it.
template <class T>
void Put(std::string& bytes, size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

TEST(TestTargetSettingsTest, DefaultsAndFileMatchBytesWrittenByHand) {
  testsupport::ScopedAppData appData;
  TEST_TARGET_SETTINGS s;
  ResetTestTargetSettings(s);
  // A 4-byte header word, then a 136-byte record; offsets below are written as 4 plus the position
  // in the record. Bytes not set here stay zero, so the comparison also demands zeros for the
  // remaining fields and the gaps between them.
  std::string bytes(4 + 136, '\0');
  Put<uint32_t>(bytes, 0, 0x20000);
  Put<int32_t>(bytes, 4 + 16, 20);
  Put<int32_t>(bytes, 4 + 20, 20);
  Put<int32_t>(bytes, 4 + 24, 10);
  Put<int32_t>(bytes, 4 + 28, 10);
  Put<double>(bytes, 4 + 32, 3.0);
  Put<double>(bytes, 4 + 40, 3.0);
  Put<int32_t>(bytes, 4 + 48, 100);
  Put<int32_t>(bytes, 4 + 52, 100);
  Put<double>(bytes, 4 + 56, 0.5);
  Put<double>(bytes, 4 + 64, 220.0);
  ASSERT_TRUE(SaveTestTargetSettings(s));
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("test_target_conf.dat")), bytes);

  // These fields are zero by default, so a load that left the defaults in place would fail the
  // checks below.
  Put<double>(bytes, 4 + 0, -25.5);
  Put<int32_t>(bytes, 4 + 72, 1);
  bytes[4 + 76] = 1;
  bytes[4 + 77] = 1;
  testsupport::WriteBinaryFile(appData.File("test_target_conf.dat"), bytes);
  TEST_TARGET_SETTINGS read;
  ResetTestTargetSettings(read);
  ASSERT_TRUE(LoadTestTargetSettings(read));
  EXPECT_EQ(read.Pct_Offset_X, -25.5);
  EXPECT_EQ(read.Motion_Type, 1);
  EXPECT_EQ(read.Simulate_Streak, 1);
  EXPECT_EQ(read.Unit_Pixels_FWHM, 1);
  EXPECT_EQ(read.PA, 220.0);

  // The first file is cut from 140 to 100 bytes, the second has header 0x20001 instead of 0x20000.
  // Both still carry the -25.5 at the start of the record, so a load that copied fields before
  // rejecting the file would show in Pct_Offset_X. The explicit length 4 is needed because the
  // literal contains zero bytes.
  const std::string foreign[] = {bytes.substr(0, 100), std::string("\x01\x00\x02\x00", 4) + bytes.substr(4)};
  for (const std::string& file : foreign) {
    testsupport::WriteBinaryFile(appData.File("test_target_conf.dat"), file);
    TEST_TARGET_SETTINGS kept;
    ResetTestTargetSettings(kept);
    EXPECT_FALSE(LoadTestTargetSettings(kept));
    EXPECT_EQ(kept.Pct_Offset_X, 0.0);
    EXPECT_EQ(kept.Num_Tgts_X, 10);
  }
}

TEST(TestTargetSettingsTest, OptionsCarryTheSettingsFieldsAndClearTheOverride) {
  TEST_TARGET_SETTINGS s = PixelMotion(7, 8);
  TEST_TARGET_OPTIONS options;
  // Set beforehand, so that the zero below can only come from the conversion.
  options.Override_Output_Dir = 1;
  TestTargetOptionsFromSettings(s, options);
  EXPECT_EQ(options.Override_Output_Dir, 0);
  EXPECT_EQ(options.fields.Pixels_Y, 8);
  EXPECT_EQ(options.fields.Unit_Pixels_FWHM, 1);
}

TEST(TestTargetTest, RatesNeedTwoImagesAndAPlateSolution) {
  PlainImage first(64, 64, 1000), last(64, 64, 1600);
  double rx = 0, ry = 0;
  const struct {
    std::vector<CImgData*> images;
    bool wcs;
    const char* message;
  } failures[] = {
      {{}, true, "TestTarget: [failed] First image is NULL"},
      {{&first.image, nullptr}, true, "TestTarget: [failed] Last image is NULL"},
      {{&first.image, &last.image},
       false,
       "TestTarget: [failed] First image lacks WCS information; please plate solve it."},
  };
  // The flag is set anew for each case, because the images are shared between them. Each failure
  // must report exactly one line.
  for (const auto& f : failures) {
    first.image.SetWCSValid(f.wcs);
    StatusLines status;
    EXPECT_FALSE(GetTestTargetRates(f.images, PixelMotion(10, 10), &rx, &ry, status.Fn()));
    ASSERT_EQ(status.lines.size(), 1u);
    EXPECT_EQ(status.lines[0], f.message);
  }
  // The last failure case left the flag off.
  first.image.SetWCSValid(true);
  StatusLines status;
  ASSERT_TRUE(GetTestTargetRates({&first.image, &last.image}, PixelMotion(100, -50), &rx, &ry, status.Fn()));
  // Rates are seconds per pixel, not pixels per second: 600 s / 100 px = 6 and 600 s / -50 px =
  // -12. The sign gives the direction.
  EXPECT_DOUBLE_EQ(rx, 6.0);
  EXPECT_DOUBLE_EQ(ry, -12.0);
  ASSERT_TRUE(GetTestTargetRates({&first.image, &last.image}, PixelMotion(0, 0), &rx, &ry, status.Fn()));
  // No motion would mean a division by zero; 1e9 seconds per pixel stands for it instead.
  EXPECT_EQ(rx, 1e9);
  EXPECT_EQ(ry, 1e9);
}

TEST(TestTargetTest, AFailedRateLeavesThePixelsAlone) {
  PlainImage first(64, 64, 1000), last(64, 64, 1600);
  first.image.SetWCSValid(false);
  const std::vector<uint16_t> before = first.pixels;
  // Three entries for two images, so that the rebuilt list can be told from the one passed in.
  TEST_TARGET_LIST list(3);
  StatusLines status;
  TARGET_SKY_OPTIONS sky;
  EXPECT_FALSE(TestTarget({&first.image, &last.image}, &list, PixelMotion(10, 10), sky, status.Fn()));
  EXPECT_EQ(first.pixels, before);
  ASSERT_EQ(list.size(), 2u);  // rebuilt: one empty entry per image
  EXPECT_TRUE(list[0].empty());
}

// Speed and position angle through the plate solution: north up, east left, 1.5"/px. Moving 1.5"
// per minute due east is one pixel a minute towards -x; due north, towards +y.
TEST(TestTargetTest, SpeedAndPositionAngleGoThroughThePlateSolution) {
  SearchSetOptions options;
  options.width = options.height = 64;
  options.frames = 2;
  options.loadFrames = true;
  SearchTestSet set(options);
  TEST_TARGET_SETTINGS s;
  ResetTestTargetSettings(s);
  s.Speed = 1.5;
  double rx = 0, ry = 0;
  StatusLines status;
  s.PA = 90;
  ASSERT_TRUE(GetTestTargetRates(set.Images(), s, &rx, &ry, status.Fn()));
  // One pixel a minute is 60 seconds per pixel, negative because east is towards -x.
  EXPECT_NEAR(rx, -60.0, 1e-3);
  // A tiny leftover motion gives a huge time per pixel of either sign, hence the lower bound on
  // the absolute value rather than an exact 1e9.
  EXPECT_GT(std::fabs(ry), 1e6);  // no motion along y, up to rounding of the rotation
  s.PA = 0;
  ASSERT_TRUE(GetTestTargetRates(set.Images(), s, &rx, &ry, status.Fn()));
  EXPECT_NEAR(ry, 60.0, 1e-3);
  EXPECT_GT(std::fabs(rx), 1e6);
}

// The default grid on a 1000 x 1000 image: 10 x 10 targets 20 pixels apart from (410, 410).
TEST(TestTargetTest, DefaultGridStartsAt410AndSpans180Pixels) {
  PlainImage image(1000, 1000, 0);
  TEST_TARGET_LIST list;
  StatusLines status;
  TARGET_SKY_OPTIONS sky;
  ASSERT_TRUE(TestTarget({&image.image}, &list, PixelMotion(0, 0), sky, status.Fn()));
  ASSERT_EQ(list.size(), 1u);
  ASSERT_EQ(list[0].size(), 100u);
  // Records run row by row, with x changing fastest. The first column is at 500 - 9 x 20 / 2 =
  // 410, since ten targets have nine gaps.
  for (int j = 0; j < 10; ++j) {
    for (int c = 0; c < 10; ++c) {
      const TEST_TARGET_RECORD& r = list[0][static_cast<size_t>(j * 10 + c)];
      EXPECT_EQ(r.x, 410 + 20 * c);
      EXPECT_EQ(r.y, 410 + 20 * j);
    }
  }
  EXPECT_EQ(status.lines, (std::vector<std::string>{"TestTarget: Processing image... [1/1]", "TestTarget: Completed"}));
}

// A checkerboard sky of 1000 and 1020: ring mean 1010, deviation close to 10. The peak above the
// sky is 2s(2 SNR - 1), and at half the FWHM from the centre the profile is at half its peak.
TEST(TestTargetTest, StampPeakFollowsTheSkyNoiseAndItsWidthTheFwhm) {
  const int w = 64, h = 64;
  std::vector<uint16_t> sky(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) sky[static_cast<size_t>(y) * w + x] = (x + y) % 2 == 0 ? 1000 : 1020;
  }
  const TARGET_SKY_OPTIONS options;
  // Each call draws on a fresh copy of the sky, so stamps of different settings do not add up.
  const auto stamp = [&](double snr, double fwhm, TEST_TARGET_RECORD* record) {
    std::vector<uint16_t> pixels = sky;
    DrawTargetStamp(pixels.data(), pixels.data(), w, h, 32.3, 31.6, snr, fwhm, options, record);
    return pixels;
  };
  TEST_TARGET_RECORD record;
  const std::vector<uint16_t> snr3 = stamp(3, 4, &record);
  EXPECT_EQ(record.x, 32);  // trunc(32.3 + 0.5)
  EXPECT_EQ(record.y, 32);  // trunc(31.6 + 0.5)
  const auto at = [&](const std::vector<uint16_t>& p, int x, int y) { return p[static_cast<size_t>(y) * w + x]; };
  // With s = 10 and SNR 3 the height is 2 x 10 x 5 = 100. The pixels measured here have an even x
  // + y, so their sky is 1000 and not 1020.
  const double peak = at(snr3, 32, 32) - 1000.0;
  EXPECT_NEAR(peak, 100, 3);
  EXPECT_NEAR(at(snr3, 34, 32) - 1000.0, peak / 2, 1.0);  // 2 pixels = FWHM / 2
  EXPECT_NEAR(at(snr3, 32, 30) - 1000.0, peak / 2, 1.0);
  // The patch holds the pixels from before the drawing, with the target centre at [15][15].
  EXPECT_EQ(record.patch[15][15], 1000);
  EXPECT_EQ(record.patch[15][16], 1020);
  EXPECT_EQ(at(snr3, 32 + 16, 32), at(sky, 32 + 16, 32));  // outside the 31 x 31 stamp

  const std::vector<uint16_t> snr1 = stamp(1, 4, nullptr);
  // SNR 1 gives 2 x 10 x 1 = 20, a fifth of the height at SNR 3.
  EXPECT_NEAR(at(snr1, 32, 32) - 1000.0, peak / 5, 1.0);

  // No amplitude (SNR 0.5 or below) or no width: nothing changes, but the record still holds
  // the centre and the pixels for removal.
  for (const auto& [snr, fwhm] : {std::pair{0.5, 4.0}, std::pair{0.0, 4.0}, std::pair{3.0, 0.0}}) {
    TEST_TARGET_RECORD r;
    EXPECT_EQ(stamp(snr, fwhm, &r), sky) << snr << " " << fwhm;
    EXPECT_EQ(r.x, 32);
    // The patch corner lies 15 pixels from the centre on both axes: 32 - 15 = 17.
    EXPECT_EQ(r.patch[0][0], at(sky, 17, 17));
  }
}

// Zero pixels in the sky ring (a dead column) inflate the noise unless the sky-background
// settings leave zeros out.
TEST(TestTargetTest, TheSkyRingFollowsTheSkyBackgroundSettings) {
  const int w = 64, h = 64;
  std::vector<uint16_t> sky(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // Column 42 is 10 pixels right of the target centre, far enough out to fall in the ring.
    for (int x = 0; x < w; ++x) sky[static_cast<size_t>(y) * w + x] = x == 42 ? 0 : ((x + y) % 2 == 0 ? 1000 : 1020);
  }
  SETTINGS_SKY_BKGND settings;
  InitSkyBkgndSettings(&settings);
  settings.bQuads = 0;
  const auto peak = [&](const TARGET_SKY_OPTIONS& options) {
    std::vector<uint16_t> pixels = sky;
    DrawTargetStamp(pixels.data(), pixels.data(), w, h, 32, 32, 3, 4, options, nullptr);
    return pixels[32 * w + 32] - 1000.0;
  };
  // The initial settings leave the zeros out, so the height is the same 100 as without a dead
  // column.
  EXPECT_NEAR(peak(TargetSkyOptionsFrom(settings)), 100, 3);
  // With both switches off the zeros count. At SNR 3 the height is ten times the deviation, so a
  // height above 300 means a deviation above 30 instead of 10.
  settings.bExclude = 0;
  settings.bOutlier = 0;
  EXPECT_GT(peak(TargetSkyOptionsFrom(settings)), 300);
}

SearchSetOptions SmallSet(int frames, double spacing) {
  SearchSetOptions options;
  options.width = options.height = 128;
  options.frames = frames;
  options.spacing = spacing;
  options.stars = 8;
  options.loadFrames = true;
  return options;
}

// Copies the pixels, so a snapshot stays unchanged when targets are later drawn into the same set.
std::vector<std::vector<uint16_t>> Planes(const SearchTestSet& set) {
  std::vector<std::vector<uint16_t>> planes;
  for (CImgData* image : set.Images()) {
    const size_t size = static_cast<size_t>(image->GetWidth()) * image->GetHeight();
    planes.emplace_back(image->GetPixels(), image->GetPixels() + size);
  }
  return planes;
}

TEST(TestTargetTest, InjectRemoveInjectLeavesNoTraceOfTheFirstInjection) {
  TARGET_SKY_OPTIONS sky;
  TEST_TARGET_SETTINGS first = PixelMotion(30, -12);
  first.Num_Tgts_X = first.Num_Tgts_Y = 3;
  // Stamps are 31 pixels wide, so at 34 pixels apart neighbours in one image do not overlap.
  first.Spacing_X = first.Spacing_Y = 34;
  first.Target_SNR = 5;
  TEST_TARGET_SETTINGS second = first;
  second.Pct_Offset_X = 20;
  second.Pct_Offset_Y = -15;

  SearchTestSet set(SmallSet(4, 60));
  const auto original = Planes(set);
  TEST_TARGET_LIST list;
  StatusLines status;
  ASSERT_TRUE(TestTarget(set.Images(), &list, first, sky, status.Fn()));
  // Without this check the test of the removal would also pass if nothing had been drawn.
  ASSERT_NE(Planes(set), original);
  RemoveTestTargets(set.Images(), &list);
  EXPECT_EQ(Planes(set), original);
  ASSERT_TRUE(TestTarget(set.Images(), &list, second, sky, status.Fn()));

  // Relies on equal options giving equal pixels. Any remnant of the first injection would show
  // directly or change the noise, and so the height, of the second. A null list is accepted when
  // no removal is wanted.
  SearchTestSet fresh(SmallSet(4, 60));
  ASSERT_TRUE(TestTarget(fresh.Images(), nullptr, second, sky, status.Fn()));
  EXPECT_EQ(Planes(set), Planes(fresh));
}

TEST(TestTargetTest, RemovalRestoresOverlappingStamps) {
  TARGET_SKY_OPTIONS sky;
  TEST_TARGET_SETTINGS s = PixelMotion(0, 0);
  s.Num_Tgts_X = 4;
  s.Num_Tgts_Y = 2;
  // At 6 pixels apart the stamps cover each other. A patch recorded after a neighbour was drawn
  // contains part of that neighbour, so putting patches back in drawing order would leave traces.
  s.Spacing_X = s.Spacing_Y = 6;
  SearchTestSet set(SmallSet(2, 60));
  const auto original = Planes(set);
  TEST_TARGET_LIST list;
  StatusLines status;
  ASSERT_TRUE(TestTarget(set.Images(), &list, s, sky, status.Fn()));
  RemoveTestTargets(set.Images(), &list);
  EXPECT_EQ(Planes(set), original);
}

// Two frames 75 s apart with 30 s exposures; 26 pixels of motion make a 10.4-pixel streak (ten
// stamps, the last 9 pixels on) and 1 pixel a 0.4-pixel one (one stamp). The first frame is
// 37.5 s before the middle, so its target sits 13 pixels (resp. 0.5) left of the grid point 64.
TEST(TestTargetTest, StreaksAreOneStampPerPixelOfLength) {
  const struct {
    int pixelsX;
    int lastStampX;
  } cases[] = {{26, 64 - 13 + 9}, {1, 64}};
  // In the first case the stamps run from 64 - 13 = 51 to 51 + 9 = 60. In the second the single
  // stamp is at 63.5, which trunc(x + 0.5) takes to 64.
  for (const auto& c : cases) {
    SearchTestSet set(SmallSet(2, 75));
    TEST_TARGET_SETTINGS s = PixelMotion(c.pixelsX, 0);
    s.Num_Tgts_X = s.Num_Tgts_Y = 1;
    s.Simulate_Streak = 1;
    TEST_TARGET_LIST list;
    StatusLines status;
    ASSERT_TRUE(TestTarget(set.Images(), &list, s, TARGET_SKY_OPTIONS{}, status.Fn()));
    EXPECT_EQ(list[0][0].x, c.lastStampX) << c.pixelsX;
    EXPECT_EQ(list[0][0].y, 64);
  }
}

// Pct_Offset_X = 100 centres the grid on the right edge: only the parts inside are drawn.
TEST(TestTargetTest, TargetsBeyondTheEdgeAreClipped) {
  PlainImage image(200, 100, 0);
  // Alternating columns give the ring a deviation near 10; on a flat sky the stamps would have no
  // height.
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint16_t>(1000 + 20 * (i % 2));
  TEST_TARGET_SETTINGS s = PixelMotion(0, 0);
  s.Pct_Offset_X = 100;
  s.Num_Tgts_Y = 1;
  TEST_TARGET_LIST list;
  StatusLines status;
  ASSERT_TRUE(TestTarget({&image.image}, &list, s, TARGET_SKY_OPTIONS{}, status.Fn()));
  // The ten columns run from 200 - 90 = 110 to 290 in steps of 20, so entry 9 is the last one.
  EXPECT_EQ(list[0][9].x, 200 + 90);  // recorded even though wholly outside
  EXPECT_GT(image.pixels[50 * 200 + 190], 1080);  // the fifth column, at x = 190
  RemoveTestTargets({&image.image}, &list);
  // The whole plane is compared, since a patch put back without clipping at the right edge would
  // spill into the start of the next row.
  for (size_t i = 0; i < image.pixels.size(); ++i) ASSERT_EQ(image.pixels[i], 1000 + 20 * (i % 2)) << i;
}

}  // namespace

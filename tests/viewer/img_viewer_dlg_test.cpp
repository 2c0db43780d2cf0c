// The viewer's logic: orientation and coordinate conversions, navigation, the shown pixels and
// their levels, the read-out and the ephemeris answer.
#include "viewer/img_viewer_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numbers>
#include <random>

#include "core/little_endian.h"
#include "core/message_codes.h"
#include "core/sexagesimal.h"
#include "support/fits_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"
#include "support/recording_message_box.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer_fixture.h"

namespace {

using viewertest::ViewerTest;

// A fixed seed gives the same pixels on each run, so the tolerances of the level checks can be
// tight. The cast to 16 bits would wrap a negative sample, so the mean has to lie many sigmas
// above zero, as 1000 with sigma 10 and 2000 with sigma 3 do.
std::vector<uint16_t> Noise(int width, int height, double mean, double sigma, uint32_t seed) {
  std::mt19937 rng(seed);
  std::normal_distribution<double> gauss(mean, sigma);
  std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
  for (auto& p : pixels) p = static_cast<uint16_t>(std::lround(gauss(rng)));
  return pixels;
}

// Value-initialising the struct leaves its remaining members at zero, so a test depends only on
// the five settings it passes. The angle is in degrees, while GetOrientation answers in radians.
SETTINGS_TRANSFORM_DISPLAY Transform(bool flipH, bool flipV, bool rotate, int mode, double angle) {
  SETTINGS_TRANSFORM_DISPLAY t{};
  t.flipHorizontal = flipH;
  t.flipVertical = flipV;
  t.rotate = rotate;
  t.rotationMode = mode;
  t.customAngle = angle;
  return t;
}

// Converts each point to the display and back for all 16 pairings of four flip states and four
// rotations. The points include a fractional one and one outside the image, because the
// conversions must stay exact inverses there too and must neither round nor clamp.
TEST_F(ViewerTest, ConversionsRoundTripForEveryFlipAndRotation) {
  CImgData& image = AddImage(200, 100, std::vector<uint16_t>(200 * 100, 0));
  // The north-up row of the table needs this solution: without one GetOrientation reports no
  // rotation, and the check against r.on would fail.
  AttachWcs(image, 37, 100, 50);
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  struct Rotation {
    bool on;
    int mode;
    double angle;
  } rotations[] = {{false, 0, 0}, {true, kRotateCustom, 30}, {true, kRotateCustom, 355}, {true, kRotateNorthUp, 0}};
  const double points[][2] = {{0, 0}, {123.25, 45.5}, {199, 99}, {-20, 130}};
  for (int flips = 0; flips < 4; ++flips) {
    for (const Rotation& r : rotations) {
      // The two low bits of the counter pick the flips: 1 is horizontal only, 2 is vertical only
      // and 3 is both.
      dlg.SetDisplayTransform(Transform(flips & 1, flips & 2, r.on, r.mode, r.angle));
      EXPECT_EQ(dlg.GetOrientation().rotate, r.on);
      for (const auto& p : points) {
        // The conversions overwrite their arguments, so each pass works on copies and the table
        // stays intact for the comparison.
        double x = p[0], y = p[1];
        dlg.ImageToDisplay(x, y);
        dlg.DisplayToImage(x, y);
        EXPECT_NEAR(x, p[0], 1e-9) << flips << " " << r.mode << " " << r.angle;
        EXPECT_NEAR(y, p[1], 1e-9) << flips << " " << r.mode << " " << r.angle;
      }
    }
  }
}

// Pins the direction and order of the steps, which a round trip alone cannot show. Rotation turns
// about (100, 50): at 90 degrees the offset (50, -30) becomes (30, 50), giving (130, 100). In the
// last case the rotation comes first and yields (50, 80), then the flips give 199 - 50 = 149 and
// 99 - 80 = 19. Flipping first would give (151, 21).
TEST_F(ViewerTest, DisplayPointsOfKnownTransforms) {
  AddImage(200, 100, std::vector<uint16_t>(200 * 100, 0));
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  struct Case {
    SETTINGS_TRANSFORM_DISPLAY t;
    double x, y;  // display point of image point (150, 20)
  } cases[] = {
      {Transform(false, false, false, 0, 0), 150, 20},
      {Transform(true, false, false, 0, 0), 49, 20},  // pixel k shows at 199 - k, as drawn
      {Transform(false, true, false, 0, 0), 150, 79},  // and row k at 99 - k
      {Transform(false, false, true, kRotateCustom, 90), 130, 100},
      {Transform(true, true, true, kRotateCustom, 180), 149, 19},
  };
  for (const Case& c : cases) {
    dlg.SetDisplayTransform(c.t);
    double x = 150, y = 20;
    dlg.ImageToDisplay(x, y);
    EXPECT_NEAR(x, c.x, 1e-9);
    EXPECT_NEAR(y, c.y, 1e-9);
  }
  dlg.SetDisplayTransform(Transform(true, true, false, 0, 0));
  int ix = 0, iy = 0;
  // The whole-pixel conversion has to land on the last valid column and row. A flip computed as
  // width - x would give 200 and 100, both outside the image.
  dlg.DisplayToPixel(0, 0, &ix, &iy);
  EXPECT_EQ(ix, 199);
  EXPECT_EQ(iy, 99);
}

TEST_F(ViewerTest, NorthUpNeedsAPlateSolution) {
  CImgData& image = AddImage(200, 100, std::vector<uint16_t>(200 * 100, 0));
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  // The custom angle of 45 is passed on purpose: north-up mode must not fall back to it when there
  // is no solution, so the angle below is exactly 0 and the point does not move.
  dlg.SetDisplayTransform(Transform(false, false, true, kRotateNorthUp, 45));
  VIEW_ORIENTATION o = dlg.GetOrientation();
  EXPECT_FALSE(o.rotate);
  EXPECT_EQ(o.angle, 0);
  double x = 150, y = 20;
  dlg.ImageToDisplay(x, y);
  EXPECT_EQ(x, 150);
  EXPECT_EQ(y, 20);
  // A solution turned by 37 degrees is turned back: image north ends up pointing up.
  AttachWcs(image, 37, 100, 50);
  // The transform is not set again after the solution is attached, so the orientation has to
  // follow the image's current solution and not the state at the time of the setting.
  o = dlg.GetOrientation();
  EXPECT_TRUE(o.rotate);
  // A mirrored solution turns the other way, hence the two signs. A rotation of 37 degrees, for
  // example, needs 143 degrees when ordinary and -143 when mirrored.
  const double north = image.IsMirrored() ? image.GetRotation() - 180 : 180 - image.GetRotation();
  EXPECT_NEAR(o.angle, north * std::numbers::pi / 180, 1e-12);
}

// Init puts the centre at half the width and height. The test then pushes the centre outwards from
// the lower left corner, first without rotation, where it must stay, and then with it, where each
// arrow moves it one pixel out.
TEST_F(ViewerTest, ArrowsClampOnlyWithoutRotation) {
  AddImage(200, 100, std::vector<uint16_t>(200 * 100, 0));
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  int x = 0, y = 0;
  dlg.GetCenter(&x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  dlg.SetCenter(0, 99);
  dlg.OnArrowLeft();
  dlg.OnArrowDown();
  dlg.GetCenter(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 99);
  // Even a small angle lifts the limit. The centre still stands at (0, 99), so one step left and
  // one down give (-1, 100).
  dlg.SetDisplayTransform(Transform(false, false, true, kRotateCustom, 10));
  dlg.OnArrowLeft();
  dlg.OnArrowDown();
  dlg.GetCenter(&x, &y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 100);
}

// The mean has to come from the pixels being shown, but sigma stays that of the single frame. The
// stack is made with sigma 3, so a level computed from the stack itself would miss the expected 10
// by far more than the tolerance of 1.5.
TEST_F(ViewerTest, StackLevelsKeepTheSingleFrameSigma) {
  AddImage(200, 100, Noise(200, 100, 1000, 10, 1));
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  double mean = 0, sigma = 0;
  bool plain = false;
  // The second argument reports whether the result is the plain frame. It is true here and must
  // turn false once a stack is shown.
  ASSERT_NE(dlg.GetDisplayedPixels(false, &plain), nullptr);
  EXPECT_TRUE(plain);
  dlg.GetDisplayLevels(&mean, &sigma);
  EXPECT_NEAR(mean, 1000, 2);
  EXPECT_NEAR(sigma, 10, 1.5);

  const std::vector<uint16_t> stack = Noise(200, 100, 2000, 3, 2);
  dlg.SetZeroMotionStack(stack.data());
  dlg.SetStackLayer(kStackZeroMotion);
  // Storing a stack and choosing its layer do not display it by themselves; this switch does, and
  // the levels read afterwards belong to the stack.
  dlg.SetShowStack(true);
  const uint16_t* shown = dlg.GetDisplayedPixels(false, &plain);
  EXPECT_EQ(shown, dlg.GetStackBuffer(kStackZeroMotion));
  EXPECT_FALSE(plain);
  dlg.GetDisplayLevels(&mean, &sigma);
  EXPECT_NEAR(mean, 2000, 1);
  EXPECT_NEAR(sigma, 10, 1.5);
}

TEST_F(ViewerTest, ShownPixelsFallBackWhenNothingIsAttached) {
  CImgData& frame = AddImage(20, 10, std::vector<uint16_t>(200, 7));
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  // The switch is on but no outside image has been attached, so the frame has to be returned and
  // not a null pointer.
  dlg.SetUseExternalImage(true);
  bool plain = true;
  EXPECT_EQ(dlg.GetDisplayedPixels(false, &plain), frame.GetPixels());
  // Stacks shown but not made: the frame, not counted as the plain frame.
  dlg.SetUseExternalImage(false);
  dlg.SetShowStack(true);
  EXPECT_EQ(dlg.GetDisplayedPixels(false, &plain), frame.GetPixels());
  EXPECT_FALSE(plain);
  std::vector<uint16_t> outside(200, 9);
  // The struct carries a bare pointer to the pixels, so both it and the vector must live as long
  // as the dialog may show them.
  VIEWER_EXTERNAL_IMAGE external{outside.data()};
  dlg.SetExternalImage(&external);
  dlg.SetUseExternalImage(true);
  // The stack switch is still on at this point: an attached outside image takes precedence over
  // it.
  EXPECT_EQ(dlg.GetDisplayedPixels(false), outside.data());
  // No image at the start index: nothing.
  dlg.SetFrameIndexes(3, 3);
  // The outside image is still attached and in use, yet the answer is null. Only index 0 exists,
  // and a missing start frame outranks the other sources.
  EXPECT_EQ(dlg.GetDisplayedPixels(false), nullptr);
}

TEST_F(ViewerTest, PixelReadoutWithAndWithoutPlateSolution) {
  std::vector<uint16_t> pixels(200 * 100, 0);
  // Pixels are stored row by row, so (100, 50) is at 50 * 200 + 100. That is where the view centre
  // lies after Init, and the second value marks the end of the same row for the flipped case.
  pixels[50 * 200 + 100] = 1234;
  pixels[50 * 200 + 199] = 4321;
  CImgData& image = AddImage(200, 100, pixels);
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  EXPECT_EQ(dlg.FormatPixelReadout(), "Pixel=(100, 50)\r\nRA=[ no wcs ]\r\nDE=[ no wcs ]\r\nADU=[1234]\r\n");
  dlg.SetDisplayTransform(Transform(true, false, false, 0, 0));
  dlg.SetCenter(0, 50);
  // The centre is a display position while the read-out names the image pixel: with the horizontal
  // flip, display column 0 is image column 199.
  EXPECT_EQ(dlg.FormatPixelReadout(), "Pixel=(199, 50)\r\nRA=[ no wcs ]\r\nDE=[ no wcs ]\r\nADU=[4321]\r\n");
  dlg.SetCenter(-5, 50);  // outside the image
  // Column 204 comes from 199 + 5 and is reported as it is, but its value must read 0. Used
  // unchecked, the index 50 * 200 + 204 would fall inside the buffer and give pixel (4, 51) of the
  // next row.
  EXPECT_EQ(dlg.FormatPixelReadout(), "Pixel=(204, 50)\r\nRA=[ no wcs ]\r\nDE=[ no wcs ]\r\nADU=[0]\r\n");
  // Reference pixel 101, 51 in the solution's own count is pixel (100, 50) of the image.
  AttachWcs(image, 0, 101, 51);
  dlg.SetDisplayTransform(Transform(false, false, false, 0, 0));
  dlg.SetCenter(100, 50);
  // Right ascension is written in hours, so 12 30 00 is 187.5 degrees. The space before it takes
  // the place the sign has in the declination.
  EXPECT_EQ(dlg.FormatPixelReadout(), "Pixel=(100, 50)\r\nRA= 12 30 00.00\r\nDE=+30 00 00.0\r\nADU=[1234]\r\n");
}

// The read-out of the sample's first frame at pixel (352, 384) is astropy's sky position of that
// pixel (FITS pixel 353, 385), and the same as a measured position at the pixel's centre.
TEST_F(ViewerTest, PixelReadoutIsAstropysPositionOfThePointedPixel) {
  const std::filesystem::path frame =
      std::filesystem::path(testsupport::TestsDir()).parent_path() / "samples" / "demofield" / "frame000.fit";
  // Only the solution is read from the sample file. The pixels are a flat 100, which makes the
  // value in the final text known in advance.
  CImgData& image = AddImage(512, 512, std::vector<uint16_t>(512 * 512, 100));
  ASSERT_TRUE(image.LoadWCSFromFile(frame.string()));
  image.SetWCSValid(true);
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  dlg.SetCenter(352, 384);
  // FITS counts pixels from 1, so image pixel (352, 384) is passed to the script as 353 and 385.
  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "astrometry" / "wcs_reference.py", {"forward", frame.string(), "353", "385"});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const nlohmann::json sky = nlohmann::json::parse(r.out);
  double ra = 0, dec = 0;
  ASSERT_TRUE(dlg.GetCenterRADec(&ra, &dec));
  EXPECT_NEAR(ra, sky[0][0].get<double>(), 1e-9);
  EXPECT_NEAR(dec, sky[0][1].get<double>(), 1e-9);
  double measuredRa = 0, measuredDec = 0;
  // Measured positions put the centre of pixel k at k + 0.5. The results are compared for exact
  // equality, so the read-out and the measurement must not differ even by rounding.
  ASSERT_TRUE(image.PixelCentreToSky(352.5, 384.5, &measuredRa, &measuredDec));
  EXPECT_EQ(measuredRa, ra);
  EXPECT_EQ(measuredDec, dec);
  char raText[kRADecTextSize], decText[kRADecTextSize];
  // Astropy's numbers go through the same formatter as the viewer's, the first flag choosing right
  // ascension or declination. The text check then tests the position and layout and does not
  // repeat the formatting rules.
  FormatRADec(raText, true, false, false, false, sky[0][0].get<double>());
  FormatRADec(decText, false, false, false, false, sky[0][1].get<double>());
  EXPECT_EQ(dlg.FormatPixelReadout(),
            std::string("Pixel=(352, 384)\r\nRA= ") + raText + "\r\nDE=" + decText + "\r\nADU=[100]\r\n");
}

// The star is a 3 x 3 block with its peak of 5000 at (60, 40) on a background of 100. The start
// (58, 42) is two pixels off on both axes, so the snap has to move the centre and also hand the
// new position back.
TEST_F(ViewerTest, CenterOnSnapsToTheStarAndIgnoresTheImageBounds) {
  std::vector<uint16_t> pixels(200 * 100, 100);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) pixels[(40 + dy) * 200 + 60 + dx] = (dx == 0 && dy == 0) ? 5000 : 2000;
  }
  AddImage(200, 100, pixels);
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  int x = -1, y = -1;
  dlg.CenterOn(true, &x, &y, 58, 42);
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 40);
  int cx = 0, cy = 0;
  dlg.GetCenter(&cx, &cy);
  EXPECT_EQ(cx, 60);
  EXPECT_EQ(cy, 40);
  // Unlike the arrows without rotation, a direct move is not limited to the image: column 500 of a
  // 200-pixel row is kept.
  dlg.CenterOnXY(500, -30);
  dlg.GetCenter(&cx, &cy);
  EXPECT_EQ(cx, 500);
  EXPECT_EQ(cy, -30);
}

// Mode 100 is the plain picture, 101 the star mask and 102 false colour. Switching one of the two
// on clears the other's setting, so both can never be on together here.
TEST_F(ViewerTest, SwitchesAreSavedAndFalseColourExcludesStarMask) {
  AddImage(20, 10, std::vector<uint16_t>(200, 0));
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  EXPECT_EQ(dlg.GetPixelMode(), 100);
  dlg.ToggleFalseColor();
  EXPECT_EQ(dlg.GetPixelMode(), 102);
  dlg.ToggleStarMask();
  EXPECT_EQ(dlg.GetPixelMode(), 101);
  EXPECT_EQ(dlg.GetSettings().falseColor, 0);
  dlg.ToggleFalseColor();
  EXPECT_EQ(dlg.GetSettings().starMask, 0);
  dlg.SetContrast(5000);
  // Contrast is cut at 1000. The slider below has its zero at the low end, so position 0 means an
  // intensity of -1000.
  EXPECT_EQ(dlg.GetContrast(), 1000);
  dlg.SetIntensitySlider(0);
  EXPECT_EQ(dlg.GetIntensity(), -1000);
  dlg.ToggleInverted();  // saves
  CImgViewerDlg again(&host_);
  // A second dialog on the same host can know these values only from what the first one saved,
  // which proves that they survive the dialog.
  again.Init();
  EXPECT_EQ(again.GetPixelMode(), 102);
  EXPECT_TRUE(again.IsInverted());
}

// The orbit service's answer: header, then one block of one 376-byte record.
std::string EphemerisFile(uint32_t kind, uint32_t count, double ra, double dec) {
  // Zeros fill the fields the test does not set. Position and speed sit at fixed byte offsets, so
  // moving one here without the reader would make the good answer fail.
  std::string record(376, '\0');
  std::memcpy(&record[168], &ra, 8);
  std::memcpy(&record[176], &dec, 8);
  const double speed = 12.5;
  std::memcpy(&record[192], &speed, 8);
  std::string block(8, '\0');
  WriteLE<uint32_t>(reinterpret_cast<uint8_t*>(&block[0]), 0x1FFFF);
  WriteLE<uint32_t>(reinterpret_cast<uint8_t*>(&block[4]), 1);
  block += record;
  std::string file(20, '\0');
  // The block is 8 + 376 = 384 bytes and its size is written twice. With the 20-byte header a
  // complete file has 404 bytes.
  const uint32_t words[5] = {0x1FFFF, kind, count, static_cast<uint32_t>(block.size()),
                             static_cast<uint32_t>(block.size())};
  for (int i = 0; i < 5; ++i) WriteLE<uint32_t>(reinterpret_cast<uint8_t*>(&file[4 * i]), words[i]);
  return file + block;
}

// The overlay's blink position is the host's blink list's, and only while an outside image is shown.
TEST_F(ViewerTest, BlinkPositionComesFromTheHostWhileAnOutsideImageIsShown) {
  AddImage(16, 16, std::vector<uint16_t>(256, 100));
  CImgViewerDlg dlg(&host_);
  struct Case {
    bool outside;
    int hostCount, hostIndex;
    int count, index;
  } cases[] = {
      {false, 3, 2, -1, -1},  // the viewer shows its own frame
      {true, 3, 2, 3, 2},
      {true, -1, -1, -1, -1},  // no blink list open
  };
  for (const Case& c : cases) {
    // The host's values change after the dialog exists, so the dialog has to ask the host at each
    // call and must not keep an earlier answer.
    dlg.SetUseExternalImage(c.outside);
    host_.blinkCount = c.hostCount;
    host_.blinkIndex = c.hostIndex;
    // Starting from 0 shows that -1 is really written when there is no position to give.
    int count = 0, index = 0;
    dlg.GetBlinkFrameInfo(&count, &index);
    EXPECT_EQ(count, c.count) << c.outside << c.hostCount;
    EXPECT_EQ(index, c.index) << c.outside << c.hostCount;
  }
}

TEST_F(ViewerTest, EphemerisAnswerFillsTheObjectDataOrIsIgnored) {
  testsupport::RecordingMessageBox box;
  CImgViewerDlg dlg(&host_);
  // The message comes before the result file is written, so the failed open is the one case here
  // that alerts the user.
  dlg.HandleMessage(MSG_EPHEMERIS_READY, 0, 0);
  ASSERT_EQ(box.Count(), 1u);
  EXPECT_EQ(box.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(box.Alerts()[0].request.text, "Unable to open ephemeris file for reading");

  const std::string path = GetOnlineFindOrbResultPath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The three bad files have too large a count, another kind and a cut after 200 of 404 bytes.
  // They come before the good file because a valid flag already set would hide a wrongly accepted
  // one.
  for (const std::string& bad : {EphemerisFile(102, 10000, 1, 2), EphemerisFile(100, 1, 1, 2),
                                 EphemerisFile(102, 1, 1, 2).substr(0, 200)}) {
    testsupport::WriteBinaryFile(path, bad);
    dlg.ReadEphemerisResult();
    EXPECT_FALSE(dlg.GetObjectData().valid);
  }
  testsupport::WriteBinaryFile(path, EphemerisFile(102, 1, 201.25, -12.5));
  dlg.ReadEphemerisResult();
  EXPECT_TRUE(dlg.GetObjectData().valid);
  EXPECT_EQ(dlg.GetObjectData().ra, 201.25);
  EXPECT_EQ(dlg.GetObjectData().dec, -12.5);
  EXPECT_EQ(dlg.GetObjectData().speed, 12.5);
  // The count is still 1: bad answers are dropped without a message, and the good one gives none
  // either.
  EXPECT_EQ(box.Count(), 1u);
}

}  // namespace

// The viewer's exports: the whole-field PNG geometry and picture, the shown frame or stack as FITS
// (range metadata read back by astropy, fitsverify, the shown pixels) and the FITS sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "support/demofield_set.h"
#include "support/file_bytes.h"
#include "support/fits_unit_images.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "ui/image_surface.h"
#include "viewer/field_png_geometry.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/viewer_fixture.h"

namespace {

using viewertest::ViewerTest;

// astropy's reading of an exported file: the cards asked for, the shape and, with pixels, the
// largest difference from them.
nlohmann::json AstropyRead(const std::filesystem::path& fits, const std::vector<std::string>& keys,
                           const std::filesystem::path& raw = {}) {
  // The script takes its arguments by position, so a dash holds the place of the raw pixel file
  // when only cards are wanted.
  std::vector<std::string> args = {fits.string(), raw.empty() ? "-" : raw.string()};
  args.insert(args.end(), keys.begin(), keys.end());
  const platform::ChildResult r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "viewer" / "fits_export_reference.py", args);
  // ASSERT macros return void and cannot be used in a function with a result. A failed script is
  // therefore recorded here and the caller gets an empty object.
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  return r.Succeeded() ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

// Zoom 32 is one image pixel per output pixel, so the side is the longer axis times zoom / 32, cut
// at 12000. Margins follow the uncut scale: at zoom 128, (6000 - 4000) * 4 / 2 = 4000. Halving
// comes last, as 6001 by 4000 at zoom 64 shows: 2001 * 2 / 2 = 2001, where halving first would
// lose a pixel.
TEST(FieldPngGeometry, SquareWithMarginsOnTheShorterAxisAndACappedSide) {
  struct Case {
    int width, height, zoom;
    int side, marginX, marginY;
  } cases[] = {
      {6000, 4000, 64, 12000, 0, 2000},   // 2x: rows start 2000 down
      {6000, 4000, 128, 12000, 0, 4000},  // 4x would be 24000: capped
      {512, 256, 32, 512, 0, 128},
      {256, 512, 32, 512, 128, 0},
      {512, 512, 32, 512, 0, 0},
      {501, 250, 32, 501, 0, 125},        // integer half of 251
      {6001, 4000, 64, 12000, 0, 2001},   // 12002 wide: still 12000
  };
  for (const Case& c : cases) {
    const FIELD_PNG_GEOMETRY g = ComputeFieldPngGeometry(c.width, c.height, c.zoom);
    EXPECT_EQ(g.side, c.side) << c.width << "x" << c.height << " @" << c.zoom;
    EXPECT_EQ(g.marginX, c.marginX) << c.width << "x" << c.height << " @" << c.zoom;
    EXPECT_EQ(g.marginY, c.marginY) << c.width << "x" << c.height << " @" << c.zoom;
  }
}

// The time stamp of a frame may mark the start, middle or end of its exposure, which shifts the
// limits of the range. With middle stamps, 60 s of exposure reach 30 s before the first stamp and
// 30 s after the last. An unknown reference leaves begin and end at 0 and takes the midpoint of
// the two stamps.
TEST(RangeTimes, BeginEndAndMidFollowTheTimeReference) {
  const double t0 = 1.7e9, t1 = t0 + 600, e = 60;
  struct Case {
    int reference;
    double begin, end, mid;
  } cases[] = {
      {kRangeTimeStart, t0, t0 + 660, t0 + 330},
      {kRangeTimeMiddle, t0 - 30, t0 + 630, t0 + 300},
      {kRangeTimeEnd, t0 - 60, t0 + 600, t0 + 270},
      {7, 0, 0, t0 + 300},
  };
  for (const Case& c : cases) {
    const RANGE_TIMES r = ComputeRangeTimes(c.reference, t0, e, t1, e);
    EXPECT_DOUBLE_EQ(r.begin, c.begin) << c.reference;
    EXPECT_DOUBLE_EQ(r.end, c.end) << c.reference;
    EXPECT_DOUBLE_EQ(r.mid, c.mid) << c.reference;
  }
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ScaleAndRotationTest : public ViewerTest {};

// Builds a CD matrix from known scales and a known rotation and expects the same numbers back. The
// matrix alone is ambiguous: scales (-2, 2) at 170 degrees equal (2, -2) at -10. The cases fix the
// choice to a positive second scale, so that mirroring shows in the sign of the first.
TEST_F(ScaleAndRotationTest, OrdinaryAndMirroredSolutionsGiveOneRotation) {
  // CD built from CDELT and a rotation as FITS defines it (Calabretta & Greisen, PC form).
  struct Case {
    double cdelt1, cdelt2, rho;
  } cases[] = {{-1.0 / 3600, 1.0 / 3600, 10.82}, {1.0 / 3600, 1.0 / 3600, -35.0}, {-2.0 / 3600, 2.0 / 3600, 170.0}};
  for (const Case& c : cases) {
    CImgData image;
    // The table holds degrees, as the CROTA values do, while the trigonometric functions need
    // radians.
    const double r = c.rho * 3.14159265358979323846 / 180;
    WCS_SOLUTION w{};
    w.kind = WCS_KIND_LINEAR;
    w.CD1_1 = c.cdelt1 * std::cos(r);
    w.CD1_2 = -c.cdelt2 * std::sin(r);
    w.CD2_1 = c.cdelt1 * std::sin(r);
    w.CD2_2 = c.cdelt2 * std::cos(r);
    // The inverse is derived from the CD terms, so this call has to follow all four assignments.
    WcsInvertCD(&w);
    image.SetWCSValid(true);
    image.CopyWCS(w);
    FITS_SAVE_INFO info{};
    SetScaleAndRotation(image, &info);
    ASSERT_TRUE(info.cdelt1Present && info.cdelt2Present && info.crota1Present && info.crota2Present);
    EXPECT_NEAR(info.cdelt1, c.cdelt1, 1e-15) << c.rho;
    EXPECT_NEAR(info.cdelt2, c.cdelt2, 1e-15) << c.rho;
    EXPECT_NEAR(info.crota2, c.rho, 1e-9) << c.rho;
    EXPECT_NEAR(info.crota1, c.rho, 1e-9) << c.rho;
  }
  // An image without a solution must leave the scale and rotation marked as absent, so that zeros
  // are not taken for real values.
  CImgData unsolved;
  FITS_SAVE_INFO info{};
  SetScaleAndRotation(unsolved, &info);
  EXPECT_FALSE(info.cdelt1Present || info.crota1Present);
}

class FieldPngTest : public ViewerTest {};

TEST_F(FieldPngTest, AWideImageGetsRowMarginsAndTheViewIsRestored) {
  std::vector<uint16_t> pixels(512 * 256);
  // The pattern varies between 1000 and 3999. Real variation is needed for the picture to contain
  // pixels brighter than black, which the row checks look for.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(1000 + (i * 7919) % 3000);
  AddImage(512, 256, pixels);
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  // Zoom and centre mark are set to values the export does not use itself. The export runs at zoom
  // 32, so a view left unrestored would show up in the checks that follow.
  dlg.SetZoom(128);
  dlg.GetOverlaySettings().centreMark = 3;
  testsupport::TempDir dir;
  testsupport::RecordingMessageBox alerts;
  dlg.SaveFieldToPng((dir / "field.png").string(), 32, 0);
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Info");
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Write OK");
  EXPECT_EQ(dlg.GetZoom(), 128);
  EXPECT_EQ(dlg.GetOverlaySettings().centreMark, 3);

  const auto png = ImageSurface::LoadPng((dir / "field.png").string());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->Width(), 512);
  EXPECT_EQ(png->Height(), 512);
  // The margins stay black; the image fills rows 128 to 383.
  auto rowLit = [&](int y) {
    // One pixel with any colour makes a row lit, so a black margin has to be black over its whole
    // width.
    for (int x = 0; x < 512; ++x) {
      const SurfacePixel p = png->PixelAt(x, y);
      if (p.red + p.green + p.blue > 0) return true;
    }
    return false;
  };
  // The picture is 512 square and the image 256 high, so the margin is (512 - 256) / 2 = 128 rows.
  // The rows tested lie on both sides of each border and catch a shift by one.
  for (int y : {0, 127, 384, 511}) EXPECT_FALSE(rowLit(y)) << y;
  for (int y : {128, 256, 383}) EXPECT_TRUE(rowLit(y)) << y;

  // A file that cannot be written is told, and the view is restored all the same.
  dlg.SaveFieldToPng((dir / "missing" / "field.png").string(), 64, 0);
  // The folder does not exist, so writing fails. Zoom 64 differs from the view's 128, so the
  // restore is tested on the failure path as well.
  ASSERT_EQ(alerts.Count(), 2u);
  EXPECT_EQ(alerts.Alerts()[1].request.text, "Failed to write image.");
  EXPECT_EQ(alerts.Alerts()[1].request.style, MessageBoxStyle::kCritical);
  EXPECT_EQ(dlg.GetZoom(), 128);
}

class SampleExportTest : public ViewerTest {
 protected:
  // The host must be given the sample images before the dialog is created and initialised, since
  // the dialog takes its frames from the host.
  void SetUp() override {
    ViewerTest::SetUp();
    set_ = std::make_unique<testsupport::DemoFieldSet>();
    host_.images = set_->Images();
    dlg_ = std::make_unique<CImgViewerDlg>(&host_);
    dlg_->Init();
  }
  // Members are destroyed in reverse order, so the dialog declared below goes before the frames it
  // displays. Keep this order.
  std::unique_ptr<testsupport::DemoFieldSet> set_;
  std::unique_ptr<CImgViewerDlg> dlg_;
  testsupport::TempDir dir_;
  testsupport::RecordingMessageBox alerts_;
};

// Compares star positions and not pixel values, because the picture has been stretched for
// display. At zoom 32 one picture pixel is one frame pixel, so coordinates from both lists can be
// compared directly.
TEST_F(SampleExportTest, FieldAt1xHoldsTheSameStarsAsTheFrame) {
  // A contrast that keeps the stars' cores below white (the default clips them at 4 sigma).
  dlg_->SetContrast(-700);
  dlg_->SaveFieldToPng((dir_ / "field.png").string(), 32, 0);
  const auto png = ImageSurface::LoadPng((dir_ / "field.png").string());
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(png->Width(), 512);
  ASSERT_EQ(png->Height(), 512);
  // The green channel alone serves as brightness. It is widened to 16 bits so that both files have
  // the layout the star finder is told to read.
  std::vector<uint16_t> grey(512 * 512);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) grey[static_cast<size_t>(y) * 512 + x] = png->PixelAt(x, y).green;
  testsupport::WriteBinaryFile(dir_ / "grey.raw", testsupport::LittleEndian16(grey.data(), grey.size()));
  testsupport::WriteBinaryFile(dir_ / "frame.raw", testsupport::LittleEndian16(set_->Frame(0).GetPixels(), grey.size()));
  auto stars = [&](const char* raw) {
    const platform::ChildResult r = testsupport::RunPythonScript(
        testsupport::FixtureDir() / "astrometry" / "sep_reference.py", {(dir_ / raw).string(), "512", "512", "1.5"});
    EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
    return r.Succeeded() ? nlohmann::json::parse(r.out) : nlohmann::json::array();
  };
  const nlohmann::json onFrame = stars("frame.raw");
  const nlohmann::json onPicture = stars("grey.raw");
  // Without a minimum number of stars, a finder that returned nothing would let the comparison
  // pass with no pairs at all.
  ASSERT_GE(onFrame.size(), 10u);
  // Every star found on the frame away from the edges is found on the picture at the same place.
  int matched = 0, compared = 0;
  for (const auto& s : onFrame) {
    const double x = s[0].get<double>(), y = s[1].get<double>();
    // Stars within 8 pixels of the border are left out, and only the rest count towards the total
    // that has to match.
    if (x < 8 || y < 8 || x > 504 || y > 504) continue;
    ++compared;
    // Each frame star takes its nearest neighbour in the picture and counts as matched within 0.3
    // pixel, tight enough to reveal a shift of a single pixel.
    double best = 1e9;
    for (const auto& p : onPicture) best = std::min(best, std::hypot(p[0].get<double>() - x, p[1].get<double>() - y));
    if (best <= 0.3) ++matched;
  }
  EXPECT_GE(compared, 10);
  EXPECT_EQ(matched, compared);
}

TEST_F(SampleExportTest, AStackOfFiveSelectedFramesCarriesItsRangeAndTheShownPixels) {
  // Frames 3..7 start 600 s apart with 60-s exposures; the time stamps mark the exposure start.
  const double t0 = 1.7e9;
  // Subtracting 3 puts frame 3 exactly at t0, so the expected dates can be read off from the start
  // of the range.
  for (int k = 0; k < testsupport::DemoFieldSet::kFrames; ++k) set_->Frame(k).SetTimeStamp(t0 + 600 * (k - 3), 60);
  host_.timeReference = kRangeTimeStart;
  std::vector<uint16_t> shown(512 * 512);
  // The pattern runs through the whole 16-bit range. Values above 32767 matter because 16-bit FITS
  // integers are signed, and a wrong conversion would show in the largest difference.
  for (size_t i = 0; i < shown.size(); ++i) shown[i] = static_cast<uint16_t>((i * 31) % 65536);
  dlg_->SetZeroMotionStack(shown.data());
  dlg_->SetStackLayer(kStackZeroMotion);
  dlg_->SetShowStack(true);
  dlg_->SetFrameIndexes(3, 7);
  dlg_->SetCenter(100, 200);
  EXPECT_EQ(dlg_->CountRangeImages(), 5);

  SETTINGS_SAVE_FITS_OPTIONS options{};
  options.mode = kSaveFITSExposureSum;
  const std::filesystem::path file = dir_ / "stack.fit";
  // The layer, the stack switch, the frame range and the centre set above all feed this one call,
  // so they have to be in place before it.
  ASSERT_TRUE(dlg_->SaveShownAsFits(options, file.string(), false)) << set_->Frame(0).GetSaveError();
  testsupport::WriteBinaryFile(dir_ / "shown.raw", testsupport::LittleEndian16(shown.data(), shown.size()));
  const nlohmann::json read = AstropyRead(
      file, {"STACK", "SUBFRMS", "DATE-BEG", "DATE-END", "DATE-OBS", "EXPTIME", "OBJPOSX", "OBJPOSY"}, dir_ / "shown.raw");
  const nlohmann::json& cards = read["cards"];
  EXPECT_EQ(cards["STACK"], "T");
  EXPECT_EQ(cards["SUBFRMS"], 5);
  // From frame 3 at t0 to frame 7 at t0 + 2400: begin t0, end t0 + 2460, middle t0 + 1230.
  EXPECT_NEAR(cards["DATE-BEG"].get<double>(), t0, 1e-3);
  EXPECT_NEAR(cards["DATE-END"].get<double>(), t0 + 2460, 1e-3);
  // DATE-OBS holds the middle of the range even though the stamps mark exposure starts: (0 + 2460)
  // / 2 = 1230.
  EXPECT_NEAR(cards["DATE-OBS"].get<double>(), t0 + 1230, 1e-3);
  // The sum mode adds the exposures and not the elapsed time: five frames of 60 s give 300,
  // although the range spans 2460 s.
  EXPECT_EQ(cards["EXPTIME"], 300.0);
  EXPECT_EQ(cards["OBJPOSX"], 100);
  EXPECT_EQ(cards["OBJPOSY"], 200);
  EXPECT_EQ(read["maxdiff"], 0.0);
  EXPECT_EQ(testsupport::FitsverifyErrorCount(file.string()), std::optional<int>(0));

  // Two of the five unselected in the image manager: four selected rows leave SUBFRMS 3.
  host_.selected = {3, 5, 7, 9};
  // Selection and range are intersected: 3, 5 and 7 lie within 3 to 7, and row 9 does not count.
  EXPECT_EQ(dlg_->CountRangeImages(), 3);
  double exposure = 0, mid = 0, begin = 0, end = 0;
  ASSERT_TRUE(dlg_->GetRangeTimes(&exposure, &mid, &begin, &end));
  // The exposure sum follows the same intersection, 3 * 60 = 180.
  EXPECT_DOUBLE_EQ(exposure, 180);
  dlg_->SetFrameIndexes(7, 3);
  // A range whose start lies after its end is empty; the indexes are not swapped.
  EXPECT_EQ(dlg_->CountRangeImages(), 0);
}

// The mode decides the exposure only for a range: two frames of 60 s sum to 120, and the custom
// value is written as given. The same mode keeps the 30 s of the source header, not the 60 s of
// the time stamps. A single frame keeps its header value whatever the mode.
TEST_F(SampleExportTest, ExposureModesOfARangeAndASingleFrame) {
  for (int k = 0; k < testsupport::DemoFieldSet::kFrames; ++k) set_->Frame(k).SetTimeStamp(1.7e9 + 600 * k, 60);
  struct Case {
    int start, end, mode;
    double custom;
    double exptime;  // -1: the source header's value
  } cases[] = {{0, 1, kSaveFITSExposureSum, 0, 120},
               {0, 1, kSaveFITSExposureCustom, 45.5, 45.5},
               {0, 1, kSaveFITSExposureSame, 0, 30},
               {2, 2, kSaveFITSExposureCustom, 45.5, 30},
               {2, 2, kSaveFITSExposureSum, 0, 30}};
  for (const Case& c : cases) {
    dlg_->SetFrameIndexes(c.start, c.end);
    SETTINGS_SAVE_FITS_OPTIONS options{};
    options.mode = c.mode;
    options.customExposure = c.custom;
    const std::filesystem::path file = dir_ / "exposure.fit";
    // Each case writes to the same path, so the export also has to replace an existing file.
    ASSERT_TRUE(dlg_->SaveShownAsFits(options, file.string(), false));
    const nlohmann::json read = AstropyRead(file, {"EXPTIME", "STACK", "DATE-OBS"});
    EXPECT_DOUBLE_EQ(read["cards"]["EXPTIME"].get<double>(), c.exptime) << c.start << "-" << c.end << " " << c.mode;
    if (c.start == c.end) {
      // A single frame is no stack, so the card must be missing altogether, which astropy's
      // reading returns as null. Its date is the frame's own stamp, for frame 2 1200 s after the
      // first.
      EXPECT_TRUE(read["cards"]["STACK"].is_null());
      EXPECT_NEAR(read["cards"]["DATE-OBS"].get<double>(), 1.7e9 + 600 * c.start, 1e-3);
    }
  }
}

TEST_F(SampleExportTest, SequenceNamesCarryTheExportTimeAndEachImagesTime) {
  for (int k = 0; k < testsupport::DemoFieldSet::kFrames; ++k) set_->Frame(k).SetTimeStamp(1.7e9 + 90 * k, 30);
  std::tm when{};
  // The C calendar struct counts years from 1900 and months from 0, so 11 is December. timegm
  // reads the fields as UTC, which keeps the expected names independent of the local time zone.
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 15;
  when.tm_hour = 8;
  when.tm_min = 30;
  const std::time_t exportTime = timegm(&when);
  // A fixed clock makes the file names predictable. One export time is shared by the whole
  // sequence and the trailing number tells the images apart.
  dlg_->SetExportClock([exportTime] { return exportTime; });
  SETTINGS_SAVE_FITS_OPTIONS options{};
  options.mode = kSaveFITSExposureSame;
  dlg_->SaveFitsSequence(options, dir_.str());
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Images saved successfully.");
  const std::vector<std::string> names = testsupport::FolderEntries(dir_.path());
  // The exact count also shows that nothing but the twelve images was left in the folder.
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names.front(), "img-2026-12-15_083000-0000.fits");
  EXPECT_EQ(names.back(), "img-2026-12-15_083000-0011.fits");
  // The first two and the last image are checked, enough to catch a sequence that repeats one
  // frame or shifts its index.
  for (int k : {0, 1, 11}) {
    const std::filesystem::path file = dir_ / names[static_cast<size_t>(k)];
    // The raw file goes into the folder of the exports. The name list was read earlier and is not
    // disturbed, and the file is removed after each comparison.
    testsupport::WriteBinaryFile(dir_ / "frame.raw", testsupport::LittleEndian16(set_->Frame(k).GetPixels(), 512 * 512));
    const nlohmann::json read = AstropyRead(file, {"DATE-OBS"}, dir_ / "frame.raw");
    std::filesystem::remove(dir_ / "frame.raw");
    EXPECT_NEAR(read["cards"]["DATE-OBS"].get<double>(), 1.7e9 + 90 * k, 1e-3) << k;
    EXPECT_EQ(read["maxdiff"], 0.0) << k;
  }

  // A folder that cannot be written stops the sequence with the message.
  dlg_->SaveFitsSequence(options, (dir_ / "missing").string());
  // Just one more message has appeared: the sequence stops at the first failure and does not
  // report each of the twelve images.
  ASSERT_EQ(alerts_.Count(), 2u);
  EXPECT_EQ(alerts_.Alerts()[1].request.caption, "Error");
  EXPECT_EQ(alerts_.Alerts()[1].request.text, "Could not open file for writing.");
}

}  // namespace

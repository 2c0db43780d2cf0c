// The test-target and shuffle windows offscreen through the main object: opened from the Action
// menu, the test-target window's refusals in order, OK writing the settings as their table lays
// them out, Cancel writing nothing; then OK over copies of the sample frames injects the targets
// at their grid points moving as set (the run writes the frames into the folder "night_t" beside
// the listed ones), and the shuffle window's run writes frames whose times are a
// permutation of the originals'.
#include "tracking/windows/wnd_test_target.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/windows/wnd_express.h"
#include "core/app_data_paths.h"
#include "image/fits_file_info.h"
#include "image/fits_frame.h"
#include "processing/windows/demofield_frames_test.h"
#include "support/file_bytes.h"
#include "tracking/windows/wnd_shuffle.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

fs::path SettingsFile() { return fs::path(GetAppDataDir()) / "test_target_conf.dat"; }

// The settings as the table lays them out after the version word 0x20000: defaults except where
// a test changes them.
struct TargetBytes {
  // A test sets just the members whose values it entered in the window and compares File() with
  // the saved bytes, so a setting that changed without being asked to fails the comparison as
  // well.
  double offsetX = 0, offsetY = 0;
  int32_t spacingX = 20, spacingY = 20, numX = 10, numY = 10;
  double snr = 3, fwhm = 3;
  int32_t pixelsX = 100, pixelsY = 100;
  double speed = 0.5, pa = 220;
  int32_t motionType = 0;
  uint8_t streak = 0, unitPixels = 0;

  // The offsets are spelled out by hand and not taken from this struct's memory layout, so
  // reordering or padding the members here cannot shift the expected file.
  std::vector<uint8_t> File() const {
    // The last named field ends at byte 4 + 78 = 82 of 140. The zero fill therefore also demands
    // that the remaining 58 bytes of the saved file are zero.
    std::vector<uint8_t> b(4 + 136, 0);
    testsupport::PutBytesAt<uint32_t>(b, 0, 0x20000);
    // With no template argument the width follows the member's type. Making spacingX eight bytes
    // wide, for instance, would spill from offset 16 into spacingY at offset 20.
    testsupport::PutBytesAt(b, 4 + 0, offsetX);
    testsupport::PutBytesAt(b, 4 + 8, offsetY);
    testsupport::PutBytesAt(b, 4 + 16, spacingX);
    testsupport::PutBytesAt(b, 4 + 20, spacingY);
    testsupport::PutBytesAt(b, 4 + 24, numX);
    testsupport::PutBytesAt(b, 4 + 28, numY);
    testsupport::PutBytesAt(b, 4 + 32, snr);
    testsupport::PutBytesAt(b, 4 + 40, fwhm);
    testsupport::PutBytesAt(b, 4 + 48, pixelsX);
    testsupport::PutBytesAt(b, 4 + 52, pixelsY);
    testsupport::PutBytesAt(b, 4 + 56, speed);
    testsupport::PutBytesAt(b, 4 + 64, pa);
    testsupport::PutBytesAt(b, 4 + 72, motionType);
    b[4 + 76] = streak;
    b[4 + 77] = unitPixels;
    return b;
  }
};

// The first plane of a 512 x 512 frame file.
std::vector<uint16_t> FramePixels(const std::string& path) {
  std::vector<uint16_t> pixels(512 * 512, 0);
  FITS_FRAME frame;
  frame.path = path;
  // A failed read gives an empty vector and not a black frame, so a caller has to check for empty:
  // two failed reads would otherwise agree in size and compare nothing.
  if (!ReadFITSFrameToUShort(&frame, pixels.data(), 512, 512)) pixels.clear();
  return pixels;
}

// The tests go through the real main menu and find the window by its registered name, so menu
// entry, window name and window class are checked together.
class TestTargetWindowTest : public DemofieldFramesTest {
 protected:
  // The base class sets up first, and the menu bar has to exist before BuildMainMenu fills it. The
  // main object is handed raw pointers, while menuBar_ keeps the bar itself.
  void SetUp() override {
    DemofieldFramesTest::SetUp();
    menuBar_ = std::make_unique<QMenuBar>();
    norvex().setMainMenu(menuBar_.get(), BuildMainMenu(menuBar_.get(), norvex()));
  }
  WndTestTarget* Open() {
    Choose("Action", "Inject Test Targets");
    return Wnd();
  }
  // Gives null when no such window is open, which is how the tests see that OK or Cancel closed
  // it. Ask again after a click that may close the window instead of using a pointer held from
  // before.
  WndTestTarget* Wnd() { return dynamic_cast<WndTestTarget*>(norvex().getWindow("WndTestTarget")); }
  // QLineEdit::setText is not held back by a validator, so text outside the range reaches the OK
  // handler, whose refusals are what is being tested.
  static void Type(WndTestTarget& wnd, TestTargetField field, const char* text) {
    wnd.txt(field)->setText(text);
  }
};

TEST_F(TestTargetWindowTest, MenuOpensTheWindowAndRefusesValuesOutsideTheirRanges) {
  WndTestTarget* wnd = Open();
  ASSERT_NE(wnd, nullptr) << "Action > Inject Test Targets opened no window";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_test_target");
  EXPECT_EQ(wnd->txt(TestTargetField::kSpeed)->text().toStdString(), "0.500");
  EXPECT_EQ(wnd->txt(TestTargetField::kPA)->text().toStdString(), "220.00");
  EXPECT_EQ(wnd->txt(TestTargetField::kPixelsX)->text().toStdString(), "100");
  EXPECT_EQ(wnd->txt(TestTargetField::kSNR)->text().toStdString(), "3.00");
  EXPECT_EQ(wnd->txt(TestTargetField::kNumX)->text().toStdString(), "10");
  EXPECT_EQ(wnd->txt(TestTargetField::kOffsetY)->text().toStdString(), "0.00");
  EXPECT_TRUE(wnd->chkSpeed()->isChecked());
  EXPECT_FALSE(wnd->chkPixel()->isChecked());
  // The enabled fields have to match the movement type: under speed movement the speed can be
  // edited and the pixel counts cannot.
  EXPECT_TRUE(wnd->txt(TestTargetField::kSpeed)->isEnabled());
  EXPECT_FALSE(wnd->txt(TestTargetField::kPixelsX)->isEnabled());
  EXPECT_TRUE(wnd->chkFWHM_Arcsec()->isChecked());

  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "test_target.png").string());
  EXPECT_GT(grabbed.width(), 100);
  EXPECT_GT(grabbed.height(), 100);

  // pixelMovement picks the movement box to click before the value is typed. A null expected text
  // marks the case that is accepted and saved.
  struct Case {
    bool pixelMovement;
    TestTargetField field;
    const char* text;
    const char* expected;
  };
  // The accepted case has to stay last, because it creates the settings file whose absence the
  // refusal cases check.
  const Case cases[] = {
      {false, TestTargetField::kSpeed, "-0.1", "Speed must be >= 0"},
      {false, TestTargetField::kPA, "360.5", "PA must be in [0,360]"},
      {false, TestTargetField::kSNR, "10000", "SNR must be in [0,9999]"},
      {false, TestTargetField::kFWHM, "-1", "FWHM must be in [0,9999]"},
      {false, TestTargetField::kNumX, "10000", "NumX must be in [0,9999]"},
      {false, TestTargetField::kNumY, "-1", "NumY must be in [0,9999]"},
      {false, TestTargetField::kSpacingX, "10000", "SpacingX must be in [0,9999]"},
      {false, TestTargetField::kSpacingY, "-2", "SpacingY must be in [0,9999]"},
      {false, TestTargetField::kOffsetX, "100.5", "OffsetX must be in [-100,100]"},
      {false, TestTargetField::kOffsetY, "-101", "OffsetY must be in [-100,100]"},
      {true, TestTargetField::kPixelsX, "100000", "Pixels X must be in [-99999,99999]"},
      {true, TestTargetField::kPixelsY, "-100000", "Pixels Y must be in [-99999,99999]"},
      // Under pixel movement the speed is not read.
      {true, TestTargetField::kSpeed, "-5", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A refusal leaves the window open for the next case, and a fresh one is opened if it has
    // closed.
    wnd = Wnd() ? Wnd() : Open();
    ASSERT_NE(wnd, nullptr);
    // Going back to the defaults leaves one wrong value per case. Without it the bad speed of the
    // first case would still be there in the second and could be reported in place of the PA.
    wnd->btnLoadDefaults()->click();
    (c.pixelMovement ? wnd->chkPixel() : wnd->chkSpeed())->click();
    Type(*wnd, c.field, c.text);
    // A new recorder for each case starts its count at zero, so the check below for one alert also
    // shows that OK stops at the first value it refuses.
    testsupport::RecordingMessageBox alerts;
    wnd->btnOK()->click();
    Flush();
    ASSERT_EQ(alerts.Count(), 1u);
    if (c.expected) {
      EXPECT_EQ(alerts.Alerts()[0].request.caption, "Error");
      EXPECT_EQ(alerts.Alerts()[0].request.text, c.expected);
      EXPECT_EQ(alerts.Alerts()[0].request.style, MessageBoxStyle::kCritical);
      EXPECT_NE(Wnd(), nullptr) << "the window stays open";
      EXPECT_FALSE(fs::exists(SettingsFile())) << "nothing is saved";
    } else {
      // Saved; without two listed images the window says so and closes.
      EXPECT_EQ(alerts.Alerts()[0].request.caption, "Info");
      EXPECT_EQ(alerts.Alerts()[0].request.text,
                "Settings saved OK\r\nIf you were intending to perform target injection, please add at least two "
                "images to the image list.");
      EXPECT_EQ(Wnd(), nullptr);
      // The typed speed of -5 is not stored either: the expected file keeps the default 0.5 and
      // differs from the defaults in motionType alone.
      TargetBytes expected;
      expected.motionType = 1;
      EXPECT_EQ(testsupport::ReadBytes(SettingsFile()), expected.File());
    }
  }
}

TEST_F(TestTargetWindowTest, OkWritesTheEnteredValuesAndCancelWritesNothing) {
  WndTestTarget* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Type(*wnd, TestTargetField::kNumX, "3");
  wnd->btnCancel()->click();
  // Events are flushed before the lookup, so that a close carried out by the event loop has
  // happened by then.
  Flush();
  EXPECT_EQ(Wnd(), nullptr);
  EXPECT_FALSE(fs::exists(SettingsFile()));

  wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txt(TestTargetField::kNumX)->text().toStdString(), "10") << "Cancel kept nothing";
  // Several of these values sit exactly on a limit (PA 360, SNR 0, FWHM 9999, NumY 0, OffsetX
  // -100), which shows that the ranges include their ends.
  Type(*wnd, TestTargetField::kSpeed, "1.25");
  Type(*wnd, TestTargetField::kPA, "360");
  Type(*wnd, TestTargetField::kSNR, "0");
  Type(*wnd, TestTargetField::kFWHM, "9999");
  Type(*wnd, TestTargetField::kNumX, "4");
  Type(*wnd, TestTargetField::kNumY, "0");
  Type(*wnd, TestTargetField::kSpacingX, "9999");
  Type(*wnd, TestTargetField::kSpacingY, "35");
  Type(*wnd, TestTargetField::kOffsetX, "-100");
  Type(*wnd, TestTargetField::kOffsetY, "12.5");
  wnd->chkFWHM_Pixels()->click();
  wnd->chkStreak()->click();
  EXPECT_FALSE(wnd->chkFWHM_Arcsec()->isChecked());
  // Express's "Settings..." opens the same window in its settings-only form, which saves and
  // closes without a word.
  norvex().showCatalogWindow("WndExpress", true);
  auto* express = dynamic_cast<WndExpress*>(norvex().getWindow("WndExpress"));
  ASSERT_NE(express, nullptr);
  ASSERT_NE(express->btnSettings(ExpressSettingsWindow::kInjectTestTargets), nullptr);
  express->btnSettings(ExpressSettingsWindow::kInjectTestTargets)->click();
  Flush();
  // The same pointer means that no second window was made. The file comparison at the end also
  // shows that the values typed before the switch survived it.
  ASSERT_EQ(Wnd(), wnd) << "the open window is brought forward";
  EXPECT_TRUE(wnd->getDlgTestTarget()->IsSettingsOnly());
  testsupport::RecordingMessageBox alerts;
  wnd->btnOK()->click();
  Flush();
  // No images are listed here, yet the hint about adding images that the menu's form shows in that
  // situation does not appear.
  EXPECT_EQ(alerts.Count(), 0u);
  EXPECT_EQ(Wnd(), nullptr);
  // The pixel counts are left at 100 and motionType at 0, since the window stayed under speed
  // movement.
  TargetBytes expected;
  expected.speed = 1.25;
  expected.pa = 360;
  expected.snr = 0;
  expected.fwhm = 9999;
  expected.numX = 4;
  expected.numY = 0;
  expected.spacingX = 9999;
  expected.spacingY = 35;
  expected.offsetX = -100;
  expected.offsetY = 12.5;
  expected.unitPixels = 1;
  expected.streak = 1;
  EXPECT_EQ(testsupport::ReadBytes(SettingsFile()), expected.File());
}

TEST_F(TestTargetWindowTest, OkInjectsMovingTargetsIntoTheListedFrames) {
  ListFrames(4);
  WndTestTarget* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->chkPixel()->click();
  Type(*wnd, TestTargetField::kPixelsX, "40");
  Type(*wnd, TestTargetField::kPixelsY, "-20");
  Type(*wnd, TestTargetField::kSNR, "20");
  Type(*wnd, TestTargetField::kFWHM, "3");
  // Giving the width in pixels keeps the size of the injected star independent of the image scale.
  wnd->chkFWHM_Pixels()->click();
  Type(*wnd, TestTargetField::kNumX, "2");
  Type(*wnd, TestTargetField::kNumY, "1");
  // Two columns 200 pixels apart around the frame centre at 256 fall on x = 156 and x = 356, and
  // the single row falls on y = 256.
  Type(*wnd, TestTargetField::kSpacingX, "200");
  wnd->btnOK()->click();
  Flush();
  // The frames are written by a run that may outlast the window, so the output folder is not
  // looked at until the work is done.
  WaitIdle();
  EXPECT_EQ(alerts_.Count(), 0u);

  const fs::path out = dir_ / "night_t";
  ASSERT_EQ(FitsFilesIn(out).size(), 4u);
  std::vector<double> times;
  for (const std::string& frame : frames_) {
    double t = 0;
    ASSERT_TRUE(ReadFITSObsTime(frame, &t));
    times.push_back(t);
  }
  // The movement is measured from the middle of the series, which takes frames_ to be in time
  // order. The span is a divisor below, hence the check that it is above zero.
  const double mid = (times.front() + times.back()) / 2, span = times.back() - times.front();
  ASSERT_GT(span, 0);
  for (size_t i = 0; i < frames_.size(); ++i) {
    SCOPED_TRACE(frames_[i]);
    const std::vector<uint16_t> before = FramePixels(frames_[i]);
    const std::vector<uint16_t> after = FramePixels((out / fs::path(frames_[i]).filename()).string());
    ASSERT_EQ(before.size(), after.size());
    ASSERT_FALSE(after.empty());
    // Grid points (156, 256) and (356, 256) at mid-series, moved 40 and -20 pixels over the series.
    const double dx = 40 * (times[i] - mid) / span, dy = -20 * (times[i] - mid) / span;
    // In the first frame the shift is (-20, +10), which puts the left target at (136, 266). In the
    // last it is (+20, -10), which puts it at (176, 246).
    for (const double gx : {156.0, 356.0}) {
      // Adding 0.5 before the cast rounds to the nearest pixel, which works because the
      // coordinates are positive.
      const int cx = static_cast<int>(gx + dx + 0.5), cy = static_cast<int>(256 + dy + 0.5);
      // The largest change within the stamp's reach is at the target's centre.
      int bestX = -1, bestY = -1, best = 0;
      // The search reaches 15 pixels each way. It stays inside the frame without bounds checks,
      // and the two targets are too far apart for their areas to overlap.
      for (int y = cy - 15; y <= cy + 15; ++y) {
        for (int x = cx - 15; x <= cx + 15; ++x) {
          // The uint16_t values are promoted to int before the subtraction, so a darkened pixel
          // would give a negative number and fail the next check instead of wrapping round.
          const int change = after[static_cast<size_t>(y) * 512 + x] - before[static_cast<size_t>(y) * 512 + x];
          EXPECT_GE(change, 0);
          // If nothing changed, bestX and bestY stay at -1 and the position checks fail.
          if (change > best) best = change, bestX = x, bestY = y;
        }
      }
      EXPECT_EQ(bestX, cx);
      EXPECT_EQ(bestY, cy);
      EXPECT_GT(best, 50) << "a bright target";
    }
  }
}

TEST_F(TestTargetWindowTest, ShuffleWindowWritesFramesWhoseTimesArePermuted) {
  ListFrames(5);
  Choose("Action", "Shuffle Images");
  auto* wnd = dynamic_cast<WndShuffle*>(norvex().getWindow("WndShuffle"));
  ASSERT_NE(wnd, nullptr) << "Action > Shuffle Images opened no window";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_shuffle");
  testsupport::TempDir dir;
  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir / "shuffle.png").string()).isNull());
  wnd->btnCancel()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndShuffle"), nullptr);
  EXPECT_FALSE(fs::exists(dir_ / "night_s")) << "Cancel starts nothing";

  // In its settings-only form, opened from Express, OK closes the window and starts nothing.
  norvex().showCatalogWindow("WndExpress", true);
  auto* express = dynamic_cast<WndExpress*>(norvex().getWindow("WndExpress"));
  ASSERT_NE(express, nullptr);
  ASSERT_NE(express->btnSettings(ExpressSettingsWindow::kShuffleTimestamps), nullptr);
  express->btnSettings(ExpressSettingsWindow::kShuffleTimestamps)->click();
  Flush();
  wnd = dynamic_cast<WndShuffle*>(norvex().getWindow("WndShuffle"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->getDlgShuffle()->IsSettingsOnly());
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndShuffle"), nullptr);
  // The absence of the folder means something only after waiting, since a run started by mistake
  // would need time to create it.
  WaitIdle();
  EXPECT_FALSE(fs::exists(dir_ / "night_s"));

  Choose("Action", "Shuffle Images");
  wnd = dynamic_cast<WndShuffle*>(norvex().getWindow("WndShuffle"));
  ASSERT_NE(wnd, nullptr);
  // The settings-only form must not carry over from the Express opening to the next opening from
  // the menu, or OK would start nothing here.
  EXPECT_FALSE(wnd->getDlgShuffle()->IsSettingsOnly());
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndShuffle"), nullptr) << "OK closes the window";
  WaitIdle();
  EXPECT_EQ(alerts_.Count(), 0u);

  std::vector<double> before, after;
  for (const std::string& frame : frames_) {
    double t = 0;
    ASSERT_TRUE(ReadFITSObsTime(frame, &t));
    // The original time is stored before t is reused for the shuffled frame.
    before.push_back(t);
    const fs::path shuffled = dir_ / "night_s" / fs::path(frame).filename();
    ASSERT_TRUE(ReadFITSObsTime(shuffled.string(), &t)) << shuffled;
    after.push_back(t);
  }
  EXPECT_DOUBLE_EQ(after[0], before[0]) << "the first image keeps its time";
  // The exchange among the remaining images leaves none in place. The check relies on the sample
  // frames having different times.
  for (size_t i = 1; i < before.size(); ++i) EXPECT_NE(after[i], before[i]) << "image " << i + 1 << " keeps no time";
  // Sorting both lists removes the order, so equal entries show that no time was lost, invented or
  // used twice.
  std::vector<double> sortedBefore = before, sortedAfter = after;
  std::sort(sortedBefore.begin(), sortedBefore.end());
  std::sort(sortedAfter.begin(), sortedAfter.end());
  ASSERT_EQ(sortedAfter.size(), sortedBefore.size());
  for (size_t i = 0; i < sortedBefore.size(); ++i) EXPECT_NEAR(sortedAfter[i], sortedBefore[i], 1e-6) << i;
}

}  // namespace
}  // namespace windowtest

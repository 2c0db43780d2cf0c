// The logic of the stack window: the stored motion with its defaults, both buttons doing nothing
// without an image and refusing an image without a plate solution, and the conversions through a
// plate-solved frame: speed and position angle to rates and back, the rates against astropy.
#include "processing/stack_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/format_text.h"
#include "processing/stack_dlg_host.h"
#include "support/file_bytes.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// Stands in for the program behind the dialog: a test sets first to choose the image the dialog
// sees and reads stacks to learn what was requested.
class FakeStackDlgHost : public StackDlgHost {
 public:
  CImgData* GetFirstImage() override { return first; }
  void CreateStack(double x0, double y0, double x1, double y1) override { stacks.push_back({x0, y0, x1, y1}); }
  // Not owned. Null means no image is loaded; otherwise the test keeps the image alive while the
  // dialog may ask for it.
  CImgData* first = nullptr;
  // One entry per CreateStack call, in argument order: initial x, initial y, final x, final y.
  std::vector<std::vector<double>> stacks;
};

// The version word and the doubles as the file holds them.
std::string StackMotionFileBytes(uint32_t version, const std::vector<double>& values) {
  // No padding between the version word and the first double: eight values give 4 + 64 = 68 bytes,
  // and the short file with three values has 28.
  std::string bytes(4 + 8 * values.size(), '\0');
  // Lowest byte first, so 0x20000 is written as 00 00 02 00 on any machine. The doubles below are
  // copied in the machine's own byte order.
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>((version >> (8 * i)) & 0xFF);
  std::memcpy(bytes.data() + 4, values.data(), 8 * values.size());
  return bytes;
}

// Order of the texts: speed, angle, x, y of the initial motion, then the same four of the final
// one. The file interleaves initial and final instead.
const StackMotionTexts kStackDefaultTexts = {"0.500000", "230.000000", "80.000000", "55.000000",
                                        "0.500000", "230.000000", "80.000000", "55.000000"};

bool SameStackTexts(const StackMotionTexts& a, const StackMotionTexts& b) {
  return a.initialSpeed == b.initialSpeed && a.initialPA == b.initialPA && a.initialX == b.initialX &&
         a.initialY == b.initialY && a.finalSpeed == b.finalSpeed && a.finalPA == b.finalPA &&
         a.finalX == b.finalX && a.finalY == b.finalY;
}

TEST(StackDlg, StoredMotionIsShownOnlyFromAWholeFileOfItsVersion) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("stack_motion_conf.dat");
  // Stored order: initial speed, final speed, initial PA, final PA, initial x, final x, initial y, final y.
  const std::vector<double> stored = {1.25, 2.5, 10, 20, 30.5, 40, -50, 60};
  // The stored values regrouped: the file's first, third, fifth and seventh doubles (1.25, 10,
  // 30.5, -50) form the initial half, the others the final half.
  const StackMotionTexts storedTexts = {"1.250000", "10.000000", "30.500000", "-50.000000",
                                        "2.500000", "20.000000", "40.000000", "60.000000"};
  const struct {
    const char* what;
    // When false no file is written and bytes is ignored.
    bool write;
    std::string bytes;
    StackMotionTexts shown;
  } cases[] = {
      {"no file", false, "", kStackDefaultTexts},
      {"current version", true, StackMotionFileBytes(0x20000, stored), storedTexts},
      {"older version word", true, StackMotionFileBytes(0x1FFFF, stored), kStackDefaultTexts},
      {"short file", true, StackMotionFileBytes(0x20000, {1.25, 2.5, 10}), kStackDefaultTexts},
  };
  for (const auto& c : cases) {
    // Clears what the previous case left. Removing a path that does not exist is not an error, so
    // the first case passes through here as well.
    std::filesystem::remove(path);
    if (c.write) testsupport::WriteBinaryFile(path, c.bytes);
    // A new dialog for each case, so a motion read earlier cannot show up in a later one. Showing
    // the stored motion needs no host.
    CStackDlg dlg;
    dlg.OnInitDialog();
    EXPECT_TRUE(SameStackTexts(dlg.ShownTexts(), c.shown)) << c.what << ": " << dlg.ShownTexts().initialSpeed;
  }
}

TEST(StackDlg, ButtonsDoNothingWithoutAnImageAndRefuseAnUnsolvedOne) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox box;
  FakeStackDlgHost host;
  CStackDlg dlg(&host);
  dlg.OnInitDialog();
  StackMotionTexts fields = kStackDefaultTexts;
  // Differs from the default 0.5, so the last check of this test can tell whether a refused
  // request reached the record.
  fields.initialSpeed = "3";
  EXPECT_FALSE(dlg.OnCreateFromMotion(fields));
  EXPECT_FALSE(dlg.OnCreateFromRates(fields));
  EXPECT_EQ(box.Count(), 0u);

  testsupport::ImageHarness unsolved(8, 8);
  // The harness is built from a size alone and loads no frame, so the image exists but has no
  // plate solution.
  host.first = &unsolved.image();
  EXPECT_FALSE(dlg.OnCreateFromMotion(fields));
  EXPECT_FALSE(dlg.OnCreateFromRates(fields));
  // Fatal on a wrong count, because the lines below index both alerts.
  ASSERT_EQ(box.Count(), 2u);
  EXPECT_EQ(box.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(box.Alerts()[0].request.style, MessageBoxStyle::kCritical);
  EXPECT_EQ(box.Alerts()[0].request.text,
            "Unable to convert from Speed/PA to Sec/Pixel\r\nEnsure that the WCS information is available in the "
            "first image.");
  EXPECT_EQ(box.Alerts()[1].request.text,
            "Unable to convert from sec/pixel to Speed/PA\r\nEnsure that WCS information is available in the first "
            "image.");

  // A refusal must leave no trace: no stack, no settings file and an unchanged record. The absent
  // file also shows that OnInitDialog does not write the defaults out.
  EXPECT_TRUE(host.stacks.empty());
  EXPECT_FALSE(std::filesystem::exists(appData.File("stack_motion_conf.dat")));
  EXPECT_EQ(dlg.Settings().initialSpeed, 0.5);
}

// Frames written by astropy: north up, turned by half a degree with other SIP terms, and turned by
// 180 degrees.
class StackDlgSolvedFrames : public ::testing::Test {
 protected:
  // The script writes the frames into dir_ for each test. A fatal failure here makes GoogleTest
  // skip the test body, so no test runs on absent frames.
  void SetUp() override {
    const platform::ChildResult r = testsupport::RunPythonScript(
        testsupport::FixtureDir() / "processing" / "wcs_pair_reference.py", {"make", dir_.path().string()});
    ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  }
  // astropy's rates (x, y) of each motion (speed, position angle) at the frame's centre.
  static std::vector<double> AstropyRates(const std::filesystem::path& frame, const std::vector<double>& motions) {
    std::vector<std::string> args = {frame.string()};
    // Seventeen significant digits are enough to bring a double back unchanged, so the script
    // works with the same motion as the test.
    for (double v : motions) args.push_back(FormatText("%.17g", v));
    const platform::ChildResult r = testsupport::RunPythonScript(
        testsupport::FixtureDir() / "processing" / "stack_motion_reference.py", args);
    // Not an ASSERT, because those need a function returning void. After a failed script the
    // caller's check of the result size stops the test.
    EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
    std::vector<double> rates;
    std::istringstream in(r.out);
    // Stops at the first token that is not a number, which leaves the list shorter than the caller
    // expects.
    for (double v = 0; in >> v;) rates.push_back(v);
    return rates;
  }

  testsupport::TempDir dir_;
  testsupport::ScopedAppData appData_;
};

TEST_F(StackDlgSolvedFrames, MotionToRatesAndBackThroughThePlateSolution) {
  const struct {
    double speed, pa;
  } motions[] = {{4.24, 225.0}, {0.75, 12.5}, {30.0, 301.0}};
  // Flattened to speed, angle, speed, angle. The script answers with two rates per motion, so
  // motion k has its x at 2k and its y at 2k + 1.
  std::vector<double> motionArgs;
  for (const auto& m : motions) motionArgs.insert(motionArgs.end(), {m.speed, m.pa});
  for (const char* name : {"ref.fits", "moved.fits", "flipped.fits"}) {
    testsupport::ImageHarness frame(400, 300);
    ASSERT_EQ(frame.Load((dir_ / name).string()), IMG_LOAD_OK) << name;
    ASSERT_TRUE(frame.image().HasWCS()) << name;
    const std::vector<double> astropy = AstropyRates(dir_ / name, motionArgs);
    ASSERT_EQ(astropy.size(), 2 * std::size(motions)) << name;
    FakeStackDlgHost host;
    host.first = &frame.image();
    for (size_t k = 0; k < std::size(motions); ++k) {
      const auto& m = motions[k];
      CStackDlg dlg(&host);
      dlg.OnInitDialog();
      // Starts from the shown texts so that the fields not set here still hold valid numbers.
      StackMotionTexts fields = dlg.ShownTexts();
      fields.initialSpeed = std::to_string(m.speed);
      fields.initialPA = std::to_string(m.pa);
      fields.finalSpeed = "2";
      fields.finalPA = "90";
      ASSERT_TRUE(dlg.OnCreateFromMotion(fields));
      // A copy by value, which keeps the computed rates at hand when OnCreateFromRates changes the
      // dialog's record below.
      const SETTINGS_STACK_MOTION rates = dlg.Settings();
      const double x = astropy[2 * k], y = astropy[2 * k + 1];
      // The allowance is 0.2 percent of the expected rate: 10 may be off by 0.02. It shrinks with
      // the rate, so a motion along an image axis, with one rate near zero, would leave almost no
      // room. The final motion is not compared with astropy, only carried through the round trip.
      EXPECT_NEAR(rates.initialX, x, std::abs(x) * 2e-3) << name << " PA " << m.pa;
      EXPECT_NEAR(rates.initialY, y, std::abs(y) * 2e-3) << name << " PA " << m.pa;
      ASSERT_FALSE(host.stacks.empty());
      // Exact comparison: the host must get the very numbers kept in the record, not values parsed
      // again from rounded text.
      EXPECT_EQ(host.stacks.back(), (std::vector<double>{rates.initialX, rates.initialY, rates.finalX, rates.finalY}));

      // The rates as the window shows them ("%f") would lose digits: the round trip starts from the
      // record's full values.
      const auto exact = [](double v) { return FormatText("%.17g", v); };
      fields.initialX = exact(rates.initialX);
      fields.initialY = exact(rates.initialY);
      fields.finalX = exact(rates.finalX);
      fields.finalY = exact(rates.finalY);
      ASSERT_TRUE(dlg.OnCreateFromRates(fields));
      // Far tighter than the comparison with astropy, since the way back undoes the dialog's own
      // conversion and only rounding remains.
      EXPECT_NEAR(dlg.Settings().initialSpeed, m.speed, 1e-9) << name;
      EXPECT_NEAR(dlg.Settings().initialPA, m.pa, 1e-9) << name;
      EXPECT_NEAR(dlg.Settings().finalSpeed, 2.0, 1e-9) << name;
      EXPECT_NEAR(dlg.Settings().finalPA, 90.0, 1e-9) << name;
      // One stack from the motion and one from the rates. The list is cleared afterwards because
      // the host serves all motions of this frame.
      EXPECT_EQ(host.stacks.size(), 2u);
      host.stacks.clear();
    }
  }
  // The last conversion was saved.
  CStackDlg reread;
  reread.OnInitDialog();
  // The default angle is 230, so 90 can only come from the saved file.
  EXPECT_EQ(reread.ShownTexts().finalPA, "90.000000");
}

}  // namespace

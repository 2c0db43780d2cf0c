// The debayer and calibration windows driven in the program over real frames: a decoded camera
// raw debayered through the window's OK into three colour planes, and lights of a real night
// calibrated with a dark chosen through the file chooser.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/run_types.h"
#include "core/windows/file_chooser.h"
#include "image/fits_header.h"
#include "image/image_file_adder.h"
#include "image/image_manager_dlg.h"
#include "platform/child_process.h"
#include "processing/windows/wnd_calibrate.h"
#include "processing/windows/wnd_debayer.h"
#include "support/image_harness.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

class ProcessingWindowsRealData : public NorvexTest {
 protected:
  // The panel runner is static and outlives a test. The one set below captures a local by
  // reference, so it is cleared here before a later test could call it.
  void TearDown() override {
    FileChooser::setPanelRunner({});
    NorvexTest::TearDown();
  }
  // Builds the main menu on a temporary bar and triggers the item by its title, as a user would.
  // The bar is local, so the program is told to forget it before it goes out of scope. A failed
  // assertion here returns from this helper only, which is why the tests check the window
  // themselves.
  void OpenFromMenu(const char* title) {
    QMenuBar bar;
    norvex().setMainMenu(&bar, BuildMainMenu(&bar, norvex()));
    QAction* item = FindMenuItem(bar, "Action", title);
    ASSERT_NE(item, nullptr);
    item->trigger();
    Flush();
    norvex().setMainMenu(nullptr, nullptr);
  }
  // The files under the temporary folder (outside `inputs`) whose name is one of `names`, once the
  // run has ended.
  std::vector<fs::path> WaitForOutputs(const std::vector<std::string>& names, const fs::path& inputs) {
    std::vector<fs::path> found;
    PumpUntil(
        [&] {
          // The condition runs many times; without clearing, files seen on an earlier pass would
          // be counted again.
          found.clear();
          for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
            const std::string name = entry.path().filename().string();
            // Calibrated files keep the names of their lights, so without this the inputs would be
            // taken for outputs.
            if (entry.path().parent_path() == inputs) continue;
            if (std::find(names.begin(), names.end(), name) != names.end()) found.push_back(entry.path());
          }
          return found.size() == names.size() && core().GetBusyText().empty();
        },
        240);
    // Sorting by path gives a fixed order. The calibration test relies on it to pair each output
    // with the light of the same index.
    std::sort(found.begin(), found.end());
    return found;
  }

  // No GPU backend is selected, so these window runs do not depend on a device being present.
  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
  testsupport::TempDir dir_;
};

// Gives -1 when the file cannot be read, and also when GetInt stores nothing.
int IntCard(const std::string& path, const char* key) {
  CFITSHeader header;
  int value = -1;
  if (header.ReadFile(path, false)) header.GetInt(key, &value);
  return value;
}

TEST_F(ProcessingWindowsRealData, BilinearSplitRgbThroughOkWritesThreePlanes) {
  NORVEX_REQUIRE_SHARED_DATA();
  fs::create_directories(dir_ / "in");
  const std::string frame = (dir_ / "in" / "IMG_0001.fit").string();
  const auto decoded = platform::ChildProcess::Run(
      {testsupport::RawDecoderPath(), (testsupport::SharedDataDir() / "raw" / "RAW_KODAK_DC50.KDC").string(), frame}, {});
  ASSERT_TRUE(decoded.Succeeded()) << decoded.err << decoded.error;
  EnterFiles(*core().GetImageManagerDlg(), {frame});

  OpenFromMenu("Debayer Images");
  auto* wnd = dynamic_cast<WndDebayer*>(norvex().getWindow("WndDebayer"));
  ASSERT_NE(wnd, nullptr);
  // Entries are chosen by their visible text, so the test does not depend on their order in the
  // lists.
  for (const auto& [combo, text] : {std::pair<QComboBox*, QString>{wnd->comboMode(), "Bilinear"},
                                    {wnd->comboOutput(), "Split RGB"}}) {
    const int index = combo->findText(text);
    ASSERT_GE(index, 0);
    combo->setCurrentIndex(index);
    // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so it is sent
    // by hand to reach whatever listens to it.
    emit combo->activated(index);
  }
  wnd->btnOK()->click();
  Flush();
  // Checked before the wait, which ends only once nothing is busy any more.
  EXPECT_EQ(core().GetRunType(), RUN_DEBAYER);
  const std::vector<fs::path> planes = WaitForOutputs({"IMG_0001_TB.fit", "IMG_0001_TG.fit", "IMG_0001_TR.fit"}, dir_ / "in");
  ASSERT_EQ(planes.size(), 3u);
  // Bilinear keeps the frame's full size, so the expected dimensions are read from the undebayered
  // input.
  const int width = IntCard(frame, "NAXIS1"), height = IntCard(frame, "NAXIS2");
  for (const fs::path& plane : planes) {
    EXPECT_EQ(IntCard(plane.string(), "NAXIS1"), width) << plane;
    EXPECT_EQ(IntCard(plane.string(), "NAXIS2"), height) << plane;
  }
}

fs::path NightDir() { return testsupport::SharedDataDir() / "fits/2713_Luxembourg_WAO_20181013"; }

// Positions of the night's dark 42 above 1500 ADU (its hot pixels) that stand more than 300 ADU above
// the frame's median.
size_t HotPixelsStandingOut(const std::string& path, const std::vector<size_t>& hot) {
  testsupport::ImageHarness h(1024, 1024);
  EXPECT_EQ(h.Load(path), IMG_LOAD_OK) << path;
  std::vector<uint16_t> pixels = h.Pixels();
  // The median is taken from a copy because nth_element reorders its range, while the hot
  // positions index the pixels in their original order.
  std::vector<uint16_t> sorted = pixels;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const int median = sorted[sorted.size() / 2];
  // The limit is relative to each frame's own level. With a median of 1000 a pixel of 1301 counts
  // and one of 1300 does not. The positions come from the dark, so the frame must have the same
  // dimensions.
  return static_cast<size_t>(std::count_if(hot.begin(), hot.end(), [&](size_t i) { return pixels[i] > median + 300; }));
}

TEST_F(ProcessingWindowsRealData, LightsCalibrateWithADarkChosenInTheWindow) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::string dark = (NightDir() / "lux-180.000secs.Dark.Open.00000042.fit").string();
  std::vector<size_t> hot;
  {
    // The inner block releases the harness and its buffer before the window starts its own run.
    testsupport::ImageHarness h(1024, 1024);
    ASSERT_EQ(h.Load(dark), IMG_LOAD_OK);
    const std::vector<uint16_t> pixels = h.Pixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] > 1500) hot.push_back(i);
    }
  }
  // With only a handful of hot pixels the ratios at the end would say little.
  ASSERT_GT(hot.size(), 20u);
  const fs::path lights = dir_ / "lights";
  fs::create_directories(lights);
  std::vector<std::string> names, files;
  // All three numbers have two digits, so six zeros in front give the eight digits of the file
  // names.
  for (int n : {15, 16, 17}) {
    const std::string name = "lux-180.000secs.Light.Open.000000" + std::to_string(n) + ".fit";
    // The lights are copied because the output goes to a folder beside them. It then lands in the
    // temporary folder, where the wait looks for it, and the shared data stays unchanged.
    fs::copy_file(NightDir() / name, lights / name);
    names.push_back(name);
    files.push_back((lights / name).string());
  }
  EnterFiles(*core().GetImageManagerDlg(), files);
  // Answers the file chooser with the dark's path, so no dialog opens and the test does not wait
  // for a user.
  FileChooser::setPanelRunner([&](const FileChooserPanel&) -> std::optional<std::vector<std::string>> {
    return std::vector<std::string>{dark};
  });

  OpenFromMenu("Calibrate Images");
  auto* wnd = dynamic_cast<WndCalibrate*>(norvex().getWindow("WndCalibrate"));
  ASSERT_NE(wnd, nullptr);
  wnd->chkApplyDark()->click();
  wnd->btnBrowseDark()->click();
  // Shows that the chosen path reached the window before OK starts a run with it.
  ASSERT_EQ(wnd->txtPathDark()->text().toStdString(), dark);
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(core().GetRunType(), RUN_CALIBRATE_RESIZE);
  EXPECT_EQ(norvex().getWindow("WndCalibrate"), nullptr) << "the run closes the window";
  const std::vector<fs::path> outputs = WaitForOutputs(names, lights);
  ASSERT_EQ(outputs.size(), 3u);
  for (size_t i = 0; i < outputs.size(); ++i) {
    const std::string folder = outputs[i].parent_path().filename().string();
    EXPECT_GE(folder.size(), 2u);
    EXPECT_EQ(folder.substr(folder.size() - 2), "_c") << outputs[i];
    // The dark's hot pixels stand out in the light; after the dark is subtracted only the few that
    // vary from frame to frame still do.
    const size_t before = HotPixelsStandingOut(files[i], hot);
    // For example, with 100 hot pixels more than 50 must stand out in the light; if 60 do, at most
    // 11 may remain after calibration.
    const size_t after = HotPixelsStandingOut(outputs[i].string(), hot);
    EXPECT_GT(before, hot.size() / 2) << files[i];
    EXPECT_LT(after, before / 5) << outputs[i];
  }
}

}  // namespace
}  // namespace windowtest

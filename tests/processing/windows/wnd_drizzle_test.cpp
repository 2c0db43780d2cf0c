// The drizzle settings window as the program opens it from Action > Drizzle Images: the pop-ups of
// a fresh installation, a foreign settings file, the settings-only OK, and OK drizzling six frames
// of the demo field into one image of all of them at twice the resolution.
#include "processing/windows/wnd_drizzle.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QThread>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "image/fits_header.h"
#include "image/image_file_adder.h"
#include "image/image_manager_dlg.h"
#include "processing/settings_drizzle.h"
#include "support/file_bytes.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// Matches on visible texts, so renaming the menu or the item makes this return null. Top-level
// actions without a submenu are skipped before their menu is touched.
QAction* DrizzleMenuItem(QMenuBar& bar) {
  for (QAction* top : bar.actions()) {
    if (top->text() != "Action" || !top->menu()) continue;
    for (QAction* item : top->menu()->actions()) {
      if (item->text() == "Drizzle Images") return item;
    }
  }
  return nullptr;
}

std::vector<std::string> Items(const QComboBox* combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
  return items;
}

class DrizzleWindowTest : public NorvexTest {
 protected:
  // Delivers events until done() holds or about two minutes passed.
  static bool WaitFor(const std::function<bool()>& done) {
    // 12000 passes with at least 10 ms of sleep each make 120 seconds; time spent handling events
    // comes on top. done() is asked before each pass, so a condition that already holds costs no
    // wait.
    for (int i = 0; i < 12000 && !done(); ++i) {
      // Sleeping alone would leave this thread's queued events undelivered, and a condition that
      // depends on them would never come true.
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(10);
    }
    // Asks once more, so a condition met during the last pass still counts. done() may therefore
    // run again after it has returned true and must tolerate that.
    return done();
  }
  // The caller owns the bar, and the tests pass a new one for each opening, so the item found
  // belongs to the menu just built.
  WndDrizzle* OpenFromMenu(QMenuBar& bar) {
    QAction* cluster = BuildMainMenu(&bar, norvex());
    norvex().setMainMenu(&bar, cluster);
    QAction* item = DrizzleMenuItem(bar);
    if (item == nullptr || !item->isEnabled()) return nullptr;
    item->trigger();
    Flush();
    return dynamic_cast<WndDrizzle*>(norvex().getWindow("WndDrizzle"));
  }

  // As a fixture member it is in place before SetUp and the test body run, so the drizzle run
  // already finds GPU_BACKEND_NONE selected.
  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
  testsupport::TempDir dir_;
};

TEST_F(DrizzleWindowTest, FreshInstallationAndForeignFileShowTheDefaults) {
  // A file of another version is ignored.
  std::vector<uint8_t> foreign = {0x02, 0x00, 0x02, 0x00, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 3, 0, 0, 0, 1, 0, 0, 0,
                                  1, 0, 0, 0, 2, 0, 0, 0};
  // The 28 bytes listed are filled up with zeros to 84.
  foreign.resize(84, 0);
  // The order matters: the pass without a file must come first, because the file written in the
  // second pass stays on disk.
  for (const bool withFile : {false, true}) {
    if (withFile) testsupport::WriteBytes(BuildSettingsFilePath(kDrizzleSettingsFile, false), foreign);
    QMenuBar bar;
    WndDrizzle* wnd = OpenFromMenu(bar);
    ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
    ASSERT_NE(wnd->getDlgDrizzle(), nullptr);
    EXPECT_EQ(Items(wnd->comboReference()),
              std::vector<std::string>({"Auto", "First Image", "Middle Image", "Last Image"}));
    EXPECT_EQ(Items(wnd->comboMethod()), std::vector<std::string>({"Average", "Median"}));
    EXPECT_EQ(Items(wnd->comboOutput()), std::vector<std::string>({"Group by Filter", "Combine All"}));
    EXPECT_EQ(Items(wnd->comboScale()), std::vector<std::string>({"1x", "2x"}));
    // Index 0 means "Auto", "Average", "Group by Filter" and "1x". Both passes expect the same,
    // which is how the foreign file is shown to have no effect.
    for (QComboBox* combo : {wnd->comboReference(), wnd->comboMethod(), wnd->comboOutput(), wnd->comboScale()}) {
      EXPECT_EQ(combo->currentIndex(), 0) << withFile;
    }
    // Closing ends the pass cleanly: the next one needs a newly opened window that reads the
    // settings again.
    wnd->btnCancel()->click();
    Flush();
    EXPECT_EQ(norvex().getWindow("WndDrizzle"), nullptr);
  }
}

TEST_F(DrizzleWindowTest, SettingsOnlyOkSavesWithoutARun) {
  const fs::path demo = fs::path(testsupport::TestsDir()).parent_path() / "samples" / "demofield";
  // An image is listed so that an empty list cannot be the reason why no run starts.
  EnterFiles(*core().GetImageManagerDlg(), {(demo / "frame000.fit").string()});
  QMenuBar bar;
  WndDrizzle* wnd = OpenFromMenu(bar);
  ASSERT_NE(wnd, nullptr);
  // Set on the logic after the window is open and before OK, which is when the choice between
  // saving and running is made.
  wnd->getDlgDrizzle()->SetSettingsOnly(true);
  wnd->comboScale()->setCurrentIndex(1);
  // The handler is called directly, because setting the index from code does not count as a user's
  // choice in the combo box.
  wnd->onPopupScale();
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndDrizzle"), nullptr) << "closed";
  EXPECT_TRUE(core().GetBusyText().empty()) << "no run started";
  SETTINGS_DRIZZLE stored;
  ASSERT_TRUE(ReadDrizzleSettings(&stored));
  // The file holds the factor, not the pop-up index: index 1, "2x", is stored as 2.
  EXPECT_EQ(stored.scale, 2);
  // Reopened, the window shows "2x".
  QMenuBar again;
  WndDrizzle* reopened = OpenFromMenu(again);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->comboScale()->currentText().toStdString(), "2x");
}

TEST_F(DrizzleWindowTest, CombineAllAtScaleTwoDrizzlesSixDemoFrames) {
  const fs::path demo = fs::path(testsupport::TestsDir()).parent_path() / "samples" / "demofield";
  // The run works on copies below dir_, so its output lands where the search further down looks
  // and the sample folder stays out of it.
  const fs::path night = dir_ / "night";
  fs::create_directories(night);
  std::vector<std::string> files;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "frame00" + std::to_string(i) + ".fit";
    fs::copy_file(demo / name, night / name);
    files.push_back((night / name).string());
  }
  QMenuBar bar;
  WndDrizzle* wnd = OpenFromMenu(bar);
  ASSERT_NE(wnd, nullptr);
  wnd->comboOutput()->setCurrentIndex(1);
  wnd->onPopupOutput();
  wnd->comboScale()->setCurrentIndex(1);
  wnd->onPopupScale();
  const QString png = QString::fromStdString((dir_ / "drizzle.png").string());
  ASSERT_TRUE(wnd->window()->grab().save(png, "PNG"));
  EXPECT_FALSE(QImage(png).isNull());

  // The frames are listed only after the choices are made; OK then finds both the settings and six
  // images.
  EnterFiles(*core().GetImageManagerDlg(), files);
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndDrizzle"), nullptr) << "OK starts the run and closes the window";
  fs::path written;
  ASSERT_TRUE(WaitFor([&] {
    // written keeps its value between calls, so the file needs to be seen only once. It may appear
    // before the run is over, hence the added wait for an empty busy text before the header is
    // read.
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
      if (entry.path().filename() == "out_all.fit") written = entry.path();
    }
    return !written.empty() && core().GetBusyText().empty();
  })) << "the run writes out_all.fit";
  CFITSHeader header;
  ASSERT_TRUE(header.ReadFile(written.string(), false));
  int width = 0, height = 0;
  ASSERT_TRUE(header.GetInt("NAXIS1", &width));
  ASSERT_TRUE(header.GetInt("NAXIS2", &height));
  // At scale 2 each side doubles, so 1024 corresponds to frames of 512 pixels a side. Scale 1
  // would leave 512 and fail.
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 1024);
  double exposure = 0;
  ASSERT_TRUE(header.GetDouble("EXPTIME", &exposure));
  // The exposure adds up over the stack: 180 over six frames is 30 on average, so a frame left out
  // would lower the sum.
  EXPECT_DOUBLE_EQ(exposure, 180);
  // The frames themselves are not written again.
  for (const auto& entry : fs::directory_iterator(written.parent_path())) {
    // rfind with position 0 can match only at the start of the name, so it returns 0 exactly for
    // names beginning with "z_". Only the folder of the result is searched.
    EXPECT_NE(entry.path().filename().string().rfind("z_", 0), 0u) << entry.path();
  }
}

}  // namespace
}  // namespace windowtest

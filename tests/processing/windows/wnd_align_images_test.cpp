// The alignment settings window as the program opens it from Action > Align Images: its controls
// for the default settings, the enable states of star matching, and OK aligning the frames of the
// image list by their plate solutions (astropy's star field, the reference marked).
#include "processing/windows/wnd_align_images.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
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
#include "image/image_file_adder.h"
#include "image/image_manager_dlg.h"
#include "support/python_reference.h"
#include "support/recording_status_sink.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Looks through the entries of the Action menu by their exact text. Returns null when the menu or
// the entry is absent, which OpenFromMenu passes on.
QAction* AlignMenuItem(QMenuBar& bar) {
  for (QAction* top : bar.actions()) {
    if (top->text() != "Action" || !top->menu()) continue;
    for (QAction* item : top->menu()->actions()) {
      if (item->text() == "Align Images") return item;
    }
  }
  return nullptr;
}

class AlignImagesWindowTest : public NorvexTest {
 protected:
  // Delivers events until done() holds or about a minute passed.
  static bool WaitFor(const std::function<bool()>& done) {
    // Each round sleeps 10 ms after delivering events, so 6000 rounds take at least 60 seconds.
    // Events have to be delivered here because the test occupies the main thread.
    for (int i = 0; i < 6000 && !done(); ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(10);
    }
    // Asked once more, so a condition met during the last round still counts. done() is called
    // repeatedly and must not change anything.
    return done();
  }
  // Needs status_ to be set, and matches whole lines rather than parts of them.
  bool Logged(const std::string& text) const {
    for (const auto& line : status_->Lines()) {
      if (line.text == text) return true;
    }
    return false;
  }
  WndAlignImages* OpenFromMenu(QMenuBar& bar) {
    QAction* cluster = BuildMainMenu(&bar, norvex());
    norvex().setMainMenu(&bar, cluster);
    QAction* item = AlignMenuItem(bar);
    if (item == nullptr) return nullptr;
    item->trigger();
    Flush();
    // The cast gives null both when no window is open under this name and when the window is of
    // another class.
    return dynamic_cast<WndAlignImages*>(norvex().getWindow("WndAlignImages"));
  }

  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
  // Created by the test body, thus after the base fixture's set-up, and before the run whose lines
  // it collects.
  std::unique_ptr<testsupport::RecordingStatusSink> status_;
  testsupport::TempDir dir_;
};

TEST_F(AlignImagesWindowTest, WcsMatchOkAlignsTheListedFrames) {
  status_ = std::make_unique<testsupport::RecordingStatusSink>();
  const std::filesystem::path night = dir_ / "night";
  std::filesystem::create_directories(night);
  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "processing" / "wcs_pair_reference.py", {"make", night.string(), "mark"});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;

  QMenuBar bar;
  WndAlignImages* wnd = OpenFromMenu(bar);
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  ASSERT_NE(wnd->getDlgAlignImages(), nullptr);
  EXPECT_EQ(wnd->comboInterpolation()->currentText().toStdString(), "Lanczos-3");
  EXPECT_EQ(wnd->comboMode()->currentText().toStdString(), "WCS match");
  EXPECT_EQ(wnd->comboDownsample()->currentText().toStdString(), "Auto");
  EXPECT_EQ(wnd->comboDownsample()->count(), 9);
  EXPECT_FALSE(wnd->chkMakeUnique()->isChecked());

  // Star match enables its controls and shows the stored distortion flag; WCS match disables them
  // and shows the box ticked.
  const std::vector<QWidget*> starMatchControls = {wnd->comboDownsample(), wnd->txtDownsample1(),
                                                   wnd->txtDownsample2(), wnd->chkDistCorr()};
  // Index 0 is star match and 1 is WCS match. The order matters: the loop ends on WCS match, the
  // mode the run below uses.
  for (const int mode : {0, 1}) {
    wnd->comboMode()->setCurrentIndex(mode);
    // Setting the index from code does not emit activated, the signal of a user's choice, so the
    // handler is called directly.
    wnd->onSelendokComboInternalMode();
    for (QWidget* w : starMatchControls) EXPECT_EQ(w->isEnabled(), mode == 0);
    EXPECT_EQ(wnd->chkDistCorr()->isChecked(), mode == 1);
  }
  wnd->comboInterpolation()->setCurrentIndex(0);
  wnd->onSelendokComboInterpolation();

  const QString png = QString::fromStdString((dir_ / "align_images.png").string());
  ASSERT_TRUE(wnd->window()->grab().save(png, "PNG"));
  EXPECT_FALSE(QImage(png).isNull());

  // The reference is listed second on purpose: the index 1 expected in the log, counted from zero,
  // shows that the mark decides and not the first place in the list.
  EnterFiles(*core().GetImageManagerDlg(), {(night / "moved.fits").string(), (night / "ref.fits").string(),
                                            (night / "flipped.fits").string()});
  // The click only has to start the run; its results are awaited below while events are delivered.
  wnd->btnOK()->click();
  ASSERT_TRUE(WaitFor([&] { return Logged("AlignWCS: Alignment completed."); }));
  EXPECT_TRUE(Logged("AlignWCS: Reference image idx=[1]"));
  EXPECT_TRUE(Logged("AlignWCS: All OK"));
  // The aligned frames go to a sibling of the source folder, named after it with "_a" added.
  const std::filesystem::path out = dir_ / "night_a";
  // The log line alone does not show that saving and closing are over. This waits for the last
  // listed frame, an empty busy text and the window's removal, so that the later checks see a
  // finished run.
  ASSERT_TRUE(WaitFor([&] {
    return std::filesystem::exists(out / "flipped.fits") && core().GetBusyText().empty() &&
           norvex().getWindow("WndAlignImages") == nullptr;
  })) << "the run writes the aligned frames and closes the window";
  for (const char* name : {"moved.fits", "ref.fits"}) EXPECT_TRUE(std::filesystem::exists(out / name)) << name;
  SETTINGS_ALIGNMENT stored;
  ASSERT_TRUE(ReadAlignSettings(&stored));
  // Settings keep codes, not list positions: interpolation index 0 is stored as 100 and mode index
  // 1 as 101.
  EXPECT_EQ(stored.interpolation, 100);
  EXPECT_EQ(stored.matchMode, 101);
}

}  // namespace
}  // namespace windowtest

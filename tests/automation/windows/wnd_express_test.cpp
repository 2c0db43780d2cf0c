// The Express window offscreen: opened through the controller with its settings in the check boxes,
// a check box stores the settings, the settings buttons open the steps' windows, and a two-step chain
// runs from Start to its end against a recording controller; the window is grabbed to PNG. Through the
// program's controller: a Cancel stops a calibration within one frame, and a step that fails before
// writing leaves no empty folder.
#include "automation/windows/wnd_express.h"

#include <QCheckBox>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "astrometry/plate_solve_dlg.h"
#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/progress_main_dlg.h"
#include "controller/windows/norvex_fixture.h"
#include "core/message_codes.h"
#include "core/output_dir_guard.h"
#include "core/windows/placeholder_window_controller.h"
#include "image/image_file_adder.h"
#include "image/image_manager_dlg.h"
#include "processing/align_images_dlg.h"
#include "processing/calibrate_dlg.h"
#include "processing/debayer_dlg.h"
#include "processing/drizzle_dlg.h"
#include "processing/eval_images_dlg.h"
#include "processing/resize_images_dlg.h"
#include "processing/settings_calibrate.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/recording_express_host.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/status_history_view.h"
#include "support/test_paths.h"
#include "tracking/shuffle_dlg.h"
#include "tracking/test_target_dlg.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;
using testsupport::RecordedMessage;
using testsupport::RecordingExpressHost;

class ExpressWindowTest : public NorvexTest {
 protected:
  // The window class made with a recording controller that the test keeps.
  void UseRecordingHost() {
    // Has to run before Open, because the factory is used when the window is created. The window
    // owns the host; host_ is a borrowed pointer, valid only while that window exists and null
    // until it has been made.
    norvex().windowClasses().Register("WndExpress", [this](const std::string& name) {
      auto host = std::make_unique<RecordingExpressHost>();
      host_ = host.get();
      return std::make_unique<WndExpress>(name, std::move(host));
    });
  }
  WndExpress* Open() {
    core().ShowCatalogWindow("WndExpress", true);
    Flush();
    return dynamic_cast<WndExpress*>(norvex().getWindow("WndExpress"));
  }
  // The marker file is what sets an output folder apart from the user's own data: the clean-up may
  // remove a marked folder, and the unmarked dataset folder has to stay. The frames hold one word
  // and are no real images, which is enough where the recording host runs no step.
  fs::path MakeFolder(const std::string& name, int frames, bool marker) {
    const fs::path folder = dir_ / name;
    fs::create_directories(folder);
    if (marker) std::ofstream(folder / kOutputDirMarker) << "";
    for (int i = 0; i < frames; ++i) std::ofstream(folder / ("f" + std::to_string(i) + ".fit")) << "SIMPLE";
    return folder;
  }

  // A 16 x 12 frame of level 1000 + k, one second apart.
  static std::string SmallFrame(int k) {
    // BZERO is the FITS way of keeping unsigned 16-bit levels in signed samples: the stored number
    // is the level minus 32768, so level 1000 is stored as -31768. The seconds are 10 + k, which
    // keeps two digits for the k of 0 to 11 used here.
    const std::vector<std::string> cards = {
        testsupport::FitsValueCard("SIMPLE", "T"),      testsupport::FitsValueCard("BITPIX", "16"),
        testsupport::FitsValueCard("NAXIS", "2"),       testsupport::FitsValueCard("NAXIS1", "16"),
        testsupport::FitsValueCard("NAXIS2", "12"),     testsupport::FitsValueCard("BZERO", "32768"),
        testsupport::FitsValueCard("DATE-OBS", "'2024-03-05T06:07:" + std::to_string(10 + k) + "'"),
        testsupport::FitsValueCard("EXPTIME", "30"),
    };
    const std::vector<int16_t> samples(16 * 12, static_cast<int16_t>(1000 + k - 32768));
    // FITS files are built of blocks of 2880 bytes. The 16 x 12 samples take 384 bytes, so the
    // data part is padded to one full block.
    return testsupport::FitsHeaderBytes(cards) + testsupport::PadToFitsBlock(testsupport::BigEndianInt16(samples));
  }
  template <class Logic>
  static bool Only(CAppCore& core, const char* window) {
    // False when the window's logic is missing as well as when it is not in settings-only mode, so
    // the caller needs no null check of its own.
    const Logic* logic = core.WindowLogic<Logic>(window);
    return logic != nullptr && logic->IsSettingsOnly();
  }

  RecordingExpressHost* host_ = nullptr;
  testsupport::TempDir dir_;
};

TEST_F(ExpressWindowTest, OpensWithTheStoredStepsAndStoresEachChange) {
  // Version word, then debayer, calibrate, resize, align, plate solve, evaluate, inject, shuffle,
  // clean-up, drizzle and three reserved bytes.
  testsupport::WriteBinaryFile(appData_.dir() / "settings_express_mode.dat",
                               std::string("\xFF\xFF\x01\x00" "\x00\x01\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x00", 17));
  WndExpress* wnd = Open();
  ASSERT_NE(wnd, nullptr) << "the real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_express");
  ASSERT_NE(core().GetDlgExpressMode(), nullptr);
  EXPECT_EQ(core().GetDlgExpressMode(), wnd->getDlgExpressMode());
  EXPECT_FALSE(wnd->chkDebayer()->isChecked());
  EXPECT_TRUE(wnd->chkCalibrate()->isChecked());
  EXPECT_TRUE(wnd->chkPlateSolve()->isChecked());
  EXPECT_TRUE(wnd->chkCleanup()->isChecked());
  EXPECT_FALSE(wnd->chkDrizzle()->isChecked());
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Start");

  wnd->chkDrizzle()->click();
  wnd->chkCalibrate()->click();
  EXPECT_TRUE(wnd->chkDrizzle()->isChecked());
  EXPECT_FALSE(wnd->chkCalibrate()->isChecked());
  // Each click saves at once; neither Start nor closing the window is needed. After the version
  // word, the second byte (calibrate) has gone from 1 to 0 and the tenth (drizzle) from 0 to 1,
  // with the rest unchanged.
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.dir() / "settings_express_mode.dat"),
            std::string("\xFF\xFF\x01\x00" "\x00\x00\x00\x00\x01\x00\x00\x00\x01\x01\x00\x00\x00", 17));
  EXPECT_FALSE(core().IsExpressRunning());
}

TEST_F(ExpressWindowTest, RunsATwoStepChainFromStartToItsEnd) {
  UseRecordingHost();
  WndExpress* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(host_, nullptr);
  const fs::path night = MakeFolder("night1", 3, false);
  // The folders that the steps would have made are prepared by hand, as the recording host does no
  // work. Each step adds its suffix to the name of its input: "_a" for the alignment, then "_s"
  // for the shuffle.
  const fs::path aligned = MakeFolder("night1_a", 3, true);
  const fs::path shuffled = MakeFolder("night1_a_s", 3, true);
  for (int i = 0; i < 3; ++i) host_->files.push_back((night / ("f" + std::to_string(i) + ".fit")).string());
  wnd->chkAlign()->click();
  wnd->chkShuffleTimestamps()->click();
  wnd->chkCleanup()->click();

  wnd->btnStart()->click();
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Cancel");
  // Start launches the first step only. The shuffle must not appear before the alignment has
  // reported its output, because it works on that folder.
  ASSERT_EQ(host_->runs, (std::vector<RecordedMessage>{{MSG_RUN_ALIGN, 0}}));
  CExpressModeDlg* dlg = wnd->getDlgExpressMode();
  EXPECT_TRUE(dlg->IsRunning());

  wnd->showWindow();
  Flush();
  const QImage running = GrabWindowToPng(*wnd, (dir_ / "express_running.png").string());
  ASSERT_FALSE(running.isNull());
  EXPECT_EQ(running.width(), wnd->window()->width() * running.devicePixelRatio());

  // The alignment reports its folder; the list loads it and the shuffle follows.
  dlg->PostMessage(MSG_LOAD_OUTPUT_DIR, 1, MessagePayload::Text(aligned.string()));
  // A step hands over in two messages: the first names its output folder, the second tells that
  // the files from it are in the list. The next step is expected once both have been handled.
  dlg->PostMessage(MSG_FILES_ADDED, kExpressFilesAddedCode, 0);
  Flush();
  ASSERT_EQ(host_->runs, (std::vector<RecordedMessage>{{MSG_RUN_ALIGN, 0}, {MSG_RUN_SHUFFLE, 0}}));
  EXPECT_TRUE(fs::exists(night)) << "the dataset folder stays";
  dlg->PostMessage(MSG_LOAD_OUTPUT_DIR, 1, MessagePayload::Text(shuffled.string()));
  dlg->PostMessage(MSG_FILES_ADDED, kExpressFilesAddedCode, 0);
  Flush();
  // The aligned folder is only an input to the shuffle, so it goes when the chain ends. The last
  // step's folder is the result and stays.
  EXPECT_FALSE(fs::exists(aligned)) << "the intermediate folder is removed";
  EXPECT_TRUE(fs::exists(shuffled));
  EXPECT_FALSE(dlg->IsRunning());
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Start");
  // Guards the index below: with fewer than two lines, size() - 2 would wrap round to a huge
  // unsigned number.
  ASSERT_GE(host_->status.size(), 2u);
  EXPECT_EQ(host_->status[host_->status.size() - 2], "Express mode finished");
  EXPECT_EQ(host_->status.back(), "Output located in '" + shuffled.string() + "'");
  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir_ / "express_done.png").string()).isNull());
}

TEST_F(ExpressWindowTest, CancelRequestsTheAbortAndSettingsButtonsOpenTheSteps) {
  UseRecordingHost();
  WndExpress* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  const fs::path night = MakeFolder("night1", 2, false);
  host_->files = {(night / "f0.fit").string(), (night / "f1.fit").string()};
  wnd->chkDrizzle()->click();
  wnd->btnStart()->click();
  ASSERT_EQ(wnd->btnStart()->text().toStdString(), "Cancel");
  // The same button now reads "Cancel", so this second click asks for the abort instead of
  // starting another run.
  wnd->btnStart()->click();
  EXPECT_TRUE(wnd->getDlgExpressMode()->IsAbortRequested());
  EXPECT_EQ(host_->status.back(), "Aborting Express mode... please wait.");
  // The abort is only a request until the running step reports back. This message plays the report
  // of a step that made no folder, after which the chain closes down and the button returns to
  // "Start".
  wnd->getDlgExpressMode()->PostMessage(MSG_LOAD_OUTPUT_DIR, 0, 0);
  Flush();
  EXPECT_EQ(host_->status.back(), "Express mode aborted");
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Start");

  EXPECT_EQ(host_->runAborts, 1) << "the Cancel asks the step's run to stop";

  using W = ExpressSettingsWindow;
  // The buttons are pressed in this order and the host's record is compared with the same list, so
  // a button wired to the wrong step fails even if every window is asked for once.
  const std::vector<W> all = {W::kCalibrate,       W::kResize,          W::kDebayer,
                              W::kPlateSolve,      W::kAlign,           W::kDrizzle,
                              W::kEvaluateImages,  W::kInjectTestTargets, W::kShuffleTimestamps};
  for (const W which : all) {
    ASSERT_NE(wnd->btnSettings(which), nullptr) << static_cast<int>(which);
    wnd->btnSettings(which)->click();
  }
  EXPECT_EQ(host_->settingsShown, all);
}

TEST_F(ExpressWindowTest, SettingsButtonOfAlignmentOpensItsWindowForSettingsOnly) {
  // No recording host here, so the clicks go through the window's usual controller and the windows
  // really open.
  WndExpress* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->btnSettings(ExpressSettingsWindow::kAlign)->click();
  Flush();
  EXPECT_NE(norvex().getWindow("WndAlignImages"), nullptr);
  wnd->btnSettings(ExpressSettingsWindow::kDrizzle)->click();
  Flush();
  EXPECT_NE(norvex().getWindow("WndDrizzle"), nullptr);
}

// Each button through the program's own controller: the step's registered window opens (not the
// placeholder of a window still to come) with its logic in settings-only mode.
TEST_F(ExpressWindowTest, EverySettingsButtonOpensItsRealWindowForSettingsOnly) {
  using W = ExpressSettingsWindow;
  // The check is held as a function because each window has its own logic class, which has to be
  // named at compile time in Only<...>; the loop can then treat the windows alike.
  struct Case {
    W which;
    const char* window;
    std::function<bool(CAppCore&)> settingsOnly;
  };
  const Case cases[] = {
      {W::kCalibrate, "WndCalibrate", [](CAppCore& c) { return Only<CCalibrateDlg>(c, "WndCalibrate"); }},
      {W::kResize, "WndResizeImages", [](CAppCore& c) { return Only<CResizeImagesDlg>(c, "WndResizeImages"); }},
      {W::kDebayer, "WndDebayer", [](CAppCore& c) { return Only<CDebayerDlg>(c, "WndDebayer"); }},
      {W::kPlateSolve, "WndPlateSolve", [](CAppCore& c) { return Only<CPlateSolveDlg>(c, "WndPlateSolve"); }},
      {W::kAlign, "WndAlignImages", [](CAppCore& c) { return Only<CAlignImagesDlg>(c, "WndAlignImages"); }},
      {W::kDrizzle, "WndDrizzle", [](CAppCore& c) { return Only<CDrizzleDlg>(c, "WndDrizzle"); }},
      {W::kEvaluateImages, "WndEvalImages", [](CAppCore& c) { return Only<CEvalImagesDlg>(c, "WndEvalImages"); }},
      {W::kInjectTestTargets, "WndTestTarget", [](CAppCore& c) { return Only<CTestTargetDlg>(c, "WndTestTarget"); }},
      {W::kShuffleTimestamps, "WndShuffle", [](CAppCore& c) { return Only<CShuffleDlg>(c, "WndShuffle"); }},
  };
  WndExpress* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_TRUE(norvex().windowClasses().HasClass(c.window));
    ASSERT_NE(wnd->btnSettings(c.which), nullptr);
    wnd->btnSettings(c.which)->click();
    Flush();
    MyWindowController* opened = norvex().getWindow(c.window);
    ASSERT_NE(opened, nullptr);
    // A placeholder would also be a non-null window under the right name, so its class is ruled
    // out separately.
    EXPECT_EQ(dynamic_cast<PlaceholderWindowController*>(opened), nullptr);
    EXPECT_TRUE(c.settingsOnly(core()));
  }
}

// A calibration of twelve frames started from the Express window: the Cancel pressed while the
// run is at its sixth frame stops it there, so no later frame is written, every file written is
// whole, and no empty output folder is left.
TEST_F(ExpressWindowTest, CancelStopsTheCalibrationWithinOneFrame) {
  struct Case {
    const char* cancelAt;  // the status line at which the user presses Cancel
    std::vector<std::string> written;
  };
  // The run first calibrates the frames and then saves them. A Cancel in the first phase leaves
  // nothing on disk. A Cancel at the sixth save lets that file be finished, so f00 to f05 remain
  // and f06 is not begun.
  const Case cases[] = {
      {"Applying Image Calibration (6/12)", {}},
      {"Saving image (6/12)", {"f00.fits", "f01.fits", "f02.fits", "f03.fits", "f04.fits", "f05.fits"}},
  };
  // The controller's own compute host (it shows the save's progress), on the processor.
  core().GetGpuSettings()->backend = GPU_BACKEND_NONE;
  core().GetGpuSettings()->deviceIndex = -1;
  SETTINGS_CALIBRATE calibration;
  InitCalibrateSettings(&calibration);
  // A fixed offset of 100 is the calibration's work here, and it is saved to the settings file
  // before the run starts.
  calibration.applyOffset = 1;
  calibration.offset = 100;
  ASSERT_TRUE(SaveCalibrateSettings(calibration));
  testsupport::WriteBinaryFile(appData_.dir() / "settings_express_mode.dat",
                               std::string("\xFF\xFF\x01\x00" "\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 17));
  testsupport::RecordingMessageBox alerts;
  testsupport::RecordingStatusSink status;
  WndExpress* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(wnd->chkCalibrate()->isChecked());
  core().ShowCatalogWindow("WndProgressMain", true);
  Flush();
  CProgressMainDlg* progress = core().GetProgressMainDlg();
  ASSERT_NE(progress, nullptr);
  testsupport::StatusHistoryView view;
  progress->SetView(&view);
  // Gives each case its own folder, night0 and night1, so the files of one run cannot be taken for
  // those of the other.
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cancelAt);
    const fs::path night = dir_ / ("night" + std::to_string(round++));
    fs::create_directories(night);
    std::vector<std::string> frames;
    for (int k = 0; k < 12; ++k) {
      char name[16];
      // The two digits keep the names in frame order when sorted, with f10 after f09. A name takes
      // 8 characters and the terminator, which fits the buffer.
      std::snprintf(name, sizeof name, "f%02d.fits", k);
      frames.push_back((night / name).string());
      testsupport::WriteBinaryFile(frames.back(), SmallFrame(k));
    }
    // Drops the frames of the previous round, so that the counter in the status lines ends at 12
    // again and cancelAt can match.
    core().ClearImageList();
    EnterFiles(*core().GetImageManagerDlg(), frames);
    bool pressed = false;
    // The status line itself triggers the press, which ties the Cancel to an exact frame instead
    // of to a delay. The lambda refers to pressed and c, which live for one round only, so it is
    // removed before the round ends.
    view.onStatusLine = [&](const std::string& text) {
      if (text == c.cancelAt && !pressed) {
        // Set before the click, because the click can bring up further status lines and so enter
        // this function again. A second press must not happen.
        pressed = true;
        wnd->btnStart()->click();
      }
    };
    wnd->btnStart()->click();
    ASSERT_EQ(wnd->btnStart()->text().toStdString(), "Cancel");
    // The run needs the event loop to go on, so the test pumps it until the chain has ended. The
    // limit turns a stalled run into a failure instead of an endless wait.
    ASSERT_TRUE(PumpUntil([&] { return !core().IsExpressRunning(); }, 60));
    Flush();
    view.onStatusLine = nullptr;
    EXPECT_TRUE(pressed);
    EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Start");
    const std::vector<testsupport::RecordingStatusSink::Line> lines = status.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.text == "Express mode aborted"; }));
    const fs::path output = dir_ / (night.filename().string() + "_c");
    if (c.written.empty()) {
      EXPECT_FALSE(fs::exists(output)) << "no empty output folder remains";
    } else {
      std::vector<std::string> names = testsupport::FolderEntries(output);
      // The marker belongs to the folder and is no frame, so it is taken out before the names are
      // compared. The comparison is exact, so a leftover temporary file would show.
      std::erase(names, std::string(kOutputDirMarker));
      EXPECT_EQ(names, c.written) << "no temporary or later file";
      for (const std::string& name : names) {
        // Input and output have the same size here, so a file cut short by the Cancel would be
        // found by its length.
        EXPECT_EQ(fs::file_size(output / name), fs::file_size(night / name)) << name << " is whole";
      }
    }
    EXPECT_EQ(alerts.Count(), 0u);
  }
  // The view is a local of this test while the progress logic belongs to the controller, so it is
  // detached before it goes out of scope.
  progress->SetView(nullptr);
}

// A drizzle of frames without a plate solution makes its folder, then fails before writing: the
// chain still gets the run's report and goes on to its end, and the empty folder goes.
TEST_F(ExpressWindowTest, AStepThatFailsBeforeWritingLeavesNoEmptyFolderAndTheChainGoesOn) {
  core().GetGpuSettings()->backend = GPU_BACKEND_NONE;
  core().GetGpuSettings()->deviceIndex = -1;
  // Drizzle alone.
  testsupport::WriteBinaryFile(appData_.dir() / "settings_express_mode.dat",
                               std::string("\xFF\xFF\x01\x00" "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00", 17));
  testsupport::RecordingMessageBox alerts;
  testsupport::RecordingStatusSink status;
  const fs::path night = dir_ / "night";
  fs::create_directories(night);
  std::vector<std::string> frames;
  for (int k = 0; k < 3; ++k) {
    frames.push_back((night / ("f" + std::to_string(k) + ".fits")).string());
    // The header written by SmallFrame has no plate solution cards, which is what makes the
    // drizzle give up.
    testsupport::WriteBinaryFile(frames.back(), SmallFrame(k));
  }
  EnterFiles(*core().GetImageManagerDlg(), frames);
  WndExpress* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(wnd->chkDrizzle()->isChecked());
  wnd->btnStart()->click();
  ASSERT_TRUE(PumpUntil([&] { return !core().IsExpressRunning(); }, 60)) << "the chain does not stall";
  Flush();
  std::vector<std::string> texts;
  for (const auto& line : status.Lines()) texts.push_back(line.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Drizzle: None of the images have a plate solution."), texts.end());
  // The chain ends as "finished" and not as "aborted": a step that fails is reported in its own
  // line and does not count as a Cancel.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Express mode finished"), texts.end());
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Start");
  // The whole listing is compared, so any folder left beside the input fails the test, whatever
  // its name.
  EXPECT_EQ(testsupport::FolderEntries(dir_.path()), std::vector<std::string>{"night"}) << "no empty \"night_z\"";
}

}  // namespace
}  // namespace windowtest

// The Express window offscreen: opened through the controller with its settings in the check boxes,
// a check box stores the settings, the settings buttons open the steps' windows, and a two-step chain
// runs from Start to its end against a recording controller; the window is grabbed to PNG.
#include "automation/windows/wnd_express.h"

#include <QCheckBox>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/message_codes.h"
#include "core/output_dir_guard.h"
#include "support/file_bytes.h"
#include "support/recording_express_host.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;
using testsupport::RecordedMessage;
using testsupport::RecordingExpressHost;

class ExpressWindowTest : public NorvexTest {
 protected:
  // The window class made with a recording controller that the test keeps.
  void UseRecordingHost() {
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
  fs::path MakeFolder(const std::string& name, int frames, bool marker) {
    const fs::path folder = dir_ / name;
    fs::create_directories(folder);
    if (marker) std::ofstream(folder / kOutputDirMarker) << "";
    for (int i = 0; i < frames; ++i) std::ofstream(folder / ("f" + std::to_string(i) + ".fit")) << "SIMPLE";
    return folder;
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
  const fs::path aligned = MakeFolder("night1_a", 3, true);
  const fs::path shuffled = MakeFolder("night1_a_s", 3, true);
  for (int i = 0; i < 3; ++i) host_->files.push_back((night / ("f" + std::to_string(i) + ".fit")).string());
  wnd->chkAlign()->click();
  wnd->chkShuffleTimestamps()->click();
  wnd->chkCleanup()->click();

  wnd->btnStart()->click();
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Cancel");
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
  dlg->PostMessage(MSG_FILES_ADDED, kExpressFilesAddedCode, 0);
  Flush();
  ASSERT_EQ(host_->runs, (std::vector<RecordedMessage>{{MSG_RUN_ALIGN, 0}, {MSG_RUN_SHUFFLE, 0}}));
  EXPECT_TRUE(fs::exists(night)) << "the dataset folder stays";
  dlg->PostMessage(MSG_LOAD_OUTPUT_DIR, 1, MessagePayload::Text(shuffled.string()));
  dlg->PostMessage(MSG_FILES_ADDED, kExpressFilesAddedCode, 0);
  Flush();
  EXPECT_FALSE(fs::exists(aligned)) << "the intermediate folder is removed";
  EXPECT_TRUE(fs::exists(shuffled));
  EXPECT_FALSE(dlg->IsRunning());
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Start");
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
  wnd->btnStart()->click();
  EXPECT_TRUE(wnd->getDlgExpressMode()->IsAbortRequested());
  EXPECT_EQ(host_->status.back(), "Aborting Express mode... please wait.");
  wnd->getDlgExpressMode()->PostMessage(MSG_LOAD_OUTPUT_DIR, 0, 0);
  Flush();
  EXPECT_EQ(host_->status.back(), "Express mode aborted");
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Start");

  for (const int step : {1, 2, 6, 7, 8, 9, 11, 12}) {
    ASSERT_NE(wnd->btnSettings(step), nullptr) << step;
    wnd->btnSettings(step)->click();
  }
  EXPECT_EQ(host_->settingsShown, (std::vector<int>{1, 2, 6, 7, 8, 9, 11, 12}));
}

TEST_F(ExpressWindowTest, SettingsButtonOfAlignmentOpensItsWindowForSettingsOnly) {
  WndExpress* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->btnSettings(7)->click();
  Flush();
  EXPECT_NE(norvex().getWindow("WndAlignImages"), nullptr);
  wnd->btnSettings(8)->click();
  Flush();
  EXPECT_NE(norvex().getWindow("WndDrizzle"), nullptr);
}

}  // namespace
}  // namespace windowtest

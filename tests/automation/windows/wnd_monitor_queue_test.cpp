// The monitor-queue and batch-mode windows offscreen over the real main object, each opened from
// its menu item or button: the queue refuses a Start without auto-run settings, its settings window
// refuses a split size above the threshold and applies a good one to the open queue, the real timer
// finds a new dataset and the context menu removes it; the batch window lists chosen folders and
// Begin runs its script, whose one line reaches a stand-in program with the folder unchanged.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "automation/windows/wnd_batch_mode.h"
#include "automation/windows/wnd_monitor_queue.h"
#include "automation/windows/wnd_settings_batch_mode.h"
#include "automation/windows/wnd_settings_monitor_queue.h"
#include "controller/app_core.h"
#include "controller/automation/batch_windows_host.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// The controller's host, with the instances started as a stand-in program: the test program itself
// must never be started with a dataset's arguments.
class StandInProgramHost : public AppCoreBatchWindowsHost {
 public:
  // Only the program path is replaced; whatever else the controller's host does still runs, so the
  // tests cover the real start-up route up to the moment the program is launched.
  explicit StandInProgramHost(std::string program) : program_(std::move(program)) {}
  std::string ProgramPath() override { return program_; }

 private:
  std::string program_;
};

class BatchWindowsTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    program_ = dir_ / "stand in $prog";
    // Writes one line per argument to a file named after the script plus ".args". The quoted "$@"
    // keeps an argument with spaces on one line, and >> would make a second launch show up as
    // extra lines. The redirection creates the file even without arguments, so its absence means
    // the script never ran. The space and dollar sign in the script's own name test the quoting of
    // the program path as well.
    testsupport::WriteBinaryFile(program_, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n");
    // The written file needs its execute bit, or the launch itself would fail.
    fs::permissions(program_, fs::perms::owner_all);
    const std::string program = program_.string();
    // The path is captured by value because the factory is called long after SetUp has returned,
    // when a menu item is triggered.
    norvex().windowClasses().Register("WndMonitorQueue", [program](const std::string& name) {
      return std::make_unique<WndMonitorQueue>(name, std::make_unique<StandInProgramHost>(program));
    });
    norvex().windowClasses().Register("WndBatchMode", [program](const std::string& name) {
      return std::make_unique<WndBatchMode>(name, std::make_unique<StandInProgramHost>(program));
    });
    bar_ = std::make_unique<QMenuBar>();
    QAction* cluster = BuildMainMenu(bar_.get(), norvex());
    norvex().setMainMenu(bar_.get(), cluster);
  }
  void TearDown() override {
    // The runner is set through a static call and would outlast the test; the batch test's runner
    // also captures a local string by reference, which is gone by now.
    FileChooser::setPanelRunner({});
    // The menu was built over norvex(), so it goes before the base class tears that object down.
    bar_.reset();
    NorvexTest::TearDown();
  }
  template <class W>
  W* OpenFromMenu(const char* menu, const char* item, const char* window) {
    // Gives null both when the menu item is missing and when the window registered under the name
    // has another type, so callers assert on the result before using it.
    QAction* action = FindMenuItem(*bar_, menu, item);
    if (!action) return nullptr;
    action->trigger();
    Flush();
    return dynamic_cast<W*>(norvex().getWindow(window));
  }
  // Compares titles exactly, dots included, and skips top-level entries without a submenu. It
  // serves the windows' own menu bars, while OpenFromMenu searches the main one.
  static QAction* ActionOf(QMenuBar* bar, const QString& menu, const QString& title) {
    for (QAction* top : bar->actions()) {
      if (top->text() != menu || !top->menu()) continue;
      for (QAction* a : top->menu()->actions())
        if (a->text() == title) return a;
    }
    return nullptr;
  }

  testsupport::TempDir dir_;
  fs::path program_;
  std::unique_ptr<QMenuBar> bar_;
};

TEST_F(BatchWindowsTest, MonitorQueueFromTheFileMenuFindsANewDatasetAndRemovesIt) {
  // Declared before the window opens so that every alert of the test is recorded instead of shown.
  testsupport::RecordingMessageBox alerts;
  WndMonitorQueue* wnd = OpenFromMenu<WndMonitorQueue>("File", "Monitor Queue", "WndMonitorQueue");
  ASSERT_NE(wnd, nullptr) << "the real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_monitor_queue");
  CMonitorQueueDlg* queue = wnd->getDlgMonitorQueue();
  ASSERT_NE(queue, nullptr);

  // Settings > Configure... opens the settings window; a split size above the threshold is refused.
  ActionOf(wnd->viewMenuBar(), "Settings", "Configure...")->trigger();
  Flush();
  auto* settings = dynamic_cast<WndSettingsMonitorQueue*>(norvex().getWindow("WndSettingsMonitorQueue"));
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->txtSplitSize()->text(), "50");
  EXPECT_FALSE(settings->txtSplitSize()->isEnabled());
  // A click rather than setChecked, so that the handler enabling the size field runs as it would
  // for a user.
  settings->chkSplit()->click();
  EXPECT_TRUE(settings->txtSplitSize()->isEnabled());
  settings->txtSplitSize()->setText("150");
  settings->btnOK()->click();
  Flush();
  EXPECT_NE(norvex().getWindow("WndSettingsMonitorQueue"), nullptr) << "refused: the window stays open";
  EXPECT_NE(alerts.LastAlert().find("split size"), std::string::npos) << alerts.LastAlert();
  EXPECT_FALSE(GrabWindowToPng(*settings, (dir_ / "settings_monitor_queue.png").string()).isNull());
  // The refused window is still the same object, so the pointer stays usable for a second attempt;
  // after the accepted OK it must not be touched again.
  settings->txtSplitSize()->setText("40");
  settings->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndSettingsMonitorQueue"), nullptr);
  EXPECT_EQ(queue->GetSettings().splitSize, 40) << "applied to the open queue at once";
  EXPECT_TRUE(queue->GetSettings().splitLarge);

  // Start needs auto-run settings on file.
  const fs::path monitored = dir_ / "watch";
  // This folder exists before Start, so it belongs to what the queue finds on its first look and
  // must not turn up as a new dataset.
  fs::create_directories(monitored / "before");
  wnd->txtFullPath()->setText(QString::fromStdString(monitored.string()));
  // Counting from here separates the Start alert from the earlier split size alert, and shows that
  // exactly one was raised.
  const size_t before = alerts.Count();
  wnd->menuMonitorStart()->trigger();
  EXPECT_FALSE(queue->IsMonitoring());
  ASSERT_EQ(alerts.Count(), before + 1);
  EXPECT_EQ(alerts.LastAlert(), "Error: Please specify Auto Run settings.\r\nSettings->Auto Run");
  // Saving puts the auto-run settings on file, which is all that changes between the refused Start
  // and the accepted one.
  ASSERT_TRUE(core().GetAutoRunDlg()->SaveSettings());
  wnd->menuMonitorStart()->trigger();
  ASSERT_TRUE(queue->IsMonitoring());
  EXPECT_TRUE(wnd->timerActive());
  EXPECT_TRUE(wnd->menuMonitorStart()->isChecked());
  EXPECT_FALSE(wnd->txtFullPath()->isEnabled());

  // One image stays below the small-dataset count: the dataset is shown "New" and never launched.
  ASSERT_TRUE(PumpUntil([&] { return !queue->Entries().empty(); }, 5));
  fs::create_directories(monitored / "M31_A");
  testsupport::WriteBinaryFile(monitored / "M31_A" / "a.fits", "SIMPLE");
  // The folder and its file are created in two steps, so a timer tick may see the folder empty
  // first. Waiting for the text "1" in column 3 covers that, and the null check covers a row whose
  // cell is not filled yet.
  ASSERT_TRUE(PumpUntil([&] { return wnd->tableDatasets()->rowCount() == 1 && wnd->tableDatasets()->item(0, 3) &&
                                     wnd->tableDatasets()->item(0, 3)->text() == "1"; },
                        5));
  EXPECT_EQ(wnd->tableDatasets()->item(0, 0)->text(), "1");
  EXPECT_EQ(wnd->tableDatasets()->item(0, 1)->text(), "M31_A");
  EXPECT_EQ(wnd->tableDatasets()->item(0, 2)->text(), "New");
  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir_ / "monitor_queue.png").string()).isNull());

  wnd->tableDatasets()->selectRow(0);
  // value(0) yields null for an empty menu, so the assertion below reports it, where an index
  // would go out of bounds.
  QAction* remove = wnd->tableDatasets()->menu()->actions().value(0);
  ASSERT_NE(remove, nullptr);
  EXPECT_EQ(remove->text(), "Remove");
  remove->trigger();
  EXPECT_EQ(wnd->tableDatasets()->rowCount(), 0);

  wnd->menuMonitorStop()->trigger();
  EXPECT_FALSE(queue->IsMonitoring());
  EXPECT_FALSE(wnd->timerActive());
  EXPECT_TRUE(wnd->txtFullPath()->isEnabled());
  // Exit closes the window, so wnd is not used after this.
  ActionOf(wnd->viewMenuBar(), "File", "Exit")->trigger();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndMonitorQueue"), nullptr);
  EXPECT_FALSE(fs::exists(program_.string() + ".args")) << "nothing was launched";
}

TEST_F(BatchWindowsTest, BatchModeFromTheActionMenuRunsItsScriptDetached) {
  testsupport::RecordingMessageBox alerts;
  WndBatchMode* wnd = OpenFromMenu<WndBatchMode>("Action", "Batch Mode", "WndBatchMode");
  ASSERT_NE(wnd, nullptr) << "the real window, not a placeholder";
  EXPECT_FALSE(wnd->btnBegin()->isEnabled()) << "an empty list cannot begin";
  EXPECT_FALSE(wnd->btnRemove()->isEnabled());

  // The settings button opens its window; the Lua mode without a script is refused, Cancel saves nothing.
  wnd->btnSettings()->click();
  Flush();
  auto* settings = dynamic_cast<WndSettingsBatchMode*>(norvex().getWindow("WndSettingsBatchMode"));
  ASSERT_NE(settings, nullptr);
  // Auto-run is the initial mode. Choosing Lua swaps which control is usable: the script path
  // becomes enabled and the auto-run settings button disabled.
  EXPECT_TRUE(settings->chkAutoRun()->isChecked());
  EXPECT_FALSE(settings->txtPathLua()->isEnabled());
  settings->chkLua()->click();
  EXPECT_TRUE(settings->txtPathLua()->isEnabled());
  EXPECT_FALSE(settings->btnSettingsAutoRun()->isEnabled());
  settings->btnOK()->click();
  Flush();
  EXPECT_EQ(alerts.LastAlert(), "Error: Please specify a path to a Lua script");
  EXPECT_FALSE(GrabWindowToPng(*settings, (dir_ / "settings_batch_mode.png").string()).isNull());
  settings->btnCancel()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndSettingsBatchMode"), nullptr);
  // Covers both ways out: neither the refused OK nor the Cancel may have written the settings
  // file.
  EXPECT_FALSE(fs::exists(appData_.File("settings_batch_mode.dat")));

  // Unescaped, the name holds spaces, double quotes, $HOME, a backquoted command and a backslash.
  // A shell would alter each of these inside plain double quotes or without quotes, so the folder
  // arrives intact only if the script line is quoted properly.
  const std::string odd = (dir_ / "my \"odd\" $HOME `date` \\ set").string();
  // Stands in for the folder panel and answers as if the user had picked two folders.
  FileChooser::setPanelRunner([&](const FileChooserPanel&) {
    return std::optional<std::vector<std::string>>(std::vector<std::string>{odd, "/data/gone"});
  });
  wnd->btnAddDir()->click();
  ASSERT_EQ(wnd->tableDir()->rowCount(), 2);
  // The first column counts from 1, so row index 1 shows "2".
  EXPECT_EQ(wnd->tableDir()->item(1, 0)->text(), "2");
  EXPECT_TRUE(wnd->btnBegin()->isEnabled());
  wnd->tableDir()->selectRow(1);
  EXPECT_TRUE(wnd->btnRemove()->isEnabled());
  // Dropping the second folder leaves one script line to run, and the path in row 0 must have
  // survived the table unchanged.
  wnd->btnRemove()->click();
  ASSERT_EQ(wnd->tableDir()->rowCount(), 1);
  EXPECT_EQ(wnd->tableDir()->item(0, 1)->text().toStdString(), odd);
  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir_ / "batch_mode.png").string()).isNull());

  wnd->btnBegin()->click();
  const fs::path args = program_.string() + ".args";
  // Begin does not wait for the program, so the output is polled. The script appends argument by
  // argument, hence the comparison with the complete text: "1" on the first line, the folder on
  // the second.
  ASSERT_TRUE(PumpUntil([&] { return testsupport::ReadBinaryFile(args) == "1\n" + odd + "\n"; }, 10))
      << testsupport::ReadBinaryFile(args);
  // The saved list ends its lines with CR LF, unlike the script's output, and no longer contains
  // the removed folder.
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("settings_batch_mode_saved_directories.txt")), odd + "\r\n");
  EXPECT_NE(norvex().getWindow("WndBatchMode"), nullptr) << "the window stays open";
}

}  // namespace
}  // namespace windowtest

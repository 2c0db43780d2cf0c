// The debayer window as Action > "Debayer Images" opens it in the program: the pop-ups, Defaults,
// Save with a new logic object reading the file after a reopen, the per-observatory box, the
// logic's life with its window, OK without images and the Express settings-only OK.
#include "processing/windows/wnd_debayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/automation/express_mode_host.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "core/run_types.h"
#include "image/image_file_adder.h"
#include "image/image_manager_dlg.h"
#include "processing/settings_debayer.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// Keeps the order of the entries, since the tests choose by index and the settings file stores a
// pattern index.
std::vector<std::string> PopupItems(const QComboBox* combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
  return items;
}

class DebayerWindowTest : public NorvexTest {
 protected:
  // Looks the window up afresh on each call and gives null once it is closed, so tests can use it
  // after OK or Cancel without holding a stale pointer.
  WndDebayer* Wnd() { return dynamic_cast<WndDebayer*>(norvex().getWindow("WndDebayer")); }
  // Goes through a real menu bar, so a missing or disabled item shows up as null just like a
  // window that did not open.
  WndDebayer* OpenFromMenu() {
    QMenuBar bar;
    norvex().setMainMenu(&bar, BuildMainMenu(&bar, norvex()));
    QAction* item = FindMenuItem(bar, "Action", "Debayer Images");
    if (item == nullptr || !item->isEnabled()) return nullptr;
    item->trigger();
    Flush();
    // bar is destroyed at the return below, so norvex() is made to forget it first.
    norvex().setMainMenu(nullptr, nullptr);
    return Wnd();
  }
  // QComboBox emits activated only for a user's choice, not for setCurrentIndex. Emitting it by
  // hand makes the window react as it would to a click in the list.
  static void Choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  // Asks the core by window name, independently of the window's own getter, so a test can compare
  // the two and see null after closing.
  CDebayerDlg* Logic() { return core().WindowLogic<CDebayerDlg>("WndDebayer"); }
};

TEST_F(DebayerWindowTest, SavedChoicesComeBackInANewLogicAfterReopen) {
  WndDebayer* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_debayer");
  ASSERT_NE(wnd->getDlgDebayer(), nullptr);
  EXPECT_EQ(Logic(), wnd->getDlgDebayer());
  EXPECT_EQ(PopupItems(wnd->comboPattern()),
            std::vector<std::string>({"Auto", "RGGB", "BGGR", "GBRG", "GRBG", "GRGB", "GBGR", "RGBG", "BGRG"}));
  EXPECT_EQ(PopupItems(wnd->comboOutput()), std::vector<std::string>({"Combined Luminance", "Split RGB", "Only G"}));
  EXPECT_EQ(PopupItems(wnd->comboMode()), std::vector<std::string>({"Superpixel", "Bilinear", "VNG"}));
  EXPECT_EQ(wnd->comboPattern()->currentText().toStdString(), "Auto");
  EXPECT_EQ(wnd->comboOutput()->currentText().toStdString(), "Split RGB");
  EXPECT_EQ(wnd->comboMode()->currentText().toStdString(), "VNG");

  // Index 3 is "GBRG", 2 is "Only G" and 0 is "Superpixel". All three differ from the choices
  // shown at the start, so finding them again later cannot be a matter of defaults.
  Choose(wnd->comboPattern(), 3);
  Choose(wnd->comboOutput(), 2);
  Choose(wnd->comboMode(), 0);
  // Has to come before the Defaults click, which puts other choices into the boxes.
  wnd->btnSave()->click();
  // Defaults shows the built-in choices without saving them.
  wnd->btnDefaults()->click();
  EXPECT_EQ(wnd->comboPattern()->currentText().toStdString(), "Auto");
  EXPECT_EQ(wnd->comboMode()->currentText().toStdString(), "VNG");
  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "debayer.png").string());
  EXPECT_GT(grabbed.width(), 200);
  // Cancel is pressed while the boxes show the defaults. Had Defaults or Cancel written the file,
  // the reopened window would show "Auto" and "VNG" instead of the saved choices.
  wnd->btnCancel()->click();
  Flush();
  EXPECT_EQ(Wnd(), nullptr);
  EXPECT_EQ(Logic(), nullptr) << "no logic after the window closed";

  WndDebayer* reopened = OpenFromMenu();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->comboPattern()->currentText().toStdString(), "GBRG");
  EXPECT_EQ(reopened->comboOutput()->currentText().toStdString(), "Only G");
  EXPECT_EQ(reopened->comboMode()->currentText().toStdString(), "Superpixel");
  // Reads the file without going through the window, which shows that the pattern is stored as its
  // pop-up index.
  SETTINGS_DEBAYER stored;
  ASSERT_TRUE(ReadDebayerSettings(&stored));
  EXPECT_EQ(stored.pattern, 3);
}

TEST_F(DebayerWindowTest, UniqueBoxWritesItsFlagAtOnce) {
  WndDebayer* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(wnd->chkUnique()->isChecked());
  // Neither Save nor OK is pressed in this test; the flag must be in the file right after each
  // click, 1 when ticked and 0 when cleared.
  wnd->chkUnique()->click();
  EXPECT_TRUE(wnd->chkUnique()->isChecked());
  EXPECT_EQ(ReadPerObservatoryFlag(kDebayerSettingsFile), 1);
  wnd->chkUnique()->click();
  EXPECT_EQ(ReadPerObservatoryFlag(kDebayerSettingsFile), 0);
}

TEST_F(DebayerWindowTest, OkWithoutImagesSavesTellsAndCloses) {
  // Stands ready before the window opens, so the notice that OK raises is recorded and can be
  // counted.
  testsupport::RecordingMessageBox alerts;
  WndDebayer* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr);
  // Bilinear is index 1, while the default VNG is 2, so the stored 1 can only come from this
  // choice.
  Choose(wnd->comboMode(), 1);
  wnd->btnOK()->click();
  Flush();
  // Fatal on purpose: the next check indexes the first alert, which must exist.
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text,
            "Settings saved OK\r\nIf you were intending to perform debayer, please add at least one image to the "
            "image list.");
  EXPECT_EQ(Wnd(), nullptr);
  SETTINGS_DEBAYER stored;
  ASSERT_TRUE(ReadDebayerSettings(&stored));
  EXPECT_EQ(stored.mode, 1);
}

TEST_F(DebayerWindowTest, ExpressSettingsButtonOpensItSettingsOnly) {
  const fs::path demo = fs::path(testsupport::TestsDir()).parent_path() / "samples" / "demofield";
  // With an image in the list, the notice for an empty list has no cause. Zero alerts and no run
  // therefore come from the way the window was opened.
  EnterFiles(*core().GetImageManagerDlg(), {(demo / "frame000.fit").string()});
  testsupport::RecordingMessageBox alerts;
  AppCoreExpressHost express;
  express.ShowStepSettings(ExpressSettingsWindow::kDebayer);
  Flush();
  ASSERT_NE(Wnd(), nullptr);
  // The same button that may start a run when the window comes from the menu must only save here,
  // which the busy text and run type confirm.
  Wnd()->btnOK()->click();
  Flush();
  EXPECT_EQ(Wnd(), nullptr) << "OK saves and closes";
  EXPECT_EQ(alerts.Count(), 0u);
  EXPECT_TRUE(core().GetBusyText().empty()) << "no run started";
  EXPECT_NE(core().GetRunType(), RUN_DEBAYER);
  SETTINGS_DEBAYER stored;
  EXPECT_TRUE(ReadDebayerSettings(&stored));
}

// While a run owns the loaded images, both settings windows of its steps stay shut and the user is
// told why.
TEST_F(DebayerWindowTest, ActionItemsWaitForARunUnderWay) {
  testsupport::RecordingMessageBox alerts;
  // Setting the flag stands in for a run, so the refusal can be tested without processing any
  // image.
  core().SetProcessingFlag(true);
  QMenuBar bar;
  // The bar stays registered for the whole test because the same items are triggered again after
  // the flag is cleared.
  norvex().setMainMenu(&bar, BuildMainMenu(&bar, norvex()));
  for (const auto& [title, window] : {std::pair<const char*, const char*>{"Debayer Images", "WndDebayer"},
                                      {"Calibrate Images", "WndCalibrate"}}) {
    QAction* item = FindMenuItem(bar, "Action", title);
    ASSERT_NE(item, nullptr) << title;
    // Alerts add up over both items, so each pass compares with its own starting count. The fatal
    // check on before + 1 also guarantees that back() has an element.
    const size_t before = alerts.Count();
    item->trigger();
    Flush();
    EXPECT_EQ(norvex().getWindow(window), nullptr) << title;
    ASSERT_EQ(alerts.Count(), before + 1) << title;
    EXPECT_EQ(alerts.Alerts().back().request.text, "Image processing already in progress; please wait");
  }
  core().SetProcessingFlag(false);
  // The item was found non-null in the loop above and the bar is unchanged, so the result is used
  // directly. The same click that was refused must now open the window.
  FindMenuItem(bar, "Action", "Calibrate Images")->trigger();
  Flush();
  EXPECT_NE(norvex().getWindow("WndCalibrate"), nullptr) << "opens once the run has ended";
  norvex().setMainMenu(nullptr, nullptr);
}

}  // namespace
}  // namespace windowtest

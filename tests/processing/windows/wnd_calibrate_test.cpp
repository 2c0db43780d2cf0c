// The calibration window as Action > "Calibrate Images" opens it in the program: which controls
// each mode enables, Browse through the file chooser, the pseudo-flat settings as its one child
// that closes with it, the line-fixer button, and the Express settings-only OK.
#include "processing/windows/wnd_calibrate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <optional>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/automation/express_mode_host.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/run_types.h"
#include "core/windows/file_chooser.h"
#include "image/image_file_adder.h"
#include "image/image_manager_dlg.h"
#include "processing/settings_calibrate.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

class CalibrateWindowTest : public NorvexTest {
 protected:
  void TearDown() override {
    // The runner is shared by the whole process, and the one set in the Browse test captures a
    // local vector by reference. Left in place, it would point to a dead variable in later tests.
    FileChooser::setPanelRunner({});
    NorvexTest::TearDown();
  }
  // Looks the window up on each call, so after a close it returns null where a kept pointer would
  // dangle.
  WndCalibrate* Wnd() { return dynamic_cast<WndCalibrate*>(norvex().getWindow("WndCalibrate")); }
  WndCalibrate* OpenFromMenu() {
    QMenuBar bar;
    norvex().setMainMenu(&bar, BuildMainMenu(&bar, norvex()));
    QAction* item = FindMenuItem(bar, "Action", "Calibrate Images");
    // Triggering a disabled item does nothing, so it is reported as null just like an absent one.
    if (item == nullptr || !item->isEnabled()) return nullptr;
    item->trigger();
    Flush();
    // The bar is local to this function, so the main object has to let go of it before it is
    // destroyed. The opened window does not depend on it.
    norvex().setMainMenu(nullptr, nullptr);
    return Wnd();
  }
  // Counts how often the controller's window appears in the list. A null controller gives 0, since
  // the && stops before it is dereferenced.
  int NavListed(MyWindowController* controller) {
    int count = 0;
    for (MyWindow* w : norvex().getArrWindows()) count += controller && w == controller->window() ? 1 : 0;
    return count;
  }
};

TEST_F(CalibrateWindowTest, EachModeEnablesWhatItUses) {
  WndCalibrate* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_calibrate");
  ASSERT_NE(core().WindowLogic<CCalibrateDlg>("WndCalibrate"), nullptr);
  // One click to try: the box, the boxes that exclude each other, and the widgets that must all
  // end up in the same enabled state.
  struct Case {
    QCheckBox* mode;
    std::vector<QCheckBox*> group;  // the boxes of the mode's group, the clicked one first
    std::vector<QWidget*> controls;  // path, Browse and sub-options of the group
    bool enabled;
  };
  const std::vector<QWidget*> bias = {wnd->txtPathBias(), wnd->btnBrowseBias()};
  const std::vector<QWidget*> dark = {wnd->txtPathDark(), wnd->btnBrowseDark(), wnd->chkCalibrateDark(),
                                      wnd->chkOptimizeDark()};
  const std::vector<QWidget*> flat = {wnd->txtPathFlat(), wnd->btnBrowseFlat(), wnd->chkCalibrateFlat()};
  // Only the skip modes disable a group. Auto-select keeps path and Browse enabled because it
  // needs a folder. The bias group has two boxes, while dark and flat have three.
  const Case cases[] = {
      {wnd->chkApplyBias(), {wnd->chkApplyBias(), wnd->chkSkipBias()}, bias, true},
      {wnd->chkSkipBias(), {wnd->chkSkipBias(), wnd->chkApplyBias()}, bias, false},
      {wnd->chkApplyDark(), {wnd->chkApplyDark(), wnd->chkSkipDark(), wnd->chkAutoSelectDark()}, dark, true},
      {wnd->chkSkipDark(), {wnd->chkSkipDark(), wnd->chkApplyDark(), wnd->chkAutoSelectDark()}, dark, false},
      {wnd->chkAutoSelectDark(), {wnd->chkAutoSelectDark(), wnd->chkSkipDark(), wnd->chkApplyDark()}, dark, true},
      {wnd->chkAutoSelectFlat(), {wnd->chkAutoSelectFlat(), wnd->chkSkipFlat(), wnd->chkApplyFlat()}, flat, true},
      {wnd->chkSkipFlat(), {wnd->chkSkipFlat(), wnd->chkApplyFlat(), wnd->chkAutoSelectFlat()}, flat, false},
      {wnd->chkApplyFlat(), {wnd->chkApplyFlat(), wnd->chkSkipFlat(), wnd->chkAutoSelectFlat()}, flat, true},
  };
  for (const Case& c : cases) {
    // A click on the box already ticked keeps it ticked: the mode stays one of its choices.
    for (int clicks = 0; clicks < 2; ++clicks) {
      c.mode->click();
      for (size_t i = 0; i < c.group.size(); ++i) {
        // Exactly the first box of the group may be ticked. Selecting Apply Dark, for example,
        // must clear both Skip and Auto-select.
        EXPECT_EQ(c.group[i]->isChecked(), i == 0) << c.mode->text().toStdString() << " box " << i;
      }
      for (QWidget* control : c.controls) {
        EXPECT_EQ(control->isEnabled(), c.enabled) << c.mode->text().toStdString();
      }
    }
  }
  // The scale and offset fields follow their boxes; the pseudo-flat button its switch.
  for (const auto& [box, field] : {std::pair<QCheckBox*, QWidget*>{wnd->chkScale(), wnd->txtScale()},
                                   {wnd->chkOffset(), wnd->txtOffset()},
                                   {wnd->chkApplyPseudo(), wnd->btnSettingsPseudo()}}) {
    // The starting state is read, not assumed. Since field and box must both equal !before after
    // one click, the check also shows that they agreed beforehand.
    const bool before = field->isEnabled();
    box->click();
    EXPECT_EQ(field->isEnabled(), !before);
    EXPECT_EQ(box->isChecked(), !before);
  }
  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "calibrate.png").string());
  EXPECT_GT(grabbed.height(), 300);
}

TEST_F(CalibrateWindowTest, BrowseAsksForAFileOrAFolderByTheMode) {
  std::vector<FileChooserPanel> panels;
  FileChooser::setPanelRunner([&](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
    panels.push_back(panel);
    // The panel is recorded before this test, so the size is already 3 during the third call. An
    // empty optional stands for a cancelled panel.
    if (panels.size() == 3) return std::nullopt;  // the third panel is cancelled
    // The answer follows the kind of panel requested, so the path shown afterwards reveals which
    // kind was opened.
    return std::vector<std::string>{panel.chooseDirectories ? "/night/darks" : "/night/dark_01.fit"};
  });
  WndCalibrate* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr);
  wnd->chkApplyDark()->click();
  wnd->btnBrowseDark()->click();
  EXPECT_EQ(wnd->txtPathDark()->text().toStdString(), "/night/dark_01.fit");
  // Changing the mode between the two Browse clicks is what turns the file panel into a folder
  // panel; the button is the same.
  wnd->chkAutoSelectDark()->click();
  wnd->btnBrowseDark()->click();
  EXPECT_EQ(wnd->txtPathDark()->text().toStdString(), "/night/darks");
  wnd->btnBrowseDark()->click();
  EXPECT_EQ(wnd->txtPathDark()->text().toStdString(), "/night/darks") << "a cancel keeps the path";
  // Fatal on a wrong count, as the next lines index the list. It also shows that each click opened
  // one panel.
  ASSERT_EQ(panels.size(), 3u);
  EXPECT_FALSE(panels[0].chooseDirectories);
  EXPECT_TRUE(panels[1].chooseDirectories);
}

TEST_F(CalibrateWindowTest, PseudoFlatSettingsOpenOnceAsAChildAndCloseWithIt) {
  WndCalibrate* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr);
  wnd->chkApplyPseudo()->click();
  wnd->btnSettingsPseudo()->click();
  Flush();
  // The second click must find the open settings window instead of making another.
  wnd->btnSettingsPseudo()->click();
  Flush();
  MyWindowController* child = norvex().getWindow("WndSettingsPseudoFlat");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->getParent(), wnd);
  EXPECT_EQ(NavListed(child), 1) << "listed once in the navigation bar";
  int pseudoWindows = 0;
  // Counts by title over all windows, because the lookup by name returns a single controller and
  // would hide a second window. Each comparison adds 0 or 1.
  for (MyWindow* w : norvex().getArrWindows()) pseudoWindows += w->windowTitle() == child->window()->windowTitle();
  EXPECT_EQ(pseudoWindows, 1) << "one pseudo-flat settings window";

  wnd->btnSettingsFixLines()->click();
  Flush();
  EXPECT_NE(norvex().getWindow("WndLineFixer"), nullptr);

  // From here on wnd and child must not be used, since closing removes both windows. The checks
  // look them up again by name.
  wnd->btnCancel()->click();
  Flush();
  EXPECT_EQ(Wnd(), nullptr);
  EXPECT_EQ(norvex().getWindow("WndSettingsPseudoFlat"), nullptr) << "closed with its parent";
  // The logic object has to disappear from the core together with its window, so that a later
  // opening starts with a new one.
  EXPECT_EQ(core().WindowLogic<CCalibrateDlg>("WndCalibrate"), nullptr);
}

TEST_F(CalibrateWindowTest, ExpressSettingsButtonOpensItSettingsOnlyAndSaveKeepsTheChoice) {
  const fs::path demo = fs::path(testsupport::TestsDir()).parent_path() / "samples" / "demofield";
  EnterFiles(*core().GetImageManagerDlg(), {(demo / "frame000.fit").string()});
  // Created before the window opens, so that a message box raised by OK is recorded and counted
  // below.
  testsupport::RecordingMessageBox alerts;
  AppCoreExpressHost express;
  // Opens the window in its settings-only form, where OK stores the choice and closes without
  // starting a calibration.
  express.ShowStepSettings(ExpressSettingsWindow::kCalibrate);
  Flush();
  ASSERT_NE(Wnd(), nullptr);
  Wnd()->chkApplyBias()->click();
  Wnd()->txtPathBias()->setText("/night/bias.fit");
  Wnd()->btnOK()->click();
  Flush();
  EXPECT_EQ(Wnd(), nullptr) << "OK saves and closes";
  EXPECT_EQ(alerts.Count(), 0u);
  EXPECT_TRUE(core().GetBusyText().empty()) << "no run started";
  // The run type is checked besides the busy text, as a run could be requested without yet showing
  // as busy.
  EXPECT_NE(core().GetRunType(), RUN_CALIBRATE_RESIZE);
  SETTINGS_CALIBRATE stored;
  // Fills the record with defaults first, so no field is left uninitialised before the file is
  // read into it.
  InitCalibrateSettings(&stored);
  ASSERT_TRUE(ReadCalibrateSettings(&stored));
  EXPECT_EQ(stored.biasMode, kCalibrateApplyFile);
  // Converted to a string to compare the characters of the path and not two addresses.
  EXPECT_EQ(std::string(stored.biasPath), "/night/bias.fit");
  // Reopened, a new logic reads the file again.
  WndCalibrate* reopened = OpenFromMenu();
  ASSERT_NE(reopened, nullptr);
  // The first window is gone by now, so the ticked box and the path must have come through the
  // settings file.
  EXPECT_TRUE(reopened->chkApplyBias()->isChecked());
  EXPECT_EQ(reopened->txtPathBias()->text().toStdString(), "/night/bias.fit");
}

}  // namespace
}  // namespace windowtest

// The dataset navigator offscreen over the real main object: opened from File > "Dataset Navigator",
// it loads a hand-made tree, hands the chosen dataset to the track viewer and the sky chart (whose
// click selects the nearest dataset), marks it reviewed from its context menu, keeps the minimum
// confidence, and previews its button row from the settings window until Cancel; grabbed to PNG.
// With the observer override on, a report header takes its observers from the chosen dataset's
// done file, else from the first loaded image's header.
#include "automation/windows/wnd_dataset_navigator.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "automation/windows/wnd_settings_dataset_navigator.h"
#include "controller/app_core.h"
#include "core/observatory_profiles.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/list_table.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "reports/obs_persons_involved.h"
#include "reports/report_header_texts.h"
#include "review/track_viewer_dlg.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "ui/sky_coverage_dlg.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;
using testsupport::WriteBinaryFile;

class WndDatasetNavigatorTest : public NorvexTest {
 protected:
  WndDatasetNavigator* OpenFromFileMenu() {
    if (!bar_) {
      bar_ = std::make_unique<QMenuBar>();
      QAction* cluster = BuildMainMenu(bar_.get(), norvex());
      norvex().setMainMenu(bar_.get(), cluster);
    }
    QAction* item = FindMenuItem(*bar_, "File", "Dataset Navigator");
    if (!item) return nullptr;
    item->trigger();
    Flush();
    return dynamic_cast<WndDatasetNavigator*>(norvex().getWindow("WndDatasetNavigator"));
  }
  // A_o has two tracks, of confidence 4 and 2, and the later date; B_o has a done file and no
  // track list. The tests lean on these differences: a count of 2 falls to 1 when the minimum
  // rises to 4, the viewer's list is empty for B, and the two field centres are far apart on the
  // chart.
  void MakeDatasets() {
    const fs::path a = root_ / "n1" / "A_o";
    fs::create_directories(a);
    WriteBinaryFile(a / "done.txt", "DATE_OBS=1705320000\nCTR_RA=100\nCTR_DE=10\nFWHM=2.5\nPROC_TIME=90\n");
    WriteBinaryFile(a / "tracks_ascii_all.csv",
                    "track_no,calcSpeed,calcPA,obj_num,obj_name,obj_dist,X,Y,score,conf\r\n"
                    "1,2.0,90,,,0,10,10,1,4\r\n2,3.0,80,,,0,20,20,1,2\r\n");
    WriteBinaryFile(a / "tracks_ascii_only_known.csv", "h\r\n");
    WriteBinaryFile(a / "tracks_ascii_only_unknown.csv", "h\r\n1,2.0,90,,,0,10,10,1,4\r\n2,3.0,80,,,0,20,20,1,2\r\n");
    const fs::path b = root_ / "n2" / "B_o";
    fs::create_directories(b);
    WriteBinaryFile(b / "done.txt", "DATE_OBS=1700000000\nCTR_RA=200\nCTR_DE=-30\n");
  }
  void TearDown() override {
    // The menu bar was built on norvex(), so it goes first, while the main object is still there.
    bar_.reset();
    NorvexTest::TearDown();
  }

  std::unique_ptr<QMenuBar> bar_;
  testsupport::TempDir root_;
};

TEST_F(WndDatasetNavigatorTest, LoadsChoosesMarksAndKeepsTheMinimumConfidence) {
  MakeDatasets();
  WndDatasetNavigator* wnd = OpenFromFileMenu();
  ASSERT_NE(wnd, nullptr) << "the real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_dataset_navigator");
  EXPECT_TRUE(wnd->stackDisplayButtons()->isHidden());
  // Opening the window does not scan by itself. Each test first enters the root path and then
  // triggers the load action.
  EXPECT_EQ(wnd->tableDatasets()->rowCount(), 0) << "nothing loads until asked";

  wnd->txtPath()->setText(QString::fromStdString(root_.str()));
  wnd->performMenuAction("onMenuFileLoadDatasets");
  Flush();
  ASSERT_EQ(wnd->tableDatasets()->rowCount(), 2);
  EXPECT_EQ(wnd->tableDatasets()->item(0, 1)->text().toStdString(), (root_ / "n1" / "A_o").string());
  // DATE_OBS=1705320000 in seconds since 1970 is noon UTC on 15 January 2024. In the next column
  // checked, 1.50 is the PROC_TIME of 90 divided by 60.
  EXPECT_EQ(wnd->tableDatasets()->item(0, 2)->text().toStdString(), "2024-01-15 12:00");
  EXPECT_EQ(wnd->tableDatasets()->item(0, 4)->text().toStdString(), "1.50");
  EXPECT_EQ(wnd->tableDatasets()->item(0, 8)->text().toStdString(), "2") << "Low: classes 4 and 2";
  ASSERT_NE(core().WindowLogic<CSkyCoverageDlg>("WndSkyCoverage"), nullptr) << "the chart opens with a load";

  // A click on the chart near B chooses B; the track viewer opens with B's (empty) list.
  core().WindowLogic<CSkyCoverageDlg>("WndSkyCoverage")->OnClick(200, -31);
  Flush();
  // The click at (200, -31) is one degree from B's centre at (200, -30) and far from A's at (100,
  // 10). It lands on no centre exactly, so this checks the nearest match, and the table's
  // selection has to follow the chart.
  EXPECT_EQ(SelectedListRows(wnd->tableDatasets()), std::vector<int>{1});
  CTrackViewerDlg* viewer = core().WindowLogic<CTrackViewerDlg>("WndTrackViewer");
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->GetDatasetFolder(), (root_ / "n2" / "B_o").string());

  // The viewer is not opened again for the new choice: the pointer taken above stays in use and
  // the same logic shows the other folder.
  wnd->tableDatasets()->selectRow(0);
  Flush();
  EXPECT_EQ(viewer->GetDatasetFolder(), (root_ / "n1" / "A_o").string());
  EXPECT_EQ(viewer->GetItems().size(), 2u);

  QAction* reviewed = nullptr;
  // The action is looked up by its visible text, so renaming the menu entry makes the assertion
  // below fail.
  for (QAction* action : wnd->contextMenu()->actions()) {
    if (action->text() == "Mark as Reviewed") reviewed = action;
  }
  ASSERT_NE(reviewed, nullptr);
  reviewed->trigger();
  Flush();
  EXPECT_EQ(testsupport::ReadBinaryFile(root_ / "n1" / "A_o" / "status.txt"), "24\r\n");
  EXPECT_EQ(wnd->tableDatasets()->item(0, 3)->text().toStdString(), "Reviewed");

  wnd->performMenuAction("onMenuMinConfHigh");
  Flush();
  // Raising the minimum to 4 keeps A's track of class 4 and drops the one of class 2. Both the
  // table's count and the open viewer's list change without a new selection.
  EXPECT_EQ(wnd->tableDatasets()->item(0, 8)->text().toStdString(), "1");
  EXPECT_EQ(viewer->GetItems().size(), 1u) << "the viewer lists class 4 only";
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "dataset_navigator.png").string()).width(), 100);

  // Reopened: root and level come back from the settings file.
  core().ShowCatalogWindow("WndDatasetNavigator", false);
  Flush();
  // The window was closed above, so the old pointer is replaced by that of the newly opened one
  // before anything is read from it.
  wnd = OpenFromFileMenu();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txtPath()->text().toStdString(), root_.str());
  EXPECT_EQ(wnd->getDlgDatasetNavigator()->GetMinConfidence(), 4);
}

TEST_F(WndDatasetNavigatorTest, SettingsPreviewTheButtonRowUntilCancel) {
  WndDatasetNavigator* wnd = OpenFromFileMenu();
  ASSERT_NE(wnd, nullptr);
  wnd->performMenuAction("onMenuFileSettings");
  Flush();
  auto* settings = dynamic_cast<WndSettingsDatasetNavigator*>(norvex().getWindow("WndSettingsDatasetNavigator"));
  ASSERT_NE(settings, nullptr) << "the real window, not a placeholder";
  EXPECT_TRUE(settings->chkTarName()->isChecked());
  EXPECT_FALSE(settings->chkDisplayButtons()->isChecked());
  settings->chkDisplayButtons()->click();
  EXPECT_FALSE(wnd->stackDisplayButtons()->isHidden()) << "shown at once";
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*settings, (dir / "settings_dataset_navigator.png").string()).width(), 100);
  settings->btnCancel()->click();
  Flush();
  EXPECT_TRUE(wnd->stackDisplayButtons()->isHidden()) << "Cancel undoes the preview";
  // Cancel restores the row on screen and also leaves the disk alone: no settings file has been
  // created at this point.
  EXPECT_FALSE(fs::exists(appData_.dir() / "settings_dn2.dat"));

  wnd->performMenuAction("onMenuFileSettings");
  Flush();
  // Fetched again because Cancel closed the first settings window.
  settings = dynamic_cast<WndSettingsDatasetNavigator*>(norvex().getWindow("WndSettingsDatasetNavigator"));
  ASSERT_NE(settings, nullptr);
  settings->chkDisplayButtons()->click();
  settings->txtPathArchive()->setText("/no/such/archive");
  settings->btnSave()->click();
  Flush();
  EXPECT_FALSE(wnd->stackDisplayButtons()->isHidden());
  const std::string bytes = testsupport::ReadBinaryFile(appData_.dir() / "settings_dn2.dat");
  ASSERT_EQ(bytes.size(), 4u + 8256u);
  // The length is passed because the literal contains a zero byte; without it the string would end
  // after three bytes.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFF\x01\x00", 4));
  // The path has 16 characters, and the seventeenth byte is the terminating zero that the literal
  // supplies.
  EXPECT_EQ(bytes.substr(4, 17), std::string("/no/such/archive", 17)) << "NUL-terminated";
  EXPECT_EQ(bytes[4 + 4097], 1);
  EXPECT_EQ(bytes[4 + 8233], 1);
}

TEST_F(WndDatasetNavigatorTest, DeleteButtonRemovesTheChosenDatasetAndLeavesNoSelection) {
  MakeDatasets();
  // The source folder "A" next to its output "A_o". Deleting the dataset has to remove both, which
  // is why n1 is expected to be empty afterwards.
  fs::create_directories(root_ / "n1" / "A");
  std::string dn2(4 + 8256, '\0');
  dn2.replace(0, 4, std::string("\xFF\xFF\x01\x00", 4));
  dn2[4 + 8233] = 1;  // displayButtons
  // Written before the window is opened, since the button row has to be visible as soon as the
  // window appears.
  WriteBinaryFile(appData_.dir() / "settings_dn2.dat", dn2);
  testsupport::RecordingMessageBox boxes;
  // The answer is queued before the click, so the question raised by the delete button finds it
  // waiting.
  boxes.QueueAnswers({0});  // "Yes"
  WndDatasetNavigator* wnd = OpenFromFileMenu();
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(wnd->stackDisplayButtons()->isHidden());
  EXPECT_FALSE(wnd->btnDelete()->isEnabled());
  wnd->txtPath()->setText(QString::fromStdString(root_.str()));
  wnd->performMenuAction("onMenuFileLoadDatasets");
  wnd->tableDatasets()->selectRow(0);
  Flush();
  ASSERT_TRUE(wnd->btnDelete()->isEnabled());
  wnd->btnDelete()->click();
  Flush();
  EXPECT_EQ(boxes.LastAlert(), "Warning: Are you sure you wish to delete the selected entries?");
  EXPECT_EQ(testsupport::FolderEntries(root_ / "n1"), std::vector<std::string>{});
  ASSERT_EQ(wnd->tableDatasets()->rowCount(), 1);
  // B moves up to row 0 once A is gone. The selection must not pass to it, or a second press of
  // the button would delete a dataset that nobody chose.
  EXPECT_TRUE(SelectedListRows(wnd->tableDatasets()).empty());
  EXPECT_FALSE(wnd->btnDelete()->isEnabled());
  EXPECT_EQ(wnd->getDlgDatasetNavigator()->GetCurrentDataset(), nullptr);
  ASSERT_NE(core().WindowLogic<CTrackViewerDlg>("WndTrackViewer"), nullptr);
  EXPECT_TRUE(core().WindowLogic<CTrackViewerDlg>("WndTrackViewer")->GetItems().empty());
}

TEST_F(WndDatasetNavigatorTest, ChosenDatasetsObservatoryBecomesTheOverride) {
  // These two datasets lie directly under the root, and their done files hold nothing but an
  // observatory number: one that is known and one that is not.
  for (const auto& [name, id] : {std::pair{"A_o", "1234"}, std::pair{"B_o", "999"}}) {
    fs::create_directories(root_ / name);
    WriteBinaryFile(root_ / name / "done.txt", std::string("T_OBS_ID=") + id + "\n");
  }
  std::string dn2(4 + 8256, '\0');
  dn2.replace(0, 4, std::string("\xFF\xFF\x01\x00", 4));
  dn2[4 + 4096] = 1;  // overrideObservatory
  WriteBinaryFile(appData_.dir() / "settings_dn2.dat", dn2);
  EXPECT_EQ(GetObservatoryOverrideId(), -1);
  WndDatasetNavigator* wnd = OpenFromFileMenu();
  ASSERT_NE(wnd, nullptr);
  wnd->txtPath()->setText(QString::fromStdString(root_.str()));
  wnd->performMenuAction("onMenuFileLoadDatasets");
  Flush();
  wnd->tableDatasets()->selectRow(0);  // A_o, T_OBS_ID 1234
  Flush();
  EXPECT_EQ(GetObservatoryOverrideId(), 1234);
  wnd->tableDatasets()->selectRow(1);  // 999 is no identity
  Flush();
  // An unknown number puts the override back to -1, the value for none. Keeping 1234 here would
  // apply A's observatory to B.
  EXPECT_EQ(GetObservatoryOverrideId(), -1);
}

TEST_F(WndDatasetNavigatorTest, ReportObserversComeFromTheChosenDatasetOrTheFirstImage) {
  MakeDatasets();
  WriteBinaryFile(root_ / "n1" / "A_o" / "done.txt", "DATE_OBS=1705320000\r\nOBSERVER=A. Dataset\r\n");
  // Made with new because the controller takes the image over in SetImages; the test gives it back
  // through FreeImages at the end and does not delete it.
  auto* image = new CImgData();  // freed by the controller
  image->GetHeader()->SetString("OBSERVER", "B. Header");
  core().SetImages({image});
  OBS_PERSONS_INVOLVED persons{};
  std::strcpy(persons.observers, "C. Record");
  persons.override_observer = 1;
  // With the flag set, the name in the record is passed over as long as another source has one;
  // here that is the first image's header.
  EXPECT_EQ(GetObserverNames(persons), "B. Header") << "no navigator: the first image";

  WndDatasetNavigator* wnd = OpenFromFileMenu();
  ASSERT_NE(wnd, nullptr);
  wnd->txtPath()->setText(QString::fromStdString(root_.str()));
  wnd->performMenuAction("onMenuFileLoadDatasets");
  Flush();
  EXPECT_EQ(GetObserverNames(persons), "B. Header") << "no dataset chosen yet";
  wnd->tableDatasets()->selectRow(0);
  Flush();
  EXPECT_EQ(GetObserverNames(persons), "A. Dataset");
  wnd->tableDatasets()->selectRow(1);
  Flush();
  // The image header serves only while no dataset is chosen. B is chosen and has no OBSERVER key,
  // so the names come from the record and not from "B. Header", although the image is still
  // loaded.
  EXPECT_EQ(GetObserverNames(persons), "C. Record") << "a done file without the key keeps the record's names";
  persons.override_observer = 0;
  wnd->tableDatasets()->selectRow(0);
  Flush();
  // Dataset A is selected again and does have an observer, so it is the flag alone that brings
  // back the record's name.
  EXPECT_EQ(GetObserverNames(persons), "C. Record") << "override off";
  core().FreeImages();
}

}  // namespace
}  // namespace windowtest

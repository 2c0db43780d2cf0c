/*
 * Tests the main object behind norvex() with real Qt windows: saved frames, the status window, the
 * navigation bar, activation, the main menu, the window background and child windows. Most windows
 * are opened by name through showCatalogWindow, and the outcome is read back from their frame,
 * visibility or palette, or from the main object's window list. Where a probe stands in for a
 * window, it is registered in windowClasses before the call that opens it, and the lines or
 * refreshes it recorded are then checked.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QSettings>

#include "controller/app_core.h"
#include "core/app_data_paths.h"
#include "controller/windows/norvex_fixture.h"

namespace windowtest {
namespace {

TEST_F(NorvexTest, FramesAreSavedUnderTheAutosaveNameAndUsedByTheNextRun) {
  const QRect frame(210, 220, 480, 260);
  MyWindowController* stats = norvex().showCatalogWindow("WndImgStats", true);
  stats->window()->setFrame(frame, true);
  // The window is closed before the file is read, so a frame written on the change and one written
  // on the close both pass.
  norvex().showCatalogWindow("WndImgStats", false);

  std::string path;
  ASSERT_TRUE(GetAppDataFilePath("window_frames.ini", path));
  const QSettings stored(QString::fromStdString(path), QSettings::IniFormat);
  EXPECT_EQ(stored.value("autosave_wnd_img_stats").toRect(), frame);

  // The next run: a new main object opens the window at the saved frame.
  norvex_.reset();
  // The reset above has to come first: assignment alone would construct the second Norvex while
  // the first still exists.
  norvex_ = std::make_unique<Norvex>();
  EXPECT_EQ(norvex().showCatalogWindow("WndImgStats", true)->window()->frame(), frame);
}

TEST_F(NorvexTest, TheFirstStatusLineOpensTheStatusWindowOnce) {
  norvex().ClearStatus();
  EXPECT_EQ(norvex().getWndStatus(), nullptr) << "clearing before the first line opens nothing";
  norvex().windowClasses().Register("WndStatus", Factory<ProbeStatusController>());

  AddStatusString("Loaded 12 images");
  auto* status = dynamic_cast<ProbeStatusController*>(norvex().getWndStatus());
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->window()->isVisible());
  EXPECT_EQ(norvex().getArrWindows(), (std::vector<MyWindow*>{status->window()}));

  // The controller must outlive this close, because the next line of text goes to the same object.
  status->window()->close();
  AddStatus0("Stacking complete", false);
  EXPECT_EQ(norvex().getWndStatus(), status) << "a user-closed status window keeps receiving lines";
  EXPECT_FALSE(status->window()->isVisible()) << "and is not reopened by them";
  EXPECT_EQ(status->lines, (std::vector<std::string>{"Loaded 12 images", "Stacking complete"}));
  norvex().ClearStatus();
  EXPECT_TRUE(status->lines.empty());
}

TEST_F(NorvexTest, NavigationBarListsTheImageManagerFirstAndKeepsWindowsBelowIt) {
  norvex().windowClasses().Register("WndNavBar", Factory<ProbeNavBar>());
  norvex().InitImageManager();
  norvex().InitNavBar();
  norvex().InitNavBar();
  auto* nav = static_cast<ProbeNavBar*>(norvex().getWndNavBar());
  ASSERT_NE(nav, nullptr);
  // Counted after both InitNavBar calls, so only refreshes caused by the new window can raise it.
  const int refreshes = nav->refreshes;
  MyWindowController* stats = norvex().showCatalogWindow("WndImgStats", true);
  EXPECT_EQ(norvex().getArrWindows(),
            (std::vector<MyWindow*>{norvex().getWndImageManager()->window(), stats->window()}));
  EXPECT_GT(nav->refreshes, refreshes) << "adding a window refreshes the bar";

  // The bar covers rows 0 to 39, which makes 40 the first row a window may start on.
  nav->window()->setFrame(QRect(0, 0, 800, 40), true);
  struct Case {
    QRect proposed;
    QRect placed;
  };
  // A window proposed at y 10 or 0 moves down to 40 with its x and size unchanged; at 40 or 120 it
  // stays where it was put.
  const Case cases[] = {
      {QRect(50, 10, 300, 200), QRect(50, 40, 300, 200)},
      {QRect(50, 0, 300, 200), QRect(50, 40, 300, 200)},
      {QRect(50, 40, 300, 200), QRect(50, 40, 300, 200)},
      {QRect(900, 120, 300, 200), QRect(900, 120, 300, 200)},
  };
  for (const Case& c : cases) {
    stats->window()->setFrame(c.proposed, true);
    EXPECT_EQ(stats->window()->frame(), c.placed);
  }
}

TEST_F(NorvexTest, OnlyTheFirstActivationBringsTheWindowsForward) {
  MyWindowController* stats = norvex().showCatalogWindow("WndImgStats", true);
  MyWindowController* plot = norvex().showCatalogWindow("WndPlotSat", true);
  plot->window()->close();
  // Unlike close, orderOut only hides the window, so the first activation may show it again.
  stats->window()->orderOut();
  norvex().AppDidBecomeActive();
  EXPECT_TRUE(stats->window()->isVisible());
  EXPECT_FALSE(plot->window()->isVisible()) << "a window the user closed stays closed";
  stats->window()->orderOut();
  norvex().AppDidBecomeActive();
  EXPECT_FALSE(stats->window()->isVisible());
}

TEST_F(NorvexTest, MenuStateActsOnTheMainMenuBar) {
  QMenuBar bar;
  QMenu* file = bar.addMenu("&File");
  file->addAction("Load Observations");
  file->addAction("Monitor Queue")->setVisible(false);
  bar.addMenu("Satellites")->addAction("Satellite Viewer");
  QMenu* network = bar.addMenu("Network");
  QAction* cluster = network->addAction("Enable Cluster Operation");
  norvex().setMainMenu(&bar, cluster);

  core().OnAppLoaded();
  EXPECT_TRUE(file->actions()[1]->isVisible());
  EXPECT_TRUE(cluster->isChecked());
  core().ToggleClusterOperation();
  EXPECT_FALSE(cluster->isChecked());
  // With an empty item name the whole menu goes: three entries become two and Network moves to
  // index 1.
  core().SetMenuItemVisible(false, true, "Satellites", "");
  ASSERT_EQ(bar.actions().size(), 2);
  EXPECT_EQ(bar.actions()[1]->text(), "Network");
  // With the second argument false the action is hidden but stays in the menu, so index 0 is still
  // valid. "File" also matches the title "&File".
  core().SetMenuItemVisible(false, false, "File", "Load Observations");
  EXPECT_FALSE(file->actions()[0]->isVisible());
}

TEST_F(NorvexTest, WindowBackgroundFollowsTheAppearance) {
  struct Case {
    QColor system;
    double grey;
  };
  // The expected greys are not the system's own, since 30/255 is about 0.118 and 236/255 about
  // 0.925.
  const Case cases[] = {{QColor(30, 30, 30), 0.14}, {QColor(236, 236, 236), 0.94}};
  for (const Case& c : cases) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, c.system);
    QApplication::setPalette(palette);
    // The window stays open between the passes, so the second one also covers a change from dark
    // to light.
    MyWindowController* w = norvex().showCatalogWindow("WndImgStats", true);
    const QColor background = w->window()->palette().color(QPalette::Window);
    EXPECT_NEAR(background.redF(), c.grey, 1e-4);
    EXPECT_NEAR(background.greenF(), c.grey, 1e-4);
    EXPECT_NEAR(background.blueF(), c.grey, 1e-4);
  }
}

TEST_F(NorvexTest, ChildWindowsMoveWithTheirParent) {
  MyWindowController* viewer = norvex().showCatalogWindow("WndImgViewer", true);
  viewer->window()->setFrame(QRect(100, 100, 600, 400), true);
  MyWindowController* marker = norvex().showChildWindow("WndMarker", true, viewer);
  marker->window()->setFrame(QRect(150, 180, 200, 100), true);
  QCoreApplication::processEvents();
  // The window keeps at least the size its controls need.
  const QSize size = marker->window()->frame().size();
  // The parent moves by (60, 30), which takes the child from (150, 180) to (210, 210).
  viewer->window()->setFrame(QRect(160, 130, 600, 400), true);
  QCoreApplication::processEvents();
  EXPECT_EQ(marker->window()->frame(), QRect(QPoint(210, 210), size));
}

}  // namespace
}  // namespace windowtest

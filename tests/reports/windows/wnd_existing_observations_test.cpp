// The existing-observations window offscreen: opened from Tools > "Existing Observations", text
// loaded and truncated through its menu, and the compute-orbit button fitting an orbit with the
// stand-in orbit program whose answer opens an orbit-fit result window; grabbed to PNG.
#include "reports/windows/wnd_existing_observations.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <cstdio>

#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "orbits/findorb_work_folder.h"
#include "orbits/findorb_records.h"
#include "orbits/settings_find_orb.h"
#include "support/active_observatory.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

template <class T>
std::string Bytes(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

// The program's answer block of a fit of "K16S99K" over three observations.
std::string FitBlock() {
  FINDORB_ORBIT orbit{};
  std::snprintf(orbit.name, sizeof(orbit.name), "K16S99K");
  orbit.a = 2.1;
  orbit.e = 0.3;
  FINDORB_ORBIT_STATS stats{};
  stats.obs_count = 3;
  stats.used_count = 3;
  std::string block = Bytes(uint32_t{0x1FFFF}) + Bytes(uint32_t{400}) + Bytes(orbit) + Bytes(stats);
  for (int k = 0; k < 3; ++k) {
    FINDORB_ONLINE_RESIDUAL row{};
    row.jd = 2459938.9 + 0.01 * k;
    std::snprintf(row.obs_code, sizeof(row.obs_code), "G96");
    row.used = 1;
    block += Bytes(row);
  }
  return block;
}

constexpr const char* kThreeLines =
    "     K16S99K 1C2022 12 25.38496508 32 36.283+17 10 35.94         21.98GV     G96\r\n"
    "     K16S99K 1C2022 12 25.39527308 32 35.635+17 10 37.27         21.72GV     G96\r\n"
    "     K16S99K 1C2022 12 25.40040208 32 35.473+17 10 37.38         21.31GV     G96\r\n";

QWidget* VisibleTopLevel(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == title) return w;
  }
  return nullptr;
}

class ExistingObservationsWindowTest : public NorvexTest {
 protected:
  WndExistingObservations* OpenFromToolsMenu(QMenuBar& bar) {
    QAction* cluster = BuildMainMenu(&bar, norvex());
    norvex().setMainMenu(&bar, cluster);
    for (QAction* top : bar.actions()) {
      if (top->text() != "Tools" || !top->menu()) continue;
      for (QAction* action : top->menu()->actions()) {
        if (action->text() == "Existing Observations") action->trigger();
      }
    }
    Flush();
    return dynamic_cast<WndExistingObservations*>(norvex().getWindow("WndExistingObservations"));
  }
};

TEST_F(ExistingObservationsWindowTest, ComputeOrbitOpensTheResultWindow) {
  testsupport::FindOrbStandIn program;
  program.SetBlock(FitBlock());
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, program.ProgramPath()));
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  ASSERT_TRUE(PrepareWorkFolder());
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  WndExistingObservations* wnd = OpenFromToolsMenu(bar);
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  ASSERT_EQ(core().GetDlgExistingObservations(), wnd->getDlgExistingObservations());
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_existing_obs");
  EXPECT_TRUE(wnd->chkAutoTruncate()->isChecked()) << "on by default";
  std::vector<std::string> menus;
  for (const auto& submenu : wnd->viewMenuBar()->submenus()) menus.push_back(submenu->getTitle());
  EXPECT_EQ(menus, (std::vector<std::string>{"File", "Convert", "Designation", "Truncate", "Orbital Elements"}));

  testsupport::TempDir dir;
  testsupport::WriteBinaryFile(dir / "k16.obs", kThreeLines);
  wnd->getDlgExistingObservations()->LoadFile((dir / "k16.obs").string());
  wnd->performMenuAction("onTruncate1");
  EXPECT_EQ(alerts.Count(), 0u);
  EXPECT_EQ(wnd->txtObservations()->toPlainText().count("K16S99K"), 3) << "all within a year";

  wnd->btnComputeOrbit()->click();
  ASSERT_TRUE(PumpUntil([] { return VisibleTopLevel("Orbit: K16S99K") != nullptr; }, 60))
      << "the fit's answer opens a result window";
  EXPECT_EQ(testsupport::ReadBinaryFile(GetAppDataDir() + "/submit_findorb.txt"), kThreeLines)
      << "the three lines sent with CR LF line ends";
  EXPECT_EQ(alerts.Count(), 0u);

  wnd->chkAutoTruncate()->click();
  EXPECT_FALSE(wnd->getDlgExistingObservations()->Settings().autoTruncate);
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "existing_observations.png").string());
  EXPECT_GT(grabbed.width(), 300);
}

}  // namespace
}  // namespace windowtest

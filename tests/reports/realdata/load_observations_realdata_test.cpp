// File > "Load Observations..." of the main menu with the file chooser answering a real MPC
// 80-column observation file: the observation list window opens and shows one row per line.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/windows/wnd_obs_list_ades.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Takes the menu item through the whole path a user would take. The test counts the 80-character
// lines of the file itself, installs a panel runner that answers the chooser with that path,
// triggers the item, flushes, and compares both the list's entries and the table's rows with the
// count. The runner is static state of FileChooser and refers to locals of the test, so the
// teardown clears it before the base fixture's teardown runs.
class LoadObservationsMenuTest : public NorvexTest {
 protected:
  void TearDown() override {
    FileChooser::setPanelRunner(nullptr);
    NorvexTest::TearDown();
  }
};

// The observation lines of an 80-column file, counted from its text.
int CountObservationLines(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    // getline splits at the line feed only, so a file with CRLF ends would leave 81 characters on
    // an 80-column line and drop it from the count.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() == 80) ++count;
  }
  return count;
}

TEST_F(LoadObservationsMenuTest, RealErosFileFillsTheTable) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::string file = (testsupport::SharedDataDir() / "mpc80" / "00433_Eros_2016-2017.obs").string();
  const int lines = CountObservationLines(file);
  ASSERT_GT(lines, 200);

  std::vector<FileChooserPanel> panels;
  FileChooser::setPanelRunner([&](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
    panels.push_back(panel);
    return std::vector<std::string>{file};
  });
  QMenuBar bar;
  norvex().setMainMenu(&bar, BuildMainMenu(&bar, norvex()));
  QAction* item = FindMenuItem(bar, "File", "Load Observations...");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  Flush();

  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].kind, FileChooserPanel::Kind::kOpen);
  auto* wnd = dynamic_cast<WndObsListADES*>(norvex().getWindow("WndObsListADES"));
  ASSERT_NE(wnd, nullptr) << "the list window opened";
  CObsListADESDlg* list = core().GetDlgObsListADES();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(static_cast<int>(list->GetEntries().size()), lines);
  ASSERT_EQ(wnd->tableObsADES()->rowCount(), lines);
  const int ra = WndObsListADES::ColumnOf("RA");
  // Only the first eight characters are compared, so the check does not depend on how many
  // decimals of the seconds the table shows.
  EXPECT_EQ(wnd->tableObsADES()->item(0, ra)->text().toStdString().substr(0, 8), "20 02 33");
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "obs_list_eros.png").string()).width(), 100);
  // The menu bar is a local of this test, so the window owner lets go of it before it is
  // destroyed.
  norvex().setMainMenu(nullptr, nullptr);
}

}  // namespace
}  // namespace windowtest

// The repository windows offscreen through the real program: Tools > "Manage Repositories" with
// its table, adding a repository through the add window, browsing one in the repository view,
// and the existing-observations window loading a file chosen through both; each grabbed to PNG.
#include "orbits/windows/wnd_object_repositories.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "core/windows/my_window.h"
#include "orbit_settings_window_fixture.h"
#include "orbits/windows/wnd_add_repo.h"
#include "reports/windows/wnd_existing_observations.h"
#include "reports/windows/wnd_repository_view.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// One observation in the 80-column MPC format, ended by CR LF; the leading 00433 is what the tests
// look for in the loaded buffer.
constexpr const char* kRepoObservation =
    "00433         C2016 03 12.09307 20 02 33.69 -25 45 26.1          15.2 Ro~1oexK95\r\n";

// Once a visible window of class T shows (a modal run), `act` gets it.
template <class T>
void WhenRepoWindowShows(std::function<void(T*)> act, int attemptsLeft = 3000) {
  // The timer fires inside the event loop of the modal window, so this must be called before the
  // click that opens the window. Each miss arms another 10 ms wait, about 30 seconds in all for
  // 3000 retries, and then it gives up silently. That is why the callers set a flag in `act` and
  // check it afterwards.
  QTimer::singleShot(10, [act, attemptsLeft] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* window = dynamic_cast<MyWindow*>(w);
      // Matching goes by the controller's class, since titles do not tell the windows apart: both
      // choosing windows are titled "Select File".
      auto* found = window && w->isVisible() ? dynamic_cast<T*>(window->controller()) : nullptr;
      if (found) {
        act(found);
        return;
      }
    }
    if (attemptsLeft > 0) WhenRepoWindowShows<T>(act, attemptsLeft - 1);
  });
}

// The text must match the whole cell. Without a match the selection stays as it was. Each cell of
// the column needs an item, because the pointer is used unchecked.
void SelectRowNamed(QTableWidget* table, int column, const QString& text) {
  for (int row = 0; row < table->rowCount(); ++row) {
    if (table->item(row, column)->text() == text) table->selectRow(row);
  }
}

class RepositoryWindowsTest : public OrbitSettingsWindowTest {
 protected:
  WndObjectRepositories* OpenRepositories(QMenuBar& bar) {
    return OpenFromToolsMenu<WndObjectRepositories>(bar, "Manage Repositories", "WndObjectRepositories");
  }
  std::string AppData() const { return appData_.dir().path().string(); }
};

TEST_F(RepositoryWindowsTest, ToolsMenuListsAddsAndBrowses) {
  testsupport::RecordingMessageBox alerts;
  testsupport::TempDir png;
  QMenuBar bar;
  WndObjectRepositories* wnd = OpenRepositories(bar);
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->windowTitle(), "Repositories");
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_object_repositories");
  EXPECT_EQ(wnd->btnOK()->text(), "Open");
  // Open stays disabled until a row is selected; it is checked again below after the selection.
  EXPECT_FALSE(wnd->btnOK()->isEnabled());
  QTableWidget* table = wnd->tableRepositories();
  ASSERT_EQ(table->rowCount(), 5);
  EXPECT_EQ(table->item(0, 0)->text(), "1");
  EXPECT_EQ(table->item(0, 1)->text(), "mpc_neocp_pccp");
  EXPECT_EQ(table->item(4, 2)->text(), QString::fromStdString(AppData() + "/repo_interesting"));
  EXPECT_EQ(table->item(4, 3)->text(), "0");
  // The five repositories are listed without a configuration file, and listing them does not
  // create one.
  EXPECT_FALSE(fs::exists(AppData() + "/repositories_conf.dat"));
  EXPECT_GT(GrabWindowToPng(*wnd, (png / "object_repositories.png").string()).width(), 100);

  bool addGrabbed = false;
  // Armed before New is clicked, because that click returns only when the add window has closed.
  // The captured locals are therefore still alive when this runs.
  WhenRepoWindowShows<WndAddRepo>([&](WndAddRepo* add) {
    add->txtName()->setText("Comets");
    // The directory follows the name as it is typed: "Comets" gives repo_Comets under the
    // application data directory.
    EXPECT_EQ(add->txtDirectory()->text(), QString::fromStdString(AppData() + "/repo_Comets"));
    add->txtName()->setText("");
    add->btnOK()->click();  // refused, stays open
    add->txtName()->setText("Comets");
    addGrabbed = add->window()->grab().save(QString::fromStdString((png / "add_repo.png").string()), "PNG");
    add->btnOK()->click();
  });
  wnd->btnNew()->click();
  EXPECT_TRUE(addGrabbed);
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Name must not be blank");
  ASSERT_EQ(table->rowCount(), 6);
  EXPECT_EQ(table->item(5, 1)->text(), "Comets");
  // Eight bytes and then 4352 for each of six repositories, 26120 in all, so a change to the
  // stored record's size fails here.
  EXPECT_EQ(fs::file_size(AppData() + "/repositories_conf.dat"), 4u + 4u + 6u * 4352u);

  // Browsing a repository: the view opens in its browsing mode; a double click shows the file in
  // the existing-observations window and the view stays; Return closes it.
  fs::create_directories(AppData() + "/repo_Comets");
  testsupport::WriteBinaryFile(AppData() + "/repo_Comets/433.txt", kRepoObservation);
  // The file was written straight to disk, so the table needs a refresh before its count column
  // shows it.
  wnd->btnRefresh()->click();
  EXPECT_EQ(table->item(5, 3)->text(), "1");
  SelectRowNamed(table, 1, "Comets");
  ASSERT_TRUE(wnd->btnOK()->isEnabled());
  bool viewChecked = false;
  WhenRepoWindowShows<WndRepositoryView>([&](WndRepositoryView* view) {
    viewChecked = true;
    EXPECT_EQ(view->window()->windowTitle(), "Items in Repository");
    EXPECT_EQ(view->btnSelect()->text(), "Return");
    // When browsing, the button only closes the view, so it is enabled without a selection; the
    // choosing mode in the next test starts with it disabled.
    EXPECT_TRUE(view->btnSelect()->isEnabled());
    EXPECT_TRUE(view->btnCancel()->isHidden());
    ASSERT_EQ(view->tableRepository()->rowCount(), 1);
    EXPECT_EQ(view->tableRepository()->item(0, 2)->text(), "1");
    EXPECT_EQ(view->tableRepository()->item(0, 3)->text(), "---");
    EXPECT_GT(GrabWindowToPng(*view, (png / "repository_view_browse.png").string()).width(), 100);
    view->onDoubleClick(0);
    auto* existing = dynamic_cast<WndExistingObservations*>(norvex().getWindow("WndExistingObservations"));
    EXPECT_NE(existing, nullptr);
    if (existing) {
      // The marker text proves that the second double click replaces the buffer instead of
      // appending to it; rfind from position 0 tests that the buffer starts with the file's line.
      existing->appendObs("older text");
      view->onDoubleClick(0);
      EXPECT_EQ(existing->getBuffer().rfind("00433         C2016 03 12.09307", 0), 0u) << "cleared, then the file";
      EXPECT_EQ(existing->getBuffer().find("older text"), std::string::npos);
    }
    EXPECT_TRUE(view->window()->isVisible()) << "the view stays open";
    // Closes the modal view, which lets the Open click below return.
    view->btnSelect()->click();
  });
  wnd->btnOK()->click();
  EXPECT_TRUE(viewChecked);
  EXPECT_NE(norvex().getWindow("WndObjectRepositories"), nullptr) << "browsing keeps the window open";
}

TEST_F(RepositoryWindowsTest, LoadFromRepositoryChoosesAFileThroughBothWindows) {
  const std::string file = AppData() + "/repo_recent/433.txt";
  fs::create_directories(AppData() + "/repo_recent");
  // The file is in place before any repository window opens, so the view has a row to select.
  testsupport::WriteBinaryFile(file, kRepoObservation);
  testsupport::TempDir png;
  core().ShowExistingObservations(true);
  Flush();
  auto* existing = dynamic_cast<WndExistingObservations*>(norvex().getWindow("WndExistingObservations"));
  ASSERT_NE(existing, nullptr);
  bool chosen = false;
  WhenRepoWindowShows<WndObjectRepositories>([&](WndObjectRepositories* wnd) {
    EXPECT_EQ(wnd->window()->windowTitle(), "Select File");
    EXPECT_EQ(wnd->btnOK()->text(), "Open");
    // The view runs modally inside the Open click below, so its watcher is armed first, from
    // within the outer callback. The two modal loops are nested.
    WhenRepoWindowShows<WndRepositoryView>([&](WndRepositoryView* view) {
      EXPECT_EQ(view->window()->windowTitle(), "Select File");
      EXPECT_FALSE(view->btnSelect()->isEnabled()) << "nothing selected yet";
      view->tableRepository()->selectRow(0);
      EXPECT_TRUE(view->btnSelect()->isEnabled());
      EXPECT_GT(GrabWindowToPng(*view, (png / "repository_view_choose.png").string()).width(), 100);
      chosen = true;
      // Choosing the file ends the view and then the repositories window, and control comes back
      // to the menu action below with the file loaded.
      view->btnSelect()->click();
    });
    SelectRowNamed(wnd->tableRepositories(), 1, "recent");
    wnd->btnOK()->click();
  });
  // Blocks until both windows have closed, so the flag and the buffer can be checked directly
  // afterwards without waiting.
  existing->performMenuAction("onLoadFromRepository");
  EXPECT_TRUE(chosen);
  EXPECT_NE(existing->getBuffer().find("00433         C2016 03 12.09307"), std::string::npos);
}

}  // namespace
}  // namespace windowtest

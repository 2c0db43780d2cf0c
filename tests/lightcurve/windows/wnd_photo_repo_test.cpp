// The photometry repository in the program, offscreen: opened from the photometry window's File
// menu in save and in load mode, entries saved into a temporary application-data folder, overwrite
// by name, several entries appended in row order, rename through the modal window, delete refused,
// the folder rules, and a grab to PNG.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "lightcurve/windows/photometry_window_test.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/windows/wnd_photo_repo.h"
#include "lightcurve/windows/wnd_photometry.h"
#include "lightcurve/windows/wnd_rename_photo_entry.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

// Drives the repository window the way a user does: menu item, text fields, buttons and the tables
// that result. OpenRepo opens the window, SaveAs fills and submits it, GrowSetsTo changes how many
// sets the next save holds, and Column reads a table back for comparison. A window pointer serves
// until that window closes, so the tests fetch a new one through OpenRepo after each load, save or
// cancel. Saved files are checked on disk through RepoFile as well as in the tables.
class WndPhotoRepoTest : public OpenPhotometryWindowTest {
 protected:
  // Gives null when the menu has no item for the selector, when the item is disabled, or when the
  // window found afterwards is of another type, so one null check in a test covers all three.
  WndPhotoRepo* OpenRepo(const char* action) {
    MyMenuItem* item = photometry_->viewMenuBar()->getMenuItemWithSelector(action);
    if (item == nullptr || !item->invokeIfEnabled()) return nullptr;
    Flush();
    return dynamic_cast<WndPhotoRepo*>(photometry_->getWndPhotoRepo());
  }
  // Adds empty sets to the photometry window until it holds `count`.
  void GrowSetsTo(int count) {
    while (dlg_->GetSetCount() < count) dlg_->AddNewSet();
    // The loop above only adds: with three sets open, a count of 2 changes nothing. The refresh
    // comes once, after the last set was added.
    dlg_->RefreshSets();
  }
  // Success is read from the window having closed. A refused save leaves it open and gives false,
  // and the caller then has to cancel it before opening the next one.
  bool SaveAs(const std::string& name) {
    WndPhotoRepo* repo = OpenRepo("onFileSaveToRepo");
    if (repo == nullptr) return false;
    repo->txtName()->setText(QString::fromStdString(name));
    repo->btnAction()->click();
    Flush();
    return photometry_->getWndPhotoRepo() == nullptr;
  }
  // Texts come top to bottom as the table shows them. Each cell of the column must hold an item,
  // since the pointer is used unchecked.
  static std::vector<std::string> Column(QTableWidget* table, int column) {
    std::vector<std::string> texts;
    for (int r = 0; r < table->rowCount(); ++r) texts.push_back(table->item(r, column)->text().toStdString());
    return texts;
  }
  // Answers the next rename window with the text (OK) once it runs.
  static void AnswerRename(const QString& text) {
    // The rename window is modal and holds its caller until it closes, so the answer is queued on
    // the event loop beforehand and runs inside the window's own loop. The text is captured by
    // value because this function has returned by then.
    QTimer::singleShot(0, [text] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        // Other top-level windows, such as the repository itself, are open at the same time; title
        // and visibility pick out the rename window.
        if (!top->isVisible() || top->windowTitle() != "Rename Photo Entry") continue;
        top->findChild<QLineEdit*>("txtName")->setText(text);
        for (QPushButton* button : top->findChildren<QPushButton*>()) {
          if (button->text() == "OK") button->click();
        }
      }
    });
  }
  // The name may carry a sub-folder, as in "Night 2/300.pho".
  std::string RepoFile(const std::string& name) const { return appData_.File("photometry_repository/" + name); }

};

TEST_F(WndPhotoRepoTest, SavesOverwritesAndAppendsEntriesFromTheFileMenu) {
  WndPhotoRepo* repo = OpenRepo("onFileSaveToRepo");
  ASSERT_NE(repo, nullptr) << "the repository window, not a placeholder";
  EXPECT_EQ(repo->window()->frameAutosaveName(), "autosave_wnd_photo_repo");
  EXPECT_EQ(repo->btnAction()->text(), "Save");
  // The save item opens the window with append off, the load item with append on (1, checked
  // further down).
  EXPECT_EQ(repo->getDlgPhotoRepo()->AppendOnLoad(), 0);
  EXPECT_EQ(repo->txtActiveFolder()->text(), "<main>");
  EXPECT_EQ(Column(repo->tableFolders(), 1), std::vector<std::string>{"<main>"});
  EXPECT_EQ(repo->tablePhoto()->rowCount(), 0);

  // Before anything was saved there is no main folder.
  repo->btnOpenInFinder()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Info: The photometry repository is empty.");
  repo->txtFolderName()->setText("Night 1");
  repo->btnAddFolder()->click();
  // "Night 1" is made of permitted characters, so this failure comes from creating the directory
  // and not from the name check.
  EXPECT_EQ(alerts_.LastAlert(), "Error: Could not create directory.");
  repo->btnAction()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please specify a name for the entry.");
  repo->btnCancel()->click();
  Flush();
  EXPECT_EQ(photometry_->getWndPhotoRepo(), nullptr);

  // The entries are saved with one, two and three sets, so the set counts in the table and the
  // totals after loading show which entries were read.
  GrowSetsTo(1);
  ASSERT_TRUE(SaveAs("Eros A"));
  // Numbering starts at 300 in an empty folder and goes up by one for each new entry.
  EXPECT_TRUE(std::filesystem::exists(RepoFile("300.pho")));
  EXPECT_EQ(dlg_->Sets().CurrentFile().number, 300);
  GrowSetsTo(2);
  ASSERT_TRUE(SaveAs("Eros B"));
  GrowSetsTo(3);
  ASSERT_TRUE(SaveAs("Eros C"));
  EXPECT_TRUE(std::filesystem::exists(RepoFile("302.pho")));

  // The same name in another case: "No" keeps entry 301, "Yes" rewrites it.
  const std::string before = testsupport::ReadBinaryFile(RepoFile("301.pho"));
  // Answers are button indexes: 1 is "No" and 0 is "Yes". They are queued before the click that
  // raises the question.
  alerts_.QueueAnswers({1});
  EXPECT_FALSE(SaveAs("EROS b"));
  EXPECT_EQ(alerts_.Alerts().back().request.text, "An entry with that name already exists; overwrite?");
  EXPECT_EQ(testsupport::ReadBinaryFile(RepoFile("301.pho")), before);
  // The refused save left the window open; it is closed here so that the next SaveAs starts with a
  // new one.
  dynamic_cast<WndPhotoRepo*>(photometry_->getWndPhotoRepo())->btnCancel()->click();
  Flush();
  alerts_.QueueAnswers({0});
  ASSERT_TRUE(SaveAs("EROS b"));
  // Overwriting reuses number 301, so no further file appears.
  EXPECT_FALSE(std::filesystem::exists(RepoFile("303.pho")));

  repo = OpenRepo("onFileLoadFromRepo");
  ASSERT_NE(repo, nullptr);
  EXPECT_EQ(repo->btnAction()->text(), "Load");
  EXPECT_EQ(repo->getDlgPhotoRepo()->AppendOnLoad(), 1);
  EXPECT_EQ(Column(repo->tablePhoto(), 0), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Column(repo->tablePhoto(), 1), (std::vector<std::string>{"300", "301", "302"}));
  EXPECT_EQ(Column(repo->tablePhoto(), 2), (std::vector<std::string>{"Eros A", "EROS b", "Eros C"}));
  // Entry 301 was first saved with two sets; the overwrite happened with three open, hence 3. Its
  // name above also took the new spelling.
  EXPECT_EQ(Column(repo->tablePhoto(), 3), (std::vector<std::string>{"1", "3", "3"}));
  const testsupport::TempDir grabs;
  const std::string image = (grabs / "wnd_photo_repo.png").string();
  EXPECT_FALSE(GrabWindowToPng(*repo, image).isNull());

  // Three entries append to the three open sets in row order; the last one is the current file.
  SelectRows(repo->tablePhoto(), {0, 1, 2});
  // With several rows selected the name field shows the first one, and renaming is off because it
  // needs a single row.
  EXPECT_EQ(repo->txtName()->text(), "Eros A");
  EXPECT_FALSE(repo->menuItemRename()->isEnabled());
  repo->btnAction()->click();
  Flush();
  EXPECT_EQ(photometry_->getWndPhotoRepo(), nullptr);
  // Three sets were open and the entries bring 1, 3 and 3, which makes 10.
  EXPECT_EQ(dlg_->GetSetCount(), 3 + 1 + 3 + 3);
  EXPECT_EQ(dlg_->Sets().CurrentFile().number, 302);

  // By name, ignoring case; an unknown name is refused and the window stays.
  repo = OpenRepo("onFileLoadFromRepo");
  repo->txtName()->setText("no such entry");
  repo->btnAction()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: No entry with that name could be found.");
  repo->txtName()->setText("eros a");
  repo->btnAction()->click();
  Flush();
  EXPECT_EQ(photometry_->getWndPhotoRepo(), nullptr);
  // Loading by name appends too: 10 sets plus the single one of entry 300.
  EXPECT_EQ(dlg_->GetSetCount(), 11);
  EXPECT_EQ(dlg_->Sets().CurrentFile().number, 300);
}

TEST_F(WndPhotoRepoTest, RenameDeleteAndFolders) {
  GrowSetsTo(2);
  ASSERT_TRUE(SaveAs("First"));
  ASSERT_TRUE(SaveAs("Second"));
  WndPhotoRepo* repo = OpenRepo("onFileLoadFromRepo");
  ASSERT_NE(repo, nullptr);

  // Rename: only the name bytes of the file change and the entry still loads.
  const std::string before = testsupport::ReadBinaryFile(RepoFile("301.pho"));
  SelectRows(repo->tablePhoto(), {1});
  EXPECT_TRUE(repo->menuItemRename()->isEnabled());
  // The answer must be queued before trigger(), which does not return until the rename window is
  // done. "first" clashes with "First" because names are compared without regard to case.
  AnswerRename("first");
  repo->menuItemRename()->trigger();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Another entry with that name already exists.");
  EXPECT_EQ(testsupport::ReadBinaryFile(RepoFile("301.pho")), before);
  AnswerRename("Second, renamed");
  repo->menuItemRename()->trigger();
  Flush();
  EXPECT_EQ(Column(repo->tablePhoto(), 2), (std::vector<std::string>{"First", "Second, renamed"}));
  const std::string after = testsupport::ReadBinaryFile(RepoFile("301.pho"));
  ASSERT_EQ(after.size(), before.size());
  // The name field starts at byte 8 and ends before byte 264, which makes 256 bytes. The 15
  // characters of the new name and their terminating zero fill the first 16 of them; the bytes
  // before and after the field must be unchanged.
  EXPECT_EQ(after.substr(0, 8), before.substr(0, 8));
  EXPECT_EQ(after.substr(8, 16), std::string("Second, renamed") + '\0');
  EXPECT_EQ(after.substr(264), before.substr(264));

  // "No" to delete keeps the files.
  SelectRows(repo->tablePhoto(), {0, 1});
  alerts_.QueueAnswers({1});
  // The action is found by its text. If none matched, no question would appear and the check of
  // the last alert below would fail.
  for (QAction* action : repo->contextMenu()->actions()) {
    if (action->text() == "Delete") action->trigger();
  }
  EXPECT_EQ(alerts_.Alerts().back().request.text, "Are you sure you wish to delete the selected photometry datasets?");
  EXPECT_TRUE(std::filesystem::exists(RepoFile("300.pho")));
  EXPECT_TRUE(std::filesystem::exists(RepoFile("301.pho")));
  EXPECT_EQ(repo->tablePhoto()->rowCount(), 2);

  // The folder names.
  const struct {
    const char* name;
    const char* alert;
  } folders[] = {
      {"", "Error: Please specify a folder name."},
      {"<MAIN>", "Error: A folder with that name already exists."},
      {".", "Error: Invalid character in folder name.\r\nValid characters are: space, underscore (_), dash (-), and "
            "alphanumeric characters"},
      {"/", "Error: Invalid character in folder name.\r\nValid characters are: space, underscore (_), dash (-), and "
            "alphanumeric characters"},
  };
  // "<MAIN>" is reported as a duplicate although "<" is not a valid character, so the comparison
  // with existing names, again ignoring case, comes before the character check.
  for (const auto& f : folders) {
    repo->txtFolderName()->setText(f.name);
    repo->btnAddFolder()->click();
    EXPECT_EQ(alerts_.LastAlert(), f.alert) << f.name;
  }
  // A successful add shows no message, and the last alert would still be the previous error, so
  // the count is compared instead.
  const size_t alertCount = alerts_.Count();
  repo->txtFolderName()->setText("Night 2");
  repo->btnAddFolder()->click();
  EXPECT_EQ(alerts_.Count(), alertCount);
  EXPECT_EQ(repo->txtFolderName()->text(), "");
  EXPECT_EQ(Column(repo->tableFolders(), 1), (std::vector<std::string>{"<main>", "Night 2"}));
  repo->txtFolderName()->setText("night 2");
  repo->btnAddFolder()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: A folder with that name already exists.");

  // A sub-folder numbers its entries on its own.
  SelectRows(repo->tableFolders(), {1});
  EXPECT_EQ(repo->txtActiveFolder()->text(), "Night 2");
  EXPECT_EQ(repo->tablePhoto()->rowCount(), 0);
  repo->btnCancel()->click();
  Flush();
  repo = OpenRepo("onFileSaveToRepo");
  EXPECT_EQ(repo->txtActiveFolder()->text(), "<main>") << "a new window starts in the main folder";
  SelectRows(repo->tableFolders(), {1});
  repo->txtName()->setText("In night 2");
  repo->btnAction()->click();
  Flush();
  // The main folder already has a 300 and a 301, yet the first entry here gets 300.
  EXPECT_TRUE(std::filesystem::exists(RepoFile("Night 2/300.pho")));

  // The renamed entry loads in place of the sets (plain "Load..." mode has no append).
  repo = OpenRepo("onFileLoadFromRepo");
  // The load item switches append on, so it is turned off on the open window before loading.
  repo->getDlgPhotoRepo()->SetAppendOnLoad(0);
  SelectRows(repo->tablePhoto(), {1});
  repo->btnAction()->click();
  Flush();
  // Two sets were open and the entry holds two: replacing gives 2, where appending would give 4.
  EXPECT_EQ(dlg_->GetSetCount(), 2);
  EXPECT_EQ(dlg_->Sets().CurrentFile().number, 301);
  EXPECT_STREQ(dlg_->Sets().CurrentFile().name, "Second, renamed");

  // "Yes" deletes the selected entries' files; no row stays selected.
  repo = OpenRepo("onFileLoadFromRepo");
  SelectRows(repo->tablePhoto(), {0});
  alerts_.QueueAnswers({0});
  for (QAction* action : repo->contextMenu()->actions()) {
    if (action->text() == "Delete") action->trigger();
  }
  EXPECT_FALSE(std::filesystem::exists(RepoFile("300.pho")));
  EXPECT_TRUE(std::filesystem::exists(RepoFile("301.pho")));
  // The remaining entry keeps its number; deleting does not renumber.
  EXPECT_EQ(Column(repo->tablePhoto(), 1), std::vector<std::string>{"301"});
  EXPECT_TRUE(repo->tablePhoto()->selectionModel()->selectedRows().isEmpty());
  EXPECT_FALSE(repo->menuItemRename()->isEnabled());
}

}  // namespace
}  // namespace windowtest

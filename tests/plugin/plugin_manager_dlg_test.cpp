// The plug-in manager's logic over plug-in folders written by the tests: the list and its texts,
// switching plug-ins on and off, the sort by text, installing a local plug-in and uninstalling
// (with the folders it must never delete).
#include "plugin/plugin_manager_dlg.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/main_thread.h"
#include "plugin/local_plugin_map.h"
#include "plugin/plugin_manager_dlg_host.h"
#include "plugin/plugin_manager_view.h"
#include "plugin/plugin_package_fixture.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace plugintest {
namespace {

namespace fs = std::filesystem;

// Stands in for both the view and the host of the dialog, so the tests can drive it without a
// window. Calls from the dialog are stored or counted in public fields, and file choices are
// handed out from a queue the test fills beforehand.
class RecordingManagerView : public PluginManagerView, public PluginManagerDlgHost {
 public:
  void SetOutputText(const std::string& text) override { shown = text; }
  void ReloadTable() override { ++reloads; }
  // Takes the next queued choice. An empty queue gives nullopt, the same result as a queued
  // nullopt, so a test that forgets to queue a path looks like a cancelled file panel.
  std::optional<std::string> ChooseManifestFile() override {
    if (choices.empty()) return std::nullopt;
    std::optional<std::string> next = choices.front();
    choices.pop_front();
    return next;
  }
  void OpenFolder(const std::string& folder) override { opened.push_back(folder); }
  void ShowPluginDownload() override { ++downloadsShown; }

  // Holds only the latest text; each SetOutputText call overwrites the one before.
  std::string shown;
  int reloads = 0;
  std::deque<std::optional<std::string>> choices;
  std::vector<std::string> opened;
  int downloadsShown = 0;
};

// The neutral text expected when plug-ins are listed but none is being described. Actions that
// need a restart are expected to add kPluginRestartNote after it.
const std::string kSelectText = "Select a plugin to view its description.\r\n";

class PluginManagerDlgTest : public ::testing::Test {
 protected:
  // The thread is marked as the main thread before the dialog is built. The same object is passed
  // twice, once as view and once as host, so both kinds of calls end up in view_.
  void SetUp() override {
    platform::MarkMainThread();
    dlg_ = std::make_unique<CPluginManagerDlg>(&view_, &view_);
  }
  fs::path Plugins() const { return appData_.dir() / "plugins"; }
  // Finds the row by name because the order of the list is not fixed by the tests and rows shift
  // after a removal. Gives -1 when the name is absent, which the dialog treats as no selection; it
  // must not be used to index Items().
  int RowNamed(const std::string& name) const {
    for (size_t i = 0; i < dlg_->Items().size(); ++i) {
      if (dlg_->Items()[i].Name == name) return static_cast<int>(i);
    }
    return -1;
  }
  // Reads the map back from disk rather than asking the dialog, so the checks see what was really
  // stored.
  std::vector<std::string> LocalPaths() const {
    LocalPluginMap map;
    ReadLocalPluginMap(map);
    std::vector<std::string> paths;
    for (const auto& [path, record] : map) paths.push_back(path);
    return paths;
  }

  testsupport::ScopedAppData appData_;
  testsupport::TempDir elsewhere_;
  // Declared before dlg_, so it is destroyed after the dialog that holds pointers to it.
  RecordingManagerView view_;
  std::unique_ptr<CPluginManagerDlg> dlg_;
};

TEST_F(PluginManagerDlgTest, WithoutPluginsTheTextSaysSo) {
  dlg_->RefreshPluginList();
  EXPECT_TRUE(dlg_->Items().empty());
  EXPECT_EQ(dlg_->OutputText(), "No plugins installed.\r\n");
  EXPECT_EQ(view_.shown, "No plugins installed.\r\n");
  // Created just before the action so that the alert is recorded. Row -1 stands for no selection,
  // which an action answers with an error.
  testsupport::RecordingMessageBox alerts;
  dlg_->ApplySelectionAction(PluginSelectionAction::kEnable, -1);
  EXPECT_EQ(alerts.LastAlert(), "Error: Please select an entry from the list.");
  dlg_->OnDownloadPlugin();
  EXPECT_EQ(view_.downloadsShown, 1);
}

TEST_F(PluginManagerDlgTest, EnableAndDisableChangeOnlyTheEnabledValue) {
  // The text after the manifest proper shows that switching edits the value in place: a manifest
  // rebuilt from its parsed fields would lose these notes.
  const std::string manifest = Manifest("Switch", 3) + "trailing notes <kept>\r\n";
  WriteFile(Plugins() / "switch" / "manifest.txt", manifest);
  WriteFile(Plugins() / "off" / "manifest.txt", Manifest("Off", 4, 13890, false));
  dlg_->RefreshPluginList();
  ASSERT_EQ(dlg_->Items().size(), 2u) << "disabled plug-ins are listed too";
  EXPECT_EQ(dlg_->Items()[RowNamed("Off")].Enabled, "No");
  EXPECT_EQ(dlg_->OutputText(), kSelectText);

  std::string disabled = manifest;
  // Swaps 11 characters for 11, from "<enabled>1<" to "<enabled>0<", so all other bytes stay as
  // they were.
  disabled.replace(disabled.find("<enabled>1<"), 11, "<enabled>0<");
  struct Step {
    PluginSelectionAction action;
    // A reference, so the strings named in the table must outlive it.
    const std::string& bytes;
    const char* column;
  };
  const Step steps[] = {
      {PluginSelectionAction::kDisable, disabled, "No"},
      {PluginSelectionAction::kEnable, manifest, "Yes"},
      {PluginSelectionAction::kEnable, manifest, "Yes"},  // the same value again
  };
  for (const Step& step : steps) {
    // The row is looked up again in each step, since an action may rebuild the list.
    dlg_->ApplySelectionAction(step.action, RowNamed("Switch"));
    EXPECT_EQ(testsupport::ReadBinaryFile(Plugins() / "switch" / "manifest.txt"), step.bytes);
    EXPECT_EQ(dlg_->Items()[RowNamed("Switch")].Enabled, step.column);
    // The restart note is expected even for the third step, where the file does not change.
    EXPECT_EQ(dlg_->OutputText(), kSelectText + kPluginRestartNote);
  }
}

TEST_F(PluginManagerDlgTest, TheDetailsOfOnlineAndLocalPlugins) {
  // The description contains its own line break, which must reach the details text unchanged.
  WriteFile(Plugins() / "net" / "manifest.txt", Manifest("Net Tool", 8, 13890, true, "Fetches\r\nthings"));
  const fs::path local = elsewhere_ / "mine" / "manifest.txt";
  WriteFile(local, Manifest("My Tool", 9));
  LocalPluginMap map;
  // The record is left empty because only the path matters here; the name and author expected
  // below come from the manifest at that path.
  map.emplace(local.string(), std::make_unique<PLUGIN_MANIFEST>());
  ASSERT_TRUE(WriteLocalPluginMap(map));
  dlg_->RefreshPluginList();
  dlg_->ShowPluginDetails(RowNamed("Net Tool"));
  EXPECT_EQ(dlg_->OutputText(),
            "Name: Net Tool\r\nAuthor: Tester\r\nURL: https://example.org/\r\nVersion: 1.0\r\nSource: Online\r\n"
            "Description:\r\nFetches\r\nthings\r\n");
  dlg_->ShowPluginDetails(RowNamed("My Tool"));
  EXPECT_EQ(dlg_->OutputText(),
            "Name: My Tool\r\nAuthor: Tester\r\nURL: https://example.org/\r\nVersion: 1.0\r\nSource: Local\r\n"
            "Description:\r\nA test plug-in\r\n");
  // Unlike an action on row -1, asking for details without a selection raises no error and keeps
  // the last text.
  dlg_->ShowPluginDetails(-1);
  EXPECT_EQ(dlg_->OutputText(), "Name: My Tool\r\nAuthor: Tester\r\nURL: https://example.org/\r\nVersion: 1.0\r\n"
                                "Source: Local\r\nDescription:\r\nA test plug-in\r\n")
      << "no selection leaves the text";
  view_.opened.clear();
  // The folder opened is the one that holds the manifest, not the manifest file itself.
  dlg_->ApplySelectionAction(PluginSelectionAction::kViewInFinder, RowNamed("My Tool"));
  EXPECT_EQ(view_.opened, (std::vector<std::string>{(elsewhere_ / "mine").string()}));
  EXPECT_EQ(dlg_->OutputText(), kSelectText) << "no restart note";
}

TEST_F(PluginManagerDlgTest, ColumnsSortByTheirText) {
  for (int i = 0; i < 11; ++i) {
    char folder[8];
    std::snprintf(folder, sizeof folder, "p%02d", i);
    WriteFile(Plugins() / folder / "manifest.txt", Manifest(std::string("Plugin ") + folder, i));
  }
  dlg_->RefreshPluginList();
  // The refresh may already have reloaded the table, so the count is compared with this starting
  // value.
  const int reloads = view_.reloads;
  dlg_->SortByColumn("Num");
  std::vector<std::string> nums;
  for (const auto& item : dlg_->Items()) nums.push_back(item.Num);
  // Num is compared as text, character by character, so "10" and "11" come before "2".
  EXPECT_EQ(nums, (std::vector<std::string>{"1", "10", "11", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(view_.reloads, reloads + 1);
  dlg_->SortByColumn("Num");
  EXPECT_EQ(dlg_->Items().front().Num, "9") << "the second sort by a column turns it round";
  // Changing to another column starts in ascending order again, although the last sort by Num was
  // descending.
  dlg_->SortByColumn("Name");
  EXPECT_EQ(dlg_->Items().front().Name, "Plugin p00");
}

TEST_F(PluginManagerDlgTest, InstallingALocalPlugin) {
  // The upper-case name must be accepted, so the check of the file name ignores case.
  const fs::path capital = elsewhere_ / "caps" / "MANIFEST.TXT";
  WriteFile(capital, Manifest("Caps", 21));
  // Lies beside a valid manifest, so the refusal has to depend on the chosen file and not on its
  // folder.
  const fs::path notes = elsewhere_ / "caps" / "notes.txt";
  WriteFile(notes, "not a manifest");
  testsupport::RecordingMessageBox alerts;

  view_.choices = {std::nullopt};
  dlg_->OnInstallLocal();  // cancelled
  EXPECT_EQ(alerts.Count(), 0u);
  EXPECT_FALSE(fs::exists(Plugins() / "map_local_plugins.txt"));

  view_.choices = {notes.string()};
  dlg_->OnInstallLocal();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Invalid File");
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Please select the plugin's \"manifest.txt\" file.");
  EXPECT_FALSE(fs::exists(Plugins() / "map_local_plugins.txt"));

  view_.choices = {capital.string()};
  dlg_->OnInstallLocal();
  // The count still includes the earlier "Invalid File" alert; staying at 1 means this install
  // raised none.
  EXPECT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(testsupport::ReadBinaryFile(Plugins() / "map_local_plugins.txt"),
            "<version>131071</version>\r\n<plugin>\r\n<plugin_path>" + capital.string() + "</plugin_path>\r\n</plugin>\r\n");
  EXPECT_EQ(dlg_->OutputText(), kSelectText + kPluginRestartNote);
  // No refresh is called here: the install itself has to update the list.
  ASSERT_EQ(dlg_->Items().size(), 1u);
  EXPECT_EQ(dlg_->Items()[0].Name, "Caps");

  view_.choices = {capital.string()};
  dlg_->OnInstallLocal();
  EXPECT_EQ(alerts.LastAlert(), "Error: Plugin is already installed.");
  EXPECT_EQ(LocalPaths(), (std::vector<std::string>{capital.string()}));
}

TEST_F(PluginManagerDlgTest, UninstallAnsweredNoChangesNothing) {
  WriteFile(Plugins() / "keep" / "manifest.txt", Manifest("Keep", 1));
  dlg_->RefreshPluginList();
  // Taken after the refresh, so that only changes made by the uninstall could alter it.
  const auto before = TreeSnapshot(appData_.dir().path());
  testsupport::RecordingMessageBox alerts;
  // Answer 1 is the one that declines the question.
  alerts.QueueAnswers({1});
  dlg_->ApplySelectionAction(PluginSelectionAction::kUninstall, 0);
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Confirm");
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Are you sure you wish to remove the selected plugin from disk?");
  EXPECT_EQ(TreeSnapshot(appData_.dir().path()), before);
  EXPECT_EQ(dlg_->OutputText(), kSelectText);
  EXPECT_FALSE(dlg_->IsRestartRequired());
}

TEST_F(PluginManagerDlgTest, UninstallDeletesOnlyThePluginsOwnFolder) {
  WriteFile(Plugins() / "gone" / "manifest.txt", Manifest("Gone", 1));
  WriteFile(elsewhere_ / "target" / "precious.txt", "must stay");
  // The link inside the plug-in's folder leads to a file outside it. A delete that followed links
  // would remove precious.txt as well.
  fs::create_directory_symlink(elsewhere_ / "target", Plugins() / "gone" / "link");
  WriteFile(Plugins() / "stays" / "manifest.txt", Manifest("Stays", 2));
  dlg_->RefreshPluginList();
  testsupport::RecordingMessageBox alerts;
  // No answer is queued, and the recorder's default lets the removal go ahead.
  dlg_->ApplySelectionAction(PluginSelectionAction::kUninstall, RowNamed("Gone"));
  EXPECT_EQ(alerts.Count(), 1u);
  EXPECT_FALSE(fs::exists(Plugins() / "gone"));
  EXPECT_TRUE(fs::exists(elsewhere_ / "target" / "precious.txt")) << "the link was removed, not followed";
  EXPECT_TRUE(fs::exists(Plugins() / "stays" / "manifest.txt"));
  ASSERT_EQ(dlg_->Items().size(), 1u);
  EXPECT_EQ(dlg_->OutputText(), kSelectText + kPluginRestartNote);
}

TEST_F(PluginManagerDlgTest, APluginFolderThatIsALinkIsNotFollowed) {
  WriteFile(elsewhere_ / "outside" / "manifest.txt", Manifest("Linked", 5));
  fs::create_directories(Plugins());
  fs::create_directory_symlink(elsewhere_ / "outside", Plugins() / "linked");
  dlg_->RefreshPluginList();
  // The linked plug-in is still listed; only its removal is refused.
  ASSERT_EQ(dlg_->Items().size(), 1u);
  testsupport::RecordingMessageBox alerts;
  dlg_->ApplySelectionAction(PluginSelectionAction::kUninstall, 0);
  EXPECT_EQ(alerts.LastAlert(), "Error: The folder [" + (Plugins() / "linked").string() +
                                    "] does not lie inside the plugin folder; nothing was removed.");
  EXPECT_TRUE(fs::exists(elsewhere_ / "outside" / "manifest.txt"));
  EXPECT_TRUE(fs::is_symlink(Plugins() / "linked"));
}

TEST_F(PluginManagerDlgTest, LocalPluginsNameTheirFolderAndProtectedFoldersAreOnlyUnregistered) {
  testsupport::TempDir home;
  // HOME changes after SetUp has built the dialog, so a home folder remembered by the constructor
  // would be out of date. Declared after the temporary folder, it is undone before that folder
  // goes.
  testsupport::ScopedEnv homeEnv("HOME", home.str());
  const fs::path inHome = home / "manifest.txt";
  WriteFile(inHome, Manifest("Home Tool", 31));
  WriteFile(home / "notes.txt", "the user's own file");
  const fs::path inFolder = elsewhere_ / "tool" / "manifest.txt";
  WriteFile(inFolder, Manifest("Folder Tool", 32));
  // This manifest's folder is the parent of the plug-in folder, so deleting it would take the
  // installed plug-ins and the map file along.
  const fs::path inAppData = appData_.dir() / "manifest.txt";
  WriteFile(inAppData, Manifest("App Tool", 33));
  fs::create_directories(Plugins());
  LocalPluginMap map;
  for (const fs::path& p : {inHome, inFolder, inAppData}) map.emplace(p.string(), std::make_unique<PLUGIN_MANIFEST>());
  ASSERT_TRUE(WriteLocalPluginMap(map));
  dlg_->RefreshPluginList();
  ASSERT_EQ(dlg_->Items().size(), 3u);

  struct Case {
    const char* name;
    fs::path manifest;
    bool deleted;
  };
  const Case cases[] = {
      {"Home Tool", inHome, false},
      {"App Tool", inAppData, false},
      {"Folder Tool", inFolder, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each case makes the count of 1 apply to that case alone.
    testsupport::RecordingMessageBox alerts;
    dlg_->ApplySelectionAction(PluginSelectionAction::kUninstall, RowNamed(c.name));
    ASSERT_EQ(alerts.Count(), 1u);
    const std::string folder = c.manifest.parent_path().string();
    // The question must name the folder in brackets, even when the folder will only be
    // unregistered.
    EXPECT_NE(alerts.Alerts()[0].request.text.find("[" + folder + "]"), std::string::npos)
        << alerts.Alerts()[0].request.text;
    EXPECT_EQ(fs::exists(c.manifest), !c.deleted);
    const std::vector<std::string> paths = LocalPaths();
    EXPECT_EQ(std::find(paths.begin(), paths.end(), c.manifest.string()), paths.end()) << "unregistered";
    EXPECT_EQ(RowNamed(c.name), -1);
  }
  EXPECT_TRUE(fs::exists(home / "notes.txt"));
  // The map file stays even after its last entry has been removed.
  EXPECT_TRUE(fs::exists(Plugins() / "map_local_plugins.txt"));
}

}  // namespace
}  // namespace plugintest

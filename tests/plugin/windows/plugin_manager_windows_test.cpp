// The plug-in manager and download windows in the real program, offscreen: Plugins >
// "Plugin Manager" opens the manager, its "Download Plugin..." the download window, which lists the
// offers of an HTTPS stand-in and installs one; the manager then lists it with the restart note,
// switches it off from the context menu and registers a local plug-in through the chooser hook.
// Both windows are grabbed to PNG.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <filesystem>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_text_view.h"
#include "core/windows/my_window.h"
#include "plugin/plugin_test_folders.h"
#include "plugin/windows/wnd_plugin_download.h"
#include "plugin/windows/wnd_plugin_manager.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/recording_message_box.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"
#include "support/zip_package.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;
using testsupport::HttpReply;
using testsupport::HttpRequest;

// Builds the package in memory. Everything lies below one "probe" folder, which is also the folder
// the install creates under the program's plugins folder.
std::string WindowPackage() {
  plugintest::ComponentSpec component{.folder = "run", .label = "Run Probe", .script = ""};
  return testsupport::ZipPackageBytes({
      {.name = "probe/manifest.txt", .data = plugintest::Manifest("Probe", 4242)},
      {.name = "probe/run/component.txt", .data = plugintest::ComponentText(component)},
      {.name = "probe/run/scripts/main.lua", .data = "host.log('probe')\n", .mode = 0755},
  });
}

HttpReply ServePlugins(const HttpRequest& request) {
  // Built on the first request and then kept, so each download of the package within the process
  // delivers the same bytes.
  static const std::string package = WindowPackage();
  // The list names its package "probe", and the window turns that into a request for
  // /plugin/probe.zip, answered below. A request for another path gets a 404.
  if (request.target == "/plugin/plugin_list_online.txt") {
    return testsupport::TextReply(
        200, "<version>131071</version>\r\n<plugin><plugin_version>1.0</plugin_version><plugin_name>Probe</plugin_name>"
             "<plugin_author>Ann</plugin_author><plugin_url>https://plugins.example/</plugin_url>"
             "<plugin_desc>Probes</plugin_desc><plugin_file>probe</plugin_file></plugin>\r\n");
  }
  if (request.target == "/plugin/probe.zip") return {200, package, "application/zip", {}};
  return testsupport::TextReply(404, "missing");
}

// Chooses the entry of the window's in-window menu bar.
void ChooseMenuEntry(MyMenuBarView* bar, const std::string& action) {
  // A missing menu bar is treated like a missing entry. The ASSERT ends only this helper, so the
  // calling test runs on after the failure is recorded.
  MyMenuItem* item = bar ? bar->getMenuItemWithSelector(action) : nullptr;
  ASSERT_NE(item, nullptr) << action;
  EXPECT_TRUE(item->invokeIfEnabled());
}

// Finds the entry by its exact visible label and returns right after triggering it, so the menu's
// action list is not walked any further once the action has run. A missing label is recorded as a
// failure without stopping the test.
void TriggerContextEntry(QMenu* menu, const QString& label) {
  for (QAction* action : menu->actions()) {
    if (action->text() == label) {
      action->trigger();
      return;
    }
  }
  ADD_FAILURE() << "no context entry " << label.toStdString();
}

// The row must have an item in each column, because QTableWidget returns null for a cell that was
// never filled and the text is read without a check.
std::vector<std::string> ColumnTexts(QTableWidget* table, int row) {
  std::vector<std::string> texts;
  for (int c = 0; c < table->columnCount(); ++c) texts.push_back(table->item(row, c)->text().toStdString());
  return texts;
}

class PluginManagerWindowsTest : public NorvexTest {
 protected:
  // The server is declared before the environment setting, so it is already running when its host
  // is read, and the variable is put back before the server goes away. Both are in place before
  // SetUp builds the program.
  PluginManagerWindowsTest() : server_(ServePlugins), hostEnv_("NORVEX_PLUGIN_HOST", server_.Host()) {}
  void TearDown() override {
    // The runner is set for the whole process, and the tests' lambdas hold references to locals
    // that ended with the test body. It has to be removed before anything else can ask for a file.
    FileChooser::setPanelRunner(nullptr);
    NorvexTest::TearDown();
  }
  // Goes the user's way through the main menu and does not create the window directly. The result
  // is null when the menu entry is missing and also when the window is of another class, so
  // callers must check it.
  WndPluginManager* OpenManager(QMenuBar& bar) {
    norvex().setMainMenu(&bar, BuildMainMenu(&bar, norvex()));
    QAction* item = FindMenuItem(bar, "Plugins", "Plugin Manager");
    if (!item) return nullptr;
    item->trigger();
    Flush();
    return dynamic_cast<WndPluginManager*>(norvex().getWindow("WndPluginManager"));
  }
  // The view's text with CR LF line ends as the logic wrote them (the view keeps one line break).
  std::string ShownText(MyTextView* view) {
    Flush();
    std::string text;
    // Each line feed becomes CR LF and other characters are kept, so "a\nb" is compared as
    // "a\r\nb".
    for (char c : view->text()) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return text;
  }

  testsupport::HttpsTestServer server_;
  testsupport::ScopedEnv hostEnv_;
  testsupport::TempDir png_;
};

TEST_F(PluginManagerWindowsTest, ManagerOpensTheDownloadWindowWhichInstallsAPlugin) {
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  WndPluginManager* manager = OpenManager(bar);
  ASSERT_NE(manager, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(manager->window()->windowTitle(), "Plugin Manager");
  EXPECT_EQ(manager->window()->frameAutosaveName(), "autosave_wnd_plugin_manager");
  EXPECT_EQ(manager->tblPlugins()->rowCount(), 0);
  EXPECT_EQ(manager->tblPlugins()->horizontalHeaderItem(3)->text(), "Enabled");
  EXPECT_EQ(ShownText(manager->txtOutput()), "No plugins installed.\r\n");

  ChooseMenuEntry(manager->viewMenuBar(), "onDownloadPlugin");
  Flush();
  auto* download = dynamic_cast<WndPluginDownload*>(norvex().getWindow("WndPluginDownload"));
  ASSERT_NE(download, nullptr);
  EXPECT_EQ(download->window()->frameAutosaveName(), "autosave_wnd_plugin_download");
  CPluginDownloadDlg* dlg = download->getDlgPluginDownload();
  // Opening the window starts fetching the list by itself, and the table can be checked only after
  // that has ended.
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsDownloading(); }, 60));
  QTableWidget* offers = download->tblPlugins();
  ASSERT_EQ(offers->rowCount(), 1);
  // The last column holds the installed version. It reads "---" until the install below succeeds
  // and then "1.0".
  EXPECT_EQ(ColumnTexts(offers, 0), (std::vector<std::string>{"1", "Probe", "1.0", "---"}));
  offers->selectRow(0);
  EXPECT_EQ(ShownText(download->txtOutput()),
            "Name: Probe\r\nAuthor: Ann\r\nURL: https://plugins.example/\r\nVersion: 1.0\r\nDescription:\r\nProbes\r\n");

  // Downloaded code is installed only once the user has seen its host and digest and agreed.
  alerts.QueueAnswers({1});  // "No"
  // The one queued answer is used up by this attempt. After the refusal the table and the disk
  // must both be as they were before.
  TriggerContextEntry(download->tableContextMenu(), "Install");
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsDownloading(); }, 60));
  EXPECT_EQ(ShownText(download->txtOutput()), "Installation cancelled.\r\n");
  EXPECT_EQ(ColumnTexts(offers, 0).back(), "---");
  EXPECT_FALSE(fs::exists(appData_.dir() / "plugins" / "probe"));
  // Nothing is queued for this second question, so the recorder's default reply applies, and the
  // install goes ahead.
  TriggerContextEntry(download->tableContextMenu(), "Install");
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsDownloading(); }, 60));
  EXPECT_EQ(ShownText(download->txtOutput()), "Extracting plugin...\r\nExtraction OK\r\nProgram restart required.\r\n");
  EXPECT_EQ(ColumnTexts(offers, 0).back(), "1.0");
  ASSERT_EQ(alerts.Count(), 2u);
  for (const auto& alert : alerts.Alerts()) {
    EXPECT_EQ(alert.request.caption, "Confirm");
    // The match ends at the label of the digest: the host must be right, but the digest's own
    // value is not compared.
    EXPECT_NE(alert.request.text.find("From: " + server_.Host() + "\r\nSHA-256: "), std::string::npos)
        << alert.request.text;
  }
  EXPECT_GT(GrabWindowToPng(*download, (png_ / "plugin_download.png").string()).width(), 100);

  // The open manager was told: it lists the new plug-in and shows the restart note.
  ASSERT_EQ(manager->tblPlugins()->rowCount(), 1);
  EXPECT_EQ(ColumnTexts(manager->tblPlugins(), 0), (std::vector<std::string>{"1", "Probe", "1.0", "Yes"}));
  EXPECT_EQ(ShownText(manager->txtOutput()), "Select a plugin to view its description.\r\n\r\nProgram restart required.\r\n");

  manager->tblPlugins()->selectRow(0);
  TriggerContextEntry(manager->tableContextMenu(), "Disable");
  EXPECT_EQ(ColumnTexts(manager->tblPlugins(), 0).back(), "No");
  const fs::path installed = appData_.dir() / "plugins" / "probe" / "manifest.txt";
  // The table alone would not show that the choice is kept, so the manifest on disk is read as
  // well.
  EXPECT_NE(testsupport::ReadBinaryFile(installed).find("<enabled>0</enabled>"), std::string::npos);
  EXPECT_GT(GrabWindowToPng(*manager, (png_ / "plugin_manager.png").string()).width(), 100);
}

TEST_F(PluginManagerWindowsTest, InstallLocalPluginAsksThroughTheChooser) {
  testsupport::TempDir folder;
  const fs::path manifest = folder / "local" / "manifest.txt";
  plugintest::WriteFile(manifest, plugintest::Manifest("Local One", 12));
  FileChooserPanel asked;
  // Stands in for the file dialog: it keeps the request for the checks below and answers with the
  // manifest's path. Both locals are captured by reference and so must exist before the runner is
  // set.
  FileChooser::setPanelRunner([&](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
    asked = panel;
    return std::vector<std::string>{manifest.string()};
  });
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  WndPluginManager* manager = OpenManager(bar);
  ASSERT_NE(manager, nullptr);
  ChooseMenuEntry(manager->viewMenuBar(), "onInstallLocal");
  EXPECT_EQ(asked.title, "Install Local Plugin");
  EXPECT_EQ(asked.prompt, "Choose Manifest");
  EXPECT_EQ(asked.allowedExtensions, (std::vector<std::string>{"txt", "TXT"}));
  EXPECT_FALSE(asked.multiple);
  EXPECT_FALSE(asked.directory.empty());
  ASSERT_EQ(manager->tblPlugins()->rowCount(), 1);
  manager->tblPlugins()->selectRow(0);
  // Selecting the row fills the text view, where the plug-in must be marked as local and not as
  // downloaded.
  EXPECT_NE(ShownText(manager->txtOutput()).find("Source: Local\r\n"), std::string::npos);
  EXPECT_EQ(alerts.Count(), 0u);
}

// Selection > "View in Finder" opens the plug-in's folder with the desktop's opener (a stand-in
// "xdg-open" on PATH that notes its argument); a folder that is gone or an opener that cannot start
// is named in a message.
TEST_F(PluginManagerWindowsTest, ViewInFinderOpensTheFolderOrSaysWhyNot) {
  testsupport::TempDir folder;
  const fs::path manifest = folder / "local" / "manifest.txt";
  plugintest::WriteFile(manifest, plugintest::Manifest("Local One", 12));
  FileChooser::setPanelRunner([&](const FileChooserPanel&) -> std::optional<std::vector<std::string>> {
    return std::vector<std::string>{manifest.string()};
  });
  testsupport::TempDir bin;
  const fs::path noted = bin / "opened.txt";
  plugintest::WriteFile(bin / "xdg-open", "#!/bin/sh\necho \"$1\" > '" + noted.string() + "'\n");
  // The file is written as plain text and needs the execute permission before it can be started as
  // a program.
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  WndPluginManager* manager = OpenManager(bar);
  ASSERT_NE(manager, nullptr);
  ChooseMenuEntry(manager->viewMenuBar(), "onInstallLocal");
  ASSERT_EQ(manager->tblPlugins()->rowCount(), 1);
  manager->tblPlugins()->selectRow(0);
  {
    testsupport::ScopedEnv path("PATH", bin.path().string());
    ChooseMenuEntry(manager->viewMenuBar(), "onViewInFinder");
    // The opener is a separate process, and its shell creates the file before echo fills it. The
    // file's existence is therefore not enough; the closing line feed shows that the whole path
    // has been written.
    const auto written = [&] {
      const std::string text = fs::exists(noted) ? testsupport::ReadBinaryFile(noted) : "";
      return !text.empty() && text.back() == '\n';
    };
    ASSERT_TRUE(PumpUntil(written, 30)) << alerts.LastAlert();
  }
  EXPECT_EQ(testsupport::ReadBinaryFile(noted), (folder / "local").string() + "\n");
  EXPECT_EQ(alerts.Count(), 0u);

  {
    // This folder exists but has no xdg-open in it, so the lookup fails with "No such file or
    // directory" while the plug-in's folder is still there to be shown.
    testsupport::ScopedEnv path("PATH", (folder / "local").string());
    manager->tblPlugins()->selectRow(0);  // each action lists the plug-ins again
    ChooseMenuEntry(manager->viewMenuBar(), "onViewInFinder");
    EXPECT_EQ(alerts.LastAlert(),
              "Error: Unable to show the plugin's folder. No file manager could be started (xdg-open: No such file or "
              "directory).");
  }
  // PATH is back to normal here, so the expected message can only be about the missing folder. The
  // table still lists the plug-in, which lets its row be selected once more.
  fs::remove_all(folder / "local");
  manager->tblPlugins()->selectRow(0);
  ChooseMenuEntry(manager->viewMenuBar(), "onViewInFinder");
  EXPECT_EQ(alerts.LastAlert(), "Error: Unable to show the plugin's folder. The folder [" +
                                    (folder / "local").string() + "] does not exist.");
}

}  // namespace
}  // namespace windowtest

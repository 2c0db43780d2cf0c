// The plug-in manager window.
#include "plugin/windows/wnd_plugin_manager.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableWidget>
#include <utility>

#include "core/app_data_paths.h"
#include "core/message_box.h"
#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_text_view.h"
#include "core/windows/my_window.h"
#include "platform/file_manager.h"
#include "plugin/windows/plugin_list_panes.h"
#include "ui/my_submenu.h"
#include "ui/windows/menu_bar_release.h"
#include "ui/windows/my_menu_bar_view.h"

namespace {

// Runs the plug-in manager window around a logic object that it creates on load and destroys on
// close. The Selection menu and the table's context menu are both built from one entry table, and
// their entries meet in performMenuAction, which turns an action name and the selected row into a
// call on the logic. The logic answers through the view methods, which set the text, refill the
// table, ask for a manifest or show a folder. Widget callbacks can come when there is no logic, so
// they test for it.
struct PluginManagerEntry {
  const char* label;
  const char* action;  // empty: a separator
};

// The order here is the order in both menus. Each action name must also have a branch in
// performMenuAction, as a name without one does nothing when chosen.
constexpr PluginManagerEntry kSelectionEntries[] = {
    {"Enable", "onEnable"},         {"Disable", "onDisable"}, {"", ""},
    {"View in Finder", "onViewInFinder"}, {"", ""},            {"Uninstall", "onUninstall"},
};

}  // namespace

WndPluginManager::WndPluginManager(std::string windowNibName, std::unique_ptr<PluginManagerDlgHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// The logic is declared after the host and so is destroyed before it, which keeps its raw host
// pointer valid to the end.
WndPluginManager::~WndPluginManager() = default;

void WndPluginManager::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_plugin_manager");
  const PluginListPanes panes = BuildPluginListPanes(
      w, MyItemPluginInstalledEntry::kColumns,
      [this](const std::string& column) {
        if (m_pDlgPluginManager) m_pDlgPluginManager->SortByColumn(column);
      },
      [this](int row) {
        if (m_pDlgPluginManager) m_pDlgPluginManager->ShowPluginDetails(row);
      });
  m_viewMenuBar = panes.menuBar;
  m_tblPlugins = panes.table;
  m_contextMenu = panes.contextMenu;
  m_txtOutput = panes.text;

  MySubmenu* action = m_viewMenuBar->addSubmenu("Action");
  action->addMenuItem("Download Plugin...", this, "onDownloadPlugin", false, true);
  action->addMenuItem("Install Local Plugin...", this, "onInstallLocal", false, true);
  MySubmenu* selection = m_viewMenuBar->addSubmenu("Selection");
  for (const PluginManagerEntry& entry : kSelectionEntries) {
    // An empty action adds a separator to both menus, so they keep the same grouping: Enable and
    // Disable, then View in Finder, then Uninstall.
    if (entry.action[0] == '\0') {
      selection->addSeparator();
      m_contextMenu->addSeparator();
      continue;
    }
    selection->addMenuItem(entry.label, this, entry.action, false, true);
    const std::string name = entry.action;
    connect(m_contextMenu->addAction(entry.label), &QAction::triggered, this, [this, name] { performMenuAction(name); });
  }
  ReleaseMenuBarOnClose(this, m_viewMenuBar);

  // Created after the panes and menus, and filled by a separate call: ReloadTable reads the items
  // through m_pDlgPluginManager, which is set only once the constructor has returned.
  m_pDlgPluginManager = std::make_unique<CPluginManagerDlg>(m_pHost.get(), this);
  m_pDlgPluginManager->SetWnd(this);
  m_pDlgPluginManager->RefreshPluginList();
}

void WndPluginManager::doClose() {
  // Ends the logic while the window it reports to is still whole; later callbacks find a null
  // pointer and do nothing.
  m_pDlgPluginManager.reset();
  MyWindowController::doClose();
}

void WndPluginManager::performMenuAction(const std::string& action) {
  CPluginManagerDlg* dlg = m_pDlgPluginManager.get();
  if (!dlg) return;
  // Read before any action runs, since an action may refill the table and a refill clears the
  // selection. The download and local install entries don't use it.
  const int row = FirstSelectedRow(m_tblPlugins);
  if (action == "onDownloadPlugin") dlg->OnDownloadPlugin();
  if (action == "onInstallLocal") dlg->OnInstallLocal();
  if (action == "onEnable") dlg->ApplySelectionAction(PluginSelectionAction::kEnable, row);
  if (action == "onDisable") dlg->ApplySelectionAction(PluginSelectionAction::kDisable, row);
  if (action == "onViewInFinder") dlg->ApplySelectionAction(PluginSelectionAction::kViewInFinder, row);
  if (action == "onUninstall") dlg->ApplySelectionAction(PluginSelectionAction::kUninstall, row);
}

void WndPluginManager::SetOutputText(const std::string& text) {
  // The text view is held by a QPointer, so this does nothing before the panes are built or after
  // the view is deleted.
  if (m_txtOutput) m_txtOutput->setString(text);
}

void WndPluginManager::ReloadTable() {
  if (!m_pDlgPluginManager) return;
  // Refilling clears the selection, which must not replace the text the logic just wrote.
  const QSignalBlocker quiet(m_tblPlugins);
  // Table rows are handed back to the logic as plain numbers, in ShowPluginDetails and
  // ApplySelectionAction, so the table must keep the order of Items().
  FillPluginTable(m_tblPlugins, m_pDlgPluginManager->Items());
}

std::optional<std::string> WndPluginManager::ChooseManifestFile() {
  FileChooserPanel panel;
  panel.title = "Install Local Plugin";
  panel.prompt = "Choose Manifest";
  panel.directory = GetHomeDir();
  // The file type "txt" in either case, as a "MANIFEST.TXT" is a manifest too.
  panel.allowedExtensions = {"txt", "TXT"};
  return FileChooser::runSinglePanel(panel);
}

void WndPluginManager::OpenFolder(const std::string& folder) {
  std::string error;
  // On failure the reason written to error ends the message, so the user sees why the folder did
  // not open.
  if (!platform::ShowFolderInFileManager(folder, &error)) {
    MessageBox("Error", ("Unable to show the plugin's folder. " + error).c_str(), MessageBoxStyle::kCritical);
  }
}

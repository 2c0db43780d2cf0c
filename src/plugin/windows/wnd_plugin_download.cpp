// The plug-in download window.
#include "plugin/windows/wnd_plugin_download.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableWidget>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_text_view.h"
#include "core/windows/my_window.h"
#include "plugin/windows/plugin_list_panes.h"
#include "ui/my_submenu.h"
#include "ui/windows/menu_bar_release.h"
#include "ui/windows/my_menu_bar_view.h"

// Connects the download window's widgets to its logic object. windowDidLoad builds the list panes
// and menus, then creates the logic. From there, sorting, row selection and "onInstall" go down to
// the logic, which answers through SetOutputText and ReloadTable. The logic exists only between
// loading and doClose, so the methods and callbacks that use it test the pointer first.
WndPluginDownload::WndPluginDownload(std::string windowNibName, std::unique_ptr<PluginDownloadHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// Members go in reverse order of declaration, so the logic is destroyed before the host it has a
// raw pointer to.
WndPluginDownload::~WndPluginDownload() = default;

void WndPluginDownload::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_plugin_download");
  const PluginListPanes panes = BuildPluginListPanes(
      w, MyItemPluginDownloadEntry::kColumns,
      [this](const std::string& column) {
        if (m_pDlgPluginDownload) m_pDlgPluginDownload->SortByColumn(column);
      },
      [this](int row) {
        if (m_pDlgPluginDownload) m_pDlgPluginDownload->ShowPluginDetails(row);
      });
  m_viewMenuBar = panes.menuBar;
  m_tblPlugins = panes.table;
  m_contextMenu = panes.contextMenu;
  m_txtOutput = panes.text;

  m_viewMenuBar->addSubmenu("Selection")->addMenuItem("Install", this, "onInstall", false, true);
  connect(m_contextMenu->addAction("Install"), &QAction::triggered, this, [this] { performMenuAction("onInstall"); });
  ReleaseMenuBarOnClose(this, m_viewMenuBar);

  // The logic comes last, when the widgets it writes to exist. Its first load is a separate call
  // because m_pDlgPluginDownload is still null while the constructor runs, and ReloadTable would
  // return without filling the table.
  m_pDlgPluginDownload = std::make_unique<CPluginDownloadDlg>(m_pHost.get(), this);
  m_pDlgPluginDownload->SetWnd(this);
  m_pDlgPluginDownload->OnWindowLoaded();
}

void WndPluginDownload::doClose() {
  // The logic holds this window as its view, so it goes before the base class closes the window.
  m_pDlgPluginDownload.reset();
  MyWindowController::doClose();
}

void WndPluginDownload::performMenuAction(const std::string& action) {
  if (m_pDlgPluginDownload && action == "onInstall") {
    m_pDlgPluginDownload->InstallSelected(FirstSelectedRow(m_tblPlugins));
  }
}

void WndPluginDownload::SetOutputText(const std::string& text) {
  if (m_txtOutput) m_txtOutput->setString(text);
}

void WndPluginDownload::ReloadTable() {
  if (!m_pDlgPluginDownload) return;
  // Refilling clears the selection, which must not replace the text the logic just wrote.
  const QSignalBlocker quiet(m_tblPlugins);
  FillPluginTable(m_tblPlugins, m_pDlgPluginDownload->Items());
}
